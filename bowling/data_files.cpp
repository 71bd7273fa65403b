// Parsers of the start-up data files.
#include "bowling/data_files.h"

#include "bowling/game_state.h"
#include "core/files.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// The last record's level ends at this byte; its line end is not needed.
constexpr size_t PLAYER_LIST_MINIMUM = PLAYER_RECORD_BYTES * (PLAYER_LIST_COUNT - 1) + 20;
constexpr size_t NAME_LENGTH = 16;
constexpr size_t LEVEL_OFFSET = 18;

locale_t cLocale(void) {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return locale;
}

} // namespace

double numberParseC(const char* text) {
    locale_t c = cLocale();
    return c ? strtod_l(text, nullptr, c) : strtod(text, nullptr);
}

bool playersListParse(const uint8_t* bytes, size_t size, PlayerRecord* list) {
    if (size < PLAYER_LIST_MINIMUM || size > DATA_FILE_CAPACITY)
        return false;
    for (int32_t i = 0; i < PLAYER_LIST_COUNT; i++) {
        const uint8_t* record = bytes + PLAYER_RECORD_BYTES * (size_t)i;
        memcpy(list[i].name, record, NAME_LENGTH);
        list[i].name[NAME_LENGTH] = 0;
        char level[3] = {(char)record[LEVEL_OFFSET], (char)record[LEVEL_OFFSET + 1], 0};
        list[i].level = atoi(level);
        list[i].rosterIndex = i;
    }
    return true;
}

bool strikeDirectionParse(const uint8_t* bytes, size_t size, float* values) {
    if (size < STRIKE_DIRECTION_FIELD * STRIKE_DIRECTION_COUNT || size > DATA_FILE_CAPACITY)
        return false;
    // Each field is read from its offset on, as far as the number runs (into the next field
    // when it does not stop there), so the text is terminated after the file's end.
    char text[DATA_FILE_CAPACITY + 1];
    memcpy(text, bytes, size);
    text[size] = 0;
    for (int32_t j = 0; j < STRIKE_DIRECTION_COUNT; j++)
        values[j] = (float)numberParseC(text + STRIKE_DIRECTION_FIELD * (size_t)j);
    return true;
}

int32_t shotsParse(const uint8_t* bytes, size_t size, float* values, int32_t maxValues) {
    if (size > DATA_FILE_CAPACITY)
        size = DATA_FILE_CAPACITY;
    char line[DATA_FILE_CAPACITY + 1];
    size_t length = 0;
    int32_t count = 0;
    for (size_t i = 0; i < size && count < maxValues; i++) {
        char c = (char)bytes[i];
        if (c == '\n')
            continue;
        if (c != '\r') {
            line[length++] = c;
            continue;
        }
        line[length] = 0;
        values[count++] = (float)numberParseC(line);
        length = 0;
    }
    return count;
}

int32_t dataFileRead(const char* path, uint8_t* buffer) {
    char absolute[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    FILE* file = fileOpen(absolute, "rb");
    if (!file)
        return -1;
    // One byte more than the buffer tells a file that is too long.
    uint8_t bytes[DATA_FILE_CAPACITY + 1];
    size_t size = fread(bytes, 1, sizeof bytes, file);
    fclose(file);
    if (size > DATA_FILE_CAPACITY)
        return -1;
    memcpy(buffer, bytes, size);
    return (int32_t)size;
}
