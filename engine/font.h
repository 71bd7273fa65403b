// Bitmap fonts: one glyph sprite file per character code plus a file of glyph widths.
#pragma once
#include <cstdint>
#include <cstdio>
#include "core/files.h"

struct Sprite;

struct Font {
    char name[PATH_SIZE]; // the path given to iFontCreate, unchanged
    Sprite* glyphs[256];  // null where no glyph file exists (or the sprite table was full)
    float widths[256];    // the pen advance of each code at scale 1
};

constexpr uint32_t FONT_TABLE_SIZE = 10;

// For a font path with folder F and base name B: the widths from F + B + ".wid" and the glyphs
// F + B + "_xx.lha" (two lower-case hexadecimal digits) of every code whose file exists, created
// hidden. Never refuses; the game creates at most 10 fonts.
Font* iFontCreate(const char* path);
// The 256 widths of a widths file: line k is code k's width as atof reads it; lines past the end
// give 0. A null file leaves every width 1.0.
void fontWidthsParse(FILE* file, float widths[256]);

// The font table of 10 (fontTable of engine/tables.h); creating it empties the text list.
void fontTableCreate(void);
void fontTableFree(void);
