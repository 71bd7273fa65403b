// The screens' state exits with no window and no device: the score sheet's pass-through, its wait
// for P, the end of a game and the exits of a throw; a state without a screen runs nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/intro_timeline.h"
#include "bowling/screens.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "bowling/scoring.h"
#include "bowling/throw_physics.h"
#include "engine/input.h"
#include "tests/bowling_logic/bowling_fixture.h"

namespace {

constexpr int KEY_P = 0x19;
constexpr int KEY_E = 0x12;

// Sets DirectInput's key-down bit and clears the latch, as for a new press. Nothing here lets the
// key go: it stays down over later updates until inputState is cleared.
void keyPress(int key) {
    inputState.keyStates[key] = 0x80;
    inputState.keyLatches[key] = 0;
}

// Every test starts on the score sheet of a new single game, with a human in matchA and a computer
// bowler in matchB, and with the sheet's set-up still to run.
class ScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        memset(&inputState, 0, sizeof inputState);
        gameStart(MODE_SINGLE_GAME);
        matchA.level = HUMAN_LEVEL; // the first human
        matchB.level = 4;           // a computer bowler
        // Play styles are indexed by level minus HUMAN_LEVEL, so 0 is the first human. Style 3
        // sends that bowler to the parameters screen, where styles 1 and 2 lead straight to
        // aiming.
        game.playStyle[0] = 3;
        game.gameState = STATE_SCORE_SHEET;
        screenSetupPending = 1;
    }
    void TearDown() override { memset(&inputState, 0, sizeof inputState); }
};

// With no sheet requested, a single dispatch must already leave for the state of the bowler whose
// turn it is. The style in the computer's row is never stored.
TEST_F(ScreensTest, SheetPassesStraightToTheNextBowlersAimState) {
    struct Case {
        int32_t bowler, level, style, state;
    };
    const Case cases[] = {{0, HUMAN_LEVEL, 3, STATE_PARAMETERS},
                          {0, HUMAN_LEVEL, 1, STATE_AIM},
                          {0, HUMAN_LEVEL + 2, 2, STATE_AIM},
                          {1, 4, 0, STATE_COMPUTER_THROW}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        game.currentBowler = c.bowler;
        PlayerRecord& bowler = c.bowler == 0 ? matchA : matchB;
        bowler.level = c.level;
        if (c.level >= HUMAN_LEVEL)
            game.playStyle[c.level - HUMAN_LEVEL] = c.style;
        game.gameState = STATE_SCORE_SHEET;
        screenSetupPending = 1;
        screenDispatch(game.gameState);
        EXPECT_EQ(game.gameState, c.state);
        // The flag has to be 1 on the way out, or the next state's screen would start without its
        // set-up.
        EXPECT_EQ(screenSetupPending, 1);
        if (c.level >= HUMAN_LEVEL) {
            EXPECT_EQ(game.currentPlayStyle, c.style);
            EXPECT_EQ(loadLaunchValues, 1);
        }
    }
}

// The same sheet that passes through in one dispatch stays for five once it is requested. P then
// leads where the pass-through would have gone and clears the request, so the next sheet doesn't
// wait.
TEST_F(ScreensTest, RequestedSheetWaitsForP) {
    scoreSheetRequested = 1;
    for (int update = 0; update < 5; update++)
        screenDispatch(game.gameState);
    EXPECT_EQ(game.gameState, STATE_SCORE_SHEET);
    keyPress(KEY_P);
    screenDispatch(game.gameState);
    EXPECT_EQ(game.gameState, STATE_PARAMETERS);
    EXPECT_EQ(scoreSheetRequested, 0);
}

