// The game helpers: random integers, text helpers, hit tests, clicks and sound levels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "bowling/click.h"
#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/hit_tests.h"
#include "bowling/sound_levels.h"
#include "bowling/text_helpers.h"
#include "engine/input.h"

namespace {

// The table pins the ends of the range and its midpoint, then the loop feeds in each possible draw
// from 0 to GAME_RANDOM_MAX, so a single draw that landed outside 0 to 359 would be caught.
TEST(RandomInteger, MappingCoversTheRangeAndNeverPassesItsTop) {
    struct Case {
        int32_t r, lo, hi, expected;
    };
    // With the range 0 to 1 the draws split in half: 16383 is the last to give 0 and 16384 the
    // first to give 1. The top draw 32767 must give hi itself, not hi + 1.
    const Case cases[] = {{0, 0, 359, 0},
                          {32767, 0, 359, 359},
                          {32767, 0, 0, 0},
                          {16384, 0, 0, 0},
                          {32767, 10000, 11050, 11050},
                          {0, 10000, 11050, 10000},
                          {16384, 0, 1, 1},
                          {16383, 0, 1, 0},
                          {32767, 0, 24, 24}};
    for (const Case& c : cases)
        EXPECT_EQ(randomIntegerFrom(c.r, c.lo, c.hi), c.expected) << c.r << " " << c.lo << " " << c.hi;
    for (int32_t r = 0; r <= GAME_RANDOM_MAX; r++) {
        int32_t v = randomIntegerFrom(r, 0, 359);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 359);
    }
}

TEST(RandomInteger, SeededGeneratorRepeatsAndSpreadsEvenly) {
    // A constant tick count makes both calls of seedGameRandom start from the same seed, so the
    // second run must repeat the first twenty values.
    gameRandomTickSourceSet([]() -> uint32_t { return 4242; });
    seedGameRandom();
    int32_t first[20];
    for (int32_t& v : first)
        v = randomInteger(0, 359);
    seedGameRandom();
    for (int32_t v : first)
        EXPECT_EQ(randomInteger(0, 359), v);
    // Withdraws the fixed tick source, so tests that run later in the process do not seed from it.
    gameRandomTickSourceSet(nullptr);

    gameRandomSeedWith(7);
    int counts[3] = {};
    // Each of the three values is expected 10000 times. The standard deviation is about 82, so a
    // margin of 500 is roughly six of them, and the fixed seed makes the result repeat.
    for (int i = 0; i < 30000; i++) {
        int32_t v = randomInteger(0, 2);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        counts[v]++;
        // Confirms the upper bound that the sweep in the mapping test takes for granted.
        ASSERT_LE(gameRandomDraw(), GAME_RANDOM_MAX);
    }
    for (int c : counts)
        EXPECT_NEAR(c, 10000, 500);
}

TEST(TextHelpers, TrimKeepsTheFirstCharacterAndCutsOnlyTrailingBlanks) {
    struct Case {
        const char *text, *expected;
    };
    // The first character survives even when it is blank, so four blanks leave one, while an empty
    // text stays empty.
    const Case cases[] = {{"ANNA   ", "ANNA"}, {"  A B  ", "  A B"}, {"    ", " "}, {"X", "X"}, {"", ""}};
    for (const Case& c : cases) {
        char out[32];
        trimTrailingBlanks(c.text, out);
        EXPECT_STREQ(out, c.expected) << "'" << c.text << "'";
    }
}

TEST(TextHelpers, PadRightPadsAndCuts) {
    char out[16];
    padRight("AB", 4, out);
    EXPECT_STREQ(out, "AB  ");
    padRight("ABCDEF", 4, out);
    EXPECT_STREQ(out, "ABCD");
    padRight("", 3, out);
    EXPECT_STREQ(out, "   ");
}

TEST(TextHelpers, PlaceTextOnlyWhenItFits) {
    char line[] = "..........";
    EXPECT_EQ(placeText("AB", line, 3), 5);
    EXPECT_STREQ(line, "...AB.....");
    // Three characters from index 8 would need 11 places in a line of 10, so nothing is written
    // and 0 comes back.
    EXPECT_EQ(placeText("XYZ", line, 8), 0);
    EXPECT_STREQ(line, "...AB.....");
    EXPECT_EQ(placeText("", line, 7), 7);
    // The exact fit: 8 + 2 = 10, the index just after the placed text.
    EXPECT_EQ(placeText("XY", line, 8), 10);
    EXPECT_STREQ(line, "...AB...XY");
}

