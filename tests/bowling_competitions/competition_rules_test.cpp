// The bowler rules, the draw, both tournaments played to their ends with simulated scores, and
// the circuit's four events.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bowling/circuit.h"
#include "bowling/competition_rules.h"
#include "bowling/players.h"
#include "bowling/score_histories.h"
#include "tests/bowling_competitions/competition_fixture.h"

namespace {

std::string nameOf(const PlayerRecord& record) {
    // Reads at most 16 characters, so a name that fills them needs no terminator. The padding
    // blanks stay in the result.
    return std::string(record.name, strnlen(record.name, 16));
}

TEST(BowlerRules, MatchStatisticsKeepAboutTheLastTwentyGames) {
    struct Case {
        int32_t games, pinTotal, mode, scoreA, scoreB;
        // The first two results are for bowler B; gamesAfterA is the game count of bowler A.
        int32_t gamesAfter, pinsAfter, gamesAfterA;
    };
    // Below 20 games the score is simply added: 600 + 200 = 800 over 4 games. At 20 the count
    // stands still and the total first loses a twentieth: 3333 * 19 / 20 is 3166 after truncation,
    // plus a score of 0.
    const Case cases[] = {
        {3, 600, MODE_ELIMINATION, 150, 200, 4, 800, 4},
        {20, 4000, MODE_ELIMINATION, 150, 200, 20, 4000, 20}, // 3800 + 200
        {20, 3333, MODE_ELIMINATION, 150, 0, 20, 3166, 20},   // decays before the score is added
        {5, 500, MODE_CUMULATIVE, 150, 100, 6, 600, 5},       // A takes no part
    };
    for (const Case& c : cases) {
        competitionStart(c.mode, 1);
        for (int i : {3, 7}) {
            roster[i].games = c.games;
            roster[i].pinTotal = c.pinTotal;
        }
        // The match slots are copies, taken once the roster holds the case's history. The checks
        // read the roster, so the update has to carry its results back from the copies to the
        // records.
        matchA = roster[3];
        matchB = roster[7];
        scoreTextSet(&matchA, c.scoreA);
        scoreTextSet(&matchB, c.scoreB);
        matchStatsUpdate();
        EXPECT_EQ(roster[7].games, c.gamesAfter);
        EXPECT_EQ(roster[7].pinTotal, c.pinsAfter);
        // competitionStart zeroed the record, so the one score played is also the high game.
        EXPECT_EQ(roster[7].highGame, c.scoreB);
        EXPECT_EQ(roster[3].games, c.gamesAfterA);
    }
    // Bowler 7 still holds the last case's 6 games and 600 pins, an average of 100. No games gives
    // 0 instead of a division by zero, and so do -1 and 20, the indices just outside the roster.
    roster[3].games = 0;
    EXPECT_EQ(bowlerAverage(3), 0);
    EXPECT_EQ(bowlerAverage(7), 600 / 6);
    EXPECT_EQ(bowlerAverage(-1), 0);
    EXPECT_EQ(bowlerAverage(20), 0);
}

TEST(BowlerRules, SimulatedScoresStayInRangeAndAverageTheLevelsTable) {
    competitionStart(MODE_ELIMINATION, 1);
    // Indexed by level. Level -1 has no entry of its own and is expected to score like level 0.
    const int32_t averages[12] = {264, 220, 192, 172, 149, 142, 139, 130, 132, 136, 135, 166};
    for (int32_t level = -1; level <= 11; level++) {
        double sum = 0;
        const int runs = 3000;
        for (int i = 0; i < runs; i++) {
            // Both slots are copied afresh for each run, so no score text is left from the run
            // before; only the copy's level is changed, not the roster's.
            matchA = roster[0];
            matchB = roster[16];
            matchA.level = level;
            pcScoresSimulate();
            int32_t s = scoreTextValue(&matchA);
            ASSERT_GE(s, 0);
            ASSERT_LE(s, 300);
            ASSERT_STREQ(matchB.scoreText, "   ") << "a human gets three blanks";
            sum += s;
        }
        double expected = averages[level < 0 ? 0 : level];
        // The mean of 3000 games may miss the table by 3 pins, which leaves room for random
        // spread.
        EXPECT_NEAR(sum / runs, expected, 3.0) << "level " << level;
    }
    // A clock that stands still between two skips does not repeat their scores.
    gameRandomTickSourceSet([]() -> uint32_t { return 4242; });
    std::set<std::string> scores;
    for (int i = 0; i < 5; i++) {
        matchA.level = 4;
        matchB = matchA;
        pcScoresSimulate();
        scores.insert(std::string(matchA.scoreText) + std::string(matchB.scoreText));
    }
    // Single repeats may happen by chance; the check fails only when all five pairs of scores are
    // the same.
    EXPECT_GT(scores.size(), 1u);
    gameRandomTickSourceSet(fixedTicks);
    matchA.level = 57; // a junk level reads the table's edge
    pcScoresSimulate();
    EXPECT_LE(scoreTextValue(&matchA), 300);
}

TEST(TheDraw, LevelRuleScalesComputersToThePcLevel) {
    for (int32_t e = 0; e <= 11; e++)
        for (int32_t pc = 1; pc <= 8; pc++)
            for (int32_t h = 0; h <= 6; h++) {
                int32_t level = drawLevelFrom(e, pc, h);
                // Level 11 passes through unchanged, whatever the PC level and the third argument
                // are.
                if (e == 11) {
                    EXPECT_EQ(level, 11);
                    continue;
                }
                EXPECT_GE(level, -1);
                EXPECT_LE(level, 10);
                // At PC level 1 the scaled level is at least 0 - 1 + 8 = 7, and the lowest offset
                // takes off 1.
                if (pc == 1) {
                    EXPECT_GE(level, 6);
                }
                // The scaled level is capped at 8 before the offset is added. Entry level 9 at PC
                // level 8 gives 9, capped to 8, and offset 0 leaves 8. The highest result is 8 + 2
                // = 10, the lowest 0 - 1 = -1.
                int32_t g = e - pc + 8 > 8 ? 8 : e - pc + 8;
                const int32_t offsets[7] = {-1, -1, 0, 0, 1, 1, 2};
                EXPECT_EQ(level, g + offsets[h]);
            }
    EXPECT_EQ(drawLevelFrom(0, 8, 0), -1);
    EXPECT_EQ(drawLevelFrom(9, 8, 2), 8) << "levels 9 and 10 become 8 at PC level 8";
}

TEST(TheDraw, PlacesSixteenDistinctEntriesWithTheChosenHumans) {
    for (int32_t humans = 1; humans <= 4; humans++)
        for (uint32_t seed = 1; seed <= 250; seed++) {
            competitionStart(MODE_ELIMINATION, humans);
            // Replaces the seed that competitionStart set, so each human count is tried with 250
            // different seeds.
            gameRandomSeedWith(seed);
            // A leftover score is planted here to show that the draw clears the entries; the loop
            // over roundScores below would find the 99.
            roundOf16[3].roundScores[4] = 99;
            tournamentDrawPlace();
            // Sets drop duplicates, so a size of 16 proves that no bowler was drawn twice. The
            // computer set must then be short by exactly the number of humans.
            std::set<int32_t> occupants, computers;
            for (const PlayerRecord& entry : roundOf16) {
                occupants.insert(entry.rosterIndex);
                if (entry.rosterIndex < 16) {
                    computers.insert(entry.rosterIndex);
                    EXPECT_GE(entry.level, -1);
                    EXPECT_LE(entry.level, 11);
                } else {
                    // The scaling of levels leaves humans alone: they keep the level rosterFill
                    // gave them.
                    EXPECT_EQ(entry.level, HUMAN_LEVEL + entry.rosterIndex - 16);
                }
                EXPECT_EQ(entry.scoreText[0], 0);
                for (int32_t score : entry.roundScores)
                    EXPECT_EQ(score, 0);
            }
            ASSERT_EQ(occupants.size(), 16u);
            EXPECT_EQ(computers.size(), (size_t)(16 - humans));
            for (int i = 0; i < humans; i++)
                EXPECT_TRUE(occupants.count(16 + i));
            // Places not yet won show fourteen dots and two blanks, which fill the 16 characters
            // of a name.
            EXPECT_EQ(nameOf(quarterFinalists[5]), "..............  ");
            EXPECT_EQ(nameOf(matchWinner), "..............  ");
            for (int k = 0; k < 16; k++)
                EXPECT_EQ(game.cumulativeOrder[k], k);
        }
    // A damaged humans count and chosen index leave the slot to a computer bowler.
    competitionStart(MODE_ELIMINATION, 1);
    // The count of 9 goes past the four slots and 55 lies outside the roster, while slots 2 and 3
    // still hold -1. The draw must still fill all sixteen places without repeating a bowler.
    game.humanCount = 9;
    game.chosenHumans[1] = 55;
    tournamentDrawPlace();
    std::set<int32_t> occupants;
    for (const PlayerRecord& entry : roundOf16)
        occupants.insert(entry.rosterIndex);
    EXPECT_EQ(occupants.size(), 16u);
}

// The human's games get a seeded score of their own; the computer's are simulated.
void matchPlay(int32_t humanScore) {
    // Has to come first, since it blanks the score text of humans. The increment then gives two
    // humans in one match different scores, so they cannot tie.
    pcScoresSimulate();
    for (PlayerRecord* bowler : {&matchA, &matchB})
        if (bowlerIsHuman(bowler))
            scoreTextSet(bowler, humanScore++);
}

TEST(EliminationTournament, PlaysToItsEndWithTiesReplayedAndOneWin) {
    competitionStart(MODE_ELIMINATION, 2);
    tournamentDrawPlace();
    // Rounds count down from 4 to the final at 1; round 0 means the tournament is over.
    game.roundIndex = 4;
    game.matchIndex = 0;
    std::vector<std::pair<int32_t, int32_t>> order;
    bool tieSeen = false;
    int32_t humanScore = 100;
    while (true) {
        // Loading is also what reports the end: after the final's result, the next call sets
        // tournamentFinished, so the flag is tested before the match is noted.
        eliminationMatchLoad();
        if (tournamentFinished)
            break;
        order.push_back({game.roundIndex, game.matchIndex});
        if (!tieSeen && game.roundIndex == 3) {
            // A tie leaves the bracket as it was and asks for the replay.
            tieSeen = true;
            PlayerRecord before[8];
            // The whole array is compared as bytes, so a change to any field of an entry counts,
            // not just a new name.
            memcpy(before, quarterFinalists, sizeof before);
            scoreTextSet(&matchA, 187);
            scoreTextSet(&matchB, 187);
            eliminationResultApply();
            EXPECT_STREQ(captionText, "187 - 187   THIS IS A DRAW - REPLAY");
            EXPECT_EQ(memcmp(before, quarterFinalists, sizeof before), 0);
            EXPECT_EQ(game.gameState, STATE_ELIMINATION_HUB);
            EXPECT_EQ(tournamentUnsaved, 1);
            continue;
        }
        matchPlay(humanScore += 13);
        // Applying the result moves the indices on, so the round, the match, the scores and the
        // winner are copied beforehand.
        int32_t round = game.roundIndex, match = game.matchIndex;
        int32_t a = scoreTextValue(&matchA), b = scoreTextValue(&matchB);
        // A chance tie is not applied, so the next load brings up the same match and notes it in
        // order a second time.
        if (a == b)
            continue;
        const PlayerRecord winner = a > b ? matchA : matchB;
        eliminationResultApply();
        // The winner of match 5 in round 4 goes to slot 5 of round 3's array, while A's score
        // stays in slot 10 of round 4's. The final's winner goes to slot 0.
        const PlayerRecord& advanced = eliminationRoundArray(round - 1)[round == 1 ? 0 : match];
        EXPECT_EQ(nameOf(advanced), nameOf(winner));
        EXPECT_EQ(advanced.rosterIndex, winner.rosterIndex);
        EXPECT_EQ(advanced.level, winner.level);
        EXPECT_EQ(advanced.scoreText[0], 0) << "the winner's copy carries no score";
        EXPECT_EQ(scoreTextValue(&eliminationRoundArray(round)[2 * match]), a);
    }
    ASSERT_TRUE(tieSeen);
    // Whatever replays happened, each match appears once in order.
    order.erase(std::unique(order.begin(), order.end()), order.end());
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int32_t round = 4; round >= 1; round--)
        for (int32_t match = 0; match <= eliminationLastMatch(round); match++)
            expected.push_back({round, match});
    EXPECT_EQ(order, expected);
    EXPECT_EQ(game.roundIndex, 0);
    EXPECT_EQ(game.matchIndex, 0);
    EXPECT_EQ(nameOf(matchA), nameOf(matchWinner));
    EXPECT_EQ(std::string(lastWinner), nameOf(matchWinner)) << "lastWinner keeps 16 characters";
    // The sum over the roster shows that nobody else was credited; the next check shows that the
    // one win went to the right bowler.
    int32_t wins = 0;
    for (const PlayerRecord& record : roster)
        wins += record.eliminationWins;
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(roster[matchWinner.rosterIndex].eliminationWins, 1);
}

