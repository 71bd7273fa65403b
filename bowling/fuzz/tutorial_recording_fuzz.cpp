// Fuzz target of the tutorial recording reader: never more than the table, positions in view.
#include "bowling/tutorial_recording.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TutorialEntry table[TUTORIAL_TABLE_SIZE];
    int32_t count = tutorialRecordingParse(data, size, table);
    if (count < 0 || count > TUTORIAL_TABLE_SIZE)
        __builtin_trap();
    for (const TutorialEntry& e : table)
        if (!(std::fabs(e.x) <= 16.0f && std::fabs(e.y) <= 12.0f) || (e.click != 0 && e.click != 1))
            __builtin_trap();
    return 0;
}
