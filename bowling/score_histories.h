// The two growing logs under the game's save folder: each human's game scores (Players_Score)
// and the record of every completed circuit (CircuitStats.txt), with the size limits beyond
// which new entries are dropped, and the paging of the circuit results, newest first.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t CIRCUIT_RECORD_BYTES = 80;
constexpr int32_t CIRCUIT_PAGE_LINES = 20;
// Past these lengths a log takes no more entries (a 2 MiB buffer less the entry).
constexpr int64_t SCORE_HISTORY_LIMIT = 2097141;
constexpr int64_t CIRCUIT_STATS_LIMIT = 2096951;

extern const char CIRCUIT_STATS_PATH[];
// The history file of roster entry 16-19, or null.
const char* scoreHistoryPath(int32_t rosterIndex);
// Appends "%3.1i\r\n" of the score to that human's file (none for an index outside 16-19).
void scoreHistoryAppend(int32_t rosterIndex, int32_t score);
// The 80 bytes of the circuit record from circuitWinners, difficulty and pcLevel (no terminator).
void circuitStatsRecord(char* record);
void circuitStatsAppend(void);

// One page of the circuit results: the records shown with their numbers (1 the oldest), and
// the count left after the page (below 2: nothing older remains, so a click returns).
struct CircuitPage {
    int32_t lineCount;
    int32_t numbers[CIRCUIT_PAGE_LINES];
    char records[CIRCUIT_PAGE_LINES][CIRCUIT_RECORD_BYTES + 1];
    int32_t remaining;
};
// Reads page `page` (0 the newest) of CircuitStats.txt; only whole records count, so a length
// that is not a multiple of 80 drops the cut tail.
void circuitPageRead(int32_t page, CircuitPage* out);
struct PlayerRecord;
// The player page's line of a roster record: the name, three counts and two averages.
void playerStatisticsLine(const PlayerRecord& record, char* line, size_t size);
// The statistics page of the circuit results now shown.
extern int32_t statsPage;
