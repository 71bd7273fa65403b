// Settings sets on disk: the exact bytes of every member, save-load-save round trips, the
// Base parameter file that every save refreshes, and damaged members that load held to range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bowling/game_state.h"
#include "bowling/settings_sets.h"
#include "engine/files.h"
#include "tests/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as they are on disk. A file that is missing gives an empty
// string, so the size checks fail for it.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the full file name, with set prefix and extension, and replaces an existing file. The
// stream is a temporary that closes at the end of the statement, so the text is on disk before a
// load follows.
void fileSet(const std::string& name, const std::string& text) {
    fs::create_directories("Tenvale_res/GameSaves");
    std::ofstream(fs::path("Tenvale_res/GameSaves") / name, std::ios::binary) << text;
}

// A fresh start: the start values, then every member's defaults.
void settingsStart(void) {
    gameStateStartValues();
    for (int32_t m = 0; m < MEMBER_COUNT; m++)
        settingsMemberDefault((SettingsMember)m);
}

// Formats the member from the current globals without touching the disk. The string is built from
// the returned length, so a zero byte inside the text would show up in a comparison instead of
// cutting it short.
std::string memberText(SettingsMember member) {
    char text[SETTINGS_TEXT_MOST + 1];
    size_t length = settingsMemberFormat(member, text);
    return std::string(text, length);
}

// Each test runs in its own temporary folder and begins from the defaults, so neither files nor
// changed globals carry over.
class SettingsSets : public ::testing::Test {
  protected:
    SettingsSets() : folder("settings_sets_test") {}
    void SetUp() override {
        baseFolderInit();
        settingsStart();
    }
    TemporaryCurrentFolder folder;
};

// Fourteen fields of seven characters make 98 bytes. Four such sets give the 392 bytes expected of
// the whole member.
const std::string PARAMETRIC_HUMAN =
    "  -74.0 -168.0    9.0    8.0    0.0    0.0    1.0      0      0    0.0    1.2    8.0    0.0    0.0";

