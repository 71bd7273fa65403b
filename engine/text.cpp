// The text list: queued texts in fixed storage, drawn with the fonts' glyph sprites.
#include "engine/text.h"

#include "engine/font.h"
#include "engine/sprite.h"

#include <cstring>

TextEntry textList[TEXT_LIST_SIZE];
uint32_t textCount = 0;
char* textPool = nullptr;
char* textPoolPosition = nullptr;

void textPoolCreate(void) {
    textPool = new char[TEXT_POOL_SIZE];
    textPoolPosition = textPool;
}

void textPoolFree(void) {
    delete[] textPool;
    textPool = nullptr;
    textPoolPosition = nullptr;
}

// The count and the position go back together. The old entries still point into the pool, and the
// next text overwrites what they point at.
void textListClear(void) {
    textCount = 0;
    textPoolPosition = textPool;
}

void iTextPrint(const char* text, const float position[2], const float scale[2], float spacing, Font* font) {
    if (textCount >= TEXT_LIST_SIZE || !textPool)
        return;
    size_t length = strlen(text);
    size_t used = (size_t)(textPoolPosition - textPool);
    if (used + length + 1 >= TEXT_POOL_SIZE)
        return;
    // The text is copied with its terminator, so the caller may reuse its buffer at once.
    memcpy(textPoolPosition, text, length + 1);
    TextEntry& entry = textList[textCount++];
    entry.text = textPoolPosition;
    textPoolPosition += length + 1;
    entry.x = position[0];
    entry.y = position[1];
    entry.scaleX = scale[0];
    entry.scaleY = scale[1];
    entry.spacing = spacing;
    entry.font = font;
}

void iTextPrintCentered(const char* text, const float position[2], float scale[2], float spacing, Font* font,
                        float maxWidth) {
    if (!font)
        return;
    size_t length = strlen(text);
    float sum = 0.0f;
    for (const char* c = text; *c; c++)
        sum += font->widths[(unsigned char)*c];
    // Spacing is not scaled. Two characters of widths 0.5 and 0.7 at scale 2 and spacing 0.1 give
    // 2 * 0.1 + 2 * 1.2 = 2.6.
    float width = (float)length * spacing + scale[0] * sum;
    // Widths that sum to 0 cannot be scaled down; the text keeps its scale.
    if (maxWidth != 0.0f && maxWidth < width && sum != 0.0f) {
        // Solves the width formula for the scale: a maxWidth of 2 in that example gives (2 - 0.2)
        // / 1.2 = 1.5.
        scale[0] = (maxWidth - (float)length * spacing) / sum;
        width = maxWidth;
    }
    const float left[2] = {position[0] - width * 0.5f, position[1]};
    iTextPrint(text, left, scale, spacing, font);
}

void textListDraw(void) {
    for (uint32_t i = 0; i < textCount; i++) {
        const TextEntry& entry = textList[i];
        Font* font = entry.font;
        // iTextPrint queues a null font without a check, so it is skipped here.
        if (!font)
            continue;
        float pen = 0.0f;
        for (const char* c = entry.text; *c; c++) {
            unsigned code = (unsigned char)*c;
            Sprite* glyph = font->glyphs[code];
            if (code != ' ' && glyph) {
                // A glyph sprite is shared by all uses of its character, so it is placed and drawn
                // at once, before the next use moves it.
                glyph->x = entry.x + pen;
                glyph->y = entry.y;
                glyph->scaleX = entry.scaleX;
                glyph->scaleY = entry.scaleY;
                spriteMatrixUpdate(glyph);
                spriteDraw(glyph);
            }
            // Spaces and characters without a glyph still move the pen.
            pen += font->widths[code] * entry.scaleX + entry.spacing;
        }
    }
}
