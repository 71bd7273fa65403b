// Sliders: drawing a value and reading one back.
#include "bowling/slider.h"

#include <cstdlib>

#include "bowling/game_media.h"
#include "engine/sprite.h"

GameSliders gameSliders;
Sprite* sliderBars[3];

Slider* sliderCreate(Sprite* bar, float originX, float originY, float width, float height, int32_t vertical,
                     float minimum, float maximum) {
    Slider* slider = (Slider*)malloc(sizeof(Slider));
    if (!slider)
        return nullptr;
    *slider = Slider{bar, originX, originY, width, height, vertical, minimum, maximum};
    return slider;
}

void sliderDestroy(Slider* slider) {
    free(slider);
}

void sliderScaleOf(const Slider* slider, float value, float scale[2]) {
    if (!slider) {
        scale[0] = scale[1] = 0.0f;
        return;
    }
    float range = slider->maximum - slider->minimum;
    float f = range != 0.0f ? (value - slider->minimum) / range : 0.0f;
    if (slider->vertical) {
        scale[0] = slider->width * 10.0f;
        scale[1] = f * slider->height * 10.0f;
    } else {
        scale[0] = f * slider->width * 10.0f;
        scale[1] = slider->height * 10.0f;
    }
}

void sliderSetValue(Slider* slider, float value) {
    if (!slider || !slider->bar)
        return;
    float scale[2];
    sliderScaleOf(slider, value, scale);
    const float position[2] = {slider->originX, slider->originY};
    iSpriteSetTransform(slider->bar, position, 0.0f, scale);
}

float sliderValueAt(const Slider* slider, const float point[2]) {
    if (!slider)
        return 0.0f;
    float range = slider->maximum - slider->minimum;
    float v;
    if (slider->vertical)
        v = slider->height != 0.0f ? slider->minimum + (point[1] - slider->originY) * range / slider->height
                                   : slider->minimum;
    else
        v = slider->width != 0.0f ? slider->minimum + (point[0] - slider->originX) * range / slider->width
                                  : slider->minimum;
    if (v > slider->maximum)
        v = slider->maximum;
    if (!(v >= slider->minimum))
        v = slider->minimum;
    return v;
}

void slidersCreate(void) {
    slidersDestroy();
    for (int k = 0; k < 3; k++)
        sliderBars[k] = gameSpriteNamed("Slide.lha", 2 + k);
    Sprite* const* bar = sliderBars;
    GameSliders& s = gameSliders;
    s.pcLevel = sliderCreate(bar[0], -10.37f, -9.98f, 4.92f, 1.0f, 0, 1.0f, 8.0f);
    s.ballWeight = sliderCreate(bar[0], -4.1f, -4.88f, 9.2f, 1.0f, 0, 4.0f, 16.0f);
    s.ballFriction = sliderCreate(bar[1], -4.1f, -8.83f, 9.2f, 1.0f, 0, 0.0f, 100.0f);
    s.oiledValue = sliderCreate(bar[0], -4.1f, -4.88f, 9.2f, 1.0f, 0, 0.0f, 100.0f);
    s.dryValue = sliderCreate(bar[1], -4.1f, -8.83f, 9.2f, 1.0f, 0, 0.0f, 100.0f);
    s.parameterSpeed = sliderCreate(bar[0], -14.31f, -2.1f, 0.74f, 12.05f, 1, 4.0f, 10.0f);
    s.parameterSpinZ = sliderCreate(bar[1], -10.0f, -2.1f, 0.74f, 12.05f, 1, 0.0f, 3600.0f);
    s.parameterSpinY = sliderCreate(bar[2], -5.705f, -2.1f, 0.74f, 12.05f, 1, 0.0f, 3600.0f);
    s.aimSpeed = sliderCreate(bar[0], -14.79f, 1.59f, 0.74f, 9.8f, 1, 4.0f, 10.0f);
    s.aimSpinZ = sliderCreate(bar[1], -12.39f, 1.59f, 0.74f, 9.8f, 1, 0.0f, 3600.0f);
    s.aimSpinY = sliderCreate(bar[2], -9.995f, 1.59f, 0.74f, 9.8f, 1, 0.0f, 3600.0f);
}

void slidersDestroy(void) {
    GameSliders& s = gameSliders;
    Slider** all[] = {&s.pcLevel,  &s.ballWeight,     &s.ballFriction,   &s.oiledValue,
                      &s.dryValue, &s.parameterSpeed, &s.parameterSpinZ, &s.parameterSpinY,
                      &s.aimSpeed, &s.aimSpinZ,       &s.aimSpinY};
    for (Slider** slider : all) {
        sliderDestroy(*slider);
        *slider = nullptr;
    }
    for (Sprite*& bar : sliderBars)
        bar = nullptr;
}