TEST(CumulativeTournament, PlaysTenRoundsToTheLeadersWin) {
    competitionStart(MODE_CUMULATIVE, 1);
    tournamentDrawPlace();
    roster[5].bestAverage = 250.0f; // kept: above what the tournament can give
    int32_t results = 0;
    while (game.roundIndex < CUMULATIVE_ROUNDS) {
        // Bowlers play one at a time in slot B, in the order of their entries; the result moves
        // the match index on and, after the sixteenth, the round index.
        matchB = roundOf16[game.matchIndex];
        if (game.matchIndex == 0)
            cumulativeOrderSort(game.roundIndex);
        matchPlay(120);
        // Two games of 0 pins: stored as -1, shown as a blank and two dashes, worth 0 points.
        if (results == 3 || results == 40)
            scoreTextSet(&matchB, 0);
        // The zero scores are put in after matchPlay, which would overwrite them, and before this
        // call stores them.
        cumulativeResultApply();
        results++;
    }
    // Sixteen bowlers over ten rounds.
    EXPECT_EQ(results, 160);
    // Result 3 is entry 3 in round 0, and result 40 = 2 * 16 + 8 is entry 8 in round 2.
    EXPECT_EQ(roundOf16[3].roundScores[0], -1);
    EXPECT_EQ(roundOf16[8].roundScores[2], -1);
    char line[STANDINGS_LINE_BYTES + 1];
    cumulativeStandingsLine(&roundOf16[8], 9, line);
    EXPECT_EQ(strlen(line), 64u);
    // The scores start at column 17, four characters to a round, so round 2 starts at 17 + 2 * 4 =
    // 25. The total stands at column 59.
    EXPECT_EQ(std::string(line + 17 + 8, 3), " --");
    EXPECT_EQ(std::string(line, 16), nameOf(roundOf16[8]));
    char points[8];
    snprintf(points, sizeof points, "%4.1i", cumulativePoints(&roundOf16[8], 9));
    EXPECT_EQ(std::string(line + 59, 4), points);
    // The loop above sorts only before a round is played, so the order after the last round has to
    // come from cumulativeResultApply.
    for (int i = 0; i < 15; i++)
        EXPECT_GE(cumulativePoints(&roundOf16[game.cumulativeOrder[i]], 9),
                  cumulativePoints(&roundOf16[game.cumulativeOrder[i + 1]], 9));
    const PlayerRecord& leader = roundOf16[game.cumulativeOrder[0]];
    int32_t wins = 0;
    for (const PlayerRecord& record : roster)
        wins += record.cumulativeWins;
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(roster[leader.rosterIndex].cumulativeWins, 1);
    for (const PlayerRecord& entry : roundOf16) {
        // Ten games make the average a tenth of the total: 1500 points give 150. The records began
        // at zero, so this average becomes the best one for everyone but bowler 5.
        float average = cumulativePoints(&entry, 9) * 0.1f;
        if (entry.rosterIndex == 5)
            EXPECT_FLOAT_EQ(roster[5].bestAverage, 250.0f);
        else
            EXPECT_FLOAT_EQ(roster[entry.rosterIndex].bestAverage, average);
    }
}

