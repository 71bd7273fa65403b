// The tournament file and PlayersStats.txt byte for byte, their damaged forms, the slot list,
// the score histories with their limit, and the circuit pager.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

#include "bowling/competition_rules.h"
#include "bowling/players.h"
#include "bowling/saved_tournaments.h"
#include "bowling/score_histories.h"
#include "bowling/settings_sets.h"
#include "tests/bowling_competitions/competition_fixture.h"

namespace {

// The length is passed to the string explicitly, so all TOURNAMENT_FILE_BYTES are compared and no
// terminator is needed. The tests take this text of the live state as their snapshot of everything
// the file holds.
std::string encoded(void) {
    char bytes[TOURNAMENT_FILE_BYTES];
    tournamentEncode(bytes);
    return std::string(bytes, sizeof bytes);
}

// A cumulative tournament in its fourth round with a 0-pin game, from a seeded draw.
void knownTournament(void) {
    competitionStart(MODE_CUMULATIVE, 2);
    tournamentDrawPlace();
    roundOf16[0] = roster[0];
    // A level of -1 is the lowest the decoder takes, since -2 is refused further down, and it
    // fills both characters of its field.
    roundOf16[0].level = -1;
    scoreTextSet(&roundOf16[0], 187);
    memset(roundOf16[0].roundScores, 0, sizeof roundOf16[0].roundScores);
    roundOf16[0].roundScores[0] = 201;
    // A played game of 0 pins is kept as -1, because a plain 0 prints as blanks and would look the
    // same as a round with no score.
    roundOf16[0].roundScores[3] = -1;
    // The two entries are swapped, not just one overwritten, because the order must name each
    // bowler once: a repeated entry makes the decoder refuse the file.
    game.cumulativeOrder[0] = 5;
    game.cumulativeOrder[5] = 0;
    game.matchIndex = 1;
    game.roundIndex = 3;
}

// The offsets follow from the layout: 31 bowler records of 23 bytes end at 713, 16 rows of ten
// 3-character round scores end at 1193, 16 order entries of 2 end at 1225, and four 2-character
// numbers close the file at 1233. A record is 16 characters of name, 3 of score text, 2 of level
// and 2 of roster index.
TEST(TournamentFile, GoldenBytesFromAKnownState) {
    knownTournament();
    const std::string bytes = encoded();
    ASSERT_EQ(bytes.size(), 1233u);
    EXPECT_EQ(bytes.substr(0, 23), "COMPUTER 00     187-1 0");
    // Record 16 is the first one after the sixteen of roundOf16. Its last four characters, level
    // and roster index, are compared with themselves, so only the dotted name and the blank score
    // text are pinned here.
    EXPECT_EQ(bytes.substr(16 * 23, 23), "..............     " + bytes.substr(16 * 23 + 19, 4))
        << "a placeholder with its empty score text";
    EXPECT_EQ(bytes.substr(713, 3), "201");
    EXPECT_EQ(bytes.substr(713 + 3, 3), "   ") << "precision 0 prints no digit for 0";
    EXPECT_EQ(bytes.substr(713 + 9, 3), " -1");
    EXPECT_EQ(bytes.substr(1193, 4), " 5 1");
    // In order these are the match index 1, the round index 3, the mode and the human count, each
    // right-aligned in two characters.
    EXPECT_EQ(bytes.substr(1225, 8), " 1 3 2 2");
    for (char c : bytes)
        EXPECT_TRUE(c >= 32 && c <= 126);
}

TEST(TournamentFile, SaveLoadSaveGivesTheSameBytes) {
    SaveFolder folder("tournament_round_trip");
    knownTournament();
    const std::string first = encoded();
    // The path is given without its extension and with backslashes; the save adds .txt. The same
    // call also writes PlayersStats.txt, whose 600 bytes are 20 roster records of 30.
    ASSERT_TRUE(tournamentSave("Tenvale_res\\GameSaves\\GameSaves3"));
    const std::string onDisk = fileText(folder.host("Tenvale_res/GameSaves/GameSaves3.txt"));
    EXPECT_EQ(onDisk, first);
    EXPECT_EQ(fileText(folder.host("Tenvale_res/GameSaves/PlayersStats.txt")).size(), 600u);
    // Into a cleared state: every saved field comes back.
    const PlayerRecord kept = roundOf16[0];
    // Everything the file covers is wiped first, so a field the load forgot to set would show up
    // as a difference in the second encoding.
    memset(roundOf16, 0, sizeof roundOf16);
    memset(game.cumulativeOrder, 0, sizeof game.cumulativeOrder);
    game.matchIndex = game.roundIndex = game.gameMode = game.humanCount = 0;
    roundOf16[0].pinTotal = 777; // not in the file: left alone
    ASSERT_TRUE(tournamentLoad("Tenvale_res\\GameSaves\\GameSaves3", nullptr));
    EXPECT_EQ(encoded(), first);
    EXPECT_EQ(roundOf16[0].roundScores[3], -1);
    EXPECT_EQ(roundOf16[0].level, kept.level);
    EXPECT_EQ(roundOf16[0].pinTotal, 777);
    EXPECT_EQ(loadedTournamentComplete, 0);
    // No temporary file is left beside the save.
    for (const auto& entry : std::filesystem::directory_iterator(folder.host("Tenvale_res/GameSaves")))
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
}

// Completion is worked out from mode and round: an elimination counts its rounds down and is over
// at 0, a cumulative tournament counts up and is over at 10. Round 9 with match 15 is the last
// game still to be played, so it is not complete yet.
TEST(TournamentFile, FinishedTournamentsAreMarkedComplete) {
    struct Case {
        int32_t mode, round, match, complete;
    };
    const Case cases[] = {{MODE_ELIMINATION, 0, 0, 1},
                          {MODE_CUMULATIVE, 10, 0, 1},
                          {MODE_ELIMINATION, 1, 0, 0},
                          {MODE_CUMULATIVE, 9, 15, 0}};
    for (const Case& c : cases) {
        knownTournament();
        game.gameMode = c.mode;
        game.roundIndex = c.round;
        game.matchIndex = c.match;
        const std::string bytes = encoded();
        // The 7 is neither of the two results, so the check fails if decoding leaves the flag
        // alone instead of writing 0 or 1.
        loadedTournamentComplete = 7;
        ASSERT_TRUE(tournamentDecode((const uint8_t*)bytes.data(), bytes.size(), nullptr));
        EXPECT_EQ(loadedTournamentComplete, c.complete);
    }
}

// A refusal must be all or nothing: the decoder has to check the whole text before it changes the
// game, or a fault near the end would leave half a tournament loaded. Each refusal must also
// supply a message.
TEST(TournamentFile, DamagedFilesAreRefusedAndLeaveTheGameAsItWas) {
    knownTournament();
    const std::string good = encoded();
    struct Case {
        const char* what;
        size_t at;
        std::string bytes; // put at `at`; empty with at == size cuts the file
        bool accepted;
    };
    // The offsets aim at single fields. 23 * 30 + 21 is the roster index of the last record, 713 +
    // 30 the first round of the second bowler, and 1193 + 2 the second order entry, where a 5
    // repeats the first. The name case must stay last, since the check after the loop reads the
    // name it loaded. Its length is given because the bytes include a zero.
    const Case cases[] = {
        {"cut by one byte", 1232, "", false},
        {"empty", 0, "", false},
        {"level 50", 19, "50", false},
        {"level -2", 19, "-2", false},
        {"roster index 20", 21, "20", false},
        {"roster index -1", 23 * 30 + 21, "-1", false},
        {"a round score of 999", 713 + 30, "999", false},
        {"the order repeats an entry", 1193 + 2, " 5", false},
        {"the order reaches 16", 1193, "16", false},
        {"entry 16 of a cumulative round", 1225, "16", false},
        {"mode 3", 1229, " 3", false},
        {"no humans", 1231, " 0", false},
        {"five humans", 1231, " 5", false},
        {"letters in a number", 1225, "xx", true}, // atoi gives 0: match 0 is valid
        {"a name with control bytes", 0, std::string("\x01\xff\x00Z", 4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        knownTournament();
        std::string bytes = good;
        // An empty replacement means a cut: at 1232 one byte is missing, at 0 nothing is left. The
        // other cases overwrite in place and keep the size at 1233, so it is the value that gets
        // judged and not the length.
        if (c.bytes.empty())
            bytes.resize(c.at);
        else
            bytes.replace(c.at, c.bytes.size(), c.bytes);
        // The snapshot is taken from the live state after the reset, so the comparison does not
        // lean on an earlier case or on the draw repeating itself.
        const std::string before = encoded();
        const int32_t mode = game.gameMode;
        const char* message = nullptr;
        bool accepted = tournamentDecode((const uint8_t*)bytes.data(), bytes.size(), &message);
        EXPECT_EQ(accepted, c.accepted);
        if (!accepted) {
            EXPECT_EQ(encoded(), before);
            EXPECT_EQ(game.gameMode, mode);
            ASSERT_NE(message, nullptr);
        }
    }
    // The name's unreadable bytes became blanks and the record keeps 16 characters.
    EXPECT_EQ(std::string(roundOf16[0].name, 16), "   ZUTER 00     ");
}

TEST(TournamentFile, ALongerFileIsReadForItsFirstBytes) {
    SaveFolder folder("tournament_long");
    knownTournament();
    const std::string good = encoded();
    std::filesystem::create_directories(folder.host("Tenvale_res/GameSaves"));
    // The 9000 extra bytes follow a complete tournament. Only a file that is too short is refused
    // for its size; what comes after byte 1233 must neither fail the load nor reach the state.
    fileWrite(folder.host("Tenvale_res/GameSaves/GameSaves1.txt"), good + std::string(9000, 'Z'));
    memset(roundOf16, 0, sizeof roundOf16);
    ASSERT_TRUE(tournamentLoad("Tenvale_res\\GameSaves\\GameSaves1", nullptr));
    EXPECT_EQ(encoded(), good);
    const char* message = nullptr;
    EXPECT_FALSE(tournamentLoad("Tenvale_res\\GameSaves\\GameSaves2", &message));
    EXPECT_NE(message, nullptr);
}

TEST(PlayersStats, GoldenRecordsAndDamagedFiles) {
    competitionStart(MODE_ELIMINATION, 1);
    roster[1].pinTotal = 3750;
    roster[1].games = 20;
    roster[1].eliminationWins = 1;
    roster[1].highGame = 245;
    roster[1].bestAverage = 201.3f;
    roster[2].pinTotal = 1234567; // too wide: cut to 5 bytes, never shifting the next field
    char bytes[SETTINGS_TEXT_MOST + 1];
    // Each of the 20 roster entries takes 30 bytes: pin total, games, elimination wins, cumulative
    // wins, high game and best average, five characters each. A whole number of 0 prints as blanks
    // while the average prints 0.0, which is why an unused record is 25 blanks and "  0.0".
    ASSERT_EQ(settingsMemberFormat(MEMBER_PLAYERS_STATS, bytes), 600u);
    const std::string text(bytes, 600);
    EXPECT_EQ(text.substr(0, 30), std::string(25, ' ') + "  0.0");
    // The fields touch without a separator, so 245 and 201.3 run together as 245201.3. Only the
    // fixed widths tell them apart, and a field that grew by one character would spoil the rest of
    // the record.
    EXPECT_EQ(text.substr(30, 30), " 3750   20    1       245201.3");
    EXPECT_EQ(text.substr(60, 10), "12345     ");
    // Round trip.
    rosterFill();
    settingsMemberParse(MEMBER_PLAYERS_STATS, (const uint8_t*)bytes, 600);
    EXPECT_EQ(roster[1].pinTotal, 3750);
    EXPECT_EQ(roster[1].highGame, 245);
    EXPECT_NEAR(roster[1].bestAverage, 201.3f, 0.01f);
    char again[SETTINGS_TEXT_MOST + 1];
    // The text holds just the first five digits of this total, so the full number is put back
    // before formatting again; the cut must come out the same.
    roster[2].pinTotal = 1234567;
    settingsMemberFormat(MEMBER_PLAYERS_STATS, again);
    EXPECT_EQ(std::string(again, 600), text);
    // Damaged forms: values held to their ranges, names and levels untouched.
    struct Case {
        const char* what;
        std::string record;
        int32_t pinTotal, games, highGame;
        float bestAverage;
    };
    // Negative numbers and nan become 0, and a high game of 9999 is held to 300, the best possible
    // score. The last record stops after ten bytes, so its two complete fields are kept and the
    // missing ones read as 0.
    const Case cases[] = {
        {"negative values", "-9999   -5   -1   -1 -200 -5.0", 0, 0, 0, 0.0f},
        {"a high game past 300", "  500    2    0    0 9999  nan", 500, 2, 300, 0.0f},
        {"letters", "abcdeabcdeabcdeabcdeabcdeabcde", 0, 0, 0, 0.0f},
        {"cut after the games", "  600    3", 600, 3, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rosterFill();
        settingsMemberParse(MEMBER_PLAYERS_STATS, (const uint8_t*)c.record.data(), c.record.size());
        EXPECT_EQ(roster[0].pinTotal, c.pinTotal);
        EXPECT_EQ(roster[0].games, c.games);
        EXPECT_EQ(roster[0].highGame, c.highGame);
        EXPECT_FLOAT_EQ(roster[0].bestAverage, c.bestAverage);
        EXPECT_EQ(roster[19].games, 0) << "a short file zeroes the rest";
        EXPECT_EQ(std::string(roster[0].name, 16), "COMPUTER 00     ");
        // Roster entries 16 to 19 are the humans, so the last one carries HUMAN_LEVEL + 3. Parsing
        // statistics must not disturb it.
        EXPECT_EQ(roster[19].level, HUMAN_LEVEL + 3);
    }
}

TEST(SlotList, LinesShowTheLocalModificationTimes) {
    SaveFolder folder("slot_list");
    // The list prints local time, so the zone is fixed to UTC; otherwise the expected hours would
    // depend on the machine. tzset makes the C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    std::filesystem::create_directories(folder.host("Tenvale_res/GameSaves"));
    const struct {
        int slot;
        time_t time;
    } slots[] = {{0, 1700000000}, {7, 946782300}}; // 14 Nov 2023 22:13, 2 Jan 2000 03:05
    for (const auto& s : slots) {
        std::string path = folder.host("Tenvale_res/GameSaves/GameSaves" + std::to_string(s.slot) + ".txt");
        // The single character is no valid tournament, yet the slot is listed: the list goes by
        // the file and its modification time, not by its content.
        fileWrite(path, "x");
        struct utimbuf times = {s.time, s.time};
        utime(path.c_str(), &times);
    }
    char lines[SAVE_SLOTS][SLOT_LINE_BYTES + 1];
    char flags[SAVE_SLOTS + 1];
    slotListFill(SAVE_SLOT_STEM, lines, flags);
    // One flag character per slot, so the ones stand at positions 0 and 7, the two slots that were
    // written.
    EXPECT_STREQ(flags, "1000000100");
    EXPECT_STREQ(lines[0], "FILE NO.0    11/14/2023   22:13 ");
    EXPECT_STREQ(lines[7], "FILE NO.7    01/02/2000   03:05 ");
    EXPECT_STREQ(lines[1], "NULL");
    EXPECT_EQ(strlen(lines[0]), 32u);
}

TEST(ScoreHistories, LinesAppendUpToTheLimitAndTheFolderIsMade) {
    SaveFolder folder("score_histories");
    const std::string path = folder.host("Tenvale_res/GameSaves/Players_Score/Player_Two_Scores.txt");
    competitionStart(MODE_ELIMINATION, 2);
    matchA = roster[17];
    matchB = roster[3];
    scoreTextSet(&matchA, 187);
    scoreTextSet(&matchB, 150);
    matchStatsUpdate(); // creates the missing folder
    EXPECT_EQ(fileText(path), "187\r\n");
    scoreTextSet(&matchA, 0);
    matchStatsUpdate();
    EXPECT_EQ(fileText(path), "187\r\n") << "a game of 0 is not logged";
    // Scores are right-aligned to three characters, so each line takes five bytes with its line
    // end, whatever the score. The limit check below counts on that.
    scoreHistoryAppend(17, 99);
    EXPECT_EQ(fileText(path), "187\r\n 99\r\n");
    scoreHistoryAppend(15, 99); // a computer bowler has no history
    scoreHistoryAppend(20, 99);
    EXPECT_FALSE(
        std::filesystem::exists(folder.host("Tenvale_res/GameSaves/Players_Score/Player_Five_Scores.txt")));
    // Past the limit nothing is written.
    const std::string full = folder.host("Tenvale_res/GameSaves/Players_Score/Player_One_Scores.txt");
    fileWrite(full, "");
    // Growing the file with truncate reaches the size without writing that much data. The limit is
    // tested before appending: one byte over it blocks the line, while a file of exactly the limit
    // still takes one and ends five bytes past it.
    ASSERT_EQ(truncate(full.c_str(), SCORE_HISTORY_LIMIT + 1), 0);
    scoreHistoryAppend(16, 200);
    EXPECT_EQ(std::filesystem::file_size(full), (uintmax_t)SCORE_HISTORY_LIMIT + 1);
    ASSERT_EQ(truncate(full.c_str(), SCORE_HISTORY_LIMIT), 0);
    scoreHistoryAppend(16, 200);
    EXPECT_EQ(std::filesystem::file_size(full), (uintmax_t)SCORE_HISTORY_LIMIT + 5);
}

// A record is four names of 16 characters and 16 characters of levels, 80 in all, with no line
// end. The names cover the ways a field can be filled: padded, ended early by a zero byte, 17
// letters cut to 16, and empty. Appending twice gives 160 bytes, so the second record does not
// replace the first.
TEST(CircuitStats, RecordsKeepEightyBytesWithTrimmedNames) {
    SaveFolder folder("circuit_stats");
    competitionStart(MODE_CIRCUIT, 1);
    game.difficulty = 7;
    game.pcLevel = 3;
    nameFieldCopy(circuitWinners[0], "JO");
    snprintf(circuitWinners[1], sizeof circuitWinners[1], "ANN"); // a short stored name
    nameFieldCopy(circuitWinners[2], "A NAME OF SIXTEEN");
    nameFieldCopy(circuitWinners[3], "");
    circuitStatsAppend();
    circuitStatsAppend();
    const std::string text = fileText(folder.host("Tenvale_res/GameSaves/CircuitStats.txt"));
    ASSERT_EQ(text.size(), 160u);
    EXPECT_EQ(text.substr(0, 80),
              "JO              ANN             A NAME OF SIXTEE                HUMAN: 7 - PC: 3");
}

std::string pageNumbers(const CircuitPage& page) {
    std::string numbers;
    for (int i = 0; i < page.lineCount; i++)
        numbers += std::to_string(page.numbers[i]) + " ";
    return numbers;
}

TEST(CircuitStats, PagerShowsTwentyNewestFirstAndKnowsWhenToReturn) {
    SaveFolder folder("circuit_pager");
    std::filesystem::create_directories(folder.host("Tenvale_res/GameSaves"));
    auto records = [](int count) {
        std::string text;
        for (int i = 1; i <= count; i++) {
            char record[81];
            // 64 characters of name text and 16 of levels give the 80 bytes; the 81st is for the
            // terminator. The i % 10 keeps the level to one digit, since a second one would shift
            // each later record.
            snprintf(record, sizeof record, "%-64sHUMAN: %1i - PC: %1i",
                     ("RECORD " + std::to_string(i)).c_str(), i % 10, 1);
            text += record;
        }
        return text;
    };
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> pages; // the numbers shown on each page, until a click returns
    };
    auto descending = [](int from, int to) {
        std::string numbers;
        for (int i = from; i >= to; i--)
            numbers += std::to_string(i) + " ";
        return numbers;
    };
    // Twenty-one is the smallest count that needs a second page: 21 down to 2, then 1 alone. The
    // 14 stray bytes of the cut tail are no full record, so they must not be numbered or push the
    // others along.
    const Case cases[] = {
        {"one record", records(1), {"1 "}},
        {"twenty", records(20), {descending(20, 1)}},
        {"twenty-one", records(21), {descending(21, 2), "1 "}},
        {"twenty-five", records(25), {descending(25, 6), descending(5, 1)}},
        {"twenty-five and a cut tail", records(25) + "PARTIAL RECORD", {descending(25, 6), descending(5, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fileWrite(folder.host("Tenvale_res/GameSaves/CircuitStats.txt"), c.file);
        for (size_t p = 0; p < c.pages.size(); p++) {
            CircuitPage page;
            circuitPageRead((int32_t)p, &page);
            EXPECT_EQ(pageNumbers(page), c.pages[p]);
            // Fewer than 2 remaining means that the next click leaves the pager, so this must hold
            // on the last page and on no earlier one.
            EXPECT_EQ(page.remaining < 2, p + 1 == c.pages.size()) << "page " << p;
            // Searching backwards from position 0 is a test for a prefix. The blank after the
            // number matters: without it, RECORD 2 would also match RECORD 21.
            for (int i = 0; i < page.lineCount; i++)
                EXPECT_EQ(std::string(page.records[i], 64)
                              .rfind("RECORD " + std::to_string(page.numbers[i]) + " ", 0),
                          0u);
        }
    }
    std::filesystem::remove(folder.host("Tenvale_res/GameSaves/CircuitStats.txt"));
    CircuitPage page;
    circuitPageRead(0, &page);
    EXPECT_EQ(page.lineCount, 0);
    EXPECT_LT(page.remaining, 2) << "without the file the first click returns";
}

TEST(PlayerStatisticsPage, LinesShowWinsBestGameAndAverages) {
    rosterFill();
    roster[2].eliminationWins = 3;
    roster[2].cumulativeWins = 1;
    roster[2].highGame = 279;
    roster[2].bestAverage = 187.5f;
    // 3000 pins in 16 games average 187.5, the same as the best average set above. The bowler with
    // no games must show 0.0 and not the result of a division by zero.
    roster[2].pinTotal = 3000;
    roster[2].games = 16;
    char line[128];
    playerStatisticsLine(roster[2], line, sizeof line);
    EXPECT_STREQ(line, "COMPUTER 02             3        1      279    187.5    187.5");
    playerStatisticsLine(roster[3], line, sizeof line);
    EXPECT_STREQ(line, "COMPUTER 03             0        0        0      0.0      0.0");
}

} // namespace
