/*
 * Turns a recording of fixed-width text into a table of pointer positions and clicks. The reader
 * builds the path, loads at most one table's worth of bytes and hands them to the parser, which
 * needs no file and can work on any buffer. Whatever the file holds, the table ends up fully
 * written, with zeros after the last record.
 */
#include "bowling/tutorial_recording.h"

#include "bowling/data_files.h"
#include "engine/files.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Fields follow each other without terminators, so out needs room for seven characters.
void fieldText(const uint8_t* record, int field, char* out) {
    memcpy(out, record + TUTORIAL_FIELD_BYTES * (size_t)field, TUTORIAL_FIELD_BYTES);
    out[TUTORIAL_FIELD_BYTES] = 0;
}

float positionHeld(const char* text, float limit) {
    float value = (float)numberParseC(text);
    // Tested before the limits because a NaN would pass both comparisons unchanged.
    if (!std::isfinite(value))
        return 0.0f;
    return value < -limit ? -limit : value > limit ? limit : value;
}

} // namespace

int32_t tutorialRecordingParse(const uint8_t* bytes, size_t size, TutorialEntry* table) {
    memset(table, 0, sizeof(TutorialEntry) * TUTORIAL_TABLE_SIZE);
    // An incomplete record at the end is dropped: 40 bytes give two records.
    size_t count = size / TUTORIAL_RECORD_BYTES;
    if (count > (size_t)TUTORIAL_TABLE_SIZE)
        count = TUTORIAL_TABLE_SIZE;
    for (size_t i = 0; i < count; i++) {
        const uint8_t* record = bytes + TUTORIAL_RECORD_BYTES * i;
        char text[TUTORIAL_FIELD_BYTES + 1];
        fieldText(record, 0, text);
        table[i].x = positionHeld(text, 16.0f);
        fieldText(record, 1, text);
        table[i].y = positionHeld(text, 12.0f);
        fieldText(record, 2, text);
        long click = strtol(text, nullptr, 10);
        table[i].click = click == 1 ? 1 : 0;
    }
    return (int32_t)count;
}

int32_t tutorialRecordingRead(int32_t example, TutorialEntry* table) {
    char path[PATH_SIZE], absolute[PATH_SIZE];
    snprintf(path, sizeof path, "Tenvale_res\\Movie%.2i.txt", example);
    iPathMakeAbsolute(absolute, path);
    FILE* file = fileOpen(absolute, "rb");
    if (!file) {
        memset(table, 0, sizeof(TutorialEntry) * TUTORIAL_TABLE_SIZE);
        return -1;
    }
    // One record more than the table holds is never needed.
    static uint8_t bytes[TUTORIAL_RECORD_BYTES * TUTORIAL_TABLE_SIZE];
    size_t size = fread(bytes, 1, sizeof bytes, file);
    fclose(file);
    return tutorialRecordingParse(bytes, size, table);
}