TEST(CumulativeTournament, EqualPointsKeepTheirOrder) {
    competitionStart(MODE_CUMULATIVE, 1);
    tournamentDrawPlace();
    const int32_t scores[16] = {100, 200, 100, 300, 0, 200, 0, 0, 100, 0, 0, 0, 0, 0, 0, 50};
    // A game of 0 is entered as -1, the form in which cumulativeResultApply stores it.
    for (int e = 0; e < 16; e++)
        roundOf16[e].roundScores[0] = scores[e] ? scores[e] : -1;
    cumulativeOrderSort(0);
    // Entry 3 leads with 300, then 1 and 5 with 200, then 0, 2 and 8 with 100, then 15 with 50.
    // The rest have no points. Within each group the entries keep the rising order the draw gave
    // them.
    const int32_t expected[16] = {3, 1, 5, 0, 2, 8, 15, 4, 6, 7, 9, 10, 11, 12, 13, 14};
    for (int k = 0; k < 16; k++)
        EXPECT_EQ(game.cumulativeOrder[k], expected[k]) << k;
}

// The opponent's ball and parameter files that a circuit step wrote.
bool opponentSetWritten(const SaveFolder& folder, const std::string& name) {
    // The name is joined straight to the file name, as in QueenBallTextures.txt. One absent file
    // is enough to make the set count as not written.
    for (const char* member : {"BallTextures.txt", "BallWeights.txt", "BallFri.txt", "ParametricMode.txt"})
        if (!std::filesystem::exists(folder.host("Tenvale_res/GameSaves/" + name + member)))
            return false;
    return true;
}

