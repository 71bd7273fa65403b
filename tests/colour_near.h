// Pixel probes of the GL tests: one channel of an ARGB pixel, and red, green and blue compared
// within a tolerance.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline int channelOf(uint32_t argb, int shift) {
    return (int)((argb >> shift) & 255);
}

inline ::testing::AssertionResult colourNear(uint32_t actual, uint32_t expected, int tolerance = 3) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(channelOf(actual, shift) - channelOf(expected, shift)) > tolerance) {
            char text[96];
            snprintf(text, sizeof(text), "pixel %08X, expected %08X (+-%d)", actual, expected, tolerance);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
