// Fuzz target of the intro shots reader.
#include "bowling/data_files.h"
#include "bowling/intro_timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    float values[SHOT_VALUE_COUNT];
    int32_t count = shotsParse(data, size, values, SHOT_VALUE_COUNT);
    if (count < 0 || count > SHOT_VALUE_COUNT)
        __builtin_trap();
    return 0;
}
