// Elimination and cumulative tournament rules.
#include "bowling/competition_rules.h"

#include "bowling/circuit.h"
#include "bowling/game_state.h"
#include "bowling/players.h"

#include <cstdio>
#include <cstring>

namespace {

// Round and match indices come from the game or a checked save; held to their ranges anyway so
// that no pair index can leave its array.
int32_t roundHeld(int32_t round) {
    return round < 0 ? 0 : round > 4 ? 4 : round;
}

// The round must already be held to 0-4, because the last match is computed by shifting by it. In
// round 3 a match of 9 becomes 3, so the pair built from it is entries 6 and 7.
int32_t matchHeld(int32_t round, int32_t match) {
    int32_t last = eliminationLastMatch(round);
    return match < 0 ? 0 : match > last ? last : match;
}

} // namespace

// A round outside 1-4 gives the address of one single record, so a caller may use only element 0
// of that result.
PlayerRecord* eliminationRoundArray(int32_t round) {
    switch (round) {
    case 4:
        return roundOf16;
    case 3:
        return quarterFinalists;
    case 2:
        return semiFinalists;
    case 1:
        return finalists;
    default:
        return &matchWinner;
    }
}

// Round r has 2^r bowlers, and the integer division drops the half: round 4 gives 15 / 2 = 7,
// round 1 gives 1 / 2 = 0.
int32_t eliminationLastMatch(int32_t round) {
    return round <= 0 ? 0 : ((1 << round) - 1) / 2;
}

void eliminationMatchLoad(void) {
    if (game.roundIndex != 0) {
        tournamentFinished = 0;
        int32_t round = roundHeld(game.roundIndex);
        int32_t match = matchHeld(round, game.matchIndex);
        PlayerRecord* bowlers = eliminationRoundArray(round);
        // These are copies, so scores bowled in the match reach the round's array only when
        // eliminationResultApply writes the pair back.
        matchA = bowlers[2 * match];
        matchB = bowlers[2 * match + 1];
    } else {
        tournamentFinished = 1;
        matchA = matchWinner;
        nameFieldCopy(lastWinner, matchWinner.name);
    }
}

void eliminationResultApply(void) {
    tournamentUnsaved = 1;
    int32_t a = scoreTextValue(&matchA);
    int32_t b = scoreTextValue(&matchB);
    // Set before the tie test, so a draw returns to the hub as well.
    game.gameState = STATE_ELIMINATION_HUB;
    // A draw returns before the indices move and before the pair is written back, so the next
    // eliminationMatchLoad brings up the same two bowlers afresh.
    if (a == b) {
        char scoreA[4] = {}, scoreB[4] = {};
        memcpy(scoreA, matchA.scoreText, 3);
        memcpy(scoreB, matchB.scoreText, 3);
        snprintf(captionText, sizeof captionText, "%s - %s   THIS IS A DRAW - REPLAY", scoreA, scoreB);
        return;
    }
    if (game.roundIndex <= 0)
        return;
    int32_t round = roundHeld(game.roundIndex);
    int32_t match = matchHeld(round, game.matchIndex);
    const PlayerRecord& winner = a > b ? matchA : matchB;
    PlayerRecord* next = eliminationRoundArray(round - 1);
    // The winner of match m takes place m of the next round. Winners of matches 6 and 7 in round 4
    // land in places 6 and 7, which form match 3 of round 3. The final has only place 0.
    PlayerRecord& slot = next[round - 1 == 0 ? 0 : match];
    // Only the identity moves on; the slot's score fields keep what they held.
    memcpy(slot.name, winner.name, sizeof slot.name);
    slot.level = winner.level;
    slot.rosterIndex = winner.rosterIndex;
    PlayerRecord* current = eliminationRoundArray(round);
    current[2 * match] = matchA;
    current[2 * match + 1] = matchB;
    game.matchIndex = match + 1;
    if (game.matchIndex > eliminationLastMatch(round)) {
        game.matchIndex = 0;
        game.roundIndex = round - 1;
        // Reaching round 0 means the final was just decided and the slot filled above was
        // matchWinner, so its roster record can be credited here.
        if (game.roundIndex == 0)
            if (PlayerRecord* record = rosterRecordOf(&matchWinner))
                record->eliminationWins += 1;
    }
}

