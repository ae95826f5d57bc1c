// Dispatching window messages from inside a handler.
#pragma once

// Handles every waiting message but a quit message, which stays queued for
// the main loop.
void ProcessEvents();