TEST_F(ScreensTest, FinishedGameLeavesOnlyByExitAndResetsTheScores) {
    struct Case {
        int32_t mode, state;
    };
    const Case cases[] = {{MODE_SINGLE_GAME, STATE_MAIN_MENU},
                          {MODE_PRACTICE, STATE_MAIN_MENU},
                          {MODE_ELIMINATION, STATE_ELIMINATION_RESULT},
                          {MODE_CUMULATIVE, STATE_CUMULATIVE_RESULT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        gameStart(c.mode);
        // Three pins a ball never make a spare, so a bowler's 20 balls give 20 * 3 = 60. The limit
        // of 40 is enough for two bowlers and ends the loop if the game never does.
        for (int ball = 0; ball < 40 && !gameIsOver(); ball++)
            bowl(3);
        ASSERT_TRUE(gameIsOver());
        game.gameState = STATE_SCORE_SHEET;
        screenSetupPending = 1;
        keyPress(KEY_P);
        screenDispatch(game.gameState);
        screenDispatch(game.gameState);
        EXPECT_EQ(game.gameState, STATE_SCORE_SHEET) << "P does nothing once the game is over";
        EXPECT_STREQ(matchB.scoreText, " 60");
        keyPress(KEY_E);
        screenDispatch(game.gameState);
        EXPECT_EQ(game.gameState, c.state);
        EXPECT_FALSE(gameIsOver()) << "the scores were reset";
        // P and E are still down here. Left so, E would take the next case off its sheet while
        // that case is still showing that P does nothing.
        memset(&inputState, 0, sizeof inputState);
    }
}

// endOfThrowState is called directly. It picks the next state from the globals and also clears the
// flags of the throw, which is why each case sets them again.
TEST_F(ScreensTest, ThrowEndsInTheBookkeepingAHubOrTheTutorial) {
    struct Case {
        int32_t mode, tryThrow, tutorial, state;
    };
    const Case cases[] = {{MODE_SINGLE_GAME, 0, 0, STATE_AFTER_BALL},
                          {MODE_ELIMINATION, 1, 0, STATE_ELIMINATION_HUB},
                          {MODE_CUMULATIVE, 1, 0, STATE_CUMULATIVE_HUB},
                          {MODE_PRACTICE, 1, 1, STATE_TUTORIAL}};
    for (const Case& c : cases) {
        game.gameMode = c.mode;
        tryThrow = c.tryThrow;
        throwTutorial = c.tutorial;
        // One pin marked as down shows whether the pins were cleared: it survives only the throw
        // that counts.
        pinsDown[3] = 1;
        guidedBall = 1;
        EXPECT_EQ(endOfThrowState(), c.state);
        EXPECT_EQ(tryThrow, 0);
        EXPECT_EQ(guidedBall, 0);
        EXPECT_EQ(screenSetupPending, 1);
        EXPECT_EQ(pinsDown[3], c.tryThrow || c.tutorial ? 0 : 1) << "a warm-up ball is not scored";
    }
    // SetUp doesn't touch this flag, so it would carry over into the tests that follow.
    throwTutorial = 0;
}

TEST_F(ScreensTest, StatesWithoutAScreenRunNothing) {
    // The menu and aim states have no screen in this test program, unlike in the tutorial
    // playback, which dispatches STATE_AIM. They must be treated like the unknown numbers, a
    // negative one among them: a null screen and an unchanged state.
    const int32_t states[] = {STATE_MAIN_MENU, STATE_AIM, STATE_PARAMETERS, STATE_COMPUTER_THROW, 1, 999, -7};
    for (int32_t state : states) {
        game.gameState = state;
        screenDispatch(state);
        EXPECT_EQ(game.gameState, state);
        EXPECT_EQ(screenOf(state), nullptr);
    }
    EXPECT_NE(screenOf(STATE_INTRO), nullptr);
    EXPECT_NE(screenOf(STATE_THROW), nullptr);
}

} // namespace

namespace {

TEST_F(ScreensTest, IntroEndsOnReturnOrAfterSixteenSecondsIntoTheMenu) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        memset(&inputState, 0, sizeof inputState);
        game.gameState = STATE_INTRO;
        // A negative start means that the intro's clock has not begun. With gameTime already at
        // 100, the intro must count from its own first update, or it would be over at once.
        introStartTime = -1.0f;
        gameTime = 100.0f;
        int updates = 0;
        while (game.gameState == STATE_INTRO && updates < 20 * 75) {
            gameTime += 1.0f / 75.0f;
            // The key goes down before the eleventh dispatch, as updates counts from 0, and the
            // same dispatch must leave the intro; hence 11 below.
            if (skip && updates == 10)
                keyPress(0x1C);
            screenDispatch(game.gameState);
            updates++;
        }
        EXPECT_EQ(game.gameState, STATE_MAIN_MENU);
        EXPECT_LT(introStartTime, 0.0f);
        if (skip)
            EXPECT_EQ(updates, 11);
        else
            EXPECT_NEAR((float)updates / 75.0f, INTRO_LENGTH, 0.05f);
    }
}

TEST_F(ScreensTest, PointerFollowsTheMouseOrJoystickAndOptionsAreFilled) {
    // No screen has this number, so gameUpdate moves the pointer and nothing else acts on it.
    game.gameState = 999;
    useMouse = 1;
    inputState.cursorX = 640.0f * 0.25f;
    inputState.cursorY = 480.0f * 0.75f;
    gameUpdate();
    // The window maps to 32 by 24 units around the centre with y upwards: (0.25 - 0.5) * 32 = -8
    // and (0.5 - 0.75) * 24 = -6.
    EXPECT_NEAR(cursorX, -8.0f, 1e-5f);
    EXPECT_NEAR(cursorY, -6.0f, 1e-5f);
    useMouse = 0;
    inputState.joystickStates[0].lX = 1000;
    inputState.joystickStates[0].lY = 1000;
    gameUpdate();
    EXPECT_NEAR(cursorX, 32.0f, 1e-5f) << "full deflection";
    EXPECT_NEAR(cursorY, -24.0f, 1e-5f);
    useMouse = 1;

    gameOptionsFill();
    EXPECT_EQ(visualPerformanceCount, 5);
    EXPECT_STREQ(visualPerformanceTexts[4], "BEST - High details, mirrors, shadows");
    EXPECT_EQ(visualPerformance, 1);
    // No sound device in the tests.
    EXPECT_EQ(audioPerformanceCount, 1);
    EXPECT_STREQ(audioPerformanceTexts[0], "Sound system not installed!");
    EXPECT_EQ(audioPerformance, 0);
}

} // namespace
