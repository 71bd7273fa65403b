// The text list: texts the game queues during an update, drawn by the next frame and dropped at
// the end of every update.
#pragma once
#include <cstdint>

struct Font;

struct TextEntry {
    const char* text; // points into the text pool
    float x, y;
    float scaleX, scaleY;
    float spacing;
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
