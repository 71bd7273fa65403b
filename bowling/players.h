// The game's rules about bowlers: the average shown for a bowler, the statistics kept after each
// match, the simulated scores of skipped computer games, the draw's level rule and the draw's
// placement of the sixteen entries. Plain logic on the game's records; no window or device.
#pragma once
#include <cstdint>

struct PlayerRecord;

// The text of 14 dots and 2 blanks that stands for a bracket slot not yet decided.
extern const char DRAW_PLACEHOLDER[17];

// pinTotal / games of the roster record in whole numbers; 0 without games or for an index
// outside the roster.
int32_t bowlerAverage(int32_t rosterIndex);
// The roster record at a bowler's index, or null when the index lies outside the roster.
PlayerRecord* rosterRecordOf(const PlayerRecord* bowler);
// The number at the start of a score text (atoi of its first three characters).
int32_t scoreTextValue(const PlayerRecord* bowler);
// Writes "%3.i" of the score (0 gives three blanks) into the score text.
void scoreTextSet(PlayerRecord* bowler, int32_t score);

// The average game of a computer level; level -1 (the strongest the draw can make) counts as
// level 0, any other level outside the table is held to it.
int32_t levelAverage(int32_t level);
// The statistics of the finished match of matchA (not in the cumulative mode) and matchB.
void matchStatsUpdate(void);
// Simulated scores for matchA and matchB (humans get three blanks), then matchStatsUpdate.
void pcScoresSimulate(void);
// The draw's level rule for roster level e at the PC level, with h the draw 0-6.
int32_t drawLevelFrom(int32_t e, int32_t pcLevel, int32_t h);
// The same with h drawn from the game's random integers and the game's pcLevel.
int32_t drawLevel(int32_t rosterLevel);
// Places the computer entries and the chosen humans in roundOf16, sets the placeholders of the
// later rounds, the standings order 0-15 and the round scores 0. A humanCount outside 1-4 is
// held to it and a chosen human outside 16-19 leaves its slot to a computer bowler.
void tournamentDrawPlace(void);
