// system\settings.ini: whatever the file holds, the rectangle ends on the screen and not empty.
#include "engine/settings.h"

#include "fuzz_stream.h"

namespace {
void screen(int* width, int* height) {
    *width = 1024;
    *height = 768;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = fuzzStream(data, size);
    if (!file)
        return 0;
    settingsSetScreenSizeSource(screen);
    dialogRect = {0, 0, 639, 504};
    settingsIniParse(file);
    fclose(file);
    const RECT& r = dialogRect;
    if (r.left < 0 || r.top < 0 || r.right > 1023 || r.bottom > 767 || r.left >= r.right || r.top >= r.bottom)
        __builtin_trap();
    return 0;
}
