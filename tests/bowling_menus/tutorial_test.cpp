// The generated tutorial recordings played through the real aim screen on the generated run
// tree, without a window or a device: each arms, strokes, releases and launches the throw its
// title promises. And the recording reader's bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bowling/aim_launch.h"
#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/menus.h"
#include "bowling/screens.h"
#include "bowling/settings_sets.h"
#include "bowling/tutorial_recording.h"
#include "engine/engine.h"
#include "core/files.h"
#include "engine/input.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "physics/pairs.h"
#include "physics/physics.h"
#include "tests/physics_step/fixtures.h"
#include "platform/base/constants_dinput.h"

namespace {

// What each example's launch must give: the spin signs (1, -1, 0) in the dynamic style, the
// hook and its side in the arcade style.
struct Expected {
    // Counted from 1, while game.tutorialIndex is set to one less before the example is prepared.
    int32_t example;
    int spinZ, spinY;
    int32_t arcadeHook;
    // Compared only where arcadeHook is not 0, so the zeros in the other rows are never checked.
    float guidedScale;
};

// Gives the sign with a dead zone around zero. With a dead value of 100, a spin of 60 counts as 0
// and -3008.4 as -1; exactly 100 is still 0.
int sign(float value, float dead) {
    return value > dead ? 1 : value < -dead ? -1 : 0;
}

// The game is started once for the whole suite, so its globals carry over from test to test and
// from case to case. Each case has to set all the state it depends on before it dispatches a
// screen.
class TutorialPlayback : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Without the run tree nothing is created; the flag then makes the tests skip and the
        // suite's teardown return before it frees anything.
        ready = runTreeUse();
        if (!ready)
            return;
        bodyTemplateInit();
        spriteTemplateInit();
        engineTablesCreate();
        physicsTablesCreate();
        textPoolCreate();
        // Both levels must be set before gameInit, which chooses the visuals by them.
        visualPerformance = 1;
        audioPerformance = 0;
        gameInit();
    }
    static void TearDownTestSuite() {
        if (!ready)
            return;
        gameShutdown();
        physicsTablesFree();
        deviceObjectsDelete();
        textPoolFree();
    }
    static bool ready;
};
bool TutorialPlayback::ready;

// Each example runs update by update until it reaches the throw, then its launch values are
// compared. Examples 1 to 3 are checked for hook and side, the others for spin signs and speed.
TEST_F(TutorialPlayback, EveryRecordingLaunchesTheThrowItsTitlePromises) {
    if (!ready)
        GTEST_SKIP() << "the generated run tree is missing";
    const Expected cases[] = {
        {1, 0, 0, 0, 0.0f}, {2, 0, 0, 1, 1.0f}, {3, 0, 0, 1, -1.0f}, {4, 0, 0, 0, 0},  {5, 1, 0, 0, 0},
        {6, 1, 0, 0, 0},    {7, 0, -1, 0, 0},   {8, 1, -1, 0, 0},    {9, -1, 1, 0, 0}, {10, 1, 0, 0, 0},
        {11, 0, -1, 0, 0},  {12, 1, -1, 0, 0},  {13, -1, 1, 0, 0},
    };
    memset(&inputState, 0, sizeof inputState);
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.example);
        settingsLoad("Tutorial");
        introStartTime = -2.0f;
        // Set 2 holds the three arcade examples and set 1 the rest. The index runs on across both,
        // so example 4 is index 3 of set 1.
        game.tutorialSet = c.example <= 3 ? 2 : 1;
        game.tutorialIndex = c.example - 1;
        // Bowler 1 plays from matchB, so that record has to be a human's.
        game.currentBowler = 1;
        matchB.level = HUMAN_LEVEL;
        memset(pinsDown, 0, sizeof pinsDown);
        game.gameState = STATE_TUTORIAL;
        // Cleared so that a hook left by the example before can't satisfy this one's check.
        guidedScale = 0.0f;
        arcadeHook = 0;
        bool armed = false;
        int updates = 0;
        // At most 1500 updates, 20 seconds at 75 a second, so a recording that never launches
        // fails the state check below and doesn't hang the test.
        for (; updates < 20 * 75 && (game.gameState == STATE_TUTORIAL || game.gameState == STATE_AIM);
             updates++) {
            textListClear();
            gameTime += 1.0f / 75.0f;
            screenDispatch(game.gameState);
            // The gesture may be disarmed again before the throw starts, so having been armed once
            // is remembered.
            armed = armed || gestureArmed;
        }
        EXPECT_TRUE(armed);
        ASSERT_EQ(game.gameState, STATE_THROW) << "after " << updates << " updates";
        EXPECT_GE(launchSpeed, 4.0f);
        if (c.example <= 3) {
            EXPECT_EQ(arcadeHook, c.arcadeHook);
            if (c.arcadeHook) {
                EXPECT_EQ(guidedScale, c.guidedScale);
            }
        } else {
            EXPECT_EQ(sign(spinZ, 100.0f), c.spinZ) << spinZ;
            EXPECT_EQ(sign(spinY, 100.0f), c.spinY) << spinY;
            // The pull toward the preset speed: 10.1 mph for example 4, 18.1 mph after.
            EXPECT_NEAR(launchSpeed, c.example == 4 ? 4.515f : 8.091f, 0.2f);
        }
        if (c.example >= 10) {
            // Preset revs: the slider revs with the flick's sense.
            EXPECT_NEAR(fabsf(spinZ) + fabsf(spinY), c.spinZ && c.spinY ? 2 * 3008.4f : 3008.4f, 1.0f);
        }
        // Back to the next example as the throw's end would go.
        hideBallAndPins();
        aimScreenLeave();
        game.tutorialSet = 0;
    }
}

