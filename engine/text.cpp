/*
 * Owns the character pool behind the queued texts and empties the list by rewinding.
 */
#include "engine/text.h"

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

// Frees nothing: the next texts overwrite the pool from its start, so earlier text pointers must
// no longer be used.
void textListClear(void) {
    textCount = 0;
    textPoolPosition = textPool;
}
