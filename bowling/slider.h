// Sliders: a bar sprite stretched in proportion to a value inside a fixed rectangle, and the value
// under a pointer position. Sliders read no input; their screens test their own rectangles.
#pragma once
#include <cstdint>

struct Sprite;

struct Slider {
    Sprite* bar; // not owned; several sliders share one bar
    float originX, originY;
    float width, height; // the bar's full size at the maximum
    int32_t vertical;
    float minimum, maximum;
};

Slider* sliderCreate(Sprite* bar, const float origin[2], const float size[2], int32_t vertical, float minimum,
                     float maximum);
void sliderFree(Slider* slider);
// Draws the value (not clamped); a null slider is ignored.
void sliderSetValue(Slider* slider, float value);
// The value under the point, held to minimum..maximum.
float sliderValueAt(const Slider* slider, const float point[2]);
