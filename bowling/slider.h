// A bar sprite tied to a rectangle and a value range: draws a value as the bar's length and
// turns a pointer position back into a value. The owning screen tests its own hit rectangle.
#pragma once
#include <cstdint>

struct Sprite;

struct Slider {
    Sprite* bar; // not owned; several sliders share one sprite
    float originX, originY;
    float width, height; // the bar's full size at the maximum
    int32_t vertical;
    float minimum, maximum;
};

// A new record with the arguments copied in, or null when out of memory.
Slider* sliderCreate(Sprite* bar, float originX, float originY, float width, float height, int32_t vertical,
                     float minimum, float maximum);
void sliderDestroy(Slider* slider);
// The bar's scale for a value (not clamped); a zero range draws an empty bar.
void sliderScaleOf(const Slider* slider, float value, float scale[2]);
void sliderSetValue(Slider* slider, float value);
// The value under a point, limited to the range; 0 without a slider.
float sliderValueAt(const Slider* slider, const float point[2]);

// The game's eleven sliders, created by slidersCreate on the three shared bars.
struct GameSliders {
    Slider* pcLevel;
    Slider* ballWeight;
    Slider* ballFriction;
    Slider* oiledValue;
    Slider* dryValue;
    Slider* parameterSpeed;
    Slider* parameterSpinZ;
    Slider* parameterSpinY;
    Slider* aimSpeed;
    Slider* aimSpinZ;
    Slider* aimSpinY;
};
extern GameSliders gameSliders;
// The three bar sprites (Slide.lha instances after the arrow and the release mark).
extern Sprite* sliderBars[3];
// A second start-up replaces the records; the shutdown frees them and forgets the bars.
void slidersCreate(void);
void slidersDestroy(void);
