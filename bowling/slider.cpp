// The bar picture is a tenth of a unit square anchored at its lower-left corner, hence the 10.
#include "bowling/slider.h"

#include "engine/sprite.h"

Slider* sliderCreate(Sprite* bar, const float origin[2], const float size[2], int32_t vertical, float minimum,
                     float maximum) {
    return new Slider{bar, origin[0], origin[1], size[0], size[1], vertical, minimum, maximum};
}

void sliderFree(Slider* slider) {
    delete slider;
}

void sliderSetValue(Slider* slider, float value) {
    if (!slider || !slider->bar)
        return;
    float f = (value - slider->minimum) / (slider->maximum - slider->minimum);
    const float position[2] = {slider->originX, slider->originY};
    const float scale[2] = {slider->vertical ? slider->width * 10.0f : f * slider->width * 10.0f,
                            slider->vertical ? f * slider->height * 10.0f : slider->height * 10.0f};
    iSpriteSetTransform(slider->bar, position, 0.0f, scale);
}

float sliderValueAt(const Slider* slider, const float point[2]) {
    float range = slider->maximum - slider->minimum;
    float v = slider->vertical ? slider->minimum + (point[1] - slider->originY) * range / slider->height
                               : slider->minimum + (point[0] - slider->originX) * range / slider->width;
    return v > slider->maximum ? slider->maximum : v < slider->minimum ? slider->minimum : v;
}
