// The tournaments' rules without the screens: the elimination bracket (rounds, pairs, winners
// advancing, ties replayed, the final's win) and the cumulative standings (points, the stable
// 15-pass sort, the 64-character line, the end with its best averages and win).
#pragma once
#include <cstdint>

struct PlayerRecord;

constexpr int32_t STANDINGS_LINE_BYTES = 64;
constexpr int32_t CUMULATIVE_ROUNDS = 10;

// The bowlers of elimination round r (4 roundOf16 ... 1 finalists; 0 the winner alone).
PlayerRecord* eliminationRoundArray(int32_t round);
// The highest match index of round r: 7, 3, 1, 0 for rounds 4 to 1.
int32_t eliminationLastMatch(int32_t round);
// Hub step: the pair of the current match into matchA and matchB, or at the end the winner into
// matchA and lastWinner; sets or clears tournamentFinished.
void eliminationMatchLoad(void);
// The result state: a tie sets the replay caption; otherwise the winner advances and the match
// moves on. The elimination win goes to the final's winner.
void eliminationResultApply(void);

// Points of an entry over rounds 0..lastRound (a -1 game counts 0).
int32_t cumulativePoints(const PlayerRecord* entry, int32_t lastRound);
// The stable 15-pass sort of cumulativeOrder by points, highest first.
void cumulativeOrderSort(int32_t lastRound);
// The standings line of an entry (64 characters and a terminator).
void cumulativeStandingsLine(const PlayerRecord* entry, int32_t lastRound, char* line);
// The result state: matchB's game into the entry's round score, the next entry or round, and the
// tournament's end after round 10.
void cumulativeResultApply(void);
void cumulativeTournamentEnd(void);
