// The ball and lane set-up screens' edits, clamps and what reaches disk in each entry path; the
// ball skins on a folder fixture; the settings overlay's lines.
#include "tests/bowling_menus/menus_fixture.h"

#include <filesystem>
#include <fstream>

#include "bowling/ball_alley_media.h"
#include "engine/mesh.h"
#include "bowling/settings_overlay.h"
#include "platform/base/constants_dinput.h"

namespace {

namespace fs = std::filesystem;
// The path is relative, so every check looks in the folder that is current at that moment. A test
// that reads meaning into the file's presence must first be sure that no earlier save left it
// there.
const fs::path BASE_WEIGHTS = "Tenvale_res/GameSaves/BaseBallWeights.txt";

using BallSetup = MenusTest;

// Walks one bowler's two balls through the buttons in a fixed order; each expectation builds on
// the ball, weight and friction left by the click before it, so steps can't be reordered freely.
// The bowler changes only in the last click.
TEST_F(BallSetup, WeightAndFrictionButtonsStopAtTheirEnds) {
    ballSetupEnter();
    ASSERT_EQ(game.gameState, STATE_BALL_SETUP);
    // Starting at the upper end makes the plus click a no-op and lets the minus click show the
    // step: 16.0 to 15.9, a tenth of a pound.
    ballSets[0].weight[0] = 16.0f;
    clickAt(5.9f, -4.3f); // weight +
    EXPECT_FLOAT_EQ(ballSets[0].weight[0], 16.0f);
    clickAt(-5.0f, -4.3f); // weight -
    EXPECT_NEAR(ballSets[0].weight[0], 15.9f, 1e-4f);
    clickAt(10.0f, -4.0f); // default of ball 0
    EXPECT_FLOAT_EQ(ballSets[0].weight[0], 15.0f);
    clickAt(10.0f, 7.0f); // ball 2
    EXPECT_EQ(game.selectedBall, 1);
    // The default belongs to the ball and not to the screen: the same button gave 15.0 for index 0
    // and gives 6.0 for index 1.
    clickAt(10.0f, -4.0f);
    EXPECT_FLOAT_EQ(ballSets[0].weight[1], 6.0f);
    ballSets[0].friction[1] = 0;
    clickAt(-5.0f, -8.3f); // friction -
    EXPECT_EQ(ballSets[0].friction[1], 0);
    clickAt(10.0f, -8.0f);
    EXPECT_EQ(ballSets[0].friction[1], 50);
    // The bars while held: a tenth of a pound, a whole percent.
    pointerAt(-4.1f + 9.2f * 0.5f, -4.5f);
    // The pointer is at x = -4.1 + 9.2 * 0.5 = 0.5, halfway along the bar. The update has to run
    // between button down and button up, because the bar follows the pointer while the button is
    // held.
    buttonDown(0);
    update();
    buttonUp(0);
    EXPECT_NEAR(ballSets[0].weight[1], 10.0f, 1e-4f);
    clickAt(10.0f, 4.0f); // human 2
    EXPECT_EQ(game.customisedBowler, 1);
    // Ball 2 was still selected before this click, so the 0 shows that choosing another bowler
    // also goes back to the first ball.
    EXPECT_EQ(game.selectedBall, 0);
}

// Opened from the aim state, the screen returns there and writes nothing; opened from the main
// menu, it writes both the weights and the lane file on the way out.
TEST_F(BallSetup, LeavingSavesBaseOnlyWhenTheMenuOpenedIt) {
    struct Case {
        int32_t returnState;
        bool saved;
    };
    for (Case c : {Case{STATE_AIM, false}, Case{STATE_MAIN_MENU, true}}) {
        // Each case starts without the folder, so the file checks below tell only what this case's
        // own leaving wrote.
        fs::remove_all("Tenvale_res");
        game.setupReturnState = c.returnState;
        ballSetupEnter();
        clickAt(-5.0f, -4.3f);
        keyDown(DIK_RETURN);
        update();
        keyUp(DIK_RETURN);
        EXPECT_EQ(game.gameState, c.returnState);
        EXPECT_EQ(fs::exists(BASE_WEIGHTS), c.saved);
        EXPECT_EQ(fs::exists("Tenvale_res/GameSaves/BaseLaneFri.txt"), c.saved);
    }
}

// The save reacts to the press and not to the held key. Shift stays down for the whole test; only
// S goes up and down.
TEST_F(BallSetup, ShiftSSavesTheBallsOncePerPress) {
    game.setupReturnState = STATE_AIM;
    ballSetupEnter();
    keyDown(DIK_LSHIFT);
    keyDown(DIK_S);
    update();
    ASSERT_TRUE(fs::exists(BASE_WEIGHTS));
    // Deleting the file turns it into a probe: if a held S saved again in either of the next two
    // updates, the file would be back.
    fs::remove(BASE_WEIGHTS);
    update();
    update();
    EXPECT_FALSE(fs::exists(BASE_WEIGHTS));
    EXPECT_FALSE(fs::exists("Tenvale_res/GameSaves/BaseLaneFri.txt"));
    keyUp(DIK_S);
    // An update with S up must come before the second press, or the screen would never see the key
    // released and would take both presses for one.
    update();
    keyDown(DIK_S);
    update();
    EXPECT_TRUE(fs::exists(BASE_WEIGHTS));
}

using LaneSetup = MenusTest;

TEST_F(LaneSetup, OiledStaysAtMostDryAndARightClickBlocksTheButtons) {
    game.gameState = STATE_LANE_SETUP;
    // One percent apart, so the first plus click brings oiled to 56 and the second has to be
    // stopped by dry.
    game.oiledOil = 55;
    game.dryOil = 56;
    clickAt(5.9f, -4.3f);
    clickAt(5.9f, -4.3f);
    EXPECT_EQ(game.oiledOil, 56);
    clickAt(-5.0f, -8.3f); // dry - stops at oiled
    EXPECT_EQ(game.dryOil, 56);
    clickAt(10.0f, -8.0f);
    EXPECT_EQ(game.dryOil, 56);
    clickAt(10.0f, -4.0f);
    EXPECT_EQ(game.oiledOil, 12);
    // Dragging the oiled bar past dry stops at dry.
    pointerAt(-4.1f + 9.2f * 0.9f, -4.5f);
    // The pointer is nine tenths along the bar, at x = 4.18, far beyond the place of 56, so the
    // result comes from the clamp and not from the pointer.
    buttonDown(0);
    update();
    buttonUp(0);
    EXPECT_EQ(game.oiledOil, 56);
    clickAt(9.0f, 6.0f);
    EXPECT_EQ(game.lanePattern, 1);
    clickAt(-12.0f, -5.0f);
    EXPECT_EQ(laneRandom, 1);
    // Left and right together: the buttons do nothing.
    pointerAt(9.0f, 1.0f);
    buttonDown(0);
    buttonDown(1);
    update();
    buttonUp(0);
    buttonUp(1);
    EXPECT_EQ(game.lanePattern, 1);
    std::vector<std::string> texts = queuedTexts();
    EXPECT_EQ(texts, (std::vector<std::string>{" 56%", " 56%", "RANDOM"}));
    clickAt(-12.0f, -8.0f);
    EXPECT_EQ(game.gameState, STATE_MAIN_MENU);
    std::ifstream lane("Tenvale_res/GameSaves/BaseLaneFri.txt");
    std::string text;
    std::getline(lane, text);
    // Four numbers, each right-aligned in three columns, then three spaces. They match the state
    // left by the clicks: both oils at 56, pattern 1 and random 1.
    EXPECT_EQ(text, " 56 56  1  1   ");
}

// Puts a recorder in place of the picture loader, so the tests see which files are asked for and
// in what order while no picture is decoded. The files hold just their own names as text. Numbers
// 3, 5 and 6 are missing, and 4 exists in two formats.
struct SkinFolder : MenusTest {
    // The loader is a plain function without an object, so the list it fills must be static too.
    // It outlives each test, which is why SetUp empties it.
    static std::vector<std::string>& loaded() {
        static std::vector<std::string> paths;
        return paths;
    }
    static void record(Mesh*, const char* path) { loaded().push_back(fs::path(hostPathOf(path)).filename()); }
    // Where the backslash is no folder separator, filename() would return the whole path; turning
    // it into a slash first leaves just the name.
    static std::string hostPathOf(const char* path) {
        std::string p = path;
        for (char& c : p)
            if (c == '\\')
                c = '/';
        return p;
    }
    void SetUp() override {
        MenusTest::SetUp();
        loaded().clear();
        visualPictureLoaderSet(record);
        fs::create_directories("Tenvale_res/BallsMap");
        for (const char* name :
             {"BallMp01.jpg", "BallMp02.jpg", "BallMp04.jpg", "BallMp04.bmp", "BallMp07.jpg"})
            std::ofstream(fs::path("Tenvale_res/BallsMap") / name) << name;
    }
    void TearDown() override {
        visualPictureLoaderSet(nullptr);
        MenusTest::TearDown();
    }
};

TEST_F(SkinFolder, GapsCloseBmpWinsAndNothingPastTheEnd) {
    // Skin 3 is missing: BallMp04 is loaded (its .bmp last) and the .bmp takes number 3.
    EXPECT_EQ(ballSkinLoad(0, 3), 1);
    EXPECT_EQ(loaded(), (std::vector<std::string>{"BallMp04.jpg", "BallMp04.bmp"}));
    // The ball keeps the number the picture had when it was loaded, 4, although that .bmp is now
    // called BallMp03. The second ball, loading it after the renaming, gets 3.
    EXPECT_EQ(game.loadedSkins[0], 4);
    EXPECT_TRUE(fs::exists("Tenvale_res/BallsMap/BallMp03.bmp"));
    EXPECT_FALSE(fs::exists("Tenvale_res/BallsMap/BallMp04.bmp"));
    EXPECT_TRUE(fs::exists("Tenvale_res/BallsMap/BallMp04.jpg"));
    loaded().clear();
    EXPECT_EQ(ballSkinLoad(1, 3), 1);
    EXPECT_EQ(loaded(), (std::vector<std::string>{"BallMp03.bmp"}));
    EXPECT_EQ(game.loadedSkins[1], 3);
    // 5 and 6 are missing: 7 comes down to 5.
    EXPECT_EQ(ballSkinLoad(0, 5), 1);
    EXPECT_TRUE(fs::exists("Tenvale_res/BallsMap/BallMp05.jpg"));
    // The folder now ends at 5, since 7 was renamed down, so there is nothing at 6 or above to
    // close the gap with and the load reports 0.
    EXPECT_EQ(ballSkinLoad(0, 6), 0);
    EXPECT_EQ(ballSkinLoad(0, 101), 0);
    // A number below 1 is skin 1, which is never renamed away.
    loaded().clear();
    EXPECT_EQ(ballSkinLoad(0, 0), 1);
    EXPECT_EQ(loaded(), (std::vector<std::string>{"BallMp01.jpg"}));
    EXPECT_FALSE(fs::exists("Tenvale_res/BallsMap/BallMp00.jpg"));
}

// ballSkinEnsure compares the wanted number with game.loadedSkins and loads only on a difference.
// Setting that field to 1 by hand is therefore enough to make the first call do nothing.
TEST_F(SkinFolder, ThrowScreensLoadASkinOnlyWhenTheBallCarriesAnother) {
    game.loadedSkins[0] = 1;
    ballSkinEnsure(0, 1);
    EXPECT_TRUE(loaded().empty());
    ballSkinEnsure(0, 2);
    EXPECT_EQ(loaded(), (std::vector<std::string>{"BallMp02.jpg"}));
    EXPECT_EQ(game.loadedSkins[0], 2);
    ballSkinEnsure(0, 2);
    EXPECT_EQ(loaded().size(), 1u);
}

TEST_F(SkinFolder, SteppingPastTheLastSkinKeepsTheNumber) {
    ballSetupEnter();
    // 7 is the highest number in the folder. The left click finds no further skin and leaves 7;
    // the right click (button 1) steps back to 6.
    ballSets[0].skin[0] = 7;
    clickAt(-8.0f, 6.0f);
    EXPECT_EQ(ballSets[0].skin[0], 7);
    clickAt(-8.0f, 6.0f, 1);
    EXPECT_EQ(ballSets[0].skin[0], 6);
}

using Overlay = MenusTest;

TEST_F(Overlay, LinesByteForByteInDynamicAndArcadeStyle) {
    game.difficulty = 6;
    game.pcLevel = 5;
    game.lanePattern = 0;
    game.oiledOil = 12;
    game.dryOil = 56;
    game.currentPlayStyle = 1;
    ballSets[2].weight[1] = 4.5f;
    ballSets[2].friction[1] = 100;
    OverlayLine lines[OVERLAY_LINE_COUNT];
    settingsOverlayLines(lines);
    std::vector<std::string> dynamic;
    for (const OverlayLine& line : lines)
        dynamic.push_back(line.text);
    EXPECT_EQ(
        std::vector<std::string>(dynamic.begin(), dynamic.begin() + 7),
        (std::vector<std::string>{"6      HARD GUIDED", "             5", "          FLAT", "           12%",
                                  "           ---", "        15.0  ", "          50% "}));
    // The ball lines start at index 5, a weight and a friction line for each ball and two balls
    // for each set: set 2, ball 1 gives 5 + 2 * 4 + 1 * 2 = 15.
    EXPECT_EQ(dynamic[15], "         4.5  ");
    EXPECT_EQ(dynamic[16], "         100% ");
    EXPECT_FLOAT_EQ(lines[0].scaleX, 0.539f);
    EXPECT_NEAR(lines[20].y, -9.95f, 1e-4f);

    game.currentPlayStyle = 2;
    game.lanePattern = 2;
    settingsOverlayLines(lines);
    EXPECT_STREQ(lines[2].text, " REVERSE BLOCK*");
    EXPECT_STREQ(lines[3].text, "           12%*");
    EXPECT_STREQ(lines[4].text, "           56%*");
    EXPECT_STREQ(lines[5].text, "        15.0  ");
    EXPECT_STREQ(lines[6].text, "          50% *");
    settingsOverlayDraw();
    EXPECT_EQ(queuedTexts().back(), "* DISABLED IN ARCADE MODE");
    // The 21 overlay lines, indices 0 to 20, and the footnote after them.
    EXPECT_EQ(textCount, 22u);
}

} // namespace

