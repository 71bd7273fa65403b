// The main menu's hotspots and keys, the order of its action rows, the idle tutorial and the
// quit, and the random lane conditions.
#include "tests/bowling_menus/menus_fixture.h"

#include <algorithm>
#include <filesystem>

#include "bowling/game_random.h"
#include "bowling/layout.h"
#include "bowling/slider.h"
#include "platform/base/constants_dinput.h"

namespace {

using MainMenu = MenusTest;

TEST_F(MainMenu, CyclingHotspotsWrapAndTheHumanRuleHoldsInTheClickBranch) {
    // The fixture leaves menuOnScreen at 0, so this first update enters the menu. Clicks and keys
    // come after it, once the menu takes input.
    update();
    // The hotspot counts down and wraps at the low end: 1 goes to 8, then 8 to 7.
    game.difficulty = 1;
    clickAt(-8.0f, -5.5f);
    EXPECT_EQ(game.difficulty, 8);
    clickAt(-8.0f, -5.5f);
    EXPECT_EQ(game.difficulty, 7);

    // The mode wraps from elimination to circuit, and circuitActive has to follow it both into and
    // out of circuit mode.
    game.gameMode = MODE_ELIMINATION;
    clickAt(-8.0f, -1.0f);
    EXPECT_EQ(game.gameMode, MODE_CIRCUIT);
    EXPECT_EQ(circuitActive, 1);
    clickAt(-8.0f, -1.0f);
    EXPECT_EQ(game.gameMode, MODE_PRACTICE);
    EXPECT_EQ(circuitActive, 0);

    // Practice keeps one human; a single game cycles one and two.
    for (int k = 0; k < 3; k++) {
        clickAt(-8.0f, 3.5f);
        EXPECT_EQ(game.humanCount, 1);
    }
    // The mode is assigned directly, so the count is still the 1 that practice forced; the two
    // clicks then take it to 2 and back to 1.
    game.gameMode = MODE_SINGLE_GAME;
    clickAt(-8.0f, 3.5f);
    EXPECT_EQ(game.humanCount, 2);
    clickAt(-8.0f, 3.5f);
    EXPECT_EQ(game.humanCount, 1);
    // The rule runs only inside a click: a mode change by itself leaves the count.
    game.humanCount = 3;
    // An update without a button press must leave the 3 alone, although no click would produce
    // that count.
    update();
    EXPECT_EQ(game.humanCount, 3);

    useMouse = 1;
    clickAt(-8.0f, 8.0f);
    EXPECT_EQ(useMouse, 0);
    // Turned on again so that the C key has to switch it off by itself, not inherit the result of
    // the click.
    useMouse = 1;
    keyDown(DIK_C);
    update();
    keyUp(DIK_C);
    EXPECT_EQ(useMouse, 0);
    useMouse = 1;
}

TEST_F(MainMenu, ComputerLevelStopsAtItsEndsAndTheBarGivesTheNearestLevel) {
    update();
    // Unlike the difficulty, the computer level does not wrap: the left arrow holds at 1 and the
    // right arrow at 8.
    game.pcLevel = 1;
    clickAt(-11.2f, -9.4f);
    EXPECT_EQ(game.pcLevel, 1);
    game.pcLevel = 8;
    clickAt(-4.6f, -9.4f);
    EXPECT_EQ(game.pcLevel, 8);
    // The bar spans 4.92 units for the levels 1 to 8.
    const float perLevel = 4.92f / 7.0f;
    struct Case {
        float fraction; // of a level past level 3
        int32_t level;
    };
    for (Case c : {Case{0.4f, 3}, Case{0.6f, 4}, Case{0.0f, 3}}) {
        // The bar starts at -10.37 for level 1, so two steps along is level 3. A fraction of 0.4
        // puts the pointer at about -8.683 and rounds to 3; 0.6 puts it at about -8.543 and rounds
        // to 4.
        pointerAt(-10.37f + perLevel * (2.0f + c.fraction), -9.5f);
        // Each pass clears the button's latch, which makes it a fresh press although the button is
        // not released in between. The last case also shows the level coming back down from 4 to
        // 3.
        buttonDown(0);
        update();
        EXPECT_EQ(game.pcLevel, c.level) << c.fraction;
    }
    buttonUp(0);
}

TEST_F(MainMenu, RowsRunInOrderAndATutorialOverridesThem) {
    update();
    // B and D in one update: the ball set-up starts, then the tutorial takes over.
    keyDown(DIK_B);
    // Both keys are down before the single update, so the result depends on the order in which the
    // menu handles its rows, not on the order of the presses.
    keyDown(DIK_D);
    update();
    EXPECT_EQ(game.gameState, STATE_TUTORIAL);
    EXPECT_EQ(game.tutorialSet, 1);
    EXPECT_EQ(game.tutorialIndex, 3);
    EXPECT_EQ(game.currentBowler, 1);
    EXPECT_EQ(matchB.level, HUMAN_LEVEL);
    // Starting the tutorial from the menu saves the Base set; coming back to a skipped one does
    // not, as a later test checks.
    EXPECT_TRUE(std::filesystem::exists("Tenvale_res/GameSaves/BasePlayerLevel.txt"));
}

TEST_F(MainMenu, ActionsByKeyAndHotspot) {
    struct Case {
        int key;
        float x, y;
        int32_t state;
    };
    const Case cases[] = {
        {DIK_B, 5.0f, 8.0f, STATE_BALL_SETUP},        {DIK_N, 5.0f, 5.0f, STATE_LANE_SETUP},
        {DIK_T, 5.0f, 2.5f, STATE_PLAYER_STATISTICS}, {DIK_L, 5.0f, -0.3f, STATE_LOAD},
        {DIK_A, 9.0f, -3.0f, STATE_TUTORIAL},
    };
    for (const Case& c : cases)
        for (bool byKey : {true, false}) {
            SCOPED_TRACE(c.state);
            game.gameState = STATE_MAIN_MENU;
            // A tutorial set left over from an earlier run would send the menu straight back to
            // the tutorial, so it is cleared along with the state.
            game.tutorialSet = 0;
            menuOnScreen = 0;
            update();
            if (byKey) {
                keyDown(c.key);
                update();
                keyUp(c.key);
            } else {
                // clickAt runs its own update, so the key and the click each act in exactly one
                // update after the entry.
                clickAt(c.x, c.y);
            }
            EXPECT_EQ(game.gameState, c.state);
            EXPECT_EQ(menuOnScreen, 0);
        }
    // These are the values left by the last case, the tutorial on A. That one starts set 2 at
    // index 0, where D starts set 1 at index 3.
    EXPECT_EQ(game.tutorialSet, 2);
    EXPECT_EQ(game.tutorialIndex, 0);
}

// A click answers on the layout table's rectangle (its edges widened by 1 %) and nowhere
// beside it, so the picture drawn from the same table shows the button where it acts.
TEST_F(MainMenu, ActionHotspotsAnswerOnTheirLayoutRectangleOnly) {
    struct Case {
        MenuSpot spot;
        int32_t state;
    };
    const Case cases[] = {
        {menuBallSetupSpot, STATE_BALL_SETUP},         {menuLaneSetupSpot, STATE_LANE_SETUP},
        {menuStatisticsSpot, STATE_PLAYER_STATISTICS}, {menuLoadSpot, STATE_LOAD},
        {menuDynamicTutorialSpot, STATE_TUTORIAL},     {menuArcadeTutorialSpot, STATE_TUTORIAL},
        {menuStartSpot, STATE_PRACTICE_START},
    };
    for (const Case& c : cases) {
        const LayoutRect& r = menuSpots[c.spot].rect;
        // The rectangle's own edges count as inside, so all four corners must answer.
        const float inX[2] = {r.x, r.x + r.width}, inY[2] = {r.y, r.y + r.height};
        // Two percent is just past the one percent margin. On a button 4 units wide the hotspot
        // reaches 0.04 beyond the edge and the test clicks 0.08 beyond it.
        const float dx = 0.02f * r.width, dy = 0.02f * r.height;
        const float midX = r.x + r.width * 0.5f, midY = r.y + r.height * 0.5f;
        // One point past the middle of each side, so only one coordinate is out of range at a
        // time. Another action's hotspot reaching such a point would also fail the check.
        const float outside[4][2] = {
            {r.x - dx, midY}, {r.x + r.width + dx, midY}, {midX, r.y - dy}, {midX, r.y + r.height + dy}};
        // Enters the menu afresh for each click, because a hit leaves it for another screen.
        // Practice mode is set so that Start has one known target, STATE_PRACTICE_START.
        auto clickOnMenu = [](float x, float y) {
            game.gameState = STATE_MAIN_MENU;
            game.gameMode = MODE_PRACTICE;
            game.tutorialSet = 0;
            menuOnScreen = 0;
            update();
            clickAt(x, y);
            return game.gameState;
        };
        for (float x : inX)
            for (float y : inY)
                EXPECT_EQ(clickOnMenu(x, y), c.state) << menuSpots[c.spot].label << " at " << x << ", " << y;
        for (const auto& p : outside)
            EXPECT_EQ(clickOnMenu(p[0], p[1]), STATE_MAIN_MENU)
                << menuSpots[c.spot].label << " at " << p[0] << ", " << p[1];
    }
}

TEST_F(MainMenu, StartGoesByModeAndClearsTheEventFlags) {
    struct Case {
        // A roundIndex of -1 means Start must leave the value alone: the loop puts -1 in
        // beforehand. Cumulative play starts at round 0 and elimination at round 4.
        int32_t mode, state, roundIndex;
    };
    const Case cases[] = {{MODE_CIRCUIT, STATE_CIRCUIT_START, -1},
                          {MODE_PRACTICE, STATE_PRACTICE_START, -1},
                          {MODE_SINGLE_GAME, STATE_SINGLE_GAME, -1},
                          {MODE_CUMULATIVE, STATE_CUMULATIVE_HUB, 0},
                          {MODE_ELIMINATION, STATE_ELIMINATION_HUB, 4}};
    for (const Case& c : cases)
        for (bool byKey : {true, false}) {
            SCOPED_TRACE(c.mode);
            game.gameState = STATE_MAIN_MENU;
            game.gameMode = c.mode;
            game.roundIndex = -1;
            // All three are raised first, so a zero afterwards can only come from the menu.
            humansChosen = exitRequested = drawDone = 1;
            menuOnScreen = 0;
            update();
            if (byKey) {
                keyDown(DIK_RETURN);
                update();
                keyUp(DIK_RETURN);
            } else {
                clickAt(10.0f, -7.5f);
            }
            EXPECT_EQ(game.gameState, c.state);
            EXPECT_EQ(game.roundIndex, c.roundIndex);
            EXPECT_EQ(humansChosen, 0);
            EXPECT_EQ(exitRequested, 0);
            // For circuit and practice nothing is claimed about drawDone.
            if (c.mode != MODE_CIRCUIT && c.mode != MODE_PRACTICE) {
                EXPECT_EQ(drawDone, 0);
            }
            // This compares mode numbers, so reordering the MODE constants would change which
            // modes are checked for slot 99.
            if (c.mode <= MODE_CUMULATIVE) {
                EXPECT_EQ(game.saveSlot, 99);
            }
        }
}

TEST_F(MainMenu, IdleTutorialStartsAfter59SecondsOrAtOnceAfterTheIntro) {
    // Right after the intro the tutorial starts on the update after entering.
    introStartTime = -1.0f;
    // The first update only enters the menu; the one after it starts the tutorial.
    update();
    EXPECT_EQ(game.gameState, STATE_MAIN_MENU);
    update();
    EXPECT_EQ(game.gameState, STATE_TUTORIAL);

    introStartTime = -2.0f;
    // The tutorial that just started left its set number behind. Without clearing it the menu
    // would return there at once and the wait could not be measured.
    game.tutorialSet = 0;
    game.gameState = STATE_MAIN_MENU;
    menuOnScreen = 0;
    update();
    // Keys do not restart the wait; a click does.
    gameTime += 30.0f;
    keyDown(DIK_P);
    update();
    keyUp(DIK_P);
    clickAt(0.0f, 11.5f);
    // Counted from the click, the next update falls at about 58.01 s and the one after the further
    // 1.5 s at about 59.53 s, either side of the limit. Had the click not restarted the wait, the
    // earlier 30 s would already have carried it past 59.
    gameTime += 58.0f;
    update();
    EXPECT_EQ(game.gameState, STATE_MAIN_MENU);
    gameTime += 1.5f;
    update();
    EXPECT_EQ(game.gameState, STATE_TUTORIAL);
}

TEST_F(MainMenu, HeldKeyOnEntryShowsOnlyPleaseWait) {
    keyDown(DIK_SPACE);
    update();
    // Entry waits for the held key to be released, so menuOnScreen stays 0 and no menu text is
    // queued. The update after the release completes it.
    EXPECT_EQ(menuOnScreen, 0);
    EXPECT_TRUE(queuedTexts().empty());
    keyUp(DIK_SPACE);
    update();
    EXPECT_EQ(menuOnScreen, 1);
    std::vector<std::string> texts = queuedTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "PRACTICE"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "4 - EASY"), texts.end());
    // Without sound no music line is printed.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "PRESS [P] TO STOP/PLAY THE MUSIC"), texts.end());
}

