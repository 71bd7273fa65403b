#include "core/clock.h"

#include "platform/base/tick.h"

#include <gtest/gtest.h>

namespace {
uint32_t fakeTicks;
uint32_t fakeTickSource() {
    return fakeTicks;
}

class Clock : public ::testing::Test {
  protected:
    void SetUp() override {
        tickSourceSet(fakeTickSource);
        fakeTicks = 1000;
        clockInit();
        engineClock.lastReading = 1.0f;
        clockRebase();
    }
    void TearDown() override { tickSourceSet(nullptr); }

    // One idle pass as the run loop makes it: 'u' update, 'r' render, '.' neither.
    char pass(uint32_t ticks) {
        fakeTicks = ticks;
        clockTick();
        if (!engineClock.skipUpdate) {
            clockUpdateDone();
            return 'u';
        }
        if (!engineClock.skipRender && engineClock.updatedSinceRender) {
            clockFrameDone();
            return 'r';
        }
        return '.';
    }
};
} // namespace

TEST_F(Clock, DefaultsAfterInit) {
    clockInit();
    EXPECT_EQ(engineClock.fixedRate, 0);
    EXPECT_EQ(engineClock.framesPerSecond, 75.0f);
    EXPECT_EQ(engineClock.frameCounter, 1.0f);
    EXPECT_EQ(engineClock.updateCounter, 1.0f);
    EXPECT_EQ(engineClock.updatedSinceRender, 1);
    EXPECT_EQ(engineClock.simulatedTime, 1.0f);
    EXPECT_EQ(engineClock.frameStep, 1.0f / 75.0f);
    EXPECT_EQ(engineClock.timeScale, 1.0f);
}

TEST_F(Clock, SeventyFiveHertzSequence) {
    // Passes every 4 ms for one second: one update per 13.3 ms, each followed by at most one frame.
    std::string trace;
    for (uint32_t t = 1000; t < 2000; t += 4)
        trace += pass(t);
    int updates = 0, frames = 0;
    for (char c : trace) {
        updates += c == 'u';
        frames += c == 'r';
    }
    EXPECT_NEAR(updates, 74, 1);
    EXPECT_LE(frames, updates + 1);
    EXPECT_GE(frames, updates - 1);
    EXPECT_EQ(trace.find("rr"), std::string::npos);
    // The first update is due one step after the rebase, not at once; the frame of the pass right
    // after the rebase draws what the last update left.
    EXPECT_EQ(trace.substr(0, 4), "r...");
}

TEST_F(Clock, EqualityRunsAnUpdate) {
    engineClock.frameStep = 0.125f;
    EXPECT_NE(pass(1124), 'u');
    EXPECT_EQ(pass(1125), 'u');
    EXPECT_EQ(engineClock.updateCounter, 2.0f);
    EXPECT_EQ(pass(1249), 'r');
    EXPECT_EQ(pass(1250), 'u');
}

TEST_F(Clock, GapsOfMoreThanOneSecondRebase) {
    struct Case {
        uint32_t gap;
        bool rebases;
    } cases[] = {{1000, false}, {1001, true}, {5000, true}, {999, false}};
    for (const Case& c : cases) {
        SetUp();
        pass(1000);
        pass(1000 + c.gap);
        if (c.rebases) {
            EXPECT_EQ(engineClock.timeBase, (float)((1000 + c.gap) * 0.001)) << c.gap;
            // The pass's own update is the first one counted after the rebase.
            EXPECT_EQ(engineClock.updateCounter, 2.0f);
            // No burst of catch-up updates after the rebase.
            EXPECT_NE(pass(1000 + c.gap + 1), 'u');
        } else {
            EXPECT_EQ(engineClock.timeBase, 1.0f) << c.gap;
        }
    }
}

TEST_F(Clock, TimeScale) {
    iTimeSetScale(1.0f);
    EXPECT_EQ(engineClock.timeBase, 1.0f);
    fakeTicks = 1500;
    iTimeSetScale(1.0f);
    EXPECT_EQ(engineClock.timeBase, 1.0f) << "an equal scale does not rebase";

    iTimeSetScale(1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engineClock.timeBase, 0.5f);
    int updates = 0;
    for (uint32_t t = 1500; t < 2500; t++) {
        fakeTicks = t;
        clockTick();
        if (!engineClock.skipUpdate) {
            clockUpdateDone();
            updates++;
        }
        // Keep the readings close so that no gap rebases.
    }
    EXPECT_NEAR(updates, 25, 1);
    EXPECT_EQ(engineClock.frameStep, 1.0f / 75.0f);
}

TEST_F(Clock, FixedRateAndFrameCapture) {
    engineClock.fixedRate = 1;
    clockTick();
    EXPECT_EQ(engineClock.skipUpdate, 0);
    EXPECT_EQ(engineClock.skipRender, 1);
    frameCaptureFlag = 1;
    float before = engineClock.simulatedTime;
    clockTick();
    EXPECT_EQ(engineClock.skipUpdate, 0);
    EXPECT_EQ(engineClock.skipRender, 0);
    EXPECT_EQ(engineClock.simulatedTime, before + engineClock.frameStep);
    frameCaptureFlag = 0;
}

TEST_F(Clock, FramesRenderOnlyAfterAnUpdate) {
    std::string trace;
    for (uint32_t t = 1000; t < 1100; t++)
        trace += pass(t);
    size_t firstUpdate = trace.find('u');
    ASSERT_NE(firstUpdate, std::string::npos);
    EXPECT_EQ(trace.substr(1, firstUpdate - 1).find('r'), std::string::npos);
    EXPECT_EQ(trace.find("rr"), std::string::npos);
}
