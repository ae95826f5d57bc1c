// The window's pictures in the language that its texts are shown in.
#pragma once

#include "uninstaller/artwork_sets.h"

// The set for the language in which LocalizeShownText shows texts here:
// null for simplified Chinese (the form's own pictures), the traditional
// set where texts show in traditional characters (BIG5 and Shift-JIS),
// the English set everywhere else.
const ArtworkSet* ShownArtworkSet();

// Puts the set in force on the loaded window, before it first shows.
void ShowArtworkSet(const ArtworkSet* set);
