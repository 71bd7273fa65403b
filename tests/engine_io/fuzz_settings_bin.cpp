// system\settings.bin: whatever the file holds, the list indices stay inside their lists.
#include "engine/settings.h"

#include "fuzz_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = fuzzStream(data, size);
    if (!file)
        return 0;
    visualPerformanceCount = 5;
    audioPerformanceCount = 2;
    visualPerformance = audioPerformance = 0;
    optionFullScreen = 1;
    settingsBinParse(file);
    fclose(file);
    if (visualPerformance < 0 || visualPerformance > 4 || audioPerformance < 0 || audioPerformance > 1 ||
        (optionFullScreen != 0 && optionFullScreen != 1))
        __builtin_trap();
    return 0;
}
