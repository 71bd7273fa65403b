// The settings panel shown while D is held on a hub or an aim screen: difficulty, computer level,
// oil pattern and values, and every human's two balls, with the values arcade style ignores
// marked by an asterisk.
#pragma once
#include <cstdint>

constexpr int OVERLAY_LINE_COUNT = 21;
constexpr int OVERLAY_LINE_SIZE = 32;

struct OverlayLine {
    char text[OVERLAY_LINE_SIZE];
    float y;
    float scaleX, scaleY;
};

// The 21 left-aligned lines at x 0.5, from the values in memory.
void settingsOverlayLines(OverlayLine lines[OVERLAY_LINE_COUNT]);
// Shows TourDetail.lha and queues the lines (and the arcade footer) for this update.
void settingsOverlayDraw(void);
