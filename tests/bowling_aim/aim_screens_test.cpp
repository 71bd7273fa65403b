// The aim, parameter and computer screens' exits with no window and no device: the pointer is
// placed in 2-D view units, keys and buttons are pressed in the input state, and the game clock
// is advanced by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "bowling/aim_launch.h"
#include "bowling/game_state.h"
#include "bowling/parametric.h"
#include "bowling/screens.h"
#include "bowling/slider.h"
#include "engine/input.h"
#include "tests/bowling_logic/bowling_fixture.h"

// Drives the bowling screens through their global state: a test writes the pointer, keys and
// buttons, moves gameTime on and calls screenDispatch, then reads the globals that the screen
// changed. The fixture's helpers build on each other: update makes one frame, enter opens a screen
// with it, and arm and stroke play a throwing gesture from several frames. As the state is global,
// SetUp puts it back before a test, and the order enter, arm, stroke, wait matters.
extern float cursorX, cursorY;

namespace {

// Keyboard scan codes, used as indices into keyStates and keyLatches.
constexpr int KEY_P = 0x19;
constexpr int KEY_SPACE = 0x39;
constexpr int KEY_RETURN = 0x1C;
// One frame at 75 updates per second. Waits and strokes are counted in whole frames, so times are
// exact to about 0.013 s.
constexpr float STEP = 1.0f / 75.0f;

// The high bit marks a key as down. The latch is cleared too because update releases the key
// without touching its latch, and the tests press the same key several times in a row.
void keyPress(int key) {
    inputState.keyStates[key] = 0x80;
    inputState.keyLatches[key] = 0;
}

void buttonDown(int button) {
    inputState.mouseState.rgbButtons[button] = 0x80;
    inputState.mouseLatches[button] = 0;
}

class AimScreensTest : public ::testing::Test {
  protected:
    // gameStart comes first, since the lines after it replace some of the match and game values.
    // With both flags set, the first dispatch does the screen's setup and loads the launch values
    // from the parametric sets. aimScreenLeave drops a gesture that an earlier test left armed.
    void SetUp() override {
        memset(&inputState, 0, sizeof inputState);
        gameStart(MODE_PRACTICE);
        matchB.level = HUMAN_LEVEL;
        strcpy(matchB.name, "PLAYER ONE      ");
        // Tests change these sets directly, so all of them return to their defaults.
        for (ParametricSet& set : parametricSets)
            parametricSetDefaults(&set);
        game.difficulty = 4; // easy: k = 1
        loadLaunchValues = 1;
        screenSetupPending = 1;
        aimScreenLeave();
        slidersCreate();
        pointer(5.0f, 5.0f);
    }
    // Frees the sliders made in SetUp and releases the input, so that nothing stays pressed for
    // the next test.
    void TearDown() override {
        slidersDestroy();
        memset(&inputState, 0, sizeof inputState);
    }

