#include "bowling/menu_media.h"

#include "bowling/game_media.h"
#include "bowling/hit_tests.h"
#include "bowling/slider.h"

float menuIdleStart;

bool pointerIn(const Hotspot& spot) {
    const float pointer[2] = {cursorX, cursorY};
    return pointInRect(spot.corner, spot.size, pointer) != 0;
}

Sprite* sliderBar(int n) {
    return n >= 1 && n <= 3 ? sliderBars[n - 1] : nullptr;
}
