// Text helpers of the game screens and files.
#include "bowling/text_helpers.h"

#include <cstring>

void trimTrailingBlanks(const char* text, char* out) {
    size_t n = strlen(text);
    // memmove lets text and out be the same buffer; the copy includes the terminator.
    memmove(out, text, n + 1);
    // The loop ends at index 1, so three blanks become one, and an empty text never enters it.
    for (size_t i = n; i-- > 1;) {
        if (out[i] != ' ')
            break;
        out[i] = 0;
    }
}

void copySubstring(const char* text, int32_t first, int32_t last, char* out) {
    int32_t n = 0;
    int32_t length = (int32_t)strlen(text);
    for (int32_t i = first < 0 ? 0 : first; i <= last && i < length; i++)
        out[n++] = text[i];
    out[n] = 0;
}

int32_t placeText(const char* text, char* line, int32_t column) {
    int32_t n = (int32_t)strlen(text);
    if (n == 0)
        return column;
    // The limit is the line's current length, not its buffer size, so the line must already be
    // filled, for example with blanks.
    if (column < 0 || column + n > (int32_t)strlen(line))
        return 0;
    memcpy(line + column, text, (size_t)n);
    return column + n;
}

void padRight(const char* text, int32_t width, char* out) {
    int32_t n = (int32_t)strlen(text);
    int32_t copied = n < width ? n : width;
    memmove(out, text, (size_t)copied);
    for (int32_t i = copied; i < width; i++)
        out[i] = ' ';
    out[width] = 0;
}
