// The text list: texts the game queues during an update, drawn by the next frame between the
// layer-0 and layer-1 sprites, and dropped at the end of every update.
#pragma once
#include <cstdint>

struct Font;

struct TextEntry {
    const char* text; // points into the text pool
    float x, y;       // the first glyph's origin in the 2-D view
    float scaleX, scaleY;
    float spacing; // added after every character
    Font* font;
};

constexpr int TEXT_LIST_SIZE = 100;
constexpr int TEXT_POOL_SIZE = 2048;

extern TextEntry textList[TEXT_LIST_SIZE];
extern uint32_t textCount;
extern char* textPool;
extern char* textPoolPosition;

// The pool lives from the program's start to its end.
void textPoolCreate(void);
void textPoolFree(void);
void textListClear(void);

// Queues a text for the next frame; the 101st text of an update, or one that would not fit the
// pool with its terminator, is dropped.
void iTextPrint(const char* text, const float position[2], const float scale[2], float spacing, Font* font);
// Queues a text centred on position x. When maxWidth is not 0 and the text would be wider, scale x
// is lowered in the caller's array so that the text is exactly maxWidth wide.
void iTextPrintCentered(const char* text, const float position[2], float scale[2], float spacing, Font* font,
                        float maxWidth);
// Draws every queued text with its font's glyph sprites (the sprite states are set by the caller).
void textListDraw(void);
