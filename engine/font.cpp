// Bitmap fonts: glyph sprites per character code and the widths file.
#include "engine/font.h"

#include "engine/sprite.h"
#include "engine/tables.h"
#include "engine/text.h"

#include <cstring>

void fontTableCreate(void) {
    fontTable.count = 0;
    fontTable.capacity = FONT_TABLE_SIZE;
    fontTable.items = new Font*[FONT_TABLE_SIZE]();
    textListClear();
}

void fontTableFree(void) {
    // The glyph sprites belong to the sprite table.
    for (uint32_t i = 0; i < fontTable.count; i++)
        delete fontTable.items[i];
    delete[] fontTable.items;
    fontTable.items = nullptr;
    fontTable.count = 0;
    fontTable.capacity = 0;
}

Font* iFontCreate(const char* path) {
    Font* font = new Font();
    size_t length = strnlen(path, PATH_SIZE - 1);
    memcpy(font->name, path, length);
    font->name[length] = 0;

    char absolute[PATH_SIZE], stem[PATH_SIZE], base[PATH_SIZE], name[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    pathFolder(stem, absolute);
    pathBaseName(base, absolute);
    strncat(stem, base, PATH_SIZE - 1 - strlen(stem));

    snprintf(name, sizeof(name), "%s.wid", stem);
    FILE* widths = fileOpen(name, "rb");
    fontWidthsParse(widths, font->widths);
    if (widths)
        fclose(widths);

    for (int code = 0; code < 256; code++) {
        snprintf(name, sizeof(name), "%s_%.2x.lha", stem, code);
        font->glyphs[code] = fileExists(name) ? iSpriteCreate(name, 1) : nullptr;
    }
    // The table has no bound test; a font past its capacity still works but is not listed.
    if (fontTable.items && fontTable.count < fontTable.capacity)
        fontTable.items[fontTable.count++] = font;
    return font;
}
