// Small file helpers shared by the model's readers and writers.
#pragma once
#include <cstdint>
#include <cstdio>

// Reads one line like readline and tells whether it ended in a line feed.
int readtextline(FILE* file, char* buffer, bool* ended);
// Matches a line against a pattern with one or two "%li" numbers; the numbers are clamped into the
// int range. False when the line does not match.
bool scannumber(const char* line, const char* pattern, int* value);
bool scannumbers(const char* line, const char* pattern, int* a, int* b);
int clampint(int value, int low, int high);
// Copies a text, cut to fit size bytes with its terminator.
void copytext(char* to, int size, const char* from);

// Writing a whole file safely: the bytes go to a temporary file beside it, which replaces the old
// file only once everything was written, so a failed write never loses the old file.
struct SAFEWRITE {
    FILE* file;
    char temporary[1100];
    char path[1100];
};
bool safewritebegin(SAFEWRITE* writer, const char* path);
bool safewritefinish(SAFEWRITE* writer);          // closes; false (and the old file kept) on any error
void writetextline(FILE* file, const char* text); // the text and CR LF
