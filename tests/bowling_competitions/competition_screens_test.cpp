// The competition screens driven through the state dispatch with scripted keys, without a window
// or a device: a whole elimination tournament through its hub, the save and load screens with a
// slot, the human selection and the statistics pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bowling/competition_screens.h"
#include "bowling/players.h"
#include "bowling/saved_tournaments.h"
#include "bowling/screens.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "platform/base/constants_dinput.h"
#include "tests/bowling_competitions/competition_fixture.h"

namespace {

// One update of the current state, with these keys pressed in it.
void update(std::initializer_list<int> keys = {}) {
    memset(&inputState, 0, sizeof inputState);
    for (int key : keys)
        inputState.keyStates[key] = 0x80;
    screenDispatch(game.gameState);
}

class CompetitionScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        engineRunning = 1;
        competitionStart(MODE_ELIMINATION, 1);
        game.saveSlot = NO_SAVE_SLOT;
        drawDone = 0;
        game.roundIndex = 4;
        game.matchIndex = 0;
        game.gameState = STATE_ELIMINATION_HUB;
    }
    void TearDown() override { memset(&inputState, 0, sizeof inputState); }
};

// Plays the hub until the tournament ends: computer matches are skipped, the human's are played
// (the aim screen is entered, then the score sheet's result is scripted).
int32_t eliminationPlayed(void) {
    int32_t updates = 0;
    int32_t humanScore = 150;
    while (!tournamentFinished && updates++ < 500) {
        update();
        if (tournamentFinished)
            break;
        if (bowlerIsHuman(&matchA) || bowlerIsHuman(&matchB)) {
            update({DIK_P});
            // A bowls first: the aim screen for a human A, the computer's throw otherwise.
            EXPECT_EQ(game.gameState, bowlerIsHuman(&matchA) ? STATE_PARAMETERS : STATE_COMPUTER_THROW);
            EXPECT_EQ(game.currentBowler, 0);
            pcScoresSimulate();
            for (PlayerRecord* bowler : {&matchA, &matchB})
                if (bowlerIsHuman(bowler))
                    scoreTextSet(bowler, humanScore += 7); // distinct, so two humans never tie
            game.gameState = STATE_ELIMINATION_RESULT;
        } else {
            update({DIK_K});
            EXPECT_EQ(game.gameState, STATE_ELIMINATION_RESULT);
        }
        update();
        EXPECT_EQ(game.gameState, STATE_ELIMINATION_HUB);
    }
    return updates;
}

TEST_F(CompetitionScreens, EliminationRunsThroughTheDrawToItsWinnerAndBackToTheMenu) {
    SaveFolder folder("elimination_screens");
    update();
    EXPECT_EQ(game.gameState, STATE_TOURNAMENT_DRAW);
    update();
    EXPECT_EQ(game.gameState, STATE_ELIMINATION_HUB);
    EXPECT_EQ(drawDone, 1);
    eliminationPlayed();
    ASSERT_TRUE(tournamentFinished);
    EXPECT_EQ(game.roundIndex, 0);
    EXPECT_EQ(roster[matchWinner.rosterIndex].eliminationWins, 1);
    // Only OK is offered: skip and play do nothing, Q means done.
    update({DIK_K});
    EXPECT_EQ(game.gameState, STATE_ELIMINATION_HUB);
    update({DIK_Q});
    EXPECT_EQ(exitRequested, 1);
    EXPECT_EQ(saveAndExit, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.host("Tenvale_res/GameSaves/PlayersStats.txt")));
    update();
    EXPECT_EQ(game.gameState, STATE_MAIN_MENU);
    EXPECT_EQ(exitRequested, 0);
    EXPECT_EQ(drawDone, 0);
}

