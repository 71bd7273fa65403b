// The game font in Tenvale_res/fonts2/: glyph sprites font_21.lha to font_7e.lha (codes 33 to 126;
// every glyph is a sprite and counts against the sprite table), one atlas picture that all of them
// share by one texture key, and font.wid with every width 1.0 (the score sheet's columns line up
// only with a monospaced advance of 1.0). The glyphs are DejaVu Sans Mono Bold through FreeType,
// white with a dark rim so that they read over any scene.
#include "media/mediagen.h"
#include "media/sprite_writer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace {

constexpr int FIRST_CODE = 33, LAST_CODE = 126;
constexpr int CELL = 64;              // atlas pixels per glyph cell, two texels per pixel at 1024 x 768
constexpr int COLUMNS = 16, ROWS = 6; // 96 cells for the 94 glyphs
constexpr int ATLAS_WIDTH = CELL * COLUMNS, ATLAS_HEIGHT = 512;
constexpr int EM_PIXELS = 58;  // the face's size: ascender to descender fits the cell
constexpr int BASELINE = 48;   // from the cell's top
constexpr double WIDEN = 1.55; // the narrow monospaced shapes widened to fill more of the cell
constexpr int RIM = 4;         // pixels of dark rim round every glyph
const char* const ATLAS = "Tenvale_res/fonts2/fontatlas.dds";

// The coverage of one glyph, centred across its cell.
bool glyphCoverage(FT_Face face, int code, std::vector<int>& coverage) {
    coverage.assign(CELL * CELL, 0);
    if (FT_Load_Char(face, (FT_ULong)code, FT_LOAD_RENDER) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    int advance = (int)(slot->advance.x >> 6);
    int left = (CELL - advance) / 2 + slot->bitmap_left;
    for (unsigned row = 0; row < bitmap.rows; row++)
        for (unsigned column = 0; column < bitmap.width; column++) {
            int x = left + (int)column, y = BASELINE - slot->bitmap_top + (int)row;
            if (x >= RIM && y >= RIM && x < CELL - RIM && y < CELL - RIM)
                coverage[y * CELL + x] = bitmap.buffer[row * bitmap.pitch + column];
        }
    return true;
}

// White where the glyph covers, dark in a rim round it, transparent elsewhere.
void cellPaint(Picture& atlas, int cellX, int cellY, const std::vector<int>& coverage) {
    for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++) {
            int rim = 0;
            for (int dy = -RIM; dy <= RIM; dy++)
                for (int dx = -RIM; dx <= RIM; dx++) {
                    int sx = x + dx, sy = y + dy;
                    if (dx * dx + dy * dy <= RIM * RIM && sx >= 0 && sy >= 0 && sx < CELL && sy < CELL)
                        rim = std::max(rim, coverage[sy * CELL + sx]);
                }
            int glyph = coverage[y * CELL + x];
            int alpha = std::max(glyph, rim);
            int grey = alpha ? glyph * 255 / alpha : 0;
            atlas.at(cellX + x, cellY + y) =
                (uint32_t)alpha << 24 | (uint32_t)grey << 16 | (uint32_t)grey << 8 | (uint32_t)grey;
        }
}

bool fontWrite(const MediaContext& context) {
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face;
    std::string path = std::string(MEDIA_FONT_DIR) + "/DejaVuSansMono-Bold.ttf";
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        fprintf(stderr, "mediagen: cannot open %s (scripts/setup installs fonts-dejavu-core)\n",
                path.c_str());
        FT_Done_FreeType(library);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, EM_PIXELS);
    FT_Matrix widen = {(FT_Fixed)(WIDEN * 65536.0), 0, 0, 0x10000};
    FT_Set_Transform(face, &widen, nullptr);

    Picture atlas(ATLAS_WIDTH, ATLAS_HEIGHT, 0);
    std::vector<int> coverage;
    bool ok = true;
    const uint32_t key = spriteTextureKey(ATLAS);
    for (int code = FIRST_CODE; code <= LAST_CODE; code++) {
        int cell = code - FIRST_CODE;
        int cellX = (cell % COLUMNS) * CELL, cellY = (cell / COLUMNS) * CELL;
        if (!glyphCoverage(face, code, coverage)) {
            ok = false;
            continue;
        }
        cellPaint(atlas, cellX, cellY, coverage);
        // One unit square per glyph with its origin at the lower-left corner: a text is placed
        // by its first glyph's origin and advances one unit per character.
        SpriteFile glyph;
        glyph.textureName = "fontatlas.dds";
        glyph.textureKey = key;
        spriteQuadAdd(glyph, 0.0f, 0.0f, 1.0f, 1.0f, (float)cellX / ATLAS_WIDTH, (float)cellY / ATLAS_HEIGHT,
                      (float)(cellX + CELL) / ATLAS_WIDTH, (float)(cellY + CELL) / ATLAS_HEIGHT);
        char name[64];
        snprintf(name, sizeof(name), "Tenvale_res/fonts2/font_%.2x.lha", code);
        ok = spriteFileWrite(context, name, glyph) && ok;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    ok = pictureWriteDds(context, ATLAS, atlas) && ok;

    std::string widths;
    for (int k = 0; k < 256; k++)
        widths += "1.0\r\n";
    return mediaWriteText(context, "Tenvale_res/fonts2/font.wid", widths) && ok;
}

} // namespace

MEDIA_FAMILY("tenvale", tenvale_font, fontWrite);
