#include "bowling/menu_media.h"

#include "bowling/game_media.h"
#include "bowling/slider.h"

#include <initializer_list>

Slider* pcLevelSlider;
Slider* ballWeightSlider;
Slider* ballFrictionSlider;
Slider* oiledSlider;
Slider* drySlider;
float menuIdleStart;

Sprite* sliderBar(int n) {
    // The first two Slide.lha sprites are the aim screen's arrow and release mark.
    return gameSpriteNamed("Slide.lha", 1 + n);
}

void menuMediaCreate(void) {
    menuMediaFree();
    const float pcOrigin[2] = {-10.37f, -9.98f}, pcSize[2] = {4.92f, 1.0f};
    const float upper[2] = {-4.1f, -4.88f}, lower[2] = {-4.1f, -8.83f}, size[2] = {9.2f, 1.0f};
    pcLevelSlider = sliderCreate(sliderBar(1), pcOrigin, pcSize, 0, 1.0f, 8.0f);
    ballWeightSlider = sliderCreate(sliderBar(1), upper, size, 0, 4.0f, 16.0f);
    ballFrictionSlider = sliderCreate(sliderBar(2), lower, size, 0, 0.0f, 100.0f);
    oiledSlider = sliderCreate(sliderBar(1), upper, size, 0, 0.0f, 100.0f);
    drySlider = sliderCreate(sliderBar(2), lower, size, 0, 0.0f, 100.0f);
}

void menuMediaFree(void) {
    for (Slider** slider :
         {&pcLevelSlider, &ballWeightSlider, &ballFrictionSlider, &oiledSlider, &drySlider}) {
        sliderFree(*slider);
        *slider = nullptr;
    }
}
