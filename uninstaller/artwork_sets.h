// The window's pictures in the languages other than simplified Chinese,
// whose pictures are the form's own, and every picture drawn for 200 %:
// drawn by tools/make_uninstaller_artwork.py and stored compressed.
#pragma once

#include <stdint.h>

// A whole BMP file, compressed: ExpandPacked(bytes, packedSize, size).
struct PackedPicture {
    const uint8_t* bytes;
    uint32_t packedSize;
    uint32_t size;
};

// A picture to be drawn over the background with its top-left corner at
// (left, top).
struct PicturePatch {
    int32_t left;
    int32_t top;
    PackedPicture picture;
};

// A language's words on the window: patches over the form's background
// (the title, the band behind the buttons), and the two push buttons.
struct ArtworkSet {
    const PicturePatch* backgroundPatches;
    int32_t patchCount;
    PackedPicture cancel;
    PackedPicture confirm;
};

extern const ArtworkSet TraditionalArtwork;
extern const ArtworkSet EnglishArtwork;

// The languages of the pictures' words.
enum ArtworkLanguage { kSimplifiedArtwork, kTraditionalArtwork, kEnglishArtwork, kArtworkLanguages };

// Every picture drawn for 200 % (the shape excepted: the frame scales the
// outline). A language's patches go over the form's background with each
// of its pixels doubled.
struct LargeArtwork {
    ArtworkSet languages[kArtworkLanguages];
    PackedPicture close;
    PackedPicture closeOver;
    PackedPicture minimise;
    PackedPicture progressBackground;
    PackedPicture progressFill;
};

extern const LargeArtwork LargeArtworkPictures;
