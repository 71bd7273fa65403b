// What the menus and set-up screens share: the bar sprites and the menu's idle clock.
#pragma once
#include <cstdint>

struct Sprite;

// A hotspot of the menu and set-up screens: lower-left corner and size in view units.
struct Hotspot {
    float corner[2];
    float size[2];
};
// Whether the game's pointer is on the hotspot (with the hit test's margin).
bool pointerIn(const Hotspot& spot);

// gameTime of the last click on the menu or of entering it.
extern float menuIdleStart;

// Bar n (1 to 3): the sprites of Slide.lha that the sliders draw.
Sprite* sliderBar(int n);