namespace {

struct AlleyPictures : MenusTest {
    static std::vector<std::pair<Mesh*, std::string>>& loads() {
        static std::vector<std::pair<Mesh*, std::string>> list;
        return list;
    }
    // Keeps the backslashes, since the expected strings contain them. A path without "AlleysMap"
    // would make find return npos and substr throw, so it can't pass unnoticed.
    static void record(Mesh* visual, const char* path) {
        std::string p = path;
        loads().push_back({visual, p.substr(p.find("AlleysMap"))});
    }
    void SetUp() override {
        MenusTest::SetUp();
        // The real pointers are copied before they are overwritten and put back in TearDown;
        // otherwise gameMeshes would keep pointing into a fixture that no longer exists.
        saved = gameMeshes;
        loads().clear();
        visualPictureLoaderSet(record);
        Mesh** all[] = {&gameMeshes.lane,    &gameMeshes.mirror,    &gameMeshes.bottom1,
                        &gameMeshes.bottom2, &gameMeshes.sidewalls, &gameMeshes.pinsetter};
        for (size_t k = 0; k < sizeof all / sizeof all[0]; k++)
            *all[k] = &fakes[k];
        // Fakes 0 to 5 belong to the six visuals above, so the ten pins take 6 to 15 and every
        // visual has an address of its own to compare.
        for (int i = 0; i < PIN_COUNT; i++)
            gameMeshes.pins[i] = &fakes[6 + i];
    }
    void TearDown() override {
        visualPictureLoaderSet(nullptr);
        gameMeshes = saved;
        MenusTest::TearDown();
    }
    GameMeshes saved;
    Mesh fakes[16] = {};
};

TEST_F(AlleyPictures, EachPictureGoesOntoItsVisualsAndTheOilMapByDetail) {
    visualPerformance = 2;
    alleyTexturesLoad(3, 2);
    const auto& l = loads();
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[0], std::make_pair(gameMeshes.lane, std::string("AlleysMap\\03\\Lane.jpg")));
    // The oil map comes from folder 00 whatever the alley. It is the one load that drops out at
    // detail 1, which takes the count from 16 to 15.
    EXPECT_EQ(l[1], std::make_pair(gameMeshes.mirror, std::string("AlleysMap\\00\\\\RefWdRvBlk.dds")));
    EXPECT_EQ(l[2], std::make_pair(gameMeshes.bottom1, std::string("AlleysMap\\03\\bottom1.JPG")));
    EXPECT_EQ(l[3], std::make_pair(gameMeshes.bottom2, std::string("AlleysMap\\03\\bottom1.JPG")));
    EXPECT_EQ(l[4], std::make_pair(gameMeshes.sidewalls, std::string("AlleysMap\\03\\sidewalls.JPG")));
    EXPECT_EQ(l[5], std::make_pair(gameMeshes.pinsetter, std::string("AlleysMap\\03\\bottom2.JPG")));
    EXPECT_EQ(l[15], std::make_pair(gameMeshes.pins[9], std::string("AlleysMap\\03\\pin.JPG")));
    EXPECT_EQ(game.loadedAlley, 3);
    loads().clear();
    visualPerformance = 1;
    alleyTexturesLoad(2, 1);
    EXPECT_EQ(loads().size(), 15u) << "no oil map at detail 1";
    loads().clear();
    for (int32_t pattern : {-1, 4})
        laneReflectionLoad(pattern);
    EXPECT_TRUE(loads().empty());
}

} // namespace
