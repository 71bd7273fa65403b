// Text cutting and padding for the fixed-width files and the score lines.
#pragma once
#include <cstdint>

// Copies text into out and cuts its trailing blanks; the first character is never cut.
void trimTrailingBlanks(const char* text, char* out);
// Copies characters first..last (inclusive) of text into out and terminates it.
void copySubstring(const char* text, int32_t first, int32_t last, char* out);
// Writes text over line from column (no terminator) when it fits: returns column + its length,
// 0 when it does not fit, the column for an empty text.
int32_t placeText(const char* text, char* line, int32_t column);
// Copies text into out, pads with blanks to width and terminates at width (a longer text is cut).
void padRight(const char* text, int32_t width, char* out);
