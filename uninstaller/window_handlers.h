// The handlers of the uninstaller's window, bound by its form.
#pragma once

#include <stdint.h>

// The created event: cuts the window's round corners and writes the
// localised title, question and button names, all before the window first
// shows.
void InitUninstallerWindow();

// The picture buttons: minimise, close and cancel. Before the uninstall has
// begun, closing and cancelling end the program at once and touch nothing;
// after, they close the window and the uninstall goes on to its end.
void MinimiseUninstaller();
void CloseUninstaller();
void CancelUninstall();

// Writes one of the uninstaller's literals, localised for display, as the
// text of the window (its title) or of a label.
void WriteShownText(uint32_t unit, const char* literal);
