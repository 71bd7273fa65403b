// The score histories and the circuit results log.
#include "bowling/score_histories.h"

#include "bowling/circuit.h"
#include "bowling/competition_files.h"
#include "bowling/game_state.h"

#include <cstdio>
#include <cstring>

// Appends game scores and circuit results to log files, and reads the circuit log back one page at
// a time. Circuit records have a fixed length of 80 bytes, and the pager depends on this to find a
// record by its number alone. New records go to the end, so the pager walks backwards from the end
// of the file to show the newest first. The statistics line is formatted from a player record in
// memory and uses neither log.
const char CIRCUIT_STATS_PATH[] = "Tenvale_res\\GameSaves\\CircuitStats.txt";
int32_t statsPage;

namespace {

const char* const HISTORY_PATHS[4] = {
    "Tenvale_res\\GameSaves\\Players_Score\\Player_One_Scores.txt",
    "Tenvale_res\\GameSaves\\Players_Score\\Player_Two_Scores.txt",
    "Tenvale_res\\GameSaves\\Players_Score\\Player_Three_Scores.txt",
    "Tenvale_res\\GameSaves\\Players_Score\\Player_Four_Scores.txt",
};

// The log is appended to in place, so a crash or a full disk can cost only the new entry.
void logAppend(const char* path, int64_t limit, const char* bytes, size_t size) {
    int64_t length = saveFileLength(path);
    if (length > limit)
        return;
    saveFileAppend(path, bytes, size);
}

} // namespace

// Entries 16 to 19 map to paths 0 to 3; null for any other index is what makes scoreHistoryAppend
// skip it.
const char* scoreHistoryPath(int32_t rosterIndex) {
    return rosterIndex >= 16 && rosterIndex < 20 ? HISTORY_PATHS[rosterIndex - 16] : nullptr;
}

void scoreHistoryAppend(int32_t rosterIndex, int32_t score) {
    const char* path = scoreHistoryPath(rosterIndex);
    if (!path)
        return;
    char line[16];
    // A score of 95 becomes " 95" plus the line end, 5 bytes, as does every score from 0 to 300.
    // The strnlen limit below keeps an entry from growing past that.
    snprintf(line, sizeof line, "%3.1i\r\n", score);
    logAppend(path, SCORE_HISTORY_LIMIT, line, strnlen(line, 5));
}

void circuitStatsRecord(char* record) {
    for (int e = 0; e < CIRCUIT_EVENTS; e++)
        nameFieldCopy(record + NAME_FIELD * e, circuitWinners[e]);
    char tail[32];
    // With one digit each the text is exactly 16 characters, as in "HUMAN: 1 - PC: 2", and fills
    // bytes 64 to 79.
    snprintf(tail, sizeof tail, "HUMAN: %1i - PC: %1i", game.difficulty, game.pcLevel);
    // The values' ranges keep each to one digit; the record stays 80 bytes whatever they hold.
    memset(record + 64, ' ', 16);
    memcpy(record + 64, tail, strnlen(tail, 16));
}

void circuitStatsAppend(void) {
    char record[CIRCUIT_RECORD_BYTES + 1];
    circuitStatsRecord(record);
    logAppend(CIRCUIT_STATS_PATH, CIRCUIT_STATS_LIMIT, record, CIRCUIT_RECORD_BYTES);
}

void circuitPageRead(int32_t page, CircuitPage* out) {
    // Clearing first means that each early return leaves an empty page with nothing remaining.
    memset(out, 0, sizeof *out);
    out->remaining = 0;
    int64_t length = saveFileLength(CIRCUIT_STATS_PATH);
    if (length < 0 || page < 0)
        return;
    char absolute[1024];
    saveFileHostPath(CIRCUIT_STATS_PATH, absolute, sizeof absolute);
    FILE* file = fopen(absolute, "rb");
    if (!file)
        return;
    int64_t records = length / CIRCUIT_RECORD_BYTES;
    // n starts one above the newest record of the page, and position is always (n - 1) * 80. With
    // 45 records page 0 starts at n = 46 and shows 45 down to 26; page 1 starts at 26 and shows 25
    // to 6; page 2 shows 5 to 1. A page past the end starts below 2 and shows nothing.
    int64_t n = records - (int64_t)CIRCUIT_PAGE_LINES * page + 1;
    int64_t position =
        records * CIRCUIT_RECORD_BYTES - (int64_t)CIRCUIT_PAGE_LINES * CIRCUIT_RECORD_BYTES * page;
    while (n > 1 && out->lineCount < CIRCUIT_PAGE_LINES) {
        position -= CIRCUIT_RECORD_BYTES;
        n -= 1;
        char* record = out->records[out->lineCount];
        // Blanks first, so a failed seek or short read shows blanks instead of leftover bytes.
        memset(record, ' ', CIRCUIT_RECORD_BYTES);
        if (fseek(file, (long)position, SEEK_SET) == 0)
            (void)!fread(record, 1, CIRCUIT_RECORD_BYTES, file);
        // Bytes that are no text (a hand-edited file) print as blanks.
        for (int i = 0; i < CIRCUIT_RECORD_BYTES; i++)
            if ((unsigned char)record[i] < 32 || (unsigned char)record[i] > 126)
                record[i] = ' ';
        record[CIRCUIT_RECORD_BYTES] = 0;
        out->numbers[out->lineCount++] = (int32_t)n;
    }
    // n is now the number of the last record shown, so 26 after page 0 of 45 records means that 25
    // older ones are left.
    out->remaining = (int32_t)(n > 0x7fffffff ? 0x7fffffff : n);
    fclose(file);
}

void playerStatisticsLine(const PlayerRecord& record, char* line, size_t size) {
    char name[17] = {};
    memcpy(name, record.name, 16);
    // A player without games gets 0.0 instead of a division by zero; 1500 pins in 8 games give
    // 187.5.
    double average = record.games < 1 ? 0.0 : (double)record.pinTotal / (double)record.games;
    // The name is not padded here, so the columns line up only if it fills its 16 characters.
    snprintf(line, size, "%s%9i%9i%9i%9.1f%9.1f", name, record.eliminationWins, record.cumulativeWins,
             record.highGame, (double)record.bestAverage, average);
}