TEST(TextHelpers, CopySubstringIsInclusive) {
    char out[16];
    copySubstring("ABCDEFG", 2, 4, out);
    EXPECT_STREQ(out, "CDE");
    // A last index beyond the text stops at its end.
    copySubstring("ABC", 1, 10, out);
    EXPECT_STREQ(out, "BC");
}

TEST(HitTests, RectangleEdgesWidenedByOnePercentCountAsInside) {
    // Sizes whose hundredths are exact, so the widened edges are exact too.
    const float corner[2] = {-2.0f, -4.0f}, size[2] = {100.0f, 200.0f};
    struct Case {
        float x, y;
        int32_t inside;
    };
    // One percent of the size is 1 in x and 2 in y, so the accepted area runs from -3 to 99 and
    // from -6 to 198, edges included.
    const Case cases[] = {{50.0f, 50.0f, 1}, {-3.0f, -6.0f, 1},  {-3.01f, 0.0f, 0}, {99.0f, 198.0f, 1},
                          {99.01f, 0.0f, 0}, {0.0f, 198.01f, 0}, {0.0f, -6.01f, 0}};
    for (const Case& c : cases) {
        const float point[2] = {c.x, c.y};
        EXPECT_EQ(pointInRect(corner, size, point), c.inside) << c.x << " " << c.y;
    }
    // Only the distance along d matters: ahead lies 0.1 forward whatever its y and z, while a
    // point level with a does not count as in front.
    Vector3 a = {0, 0, 0}, d = {1, 0, 0}, ahead = {0.1f, 5, 5}, behind = {-0.1f, 0, 0}, on = {0, 1, 0};
    EXPECT_EQ(pointInFront(&a, &d, &ahead), 1);
    EXPECT_EQ(pointInFront(&a, &d, &behind), 0);
    EXPECT_EQ(pointInFront(&a, &d, &on), 0);
}

TEST(Clicks, TheChosenDeviceAloneCounts) {
    memset(&inputState, 0, sizeof inputState);
    // DirectInput sets the high bit of a button's byte while the button is down.
    inputState.mouseState.rgbButtons[0] = 0x80;
    useMouse = 1;
    // The byte stays set across these calls, so the second clickPressed can return 0 only because
    // the first one recorded the press.
    EXPECT_EQ(clickHeld(0), 1);
    EXPECT_EQ(clickPressed(0), 1);
    EXPECT_EQ(clickPressed(0), 0) << "once per press";
    useMouse = 0;
    EXPECT_EQ(clickHeld(0), 0) << "the mouse is ignored";
    EXPECT_EQ(clickPressed(0), 0);
    memset(&inputState, 0, sizeof inputState);
    useMouse = 1;
}

TEST(SoundLevels, ImpactCurveAndDistanceLoss) {
    EXPECT_EQ(impactVolume(0.01f, 1.0f, 0.8f, 0.003f, 0.0003f, 3.0f), 1.0f);
    EXPECT_EQ(impactVolume(0.003f, 1.0f, 0.8f, 0.003f, 0.0003f, 3.0f), 1.0f);
    EXPECT_EQ(impactVolume(0.0003f, 1.0f, 0.8f, 0.003f, 0.0003f, 3.0f), 0.8f);
    // 0.00165 lies halfway between 0.0003 and 0.003. The remaining half cubed is 0.125, so the
    // level falls short of 1 by 0.2 x 0.125 and is 0.975.
    float mid = impactVolume(0.00165f, 1.0f, 0.8f, 0.003f, 0.0003f, 3.0f);
    EXPECT_NEAR(mid, 1.0f - 0.2f * 0.125f, 1e-5f);
    // Just above xLow the level has already risen most of the way.
    EXPECT_GT(impactVolume(0.0009f, 1.0f, 0.8f, 0.003f, 0.0003f, 3.0f), 0.85f);

    Vector3 camera = {0.0f, 0.5f, 10.0f}, far = {0.0f, 0.5f, 13.0f}, same = camera;
    EXPECT_NEAR(distanceLoss(&far, &camera), 0.1f, 1e-6f);
    // A sound at the camera's own position has distance zero, which must not turn the loss into an
    // infinity or NaN.
    EXPECT_TRUE(std::isfinite(distanceLoss(&same, &camera)));
    EXPECT_NEAR(motorVolumeAt(17.0f), 1.0f, 1e-6f);
    EXPECT_TRUE(std::isfinite(motorVolumeAt(18.0f)));
}

} // namespace