// All cases come back to the main menu; what tells an ended tutorial from a skipped one is the
// state left behind: the set, the intro time and the difficulty.
TEST_F(TutorialPlayback, QEndsKSkipsAndAttractModeEndsOnAnyKey) {
    if (!ready)
        GTEST_SKIP() << "the generated run tree is missing";
    struct Case {
        const char* name;
        int key;
        float introTime;
        int32_t set, index; // before the example is prepared
        bool ended;         // else skipped: the tutorial goes on with the next example
    };
    const Case cases[] = {
        {"Q ends", DIK_Q, -2.0f, 1, 4, true},
        {"K skips", DIK_K, -2.0f, 1, 4, false},
        {"K on the last example ends", DIK_K, -2.0f, 1, 13, true},
        {"any key in attract mode ends", DIK_SPACE, -1.0f, 1, 4, true},
        {"the arcade set ends after its third", 0, -2.0f, 2, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memset(&inputState, 0, sizeof inputState);
        settingsLoad("Tutorial");
        game.difficulty = 7; // Base (read back at the end) holds 4
        introStartTime = c.introTime;
        game.tutorialSet = c.set;
        game.tutorialIndex = c.index;
        game.currentBowler = 1;
        matchB.level = HUMAN_LEVEL;
        game.gameState = STATE_TUTORIAL;
        for (int update = 0; update < 40 && game.gameState != STATE_MAIN_MENU; update++) {
            // The key comes only after 20 updates, when the example is already playing.
            if (update == 20 && c.key) {
                inputState.keyStates[c.key] = 0x80;
                inputState.keyLatches[c.key] = 0;
            }
            textListClear();
            gameTime += 1.0f / 75.0f;
            screenDispatch(game.gameState);
        }
        // The key must be up again before the menu is dispatched below, or the menu would see it
        // held.
        memset(&inputState, 0, sizeof inputState);
        ASSERT_EQ(game.gameState, STATE_MAIN_MENU);
        EXPECT_EQ(game.tutorialSet, c.ended ? 0 : c.set);
        EXPECT_EQ(introStartTime, c.ended ? -2.0f : c.introTime);
        // Ending reads the Base settings again, which brings 4 back; skipping leaves the 7 set
        // above.
        EXPECT_EQ(game.difficulty, c.ended ? 4 : 7);
        EXPECT_EQ(cursorSprite->hidden, 0);
        EXPECT_EQ(tutorialCursorSprite->hidden, 1);
        if (!c.ended) {
            // The menu sends a skipped tutorial straight on to its next example.
            screenDispatch(game.gameState);
            EXPECT_EQ(game.gameState, STATE_TUTORIAL);
        }
        game.tutorialSet = 0;
    }
}

// Feeds the reader one good record, one with values that are no finite numbers, one far out of
// range and a cut-off rest.
TEST(TutorialRecording, RecordsAreCutAtTheTableAndHeldInView) {
    static TutorialEntry table[TUTORIAL_TABLE_SIZE];
    std::string text = "  1.50 -9.00    1";
    text += "\n";
    text += "   nan   inf    7\n";
    text += "1e9   -1e9     1\n";
    text += "  2.0";
    int32_t count = tutorialRecordingParse((const uint8_t*)text.data(), text.size(), table);
    EXPECT_EQ(count, 3);
    EXPECT_FLOAT_EQ(table[0].x, 1.5f);
    EXPECT_FLOAT_EQ(table[0].y, -9.0f);
    EXPECT_EQ(table[0].click, 1);
    // A nan coordinate becomes 0, and so does a click value of 7.
    EXPECT_EQ(table[1].x, 0.0f);
    EXPECT_EQ(table[1].click, 0);
    // Finite values are clamped to the view, 16 to the right and -12 at the bottom, so 1e9 and
    // -1e9 end on its edges.
    EXPECT_EQ(table[2].x, 16.0f);
    EXPECT_EQ(table[2].y, -12.0f);
    EXPECT_EQ(table[3].x, 0.0f) << "the short rest is ignored and the table cleared";
    std::string longText;
    // 1200 records are more than the table holds; the count returned stops at the table's size.
    for (int i = 0; i < 1200; i++)
        longText += "  1.00  2.00    0\n";
    EXPECT_EQ(tutorialRecordingParse((const uint8_t*)longText.data(), longText.size(), table),
              TUTORIAL_TABLE_SIZE);
}

} // namespace
