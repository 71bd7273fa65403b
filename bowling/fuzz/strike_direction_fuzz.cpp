// Fuzz target of the guided-path reader.
#include "bowling/data_files.h"
#include "bowling/game_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    float values[STRIKE_DIRECTION_COUNT];
    strikeDirectionParse(data, size, values);
    return 0;
}
