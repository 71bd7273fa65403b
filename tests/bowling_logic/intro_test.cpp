// The intro's timeline: shot times, titles and the zoom.
#include <gtest/gtest.h>

#include <vector>

#include "bowling/intro_timeline.h"

namespace {

TEST(IntroTimeline, FifteenShotsAtOneTwoThreeThenEveryHalfSecond) {
    IntroTimeline timeline;
    introTimelineReset(&timeline);
    std::vector<float> times;
    std::vector<int32_t> firsts;
    const float step = 1.0f / 75.0f;
    // 1200 updates at 75 a second cover 16 seconds, well past the last shot, so a sixteenth would
    // be noticed.
    for (int update = 1; update <= 16 * 75; update++) {
        float t = (float)update * step;
        int32_t first = introShotAt(&timeline, t);
        // 0 is a valid first index, so only a negative result means that no shot is due.
        if (first >= 0) {
            times.push_back(t);
            firsts.push_back(first);
        }
    }
    ASSERT_EQ(times.size(), 15u);
    for (size_t k = 0; k < firsts.size(); k++)
        EXPECT_EQ(firsts[k], (int32_t)(6 * k));
    // Each shot comes in the first update after it is due, so the gaps run one update long.
    EXPECT_NEAR(times[0], 1.0f, step * 1.5f);
    for (size_t k = 1; k < times.size(); k++) {
        // The first three shots are a second apart and the rest half a second, which puts the
        // fifteenth at 3 + 12 x 0.5 = 9 seconds. Fifteen updates of delay add 0.2, still under the
        // 9.3 allowed below.
        float gap = k < 3 ? 1.0f : 0.5f;
        EXPECT_GE(times[k] - times[k - 1], gap) << k;
        EXPECT_LE(times[k] - times[k - 1], gap + step * 1.5f) << k;
    }
    EXPECT_LT(times[14], 9.3f);
    // The index has moved past the last shot, so the timeline has run out.
    EXPECT_GT(timeline.shotIndex, LAST_SHOT_INDEX);
}

TEST(IntroTimeline, TitlesAndTheirZoom) {
    EXPECT_EQ(introTitleAt(1.0f), TITLE_NONE);
    EXPECT_EQ(introTitleAt(2.5f), TITLE_PRESENTS);
    EXPECT_EQ(introTitleAt(8.2f), TITLE_NONE);
    EXPECT_EQ(introTitleAt(9.5f), TITLE_NAME);
    EXPECT_EQ(introTitleAt(15.5f), TITLE_NONE);
    EXPECT_EQ(introZoomRestartAt(1.7f), 1);
    EXPECT_EQ(introZoomRestartAt(8.7f), 1);
    EXPECT_EQ(introZoomRestartAt(3.0f), 0);
    // The factor grows with time at first, holds at 1, shrinks again and ends at exactly 0 instead
    // of turning negative.
    EXPECT_EQ(zoomFactor(0.5f), 0.5f);
    EXPECT_EQ(zoomFactor(3.0f), 1.0f);
    EXPECT_NEAR(zoomFactor(5.25f), 0.75f, 1e-6f);
    EXPECT_EQ(zoomFactor(6.5f), 0.0f);
}

} // namespace