TEST(Circuit, RunsFourEventsInOrderAndRecordsTheCircuitOnce) {
    SaveFolder folder("circuit_events");
    competitionStart(MODE_CIRCUIT, 1);
    circuitActive = 1;
    // Both numbers come back at the end of the statistics text, as HUMAN: 4 - PC: 2.
    game.difficulty = 4;
    game.pcLevel = 2;
    struct Expected {
        int32_t mode, pattern, oiled, dry, alley, hub, round;
    };
    const Expected events[4] = {{1, 0, 15, 60, 2, STATE_ELIMINATION_HUB, 4},
                                {2, 1, 12, 70, 3, STATE_CUMULATIVE_HUB, 0},
                                {1, 2, 8, 75, 4, STATE_ELIMINATION_HUB, 4},
                                {2, 3, 12, 60, 5, STATE_CUMULATIVE_HUB, 0}};
    const char* winners[4] = {"COMPUTER 03", "HUMAN 1", "COMPUTER 11", "COMPUTER 00"};
    for (int e = 0; e < 4; e++) {
        // Set before each step so that the check below can see the step clear it for the new
        // event's draw.
        drawDone = 1;
        // Each call closes the event that has just finished and opens the next. An event's winner
        // and opponent files are therefore recorded one call after it started.
        EXPECT_EQ(circuitStepApply(), e);
        EXPECT_EQ(circuitEvent, e);
        const Expected& x = events[e];
        EXPECT_EQ(game.gameMode, x.mode);
        EXPECT_EQ(game.lanePattern, x.pattern);
        EXPECT_EQ(game.oiledOil, x.oiled);
        EXPECT_EQ(game.dryOil, x.dry);
        EXPECT_EQ(game.alleyNumber, x.alley);
        EXPECT_EQ(game.gameState, x.hub);
        EXPECT_EQ(game.roundIndex, x.round);
        EXPECT_EQ(drawDone, 0);
        EXPECT_EQ(opponentSetWritten(folder, CIRCUIT_EVENT_TABLE[e].name), false) << "written when it ends";
        // The event is played to its end; the hub left the winner's stored name.
        tournamentFinished = 1;
        saveAndExit = 0;
        nameFieldCopy(lastWinner, winners[e]);
    }
    // Only three winners are stored so far, since the fourth event is closed by the call after
    // this loop.
    for (int e = 0; e < 3; e++) {
        char padded[17];
        nameFieldCopy(padded, winners[e]);
        EXPECT_STREQ(circuitWinners[e], padded);
    }
    // The fifth call finds no event left. It returns to the menu and puts the circuit mode back,
    // which the events had replaced with modes 1 and 2.
    EXPECT_EQ(circuitStepApply(), -1);
    EXPECT_EQ(game.gameState, STATE_MAIN_MENU);
    EXPECT_EQ(game.gameMode, MODE_CIRCUIT);
    EXPECT_EQ(circuitEvent, -1);
    for (const CircuitEvent& event : CIRCUIT_EVENT_TABLE)
        EXPECT_TRUE(opponentSetWritten(folder, event.name)) << event.name;
    EXPECT_FALSE(std::filesystem::exists(folder.host("Tenvale_res/GameSaves/BaseGameReal.txt")));
    // fileText gives empty text for an absent file, so on a file system that tells upper from
    // lower case the second spelling is tried.
    std::string stats = fileText(folder.host("tenvale_res/gamesaves/circuitstats.txt"));
    if (stats.empty())
        stats = fileText(folder.host("Tenvale_res/GameSaves/CircuitStats.txt"));
    // Four names of 16 characters make 64, and the closing text adds 16 more.
    ASSERT_EQ(stats.size(), 80u);
    EXPECT_EQ(stats, "COMPUTER 03     HUMAN 1         COMPUTER 11     COMPUTER 00     HUMAN: 4 - PC: 2");
}

