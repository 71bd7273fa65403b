// Small file helpers shared by the model's readers and writers.
#pragma once
#include <cstdint>
#include <cstdio>
#include "core/savefile.h"

// Reads one line like readline and tells whether it ended in a line feed.
int readtextline(FILE* file, char* buffer, bool* ended);
// Matches a line against a pattern with one or two "%li" numbers; the numbers are clamped into the
// int range. False when the line does not match.
bool scannumber(const char* line, const char* pattern, int* value);
bool scannumbers(const char* line, const char* pattern, int* a, int* b);
int clampint(int value, int low, int high);
// Copies a text, cut to fit size bytes with its terminator.
void copytext(char* to, int size, const char* from);

// Writing a whole file safely: through a temporary file that replaces the old one only once
// everything was written and reached the disk (the shared save path of both programs).
using SAFEWRITE = SaveFile;
inline bool safewritebegin(SAFEWRITE* writer, const char* path) {
    return saveFileBegin(writer, path);
}
// Closes; false (and the old file kept) on any error.
inline bool safewritefinish(SAFEWRITE* writer) {
    return saveFileFinish(writer);
}
void writetextline(FILE* file, const char* text); // the text and CR LF
