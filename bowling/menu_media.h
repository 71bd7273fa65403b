// What the menus and set-up screens share: their sliders, the bar sprites, the menu's idle clock
// and the key codes they read.
#pragma once
#include <cstdint>

struct Slider;
struct Sprite;

// The computer level on the main menu, the ball set-up's weight and friction, the lane set-up's
// oiled and dry values.
extern Slider* pcLevelSlider;
extern Slider* ballWeightSlider;
extern Slider* ballFrictionSlider;
extern Slider* oiledSlider;
extern Slider* drySlider;
// gameTime of the last click on the menu or of entering it.
extern float menuIdleStart;

// Bar n (1 to 3): the sprites of Slide.lha that the sliders draw.
Sprite* sliderBar(int n);
// Creates the five sliders on the bars (after the sprites exist); gameShutdown frees them.
void menuMediaCreate(void);
void menuMediaFree(void);
