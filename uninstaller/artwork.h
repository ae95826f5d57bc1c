// The window's pictures in the language that its texts are shown in and at
// the display's scale.
#pragma once

#include "uninstaller/artwork_sets.h"

// The language in which LocalizeShownText shows texts here: simplified
// Chinese where texts show as written, traditional where they show in
// traditional characters (BIG5 and Shift-JIS), English everywhere else.
ArtworkLanguage ShownArtworkLanguage();

// Puts the pictures of that language in force on the loaded window, before
// it first shows: above 100 % those drawn for 200 %, which the frame
// resamples to the scale; at 100 % the form's own, with the language's set
// over them.
void ShowArtwork(ArtworkLanguage language);
