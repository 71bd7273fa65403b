/*
 * Moves the dialog rectangle and the display and audio choices between globals and two files, one
 * of text lines and one of seven 32-bit words. The read functions build a path and pass the open
 * stream to a parser, which brings values into range; the write functions send the same fields, in
 * the same order, through a temporary file. The screen size source and the two performance counts
 * must be set before the reads, because the parsers clamp against them. The display mode is stored
 * as a key, and two functions turn it into a list position and back.
 */
#include "engine/settings.h"

#include "core/files.h"

#include <cctype>
#include <climits>
#include <cstring>

int32_t optionAdapter;
int32_t optionDevice;
// The key is what settings.bin stores; modeIndex is left out of the file because it has meaning
// only against the current mode list.
int32_t modeKey = MODE_KEY_DEFAULT;
int32_t modeIndex;
int32_t optionAntialias;
int32_t optionFullScreen = 1;
int32_t visualPerformance;
int32_t audioPerformance;
const char* visualPerformanceTexts[PERFORMANCE_TEXTS_MAX];
int32_t visualPerformanceCount;
const char* audioPerformanceTexts[PERFORMANCE_TEXTS_MAX];
int32_t audioPerformanceCount;
RECT dialogRect = {0, 0, 639, 504};
int32_t antialiasEnabled;