TEST(Circuit, SaveAndExitLeavesWithoutAdvancing) {
    SaveFolder folder("circuit_leave");
    competitionStart(MODE_CIRCUIT, 1);
    circuitActive = 1;
    circuitEvent = 1;
    // The event is unfinished and the player asked to leave, so the circuit stops without opening
    // event 2.
    tournamentFinished = 0;
    saveAndExit = 1;
    EXPECT_EQ(circuitStepApply(), -1);
    EXPECT_EQ(circuitEvent, -1);
    EXPECT_EQ(game.gameState, STATE_MAIN_MENU);
    // Leaving still writes the opponent files of the event that was under way, and of that one
    // only.
    EXPECT_TRUE(opponentSetWritten(folder, "Queen"));
    EXPECT_FALSE(opponentSetWritten(folder, "King"));
    // A finished event advances even when its hub was left through the save screen.
    circuitEvent = 2;
    tournamentFinished = 1;
    saveAndExit = 0;
    EXPECT_EQ(circuitStepApply(), 3);
    // Only a Joker loaded finished holds back the record; an earlier finished event does not.
    loadedTournamentComplete = 1;
    // Event 1 is not the circuit's last, so the flag has nothing to hold back here; the step just
    // clears it.
    circuitEvent = 1;
    circuitStepApply();
    EXPECT_EQ(loadedTournamentComplete, 0);
}

} // namespace
