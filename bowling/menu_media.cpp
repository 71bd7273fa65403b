/*
 * Maps the sliders' bar numbers, counted from 1, to sprites, giving null outside 1 to 3.
 */
#include "bowling/menu_media.h"

#include "bowling/game_media.h"
#include "bowling/hit_tests.h"
#include "bowling/slider.h"

float menuIdleStart;

Sprite* sliderBar(int n) {
    return n >= 1 && n <= 3 ? sliderBars[n - 1] : nullptr;
}
