// Sliders: drawing a value and reading one back.
#include "bowling/slider.h"

#include <cstdlib>

#include "bowling/game_media.h"
#include "bowling/layout.h"
#include "engine/sprite.h"

// As a static object this starts with null pointers, so the slidersDestroy call at the top of the
// first slidersCreate has nothing to free.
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

// The value becomes a fraction f of the range, and f scales only the axis the bar grows along.
// Ball weight runs from 4 to 16, so 10 gives f = 6 / 12 = 0.5 and half the bar's width. A value
// outside the range draws a bar longer than full size or one with a negative scale.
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

// The value is not kept in the record, only shown through the sprite's transform. Sliders that
// share a bar overwrite each other's picture, so the last call decides what is seen.
void sliderSetValue(Slider* slider, float value) {
    if (!slider || !slider->bar)
        return;
    float scale[2];
    sliderScaleOf(slider, value, scale);
    const float position[2] = {slider->originX, slider->originY};
    iSpriteSetTransform(slider->bar, position, 0.0f, scale);
}

// The inverse of sliderScaleOf, without its factor of 10: the origin is the minimum end. On a 4 to
// 10 speed slider, a point halfway along the height gives 4 + 0.5 * 6 = 7.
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
    // Written as a negated comparison so that a NaN, which fails every ordered test, also ends up
    // as the minimum.
    if (!(v >= slider->minimum))
        v = slider->minimum;
    return v;
}

namespace {

Slider* sliderAt(Sprite* bar, const LayoutRect& place, int32_t vertical, float minimum, float maximum) {
    return sliderCreate(bar, place.x, place.y, place.width, place.height, vertical, minimum, maximum);
}

} // namespace

void slidersCreate(void) {
    // Frees the records of an earlier call before their pointers are overwritten below.
    slidersDestroy();
    for (int k = 0; k < 3; k++)
        sliderBars[k] = gameSpriteNamed("Slide.lha", 2 + k);
    Sprite* const* bar = sliderBars;
    GameSliders& s = gameSliders;
    s.pcLevel = sliderAt(bar[0], menuPcLevelSlider, 0, 1.0f, 8.0f);
    // Uses the same bar and rectangle as oiledValue, as ballFriction does with dryValue, so only
    // one of each pair can be drawn at a time.
    s.ballWeight = sliderAt(bar[0], setupUpperSlider, 0, 4.0f, 16.0f);
    s.ballFriction = sliderAt(bar[1], setupLowerSlider, 0, 0.0f, 100.0f);
    s.oiledValue = sliderAt(bar[0], setupUpperSlider, 0, 0.0f, 100.0f);
    s.dryValue = sliderAt(bar[1], setupLowerSlider, 0, 0.0f, 100.0f);
    s.parameterSpeed = sliderAt(bar[0], paramSpeedSlider, 1, 4.0f, 10.0f);
    s.parameterSpinZ = sliderAt(bar[1], paramRevsZSlider, 1, 0.0f, 3600.0f);
    s.parameterSpinY = sliderAt(bar[2], paramRevsYSlider, 1, 0.0f, 3600.0f);
    s.aimSpeed = sliderAt(bar[0], aimSpeedSlider, 1, 4.0f, 10.0f);
    s.aimSpinZ = sliderAt(bar[1], aimRevsZSlider, 1, 0.0f, 3600.0f);
    s.aimSpinY = sliderAt(bar[2], aimRevsYSlider, 1, 0.0f, 3600.0f);
}

void slidersDestroy(void) {
    GameSliders& s = gameSliders;
    // Holds the addresses of the fields so that the loop can null them too, which makes a second
    // call harmless. A slider added to GameSliders must be added here or its record leaks.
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