TEST_F(SettingsSets, DefaultsGiveTheGoldenBytesOfEveryMember) {
    // The member defaults leave the chosen humans alone, so the test sets them to get known
    // circuit data.
    game.chosenHumans[0] = 16;
    game.chosenHumans[1] = game.chosenHumans[2] = game.chosenHumans[3] = -1;
    // A circuit field is 16 characters wide, aligned right.
    const std::string MINUS_ONE = std::string(14, ' ') + "-1";
    struct Case {
        SettingsMember member;
        std::string bytes;
    };
    // Fields have a fixed width and no separators: two characters for a texture, three for a
    // friction, five for a weight. In the lane and circuit data a value of zero is written as
    // blanks, which explains the long runs of spaces.
    const Case cases[] = {
        {MEMBER_GAME_REAL, " 3 3 3 3"},
        {MEMBER_PLAYER_LEVEL, "4"},
        {MEMBER_BALL_TEXTURES, " 1 1 1 1 2 2 2 2"},
        {MEMBER_PC_PLAYERS_LEVEL, "2"},
        {MEMBER_BALL_WEIGHTS, " 15.0 15.0 15.0 15.0  6.0  6.0  6.0  6.0"},
        {MEMBER_BALL_FRICTION, " 50 50 50 50 50 50 50 50"},
        {MEMBER_LANE_FRICTION, " 12 56         "},
        {MEMBER_PARAMETRIC_MODE, PARAMETRIC_HUMAN + PARAMETRIC_HUMAN + PARAMETRIC_HUMAN + PARAMETRIC_HUMAN},
        {MEMBER_CIRCUIT_DATA, "              16" + MINUS_ONE + MINUS_ONE + MINUS_ONE + std::string(16, ' ') +
                                  MINUS_ONE + std::string(64, ' ')},
        {MEMBER_MOUSE_SPEED, "  300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(settingsMemberName(c.member));
        EXPECT_EQ(memberText(c.member), c.bytes);
    }
    std::string stats = memberText(MEMBER_PLAYERS_STATS);
    // Twenty players at 30 bytes each.
    ASSERT_EQ(stats.size(), 600u);
    // For an unused player the whole numbers are blank, but the average is still printed as 0.0.
    EXPECT_EQ(stats.substr(0, 30), std::string(25, ' ') + "  0.0");
    roster[3].pinTotal = 3750;
    roster[3].games = 20;
    roster[3].eliminationWins = 1;
    roster[3].highGame = 245;
    roster[3].bestAverage = 201.3f;
    // Player 3 starts at byte 3 * 30 = 90. The high game 245 ends where the five-character average
    // 201.3 begins, so the two run together.
    EXPECT_EQ(memberText(MEMBER_PLAYERS_STATS).substr(90, 30), " 3750   20    1       245201.3");
}

TEST_F(SettingsSets, SaveLoadSaveGivesTheSameBytesAndValues) {
    // The values differ from the defaults, many at the end of their range, so a member that is
    // lost on the way shows up: difficulty 7 against 4, mouse speed 1234 against 300.
    game.playStyle[1] = 1;
    game.playStyle[2] = 2;
    game.difficulty = 7;
    game.pcLevel = 8;
    ballSets[2].skin[1] = 11;
    ballSets[3].weight[0] = 4.5f;
    ballSets[1].friction[1] = 0;
    game.oiledOil = 30;
    game.dryOil = 100;
    game.lanePattern = 3;
    laneRandom = 1;
    game.alleyNumber = 4;
    parametricSets[2].firstBallSpinZ = 3008.4f;
    parametricSets[2].presetRevsFirstBall = 1;
    parametricSets[1].spinSide = -1.0f;
    game.chosenHumans[0] = 17;
    circuitActive = 1;
    circuitEvent = 2;
    // Copies exactly sixteen characters and no closing zero. The string comparison after the load
    // needs a zero to follow them in the array.
    memcpy(circuitWinners[1], "QUEEN OF HEARTS ", 16);
    game.mouseSpeed = 1234;
    settingsSave("GameSaves3");
    std::string before[MEMBER_COUNT];
    for (int32_t m = 0; m < MEMBER_COUNT; m++)
        before[m] = memberText((SettingsMember)m);

    // Wipes the values from memory, so whatever matches after the load has come from the files.
    settingsStart();
    settingsLoad("GameSaves3");
    EXPECT_EQ(game.playStyle[2], 2);
    EXPECT_EQ(game.difficulty, 7);
    EXPECT_EQ(ballSets[2].skin[1], 11);
    EXPECT_FLOAT_EQ(ballSets[3].weight[0], 4.5f);
    EXPECT_EQ(ballSets[1].friction[1], 0);
    EXPECT_EQ(game.lanePattern, 3);
    EXPECT_EQ(laneRandom, 1);
    // The file keeps one decimal, so the value returns through text and is compared with a
    // tolerance.
    EXPECT_NEAR(parametricSets[2].firstBallSpinZ, 3008.4f, 0.01f);
    EXPECT_FLOAT_EQ(parametricSets[0].releasePosition, 1.2f);
    EXPECT_EQ(parametricSets[1].spinSide, -1.0f);
    EXPECT_EQ(circuitEvent, 2);
    EXPECT_STREQ(circuitWinners[1], "QUEEN OF HEARTS ");
    EXPECT_EQ(game.mouseSpeed, 1234);
    // The player statistics are left out because saving a set does not write them, as the missing
    // files below confirm.
    for (int32_t m = 0; m < MEMBER_COUNT; m++)
        if (m != MEMBER_PLAYERS_STATS) {
            SCOPED_TRACE(m);
            EXPECT_EQ(memberText((SettingsMember)m), before[m]);
        }
    const fs::path saves = "Tenvale_res/GameSaves";
    std::string parameters = fileText(saves / "GameSaves3ParametricMode.txt");
    EXPECT_EQ(parameters.size(), 392u);
    // Saving under another set's name also writes the parameters to the Base file.
    EXPECT_EQ(fileText(saves / "BaseParametricMode.txt"), parameters);
    EXPECT_EQ(fileText(saves / "GameSaves3BallWeights.txt").size(), 40u);
    EXPECT_FALSE(fs::exists(saves / "GameSaves3PlayersStats.txt"));
    EXPECT_FALSE(fs::exists(saves / "PlayersStats.txt"));
    // Nothing is left beside the files by the temporary writes.
    for (const auto& entry : fs::directory_iterator(saves))
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
}

TEST_F(SettingsSets, OpponentSetHoldsOnlyBallsAndParametersAndLeavesBaseAlone) {
    ballSets[0].weight[0] = 12.0f;
    ballAndParametricSave("Jack");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("Tenvale_res/GameSaves"))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. The exact list also proves that no Base file was
    // written.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"JackBallFri.txt", "JackBallTextures.txt",
                                               "JackBallWeights.txt", "JackParametricMode.txt"}));
    settingsStart();
    // Set after the reset and different from the default of 4, so the check below shows that
    // loading an opponent leaves the difficulty untouched.
    game.difficulty = 6;
    ballAndParametricLoad("Jack");
    EXPECT_FLOAT_EQ(ballSets[0].weight[0], 12.0f);
    EXPECT_EQ(game.difficulty, 6);
}