TEST_F(MainMenu, EscapeOrQQuitsWithoutThePrompt) {
    for (int key : {DIK_ESCAPE, DIK_Q}) {
        // Both flags are put back for each key; otherwise Q would pass on what Escape had already
        // done.
        engineRunning = 1;
        quitRequested = 0;
        update();
        keyDown(key);
        update();
        keyUp(key);
        EXPECT_EQ(engineRunning, 0);
        EXPECT_EQ(quitRequested, 1);
    }
}

TEST_F(MainMenu, SkippedTutorialComesBackForItsNextExampleWithoutSavingBase) {
    // A set that is not 0 on entry marks a tutorial to go on with. The index must stay at 5 and
    // not restart at 3, as it does when D begins this set.
    game.tutorialSet = 1;
    game.tutorialIndex = 5;
    gameTime += 100.0f; // long past the idle limit
    update();
    EXPECT_EQ(game.gameState, STATE_TUTORIAL);
    EXPECT_EQ(game.tutorialSet, 1);
    EXPECT_EQ(game.tutorialIndex, 5);
    EXPECT_FALSE(std::filesystem::exists("Tenvale_res/GameSaves/BasePlayerLevel.txt"));
}

TEST(LaneConditions, RandomDrawsKeepOiledBelowDryInTheirBands) {
    // A fixed seed repeats the same draws on each run, so the counts below cannot pass once and
    // fail the next time.
    gameRandomSeedWith(12345);
    visualPerformance = 1;
    int patterns[4] = {};
    int oiledBands[3] = {}, dryBands[3] = {};
    for (int draw = 0; draw < 20000; draw++) {
        laneConditionsRandomize();
        ASSERT_GE(game.lanePattern, 0);
        ASSERT_LE(game.lanePattern, 3);
        ASSERT_GE(game.oiledOil, 0);
        ASSERT_LE(game.oiledOil, 30);
        ASSERT_GE(game.dryOil, 35);
        ASSERT_LE(game.dryOil, 100);
        // Follows from the ranges, which leave a gap between 30 and 35.
        ASSERT_LT(game.oiledOil, game.dryOil);
        patterns[game.lanePattern]++;
        // Bands are 0 to 4, 5 to 10 and 11 to 30, so an oil value of 7 counts in the middle one.
        // The dry bands are 35 to 50, 51 to 70 and 71 to 100.
        oiledBands[game.oiledOil <= 4 ? 0 : game.oiledOil <= 10 ? 1 : 2]++;
        dryBands[game.dryOil <= 50 ? 0 : game.dryOil <= 70 ? 1 : 2]++;
    }
    // Four patterns share 20000 draws, 5000 each. Chance alone moves such a count by about 61, so
    // 400 leaves ample room.
    for (int count : patterns)
        EXPECT_NEAR(count, 5000, 400);
    // The bands come with 3, 5 and 2 tenths.
    EXPECT_NEAR(oiledBands[0], 6000, 400);
    // Five tenths of 20000 draws.
    EXPECT_NEAR(oiledBands[1], 10000, 400);
    EXPECT_NEAR(oiledBands[2], 4000, 400);
    EXPECT_NEAR(dryBands[0], 6000, 400);
    // The top dry band has only a lower limit here, and the middle one is not checked.
    EXPECT_GT(dryBands[2], 3000);
}

} // namespace
