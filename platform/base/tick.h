// The system tick count: milliseconds since program start on a monotonic clock.
// Tests install their own source to drive time by hand.
#pragma once
#include <cstdint>

typedef uint32_t (*TickSource)(void);

uint32_t GetTickCount(void);
// A null source restores the real clock.
void tickSourceSet(TickSource source);
