// The game's start-up without a window or a device, on the generated run tree: which visuals,
// mirror and casters each detail level creates, and the data files read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/screens.h"
#include "engine/engine.h"
#include "engine/mesh.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "physics/pairs.h"
#include "physics/physics.h"
#include "tests/physics_step/fixtures.h"

namespace {

bool named(const Mesh* mesh, const char* part) {
    return mesh && std::string(mesh->path).find(part) != std::string::npos;
}

struct LevelCase {
    int32_t level;
    const char* lane;
    bool mirror, reflective, casters;
};

class InitTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(InitTest, DetailLevelChoosesTheVisuals) {
    const LevelCase& c = GetParam();
    if (!runTreeUse())
        GTEST_SKIP() << "the generated run tree is missing";
    bodyTemplateInit();
    spriteTemplateInit();
    engineTablesCreate();
    physicsTablesCreate();
    textPoolCreate();
    visualPerformance = c.level;
    audioPerformance = 0;
    gameInit();
    EXPECT_EQ(game.gameState, STATE_INTRO);
    EXPECT_LT(introStartTime, 0.0f);
    EXPECT_TRUE(named(gameMeshes.lane, c.lane)) << (gameMeshes.lane ? gameMeshes.lane->path : "none");
    EXPECT_EQ(gameMeshes.mirror != nullptr, c.mirror);
    if (gameMeshes.mirror) {
        EXPECT_EQ(gameMeshes.mirror->reflective, c.reflective ? 1 : 0);
    }
    EXPECT_EQ(gameMeshes.coneLights != nullptr, c.level >= 2);
    EXPECT_EQ(gameMeshes.pinCasters[9] != nullptr, c.casters);
    EXPECT_EQ(gameMeshes.pinsetterCaster != nullptr, c.casters);
    EXPECT_TRUE(named(gameMeshes.bottom1, c.level >= 2 ? "bottom1.lha" : "bottom1low.lha"));
    // The data files: the humans' levels, the guided path and the shots.
    EXPECT_EQ(roster[16].level, HUMAN_LEVEL);
    EXPECT_EQ(roster[19].level, HUMAN_LEVEL + 3);
    EXPECT_LT(strikeDirection[120], -0.2f);
    EXPECT_GT(shotValues[2], 15.0f) << "the first shot's camera stands near the deck";
    // 89 pairs, the balls and the pinsetter frozen, the pins standing on their spots.
    EXPECT_EQ(pairTable.count, 89u);
    EXPECT_TRUE(ballBodies[0]->frozen && ballBodies[1]->frozen && pinsetterBody->frozen);
    for (int i = 0; i < PIN_COUNT; i++)
        EXPECT_FALSE(pinBodies[i]->frozen);
    EXPECT_NE(gameFont, nullptr);
    EXPECT_NE(cursorSprite, nullptr);
    gameShutdown();
    physicsTablesFree();
    deviceObjectsDelete();
    textPoolFree();
}

INSTANTIATE_TEST_SUITE_P(Levels, InitTest,
                         ::testing::Values(LevelCase{0, "lanebad", false, false, false},
                                           LevelCase{1, "lanemid", false, false, false},
                                           LevelCase{2, "lanegood", true, false, false},
                                           LevelCase{3, "lanegood", true, true, false},
                                           LevelCase{4, "lanegood", true, true, true}));

} // namespace

#include "platform/base/msgbox.h"
#include "tests/temporary_folder.h"

namespace {

// A run tree whose GameSaves folder lacks StrikeDirection.txt: the start-up stops with a message
// that names the file and asks the engine to quit without its prompt.
TEST(InitDataFiles, MissingFileStopsTheStartUpWithItsName) {
    if (!runTreeUse())
        GTEST_SKIP() << "the generated run tree is missing";
    namespace fs = std::filesystem;
    fs::path source =
        fs::path(std::string(getenv("RUN_ROOT") ? getenv("RUN_ROOT") : "") + "/tenvale/Tenvale_res");
    if (!getenv("RUN_ROOT"))
        source = fs::path(TENVALE_RUN_DIR) / "Tenvale_res";
    TemporaryCurrentFolder folder("bowling_init_missing");
    fs::path resources = folder.path / "Tenvale_res";
    fs::create_directories(resources / "GameSaves");
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "GameSaves")
            fs::create_symlink(entry.path(), resources / entry.path().filename());
    for (const char* name : {"PlayersListPure.txt", "Shots.txt"})
        fs::copy_file(source / "GameSaves" / name, resources / "GameSaves" / name);
    std::string base = "c:" + folder.path.string() + "/";
    for (char& c : base)
        if (c == '/')
            c = '\\';
    snprintf(baseFolder, PATH_SIZE, "%s", base.c_str());

    messageBoxSinkEnable(true);
    messageBoxSinkClear();
    bodyTemplateInit();
    spriteTemplateInit();
    engineTablesCreate();
    physicsTablesCreate();
    textPoolCreate();
    visualPerformance = 1;
    audioPerformance = 0;
    quitRequested = 0;
    engineRunning = 1;
    gameInit();
    ASSERT_EQ(messageBoxSinkRecords().size(), 1u);
    EXPECT_NE(messageBoxSinkRecords()[0].text.find("StrikeDirection.txt"), std::string::npos);
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(engineRunning, 0);
    // The update that may still run before the loop ends does no harm.
    gameUpdate();
    messageBoxSinkEnable(false);
    quitRequested = 0;
    gameShutdown();
    physicsTablesFree();
    deviceObjectsDelete();
    textPoolFree();
}

} // namespace