// Only the level file exists. The computer level falls from 7 to its default of 2, while the
// chosen human 18 stays, having no default of its own to fall back to.
TEST_F(SettingsSets, MissingMembersGiveOnlyTheirOwnDefaults) {
    fileSet("BasePlayerLevel.txt", "6");
    game.chosenHumans[2] = 18;
    game.pcLevel = 7;
    settingsLoad("Base");
    EXPECT_EQ(game.difficulty, 6);
    EXPECT_EQ(game.pcLevel, 2);
    EXPECT_EQ(game.chosenHumans[2], 18);
    EXPECT_EQ(circuitEvent, -1);
    EXPECT_EQ(game.mouseSpeed, 300);
}

TEST_F(SettingsSets, DamagedMembersLoadHeldToTheirRanges) {
    // Two-character fields: 9 is held to 3 and -4 to 1. The third field is absent and ends at 1,
    // not at the default of 3, so a short file is treated differently from a missing one.
    fileSet("BaseGameReal.txt", " 9-4");
    fileSet("BasePlayerLevel.txt", "X");
    fileSet("BaseBallTextures.txt", "-3 0");
    fileSet("BasePCPlayersLevel.txt", std::string(5000, '9'));
    // Splits into "  nan", "  0.0" and "999.0". What is not a number falls back to the default 15,
    // while the other two are held to the limits 4 and 16.
    fileSet("BaseBallWeights.txt", "  nan  0.0999.0");
    fileSet("BaseBallFri.txt", "abc-20999");
    // Cuts into " 90", " 40", " 7 ", "-11" and "23". Pattern 7 is held to 3, the random flag -11
    // becomes 1 and the alley is 23. Oil 90 lies above dry 40, so it has to come down.
    fileSet("BaseLaneFri.txt", " 90 40 7 -1123");
    // Infinity gives way to the default angle and 1e30 must end up finite. The digits run far past
    // the 392 bytes that the member occupies.
    fileSet("BaseParametricMode.txt", "    inf   1e30" + std::string(10000, '7'));
    // Sixteen fives are far too large for a 32-bit number and are held to the last roster place.
    fileSet("BaseCircuitData.txt", std::string(16, '5') + std::string("\x01\xff", 2));
    // The mouse speed file carries no set prefix, yet it is read along with the Base set.
    fileSet("MouseSpeed.txt", "    0");
    settingsLoad("Base");
    EXPECT_EQ(game.playStyle[0], 3);
    EXPECT_EQ(game.playStyle[1], 1);
    EXPECT_EQ(game.playStyle[2], 1);
    EXPECT_EQ(game.difficulty, 1);
    EXPECT_EQ(ballSets[0].skin[0], 1);
    EXPECT_EQ(game.pcLevel, 8);
    EXPECT_FLOAT_EQ(ballSets[0].weight[0], 15.0f);
    EXPECT_FLOAT_EQ(ballSets[1].weight[0], 4.0f);
    EXPECT_FLOAT_EQ(ballSets[2].weight[0], 16.0f);
    EXPECT_EQ(ballSets[0].friction[0], 0);
    EXPECT_EQ(ballSets[2].friction[0], 100);
    EXPECT_LE(game.oiledOil, game.dryOil);
    EXPECT_EQ(game.dryOil, 40);
    EXPECT_EQ(game.lanePattern, 3);
    EXPECT_EQ(laneRandom, 1);
    EXPECT_EQ(game.alleyNumber, 23);
    EXPECT_FLOAT_EQ(parametricSets[0].ballAngleX, -74.0f);
    EXPECT_TRUE(std::isfinite(parametricSets[0].ballAngleY));
    EXPECT_LE(parametricSets[3].firstBallSpeed, 10.0f);
    EXPECT_EQ(game.chosenHumans[0], ROSTER_SIZE - 1);
    EXPECT_EQ(circuitActive, 0);
    EXPECT_STREQ(circuitWinners[0], std::string(16, ' ').c_str());
    EXPECT_EQ(game.mouseSpeed, 10);
    // What was held is what the next save writes, each member at its width.
    settingsSave("Base");
    // The damaged file was over 10000 bytes long; the save replaces it instead of leaving its
    // tail.
    EXPECT_EQ(fileText("Tenvale_res/GameSaves/BaseParametricMode.txt").size(), 392u);
    EXPECT_EQ(fileText("Tenvale_res/GameSaves/BaseLaneFri.txt").size(), 15u);
}

TEST_F(SettingsSets, SaveCreatesAMissingFolderAndKeepsGrownAnglesInTheirField) {
    // Thirty extra turns make the angle -10874.0, eight characters for a field of seven. The save
    // has to take off the full turns, which brings it back to -74.0 and keeps the later fields in
    // place.
    parametricSets[0].ballAngleX = -74.0f - 3600.0f * 3;
    settingsSave("Base");
    std::string text = fileText("Tenvale_res/GameSaves/BaseParametricMode.txt");
    ASSERT_EQ(text.size(), 392u);
    EXPECT_EQ(text.substr(0, 7), "  -74.0");
}

} // namespace
