// Bowler statistics, simulated scores and the tournament draw.
#include "bowling/players.h"

#include "bowling/game_random.h"
#include "bowling/game_state.h"
#include "bowling/score_histories.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char DRAW_PLACEHOLDER[17] = "..............  ";

namespace {

constexpr int32_t LEVEL_AVERAGES[12] = {264, 220, 192, 172, 149, 142, 139, 130, 132, 136, 135, 166};
constexpr int32_t COMPUTER_COUNT = 16;
constexpr int32_t KEPT_GAMES = 20;

int32_t clampInt(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

// Works on the roster record, not on the match copy passed in, so the statistics outlast the
// match. A bowler without a roster record is skipped.
void bowlerStatsUpdate(const PlayerRecord* bowler) {
    PlayerRecord* record = rosterRecordOf(bowler);
    if (!record)
        return;
    int32_t s = scoreTextValue(bowler);
    record->games += 1;
    if (record->games > KEPT_GAMES) {
        // At the 21st game one average game is taken out before the new score goes in, so the
        // record stays a running average over 20. A total of 3000 becomes 2850; a new 200 makes it
        // 3050, an average of 152.
        record->pinTotal = (int32_t)((float)record->pinTotal * 0.05f * 19.0f);
        record->games = KEPT_GAMES;
    }
    record->pinTotal += s;
    if (s > record->highGame)
        record->highGame = s;
    // Only roster entries from 16 up, the humans, get a history, and a score of 0 is not entered.
    if (bowler->rosterIndex > 15 && s > 0)
        scoreHistoryAppend(bowler->rosterIndex, s);
}

void simulatedScore(PlayerRecord* bowler) {
    int32_t average = bowler->level > 95 ? 0 : levelAverage(bowler->level);
    // Thirty draws from 0 to most average 15 x most, which is 1000 x average, so the division by
    // 1000 below brings the sum back to the level's average. Level 0: 264 gives most = 17600 and a
    // typical sum of 264000. Summing many draws keeps extreme scores rare.
    int32_t most = (int32_t)((float)average / 30.0f * 2000.0f);
    int32_t sum = 0;
    for (int i = 0; i < 30; i++)
        sum += randomInteger(0, most);
    // The sum can reach twice the average, 528 for level 0, hence the limit of 300. An average of
    // 0 makes the score 0, which prints as blanks.
    scoreTextSet(bowler, clampInt(sum / 1000, 0, 300));
}

} // namespace

int32_t bowlerAverage(int32_t rosterIndex) {
    if (rosterIndex < 0 || rosterIndex >= ROSTER_SIZE)
        return 0;
    const PlayerRecord& record = roster[rosterIndex];
    return record.games == 0 ? 0 : record.pinTotal / record.games;
}

PlayerRecord* rosterRecordOf(const PlayerRecord* bowler) {
    if (bowler->rosterIndex < 0 || bowler->rosterIndex >= ROSTER_SIZE)
        return nullptr;
    return &roster[bowler->rosterIndex];
}

int32_t scoreTextValue(const PlayerRecord* bowler) {
    char digits[4];
    // Copied so that atoi meets a terminator after three characters, whatever follows them in the
    // record. Blank or zeroed text reads as 0.
    memcpy(digits, bowler->scoreText, 3);
    digits[3] = 0;
    return atoi(digits);
}

void scoreTextSet(PlayerRecord* bowler, int32_t score) {
    snprintf(bowler->scoreText, sizeof bowler->scoreText, "%3.i", score);
}

int32_t levelAverage(int32_t level) {
    return LEVEL_AVERAGES[clampInt(level, 0, 11)];
}

void matchStatsUpdate(void) {
    if (game.gameMode != MODE_CUMULATIVE)
        bowlerStatsUpdate(&matchA);
    bowlerStatsUpdate(&matchB);
}

void pcScoresSimulate(void) {
    seedGameRandom();
    // Two skips within one tick of the clock would repeat the same scores: the calls so far
    // move the sequence on.
    static uint32_t calls;
    // The remainder limits the extra draws to 100, however often this has been called.
    for (uint32_t i = calls++ % 101; i > 0; i--)
        gameRandomDraw();
    simulatedScore(&matchA);
    simulatedScore(&matchB);
    matchStatsUpdate();
}

int32_t drawLevelFrom(int32_t e, int32_t pcLevel, int32_t h) {
    if (e == 11)
        return 11;
    // The cap of 8 keeps the result at 10 or less, so level 11 is reached only by entries that
    // already have it. Roster level 3 at PC level 6 gives g = 5, and h then spreads it over 4 to
    // 7.
    int32_t g = e - pcLevel + 8;
    if (g > 8)
        g = 8;
    if (h <= 1)
        return g - 1;
    if (h <= 3)
        return g;
    if (h <= 5)
        return g + 1;
    return g + 2;
}

int32_t drawLevel(int32_t rosterLevel) {
    return drawLevelFrom(rosterLevel, game.pcLevel, randomInteger(0, 6));
}

void tournamentDrawPlace(void) {
    int32_t humans[4];
    int32_t humanTotal = 0;
    int32_t wanted = clampInt(game.humanCount, 1, 4);
    for (int i = 0; i < wanted; i++)
        if (game.chosenHumans[i] >= 16 && game.chosenHumans[i] < ROSTER_SIZE)
            humans[humanTotal++] = game.chosenHumans[i];
    bool computerPlaced[COMPUTER_COUNT] = {};
    bool slotTaken[16] = {};
    // Draws a computer and a slot together and retries if either is used, so no computer enters
    // twice. With two humans, 14 of the 16 computers are placed and two slots stay open.
    for (int placed = 0; placed < 16 - humanTotal;) {
        int32_t c = randomInteger(0, 15);
        int32_t d = randomInteger(0, 15);
        if (computerPlaced[c] || slotTaken[d])
            continue;
        computerPlaced[c] = slotTaken[d] = true;
        roundOf16[d] = roster[c];
        // Changes the level in the bracket's copy only; the roster keeps its own level for the
        // next draw.
        roundOf16[d].level = drawLevel(roster[c].level);
        placed++;
    }
    // Humans go last, into the slots left open above. There are exactly as many as humans, so the
    // search for a free one can end. They keep their roster level.
    for (int i = 0; i < humanTotal; i++) {
        int32_t d = randomInteger(0, 15);
        while (slotTaken[d])
            d = randomInteger(0, 15);
        slotTaken[d] = true;
        roundOf16[d] = roster[humans[i]];
    }
    // 17 bytes take in the terminator as well as the 16 visible characters.
    auto placeholder = [](PlayerRecord& record) { memcpy(record.name, DRAW_PLACEHOLDER, 17); };
    placeholder(matchWinner);
    for (PlayerRecord& record : quarterFinalists)
        placeholder(record);
    for (PlayerRecord& record : semiFinalists)
        placeholder(record);
    for (PlayerRecord& record : finalists)
        placeholder(record);
    // Zero bytes rather than blanks: scoreTextValue reads either as 0.
    auto emptyScore = [](PlayerRecord& record) { memset(record.scoreText, 0, 3); };
    for (PlayerRecord& record : roundOf16)
        emptyScore(record);
    for (PlayerRecord& record : quarterFinalists)
        emptyScore(record);
    for (PlayerRecord& record : semiFinalists)
        emptyScore(record);
    for (PlayerRecord& record : finalists)
        emptyScore(record);
    emptyScore(matchWinner);
    for (int k = 0; k < 16; k++) {
        game.cumulativeOrder[k] = k;
        memset(roundOf16[k].roundScores, 0, sizeof roundOf16[k].roundScores);
    }
}
