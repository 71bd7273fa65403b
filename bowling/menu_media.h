// What the menus and set-up screens share: the bar sprites and the menu's idle clock.
#pragma once
#include <cstdint>

struct Sprite;

// gameTime of the last click on the menu or of entering it.
extern float menuIdleStart;

// Bar n (1 to 3): the sprites of Slide.lha that the sliders draw.
Sprite* sliderBar(int n);