TEST_F(CompetitionScreens, ASavedSlotIsListedAndLoadsBack) {
    SaveFolder folder("save_load_screens");
    update();
    update();
    // One computer match skipped, then the save screen asks for a slot.
    while (bowlerIsHuman(&matchA) || bowlerIsHuman(&matchB)) {
        update({DIK_P});
        scoreTextSet(&matchA, 200);
        scoreTextSet(&matchB, 100);
        game.gameState = STATE_ELIMINATION_RESULT;
        update();
        update();
    }
    update({DIK_S});
    ASSERT_EQ(game.gameState, STATE_SAVE);
    update();
    EXPECT_EQ(game.gameState, STATE_SAVE) << "no slot chosen yet";
    update({DIK_4, DIK_2}); // the highest slot wins
    EXPECT_EQ(game.gameState, STATE_ELIMINATION_HUB);
    EXPECT_EQ(game.saveSlot, 4);
    EXPECT_EQ(tournamentUnsaved, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.host("Tenvale_res/GameSaves/GameSaves4GameReal.txt")));
    const std::string saved = fileText(folder.host("Tenvale_res/GameSaves/GameSaves4.txt"));
    ASSERT_EQ(saved.size(), TOURNAMENT_FILE_BYTES);
    // A later save goes straight into the same slot.
    update({DIK_S});
    update();
    EXPECT_EQ(game.gameState, STATE_ELIMINATION_HUB);
    // From the menu's load screen: an empty slot is ignored, slot 4 loads.
    const int32_t round = game.roundIndex, match = game.matchIndex;
    char before[TOURNAMENT_FILE_BYTES];
    tournamentEncode(before);
    competitionStart(MODE_SINGLE_GAME, 3);
    drawDone = 0;
    game.gameState = STATE_LOAD;
    update({DIK_NUMPAD7});
    EXPECT_EQ(game.gameState, STATE_LOAD);
    update({DIK_NUMPAD4});
    EXPECT_EQ(game.gameState, STATE_ELIMINATION_HUB);
    EXPECT_EQ(drawDone, 1);
    EXPECT_EQ(game.saveSlot, 4);
    EXPECT_EQ(game.roundIndex, round);
    EXPECT_EQ(game.matchIndex, match);
    char after[TOURNAMENT_FILE_BYTES];
    tournamentEncode(after);
    EXPECT_EQ(std::string(after, sizeof after), std::string(before, sizeof before));
    // A damaged slot is refused with a message and the game stays on the load screen.
    fileWrite(folder.host("Tenvale_res/GameSaves/GameSaves5.txt"), saved.substr(0, 100));
    game.gameState = STATE_LOAD;
    update({DIK_5});
    EXPECT_EQ(game.gameState, STATE_LOAD);
    EXPECT_NE(loadMessage, nullptr);
    update({DIK_X});
    EXPECT_EQ(game.gameState, STATE_MAIN_MENU);
}

TEST_F(CompetitionScreens, SaveAndExitLeavesThroughTheSaveScreen) {
    SaveFolder folder("save_and_exit");
    update();
    update();
    update({DIK_Q});
    EXPECT_EQ(game.gameState, STATE_SAVE);
    EXPECT_EQ(exitRequested, 1);
    EXPECT_EQ(saveAndExit, 1);
    update({DIK_X});
    EXPECT_EQ(game.gameState, STATE_MAIN_MENU);
    EXPECT_EQ(exitRequested, 0);
}

TEST_F(CompetitionScreens, HumanSelectionTakesKeysOnceEachAndEndsWhenFull) {
    game.humanCount = 2;
    humansChosen = 0;
    game.gameState = STATE_SINGLE_GAME;
    update();
    EXPECT_EQ(game.gameState, STATE_HUMAN_SELECTION);
    update({DIK_3});
    update({DIK_3});
    EXPECT_EQ(game.gameState, STATE_HUMAN_SELECTION) << "the same human twice changes nothing";
    update({DIK_1, DIK_2}); // the highest key wins
    EXPECT_EQ(game.gameState, STATE_SINGLE_GAME);
    EXPECT_EQ(game.chosenHumans[0], 18);
    EXPECT_EQ(game.chosenHumans[1], 17);
    update();
    EXPECT_EQ(std::string(matchA.name, 7), "HUMAN 3") << "with two humans the first chosen is A";
    EXPECT_EQ(std::string(matchB.name, 7), "HUMAN 2");
    update({DIK_RETURN});
    EXPECT_EQ(game.gameState, STATE_PARAMETERS) << "the human's play style 3";
    // Four humans skip the screen.
    game.humanCount = 4;
    humansChosen = 0;
    game.gameState = STATE_PRACTICE_START;
    update();
    update();
    EXPECT_EQ(humansChosen, 1);
    EXPECT_EQ(game.chosenHumans[3], 19);
}

TEST_F(CompetitionScreens, StatisticsPagesReturnWhereTheyCameFrom) {
    SaveFolder folder("statistics_screens");
    update();
    update();
    update({DIK_T});
    EXPECT_EQ(game.gameState, STATE_PLAYER_STATISTICS);
    EXPECT_EQ(game.setupReturnState, STATE_ELIMINATION_HUB);
    update({DIK_T});
    EXPECT_EQ(game.gameState, STATE_CIRCUIT_STATISTICS);
    update({DIK_T}); // no circuit yet: the first click returns
    EXPECT_EQ(game.gameState, STATE_ELIMINATION_HUB);
}

