// Sliders: the bar's scale for a value and the value under a point.
#include <gtest/gtest.h>

#include "bowling/slider.h"

namespace {

TEST(Slider, ValueUnderAPointIsLimitedToTheRange) {
    // The argument after the two sizes picks the axis: with 1 the value follows y over the height,
    // with 0 it follows x over the width.
    Slider* speed = sliderCreate(nullptr, -14.79f, 1.59f, 0.74f, 9.8f, 1, 4.0f, 10.0f);
    Slider* level = sliderCreate(nullptr, -10.37f, -9.98f, 4.92f, 1.0f, 0, 1.0f, 8.0f);
    ASSERT_TRUE(speed && level);
    struct Case {
        const Slider* slider;
        float x, y, value;
    };
    // Half way up, 4.9 of 9.8, gives 4 + 6 x 0.5 = 7. Half way along the level bar, 2.46 of 4.92,
    // gives 1 + 7 x 0.5 = 4.5. Points past either end take the nearest limit.
    const Case cases[] = {
        {speed, -14.5f, 1.59f, 4.0f},         {speed, -14.5f, 1.59f + 4.9f, 7.0f},
        {speed, -14.5f, 11.39f, 10.0f},       {speed, -14.5f, -5.0f, 4.0f},
        {speed, -14.5f, 30.0f, 10.0f},        {level, -10.37f - 1.0f, 0.0f, 1.0f},
        {level, -10.37f + 2.46f, 0.0f, 4.5f}, {level, 20.0f, -9.98f, 8.0f},
    };
    for (const Case& c : cases) {
        const float point[2] = {c.x, c.y};
        EXPECT_NEAR(sliderValueAt(c.slider, point), c.value, 1e-4f) << c.x << " " << c.y;
    }
    sliderDestroy(speed);
    sliderDestroy(level);
}

TEST(Slider, BarScaleFollowsTheValue) {
    Slider* speed = sliderCreate(nullptr, -14.31f, -2.1f, 0.74f, 12.05f, 1, 4.0f, 10.0f);
    Slider* weight = sliderCreate(nullptr, -4.1f, -4.88f, 9.2f, 1.0f, 0, 4.0f, 16.0f);
    Slider* flat = sliderCreate(nullptr, 0.0f, 0.0f, 1.0f, 1.0f, 0, 5.0f, 5.0f);
    float scale[2];
    // Scales are ten times the size in units: a width of 0.74 gives 7.4. The lowest value keeps
    // the full width but has no length.
    sliderScaleOf(speed, 4.0f, scale);
    EXPECT_FLOAT_EQ(scale[0], 7.4f);
    EXPECT_EQ(scale[1], 0.0f);
    sliderScaleOf(speed, 10.0f, scale);
    EXPECT_FLOAT_EQ(scale[1], 120.5f);
    // Weight 10 is half way from 4 to 16, so the length is 9.2 x 0.5 x 10 = 46.
    sliderScaleOf(weight, 10.0f, scale);
    EXPECT_FLOAT_EQ(scale[0], 46.0f);
    EXPECT_FLOAT_EQ(scale[1], 10.0f);
    // A range of nothing draws an empty bar instead of dividing by zero.
    sliderScaleOf(flat, 5.0f, scale);
    EXPECT_EQ(scale[0], 0.0f);
    const float point[2] = {3.0f, 3.0f};
    EXPECT_EQ(sliderValueAt(flat, point), 5.0f);
    // Drawing without a bar sprite does nothing.
    sliderSetValue(speed, 7.0f);
    // A null slider must be accepted and ignored.
    sliderSetValue(nullptr, 7.0f);
    sliderDestroy(speed);
    sliderDestroy(weight);
    sliderDestroy(flat);
}

} // namespace