    void pointer(float x, float y) {
        cursorX = x;
        cursorY = y;
    }
    // One update at the pointer, with the game clock moved on; input released afterwards.
    void update(float x, float y) {
        // The clock moves before the dispatch, so the screen sees the new time. Keys and buttons
        // are released after it, which makes a press last exactly one update; a test that needs a
        // held button has to call screenDispatch itself.
        pointer(x, y);
        gameTime += STEP;
        screenDispatch(game.gameState);
        memset(inputState.keyStates, 0, sizeof inputState.keyStates);
        memset(inputState.mouseState.rgbButtons, 0, sizeof inputState.mouseState.rgbButtons);
    }
    // The style and state must be set before the update, which runs the screen's setup. Values
    // that the setup loads, such as launchSpeed, can be overridden only after this call.
    void enter(int32_t state, int32_t style) {
        game.currentPlayStyle = style;
        game.gameState = state;
        update(5.0f, 5.0f);
    }
    void arm() {
        buttonDown(1);
        update(-4.0f, -10.0f);
        // A failed ASSERT in a helper leaves the helper only; the test goes on and its later
        // checks fail as well.
        ASSERT_EQ(gestureArmed, 1);
    }
    // From the start strip up the corridor to the release line over seconds.
    void stroke(float seconds, float startX = -4.0f, float endX = -4.0f) {
        // For one second, y climbs from -7 to 7 in 75 steps of about 0.19, and one more update
        // jumps to 9. The distance is thus 16 and the time 76 steps, the figures used for the
        // expected speeds. x moves evenly from startX to endX.
        update(startX, -7.0f);
        int updates = (int)(seconds / STEP);
        for (int k = 1; k <= updates; k++)
            update(startX + (endX - startX) * (float)k / (float)updates,
                   -7.0f + 14.0f * (float)k / (float)updates);
        update(endX, 9.0f);
    }
    void waitSeconds(float seconds, float x, float y) {
        // Stops as soon as the aim screen is left, because further updates would run the next
        // screen and change what the test is about to check.
        for (int k = 0; k < (int)(seconds / STEP) && game.gameState == STATE_AIM; k++)
            update(x, y);
    }
};

TEST_F(AimScreensTest, SpaceCyclesDynamicArcadeThenParameters) {
    enter(STATE_AIM, 1);
    keyPress(KEY_SPACE);
    update(5.0f, 5.0f);
    EXPECT_EQ(game.gameState, STATE_AIM);
    EXPECT_EQ(game.currentPlayStyle, 2);
    keyPress(KEY_SPACE);
    update(5.0f, 5.0f);
    EXPECT_EQ(game.gameState, STATE_PARAMETERS);
    EXPECT_EQ(game.currentPlayStyle, 3);
    // The pending flag is up again because the parameter screen has yet to do its own setup.
    EXPECT_EQ(screenSetupPending, 1);
    // The style is stored for the bowler only by an armed gesture.
    EXPECT_EQ(game.playStyle[0], 3);
    keyPress(KEY_SPACE);
    update(5.0f, 5.0f);
    EXPECT_EQ(game.gameState, STATE_AIM);
    EXPECT_EQ(game.currentPlayStyle, 1);
}

TEST_F(AimScreensTest, KeysAreIgnoredOnceArmed) {
    enter(STATE_AIM, 1);
    arm();
    // Arming stores the style for the bowler: playStyle[0] becomes 1, while the unarmed changes in
    // the test above left it at 3.
    EXPECT_EQ(game.playStyle[0], 1);
    for (int key : {KEY_P, KEY_SPACE}) {
        keyPress(key);
        update(-4.0f, -10.0f);
        EXPECT_EQ(game.gameState, STATE_AIM);
        EXPECT_EQ(game.currentPlayStyle, 1);
    }
    // Unarmed, P opens the score sheet.
    aimScreenLeave();
    // After aimScreenLeave the gesture is no longer armed, so the key that was ignored in the loop
    // now works.
    keyPress(KEY_P);
    update(5.0f, 5.0f);
    EXPECT_EQ(game.gameState, STATE_SCORE_SHEET);
    EXPECT_EQ(scoreSheetRequested, 1);
}

TEST_F(AimScreensTest, StrokeStartedRightOfTheCorridorNeverStarts) {
    enter(STATE_AIM, 2);
    arm();
    // The heights cover the whole way from the start strip past the release line, but x 2 lies
    // outside the corridor.
    for (float y : {-7.0f, -2.0f, 4.0f, 9.0f, 11.0f})
        update(2.0f, y);
    // Five seconds is longer than the waits that end the other gestures, so a timer that was
    // running would show here.
    waitSeconds(5.0f, 2.0f, 11.0f);
    EXPECT_EQ(game.gameState, STATE_AIM);
    EXPECT_EQ(gestureArmed, 1);
    EXPECT_EQ(gestureWaiting, 1);
    EXPECT_EQ(launchRequested, 0);
    // Entering the corridor starts it after all.
    update(-3.0f, -6.0f);
    EXPECT_EQ(gestureWaiting, 0);
}

TEST_F(AimScreensTest, ArcadeStrokeLaunchesAfterTheTimeOut) {
    enter(STATE_AIM, 2);
    arm();
    // A slanted stroke: x gives the start and the target, (-6 + 4) / 8 = -0.25 and (-2 + 4) / 8 =
    // 0.25. The expected lateral speed is then 0.5 x 5.84 / 18, about 0.16, and the tolerance of
    // 0.02 covers the extra frame of the stroke.
    stroke(1.0f, -6.0f, -2.0f);
    EXPECT_EQ(gestureAiming, 0);
    waitSeconds(2.0f, -2.0f, 9.0f);
    ASSERT_EQ(game.gameState, STATE_THROW);
    // dy 16 in about 1 s at k = 1, m = sqrt(30): v = 16 / (t x sqrt(30) x 0.5).
    EXPECT_NEAR(launchLateralSpeed, (guidedTarget - guidedStart) * 5.84f / 18.0f, 0.02f);
    EXPECT_FLOAT_EQ(guidedStart, (-6.0f + 4.0f) * 0.125f);
    EXPECT_FLOAT_EQ(guidedTarget, (-2.0f + 4.0f) * 0.125f);
    EXPECT_EQ(arcadeHook, 0);
    EXPECT_EQ(std::string(throwHudText).substr(0, 28), std::string(22, ' ') + "SPEED ");
    EXPECT_EQ(std::string(throwHudText).find("REV"), std::string::npos);
    EXPECT_EQ(loadLaunchValues, 1);
    EXPECT_EQ(screenSetupPending, 1);
}

TEST_F(AimScreensTest, SlowLaunchShowsItsTextThenCountsTheBall) {
    // One pin is already down, so the final count proves that the slow ball neither adds a pin nor
    // resets the earlier one.
    pinsDown[3] = 1;
    enter(STATE_AIM, 1);
    arm();
    // 16 units in about 8 s give 16 / (8 x sqrt(30) x 0.5), about 0.73 m/s.
    stroke(8.0f);
    float release = gameTime;
    // 2.9 s stays just below the limit of 3 s, and the next wait crosses it.
    waitSeconds(2.9f, -4.0f, 9.0f);
    EXPECT_EQ(game.gameState, STATE_AIM) << "the text stands for 3 s from the release";
    waitSeconds(0.5f, -4.0f, 9.0f);
    EXPECT_EQ(game.gameState, STATE_AFTER_BALL);
    EXPECT_GE(gameTime - release, 3.0f);
    int32_t down = 0;
    for (int32_t pin : pinsDown)
        down += pin;
    EXPECT_EQ(down, 1);
    EXPECT_EQ(pinsDown[3], 1);
}

TEST_F(AimScreensTest, DynamicStrokeIsPulledToTheSlider) {
    struct Case {
        float slider;
        bool pulled;
    };
    // The stroke alone gives about 5.8 m/s: within 2 of a slider at 7, beyond 2 of one at 8.
    const Case cases[] = {{7.0f, true}, {8.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        aimScreenLeave();
        loadLaunchValues = 1;
        enter(STATE_AIM, 1);
        // Set after enter, because the pending load would otherwise overwrite it. Arming then
        // stores it as firstBallSpeed.
        launchSpeed = c.slider; // as the slider leaves it
        arm();
        EXPECT_EQ(parametricSets[0].firstBallSpeed, c.slider);
        stroke(1.0f);
        buttonDown(0);
        update(-4.0f, 9.0f);
        ASSERT_EQ(game.gameState, STATE_THROW);
        // 16 / (76 / 75 x 5.477 x 0.5) is about 5.77. The slider at 7 is 1.23 away and pulls it to
        // (7 x 20 + 5.77) / 21, about 6.94; the slider at 8 is 2.23 away and leaves it alone.
        float v = 16.0f / (76.0f * STEP * sqrtf(30.0f) * 0.5f);
        if (c.pulled)
            v = (c.slider * 20.0f + v) * 0.04761905f;
        char expected[80];
        throwHudTextWrite(expected, sizeof expected, v, 1, 0.0f, 0.0f);
        EXPECT_STREQ(throwHudText, expected);
        EXPECT_EQ(spinZ, 0.0f);
    }
}

TEST_F(AimScreensTest, PresetRevsSlidersAndViewsOnTheDynamicBoard) {
    constexpr int KEY_A = 0x1E, KEY_V = 0x2F;
    enter(STATE_AIM, 1);
    // The revs sliders answer only with preset revs on; values are cut to tenths.
    buttonDown(0);
    // The same spot is clicked again below once preset revs are on; here it must leave the spin at
    // 0.
    update(-12.0f, 6.49f);
    EXPECT_EQ(spinZ, 0.0f);
    keyPress(KEY_A);
    update(5.0f, 5.0f);
    EXPECT_EQ(parametricSets[0].presetRevsFirstBall, 1);
    EXPECT_EQ(parametricSets[0].presetRevsSpare, 0);
    buttonDown(0);
    update(-12.0f, 1.59f + 4.9f);
    EXPECT_NEAR(spinZ, 1800.0f, 0.05f);
    // Cutting to tenths a second time must change nothing, which holds only if the value was
    // already cut.
    EXPECT_EQ(spinZ, truncf(spinZ * 10.0f) * 0.1f);
    buttonDown(0);
    update(-14.5f, 11.45f); // past the bar's end, inside the margin: the maximum
    EXPECT_FLOAT_EQ(launchSpeed, 10.0f);
    keyPress(KEY_A);
    update(5.0f, 5.0f);
    EXPECT_EQ(parametricSets[0].presetRevsFirstBall, 0);
    // Five presses go through the views and end at 0, which checks the wrap after 4.
    for (int32_t view : {1, 2, 3, 4, 0}) {
        keyPress(KEY_V);
        update(5.0f, 5.0f);
        EXPECT_EQ(game.aimView, view);
    }
    // The other ball's box selects it.
    buttonDown(0);
    update(12.0f, -8.0f);
    EXPECT_EQ(game.ballInPlay, 1);
    EXPECT_EQ(game.gameState, STATE_AIM);
}

TEST_F(AimScreensTest, ParameterLaunchWaitsForTheCone) {
    enter(STATE_PARAMETERS, 3);
    // Return before the cone is shown must not launch. The click on the lane shows the cone, and
    // the same key then throws.
    keyPress(KEY_RETURN);
    update(5.0f, 5.0f);
    EXPECT_EQ(game.gameState, STATE_PARAMETERS);
    EXPECT_EQ(coneShown, 0);
    buttonDown(0);
    update(1.0f, 0.0f); // held on the lane picture: the current direction is accepted
    EXPECT_EQ(coneShown, 1);
    keyPress(KEY_RETURN);
    update(1.0f, 0.0f);
    ASSERT_EQ(game.gameState, STATE_THROW);
    EXPECT_TRUE(std::isfinite(launchLateralSpeed));
    EXPECT_FLOAT_EQ(guidedStart, 0.0f);
    // 17.90 mph is 8 m/s.
    EXPECT_EQ(std::string(throwHudText), std::string(22, ' ') + "SPEED 17.90 MPH         ");
    EXPECT_EQ(loadLaunchValues, 1);
}

TEST_F(AimScreensTest, SpareBallsStartFromTheCentre) {
    parametricSets[0].releasePosition = 4.0f;
    parametricSets[0].releaseDirection = 3.0f;
    parametricSets[0].spareSpeed = 6.5f;
    // Pins already down make this a spare ball, so spareSpeed is used and the stored place and
    // direction are passed over.
    pinsDown[0] = pinsDown[4] = 1;
    enter(STATE_PARAMETERS, 3);
    EXPECT_FLOAT_EQ(releaseX, RELEASE_BOARD_CENTRE);
    EXPECT_FLOAT_EQ(releaseAngle, 0.0f);
    EXPECT_FLOAT_EQ(launchSpeed, 6.5f);
    // A first ball keeps its place and direction.
    memset(pinsDown, 0, sizeof pinsDown);
    // The first update used up both flags, so they are raised again for a second setup. Reading 4
    // and 3 afterwards also shows that the spare ball left the stored values alone.
    loadLaunchValues = screenSetupPending = 1;
    update(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(releaseX, 4.0f);
    EXPECT_FLOAT_EQ(releaseAngle, 3.0f);
}

TEST_F(AimScreensTest, SpinSideTogglesAndTheDirectionFollowsThePointer) {
    enter(STATE_PARAMETERS, 3);
    buttonDown(0);
    update(1.0f, 9.0f);
    EXPECT_EQ(parametricSets[0].spinSide, -1.0f);
    buttonDown(0);
    update(1.0f, 9.0f);
    EXPECT_EQ(parametricSets[0].spinSide, 1.0f);
    // The marker grabbed: state 112 turns the direction while the button is held.
    buttonDown(0);
    update(RELEASE_BOARD_CENTRE, -9.5f);
    ASSERT_EQ(game.gameState, STATE_RELEASE_DIRECTION);
    // Sets the button without clearing its latch, as a held button and not a new press.
    // screenDispatch is called directly because update would release the button after the frame.
    inputState.mouseState.rgbButtons[0] = 0x80;
    pointer(1.5f, 0.0f);
    screenDispatch(game.gameState);
    // A pointer to the right of the centre line gives a negative angle.
    EXPECT_FLOAT_EQ(releaseAngle, -3.0f);
    EXPECT_EQ(game.gameState, STATE_RELEASE_DIRECTION);
    inputState.mouseState.rgbButtons[0] = 0;
    screenDispatch(game.gameState);
    EXPECT_EQ(game.gameState, STATE_PARAMETERS);
}

TEST_F(AimScreensTest, ComputerBowlerThrowsAtOnce) {
    // Level 0 takes the place of HUMAN_LEVEL from SetUp. A single dispatch, without clock or
    // input, must carry the computer's ball to the throw.
    matchB.level = 0;
    game.gameState = STATE_COMPUTER_THROW;
    screenDispatch(game.gameState);
    EXPECT_EQ(game.gameState, STATE_THROW);
    EXPECT_EQ(game.ballInPlay, 0);
    EXPECT_EQ(guidedBall, 1);
    EXPECT_EQ(spinZ, 3000.0f);
    // Accepts targets from 0.0059 to 0.0101, while the spin has to match exactly.
    EXPECT_NEAR(guidedTarget, 0.008f, 0.0021f);
    EXPECT_EQ(throwHudText[0], 0);
    EXPECT_EQ(screenSetupPending, 1);
}

} // namespace