TEST_F(CompetitionScreens, CumulativeHubPlaysBTriesAndEndsWithItsLeaderSavedInItsSlot) {
    SaveFolder folder("cumulative_screens");
    game.gameMode = MODE_CUMULATIVE;
    game.roundIndex = 0;
    game.gameState = STATE_CUMULATIVE_HUB;
    update();
    update();
    ASSERT_EQ(game.gameState, STATE_CUMULATIVE_HUB);
    int32_t games = 0, tries = 0;
    while (game.roundIndex < 10 && games < 400) {
        update();
        if (bowlerIsHuman(&matchB)) {
            if (tries++ == 0) {
                // A try ball for B, then back to the hub unscored.
                update({DIK_R});
                EXPECT_EQ(tryThrow, 1);
                EXPECT_EQ(game.currentBowler, 1);
                tryThrow = 0;
                game.gameState = STATE_CUMULATIVE_HUB;
                continue;
            }
            update({DIK_K});
            EXPECT_EQ(game.gameState, STATE_CUMULATIVE_HUB) << "no skip with a human at stake";
            update({DIK_P});
            EXPECT_EQ(game.currentBowler, 1);
            scoreTextSet(&matchB, 150);
            game.gameState = STATE_CUMULATIVE_RESULT;
        } else {
            update({DIK_K});
            EXPECT_EQ(game.gameState, STATE_CUMULATIVE_RESULT);
        }
        update();
        games++;
    }
    EXPECT_EQ(games, 160);
    update();
    EXPECT_EQ(tournamentFinished, 1);
    const PlayerRecord& leader = roundOf16[game.cumulativeOrder[0]];
    EXPECT_EQ(std::string(lastWinner), std::string(leader.name, 16));
    EXPECT_EQ(roster[leader.rosterIndex].cumulativeWins, 1);
    // With a slot known, done goes through the save screen, which saves into it at once.
    game.saveSlot = 6;
    update({DIK_RETURN});
    EXPECT_EQ(game.gameState, STATE_SAVE);
    update();
    EXPECT_EQ(game.gameState, STATE_CUMULATIVE_HUB);
    EXPECT_TRUE(std::filesystem::exists(folder.host("Tenvale_res/GameSaves/GameSaves6.txt")));
    update();
    EXPECT_EQ(game.gameState, STATE_MAIN_MENU);
}

TEST_F(CompetitionScreens, CircuitStartsJackAndAFinishedHubLeadsToQueen) {
    SaveFolder folder("circuit_screens");
    game.gameMode = MODE_CIRCUIT;
    circuitActive = 1;
    game.gameState = STATE_CIRCUIT_START;
    loadedTournamentComplete = 1; // left by a finished tournament loaded before
    update();
    EXPECT_EQ(game.gameState, STATE_CIRCUIT_STEP);
    EXPECT_EQ(loadedTournamentComplete, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.host("Tenvale_res/GameSaves/BaseGameReal.txt")));
    update();
    EXPECT_EQ(circuitEvent, 0);
    EXPECT_EQ(game.gameState, STATE_ELIMINATION_HUB);
    EXPECT_EQ(game.alleyNumber, 2);
    humansChosen = 0; // the circuit's draw needs no selection
    update();
    EXPECT_EQ(game.gameState, STATE_TOURNAMENT_DRAW);
    update();
    EXPECT_EQ(game.gameState, STATE_ELIMINATION_HUB);
    // Jack's final is decided: the hub shows the winner and done leaves to the circuit step.
    matchWinner = roundOf16[5];
    game.roundIndex = 0;
    update();
    EXPECT_EQ(tournamentFinished, 1);
    update({DIK_RETURN});
    update();
    EXPECT_EQ(game.gameState, STATE_CIRCUIT_STEP);
    update();
    EXPECT_EQ(circuitEvent, 1);
    EXPECT_EQ(game.gameState, STATE_CUMULATIVE_HUB);
    EXPECT_EQ(std::string(circuitWinners[0]), std::string(roundOf16[5].name, 16));
    EXPECT_TRUE(std::filesystem::exists(folder.host("Tenvale_res/GameSaves/JackParametricMode.txt")));
}

} // namespace
