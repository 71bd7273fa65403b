/*
 * Counts milliseconds since static initialisation, or asks the installed source; the 32-bit count
 * wraps to 0 after about 49.7 days, so compare times by unsigned subtraction.
 */
#include "platform/base/tick.h"

#include <chrono>

namespace {
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
TickSource currentSource = nullptr;
} // namespace

uint32_t GetTickCount(void) {
    if (currentSource)
        return currentSource();
    auto elapsed = std::chrono::steady_clock::now() - programStart;
    return (uint32_t)std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void tickSourceSet(TickSource source) { currentSource = source; }
