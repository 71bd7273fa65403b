/*
 * Reads and writes the text lines of the model's files, with number parsing that leaves the
 * caller's values alone when a line does not match.
 */
#include "puzzle/model/textfile.h"
#include "puzzle/model/files.h"
#include <climits>
#include <cstring>

int readtextline(FILE* file, char* buffer, bool* ended) {
    memset(buffer, 0, LINEBUFFER);
    int count = 0;
    *ended = false;
    // The last byte stays zero as terminator. A line of 253 characters plus CR LF still ends
    // within one call; from 254 on, the rest, if only the LF, is left for the next call.
    while (count < LINEBUFFER - 1) {
        int c = fgetc(file);
        if (c == EOF)
            return count;
        if (c == '\n') {
            // The byte before the line feed is the CR of a CR LF line; an empty LF line has none.
            if (count > 0)
                buffer[count - 1] = 0;
            *ended = true;
            return count;
        }
        buffer[count++] = (char)c;
    }
    return count;
}

int readline(FILE* file, char* buffer) {
    bool ended;
    return readtextline(file, buffer, &ended);
}

int clampint(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

void copytext(char* to, int size, const char* from) {
    if (size <= 0)
        return;
    int n = 0;
    for (; from && from[n] && n < size - 1; n++)
        to[n] = from[n];
    to[n] = 0;
}

static int toint(long value) {
    return value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : (int)value);
}

bool scannumber(const char* line, const char* pattern, int* value) {
    long a;
    if (sscanf(line, pattern, &a) != 1)
        return false;
    *value = toint(a);
    return true;
}

// Both values change or neither does: "GRIDSIZE= 12" matches one number and keeps the old pair.
bool scannumbers(const char* line, const char* pattern, int* a, int* b) {
    long la, lb;
    if (sscanf(line, pattern, &la, &lb) != 2)
        return false;
    *a = toint(la);
    *b = toint(lb);
    return true;
}

void writetextline(FILE* file, const char* text) {
    fputs(text, file);
    // The CR is needed because readtextline drops whatever byte precedes the LF.
    fputs("\r\n", file);
}