namespace {

ScreenSizeSource screenSizeSource;
const RECT dialogRectDefault = {0, 0, 639, 504};
const char* const iniName = "system\\settings.ini";
const char* const binName = "system\\settings.bin";

// Leading blanks, a sign, then digits up to the first other character; no digits give 0.
// Values beyond 32 bits stop at the nearest end.
int32_t decimalValue(const char* text) {
    while (isspace((unsigned char)*text))
        text++;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        text++;
    int64_t value = 0;
    while (isdigit((unsigned char)*text)) {
        value = value * 10 + (*text++ - '0');
        // Capping after each digit keeps the next multiplication by ten far inside 64 bits. The
        // cap is one above INT_MAX so that -2147483648 comes out exact, while +2147483648 is cut
        // to 2147483647 on return.
        if (value > (int64_t)INT_MAX + 1)
            value = (int64_t)INT_MAX + 1;
    }
    if (negative)
        value = -value;
    return value > INT_MAX ? INT_MAX : (int32_t)value;
}

void iniPath(char* out) {
    strcpy(out, baseFolder);
    // The bound leaves room for the terminator, so a long base folder shortens the name instead of
    // overrunning the buffer.
    strncat(out, iniName, PATH_SIZE - 1 - strlen(out));
}

void performanceClamp(int32_t& index, int32_t count) {
    // The upper test must come first: with a count of 0 it yields -1, which the lower test then
    // lifts to 0.
    if (index > count - 1)
        index = count - 1;
    // A negative index would select before the first entry.
    if (index < 0)
        index = 0;
}

void writeI32(FILE* file, int32_t value) {
    // Shifting an unsigned copy fixes the file's byte order as little-endian whatever the host
    // uses.
    uint32_t v = (uint32_t)value;
    uint8_t bytes[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
    fwrite(bytes, 1, 4, file);
}

bool readI32(FILE* file, int32_t* value) {
    uint8_t bytes[4];
    if (fread(bytes, 1, 4, file) != 4)
        return false;
    *value = (int32_t)((uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) | ((uint32_t)bytes[2] << 16) |
                       ((uint32_t)bytes[3] << 24));
    return true;
}

// This order is the file layout for reader and writer alike, so moving or inserting an entry
// changes the meaning of files already saved.
int32_t* const binFields[7] = {&optionAdapter,    &optionDevice,      &modeKey,         &optionAntialias,
                               &optionFullScreen, &visualPerformance, &audioPerformance};

} // namespace

void settingsSetScreenSizeSource(ScreenSizeSource source) {
    screenSizeSource = source;
}

void settingsIniParse(FILE* file) {
    char line[PATH_SIZE];
    // The first line, where iniWriteTo puts v1, is read just to step past it.
    readLine(file, line);
    LONG* fields[4] = {&dialogRect.left, &dialogRect.top, &dialogRect.right, &dialogRect.bottom};
    for (LONG* field : fields) {
        readLine(file, line);
        *field = decimalValue(line);
    }
    if (dialogRect.left < 0)
        dialogRect.left = 0;
    if (dialogRect.top < 0)
        dialogRect.top = 0;
    if (screenSizeSource) {
        int width = 0, height = 0;
        screenSizeSource(&width, &height);
        if (dialogRect.right >= width)
            dialogRect.right = width - 1;
        if (dialogRect.bottom >= height)
            dialogRect.bottom = height - 1;
    }
    // Tested after the cuts because they can turn the rectangle inside out: on a screen 1024 wide,
    // left 1100 and right 1300 become 1100 and 1023, and the whole default is taken.
    if (dialogRect.left >= dialogRect.right || dialogRect.top >= dialogRect.bottom)
        dialogRect = dialogRectDefault;
}

void settingsBinParse(FILE* file) {
    // A short file keeps the current values of the fields it lacks: 12 bytes set the adapter,
    // device and mode key and leave the other four alone.
    for (int32_t* field : binFields)
        if (!readI32(file, field))
            break;
    // The check box has two states; any other stored value counts as checked.
    optionFullScreen = optionFullScreen ? 1 : 0;
    performanceClamp(visualPerformance, visualPerformanceCount);
    performanceClamp(audioPerformance, audioPerformanceCount);
}

namespace {

// A file that does not open is skipped without a word, for reading and for writing alike.
void withFile(const char* path, void (*use)(FILE* file)) {
    FILE* file = fileOpen(path, "rb");
    if (!file)
        return;
    use(file);
    fclose(file);
}

// Written through a temporary file, so a kill mid-save keeps the choices saved before.
void saveFile(const char* path, void (*write)(FILE* file)) {
    SaveFile save;
    if (!fileSaveBegin(&save, path))
        return;
    write(save.file);
    saveFileFinish(&save);
}

void iniWriteTo(FILE* file) {
    fprintf(file, "v1\r\n%d\r\n%d\r\n%d\r\n%d\r\n", (int)dialogRect.left, (int)dialogRect.top,
            (int)dialogRect.right, (int)dialogRect.bottom);
}

void binWriteTo(FILE* file) {
    for (int32_t* field : binFields)
        writeI32(file, *field);
}

} // namespace

void settingsIniRead(void) {
    // Set before the file is tried, so a missing file gives the default rectangle; settingsBinRead
    // has no such step and leaves its globals as they were.
    dialogRect = dialogRectDefault;
    char path[PATH_SIZE];
    iniPath(path);
    withFile(path, settingsIniParse);
}

void settingsIniWrite(void) {
    char path[PATH_SIZE];
    iniPath(path);
    saveFile(path, iniWriteTo);
}

void settingsBinRead(void) {
    char path[PATH_SIZE];
    iPathMakeAbsolute(path, binName);
    withFile(path, settingsBinParse);
}

void settingsBinWrite(void) {
    char path[PATH_SIZE];
    iPathMakeAbsolute(path, binName);
    saveFile(path, binWriteTo);
}

void settingsOptionAdapterClamp(int32_t adapterCount) {
    if (optionAdapter >= adapterCount || optionAdapter < 0)
        optionAdapter = 0;
}

void settingsModeIndexFind(const int32_t* modeKeys, int32_t count) {
    // This value stays when nothing matches, and settingsModeKeyFromIndex ignores it, so a key
    // absent from the list survives a find followed by a store.
    modeIndex = count;
    for (int32_t i = 0; i < count; i++)
        if (modeKeys[i] == modeKey) {
            modeIndex = i;
            return;
        }
}

void settingsModeKeyFromIndex(const int32_t* modeKeys, int32_t count) {
    if (modeIndex >= 0 && modeIndex < count)
        modeKey = modeKeys[modeIndex];
}

int32_t settingsModeKey(int32_t width, int32_t height, int32_t format) {
    const int32_t R8G8B8 = 20, A8R8G8B8 = 21, X8R8G8B8 = 22;
    int32_t bits = format == R8G8B8 || format == A8R8G8B8 || format == X8R8G8B8 ? 32 : 16;
    // Unsigned factors make an oversized product wrap instead of overflowing a signed type. For
    // example, 800 x 600 in format 22 gives 800 * 600 * 32 = 15360000.
    return (int32_t)((uint32_t)width * (uint32_t)height * (uint32_t)bits);
}