int32_t cumulativePoints(const PlayerRecord* entry, int32_t lastRound) {
    int32_t points = 0;
    for (int k = 0; k <= lastRound && k < CUMULATIVE_ROUNDS; k++)
        if (entry->roundScores[k] > 0)
            points += entry->roundScores[k];
    return points;
}

void cumulativeOrderSort(int32_t lastRound) {
    int32_t* order = game.cumulativeOrder;
    // An entry rises at most one place per pass, so 15 passes can bring the last of 16 to the top.
    // The strict comparison leaves entries with equal points in their earlier order.
    for (int pass = 0; pass < 15; pass++)
        for (int i = 0; i < 15; i++) {
            // The order holds indices into roundOf16; the records themselves stay put, which keeps
            // matchIndex valid as an entry number.
            int32_t first = order[i] & 15, second = order[i + 1] & 15;
            if (cumulativePoints(&roundOf16[first], lastRound) <
                cumulativePoints(&roundOf16[second], lastRound)) {
                order[i] = second;
                order[i + 1] = first;
            }
        }
}

void cumulativeStandingsLine(const PlayerRecord* entry, int32_t lastRound, char* line) {
    // The buffer needs 65 bytes. Fields are copied over the blanks without their terminators, so
    // the line stays one string.
    memset(line, ' ', STANDINGS_LINE_BYTES);
    line[STANDINGS_LINE_BYTES] = 0;
    memcpy(line, entry->name, strnlen(entry->name, 16));
    char text[16];
    for (int k = 0; k < CUMULATIVE_ROUNDS; k++) {
        // The empty precision prints a score of 0 as three blanks, so a round not yet bowled shows
        // nothing.
        snprintf(text, sizeof text, "%3.i", entry->roundScores[k]);
        // A -1 game shows as a blank and two dashes.
        if (entry->roundScores[k] == -1)
            text[2] = '-';
        // Columns are four apart from 17, so the tenth score ends at column 55, clear of the total
        // at 59.
        memcpy(line + 17 + 4 * k, text, strnlen(text, 3));
    }
    // Precision 1 makes a total of 0 print as a digit, unlike the round scores.
    snprintf(text, sizeof text, "%4.1i", cumulativePoints(entry, lastRound));
    memcpy(line + 59, text, strnlen(text, 5));
}

void cumulativeResultApply(void) {
    tournamentUnsaved = 1;
    int32_t v = scoreTextValue(&matchB);
    int32_t entry = game.matchIndex & 15;
    // A game of zero is stored as -1 to tell it from an unplayed round; cumulativePoints skips
    // both.
    if (game.roundIndex >= 0 && game.roundIndex < CUMULATIVE_ROUNDS)
        roundOf16[entry].roundScores[game.roundIndex] = v == 0 ? -1 : v;
    game.matchIndex += 1;
    if (game.matchIndex > 15) {
        game.matchIndex = 0;
        game.roundIndex += 1;
    }
    game.gameState = STATE_CUMULATIVE_HUB;
    if (game.roundIndex == CUMULATIVE_ROUNDS)
        cumulativeTournamentEnd();
}

void cumulativeTournamentEnd(void) {
    for (const PlayerRecord& entry : roundOf16) {
        // The mean is over all ten rounds, zero games included: 1850 points give 185.
        float average = (float)cumulativePoints(&entry, CUMULATIVE_ROUNDS - 1) * 0.1f;
        if (PlayerRecord* record = rosterRecordOf(&entry))
            if (record->bestAverage < average)
                record->bestAverage = average;
    }
    // The final sort has to come before the win is credited, since the winner is read from the
    // first place of the order.
    cumulativeOrderSort(CUMULATIVE_ROUNDS - 1);
    if (PlayerRecord* record = rosterRecordOf(&roundOf16[game.cumulativeOrder[0] & 15]))
        record->cumulativeWins += 1;
}
