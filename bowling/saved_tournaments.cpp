// The tournament file, PlayersStats.txt and the slot list.
#include "bowling/saved_tournaments.h"

#include "bowling/circuit.h"
#include "bowling/competition_files.h"
#include "bowling/data_files.h"
#include "bowling/game_state.h"
#include "bowling/settings_sets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

// Turns the tournament held in the game's globals into a fixed 1233-byte text image and back, and
// lists the save slots. Saving encodes the state, writes it and then saves the player statistics;
// loading reads the bytes and hands them to the decoder. The decoder fills and checks local copies
// first, and touches the globals after the last check has passed. Both directions share one set of
// offsets and one record order, so a layout change has to be made in both. The listing adds a slot
// digit to the stem, while save and load add just ".txt" and need a stem that already carries the
// digit.
const char SAVE_SLOT_STEM[] = "Tenvale_res\\GameSaves\\GameSaves";

namespace {

constexpr int32_t ENTRY_COUNT = 31;
constexpr size_t ENTRY_BYTES = 23;
// The offsets follow from the field sizes: 31 * 23 = 713, then 16 * 10 scores of 3 bytes reach
// 1193, 16 order entries of 2 bytes reach 1225, and four position numbers of 2 bytes end at 1233.
constexpr size_t ROUND_SCORES_AT = 713;
constexpr size_t ORDER_AT = 1193;
constexpr size_t POSITION_AT = 1225;

// The 31 records in file order.
PlayerRecord* entryRecord(PlayerRecord* const* arrays, int32_t i) {
    if (i < 16)
        return &arrays[0][i];
    if (i < 24)
        return &arrays[1][i - 16];
    if (i < 28)
        return &arrays[2][i - 24];
    if (i < 30)
        return &arrays[3][i - 28];
    return arrays[4];
}

// Writes exactly width bytes of the formatted value: a shorter text padded with blanks on the
// right, a longer one cut, so no field can shift the ones after it.
void fieldPut(char* at, size_t width, const char* text) {
    size_t length = strnlen(text, width);
    memcpy(at, text, length);
    memset(at + length, ' ', width - length);
}

// With "%2.1i" a 5 becomes " 5". With "%3.i" a zero prints no digit and gives three blanks, which
// numberAt reads back as 0.
void numberPut(char* at, size_t width, const char* format, int32_t value) {
    char text[32];
    snprintf(text, sizeof text, format, value);
    fieldPut(at, width, text);
}

// The zeroed 16-byte text keeps a terminator as long as width is at most 15; the callers pass 2 or
// 3. A zero byte is turned into a blank so that atoi skips it instead of stopping: a zero byte
// followed by '7' still reads as 7. Text without a number yields 0, and it is left to the caller
// to check the range.
int32_t numberAt(const uint8_t* bytes, size_t size, size_t at, size_t width) {
    char text[16] = {};
    for (size_t i = 0; i < width && at + i < size; i++)
        text[i] = bytes[at + i] ? (char)bytes[at + i] : ' ';
    return atoi(text);
}

// A name or score from the file: bytes that are no text become blanks.
void fileTextAt(const uint8_t* bytes, size_t at, size_t width, char* out) {
    for (size_t i = 0; i < width; i++) {
        uint8_t c = bytes[at + i];
        out[i] = c < 32 || c > 126 ? ' ' : (char)c;
    }
    out[width] = 0;
}

bool levelValid(int32_t level) {
    return (level >= -1 && level <= 11) || (level >= HUMAN_LEVEL && level <= HUMAN_LEVEL + 3);
}

// The highest match index of an elimination round: 7, 3, 1, 0 for rounds 4 to 1 (0 when over).
int32_t lastMatchOf(int32_t round) {
    return round <= 0 ? 0 : ((1 << round) - 1) / 2;
}

} // namespace

// Fills all 1233 bytes without gaps and adds no terminator, so bytes must be handled by length and
// not as a string.
void tournamentEncode(char* bytes) {
    PlayerRecord* arrays[5] = {roundOf16, quarterFinalists, semiFinalists, finalists, &matchWinner};
    for (int32_t i = 0; i < ENTRY_COUNT; i++) {
        const PlayerRecord* record = entryRecord(arrays, i);
        char* at = bytes + ENTRY_BYTES * i;
        // The terminated copies keep the text handling inside the field even when all 16 name or 3
        // score characters are in use.
        char name[17];
        memcpy(name, record->name, 16);
        name[16] = 0;
        fieldPut(at, 16, name);
        char score[4];
        memcpy(score, record->scoreText, 3);
        score[3] = 0;
        fieldPut(at + 16, 3, score);
        numberPut(at + 19, 2, "%2.1i", record->level);
        numberPut(at + 21, 2, "%2.1i", record->rosterIndex);
    }
    // Round scores are stored for the 16 first-round records alone; the later rounds' records
    // contribute just their 23-byte entry.
    for (int e = 0; e < 16; e++)
        for (int k = 0; k < 10; k++)
            numberPut(bytes + ROUND_SCORES_AT + 3 * (10 * e + k), 3, "%3.i", roundOf16[e].roundScores[k]);
    for (int k = 0; k < 16; k++)
        numberPut(bytes + ORDER_AT + 2 * k, 2, "%2.1i", game.cumulativeOrder[k]);
    const int32_t position[4] = {game.matchIndex, game.roundIndex, game.gameMode, game.humanCount};
    for (int k = 0; k < 4; k++)
        numberPut(bytes + POSITION_AT + 2 * k, 2, "%2.1i", position[k]);
}

bool tournamentDecode(const uint8_t* bytes, size_t size, const char** message) {
    auto refuse = [message](const char* text) {
        if (message)
            *message = text;
        return false;
    };
    // This check comes first because fileTextAt relies on it for every name and score field.
    if (size < TOURNAMENT_FILE_BYTES)
        return refuse("THIS SAVED TOURNAMENT IS TOO SHORT");
    // The copies start from the present records, so members the file does not carry keep their
    // current values when the copies are written back.
    PlayerRecord round16[16], quarter[8], semi[4], final2[2], winner;
    memcpy(round16, roundOf16, sizeof round16);
    memcpy(quarter, quarterFinalists, sizeof quarter);
    memcpy(semi, semiFinalists, sizeof semi);
    memcpy(final2, finalists, sizeof final2);
    winner = matchWinner;
    PlayerRecord* arrays[5] = {round16, quarter, semi, final2, &winner};
    for (int32_t i = 0; i < ENTRY_COUNT; i++) {
        PlayerRecord* record = entryRecord(arrays, i);
        size_t at = ENTRY_BYTES * i;
        fileTextAt(bytes, at, 16, record->name);
        memset(record->scoreText, 0, sizeof record->scoreText);
        fileTextAt(bytes, at + 16, 3, record->scoreText);
        record->level = numberAt(bytes, size, at + 19, 2);
        record->rosterIndex = numberAt(bytes, size, at + 21, 2);
        if (!levelValid(record->level) || record->rosterIndex < 0 || record->rosterIndex >= ROSTER_SIZE)
            return refuse("THIS SAVED TOURNAMENT HAS A BAD PLAYER");
    }
    for (int e = 0; e < 16; e++)
        for (int k = 0; k < 10; k++) {
            int32_t score = numberAt(bytes, size, ROUND_SCORES_AT + 3 * (10 * e + k), 3);
            // -1 is accepted beside the scores 0 to 300, and a blank field counts as 0.
            if (score < -1 || score > 300)
                return refuse("THIS SAVED TOURNAMENT HAS A BAD SCORE");
            round16[e].roundScores[k] = score;
        }
    int32_t order[16];
    // With 16 entries, each within 0-15 and none repeated, the order must be a permutation, so
    // every entrant appears exactly once. Two blank fields both read as 0 and are refused as a
    // repeat.
    bool seen[16] = {};
    for (int k = 0; k < 16; k++) {
        order[k] = numberAt(bytes, size, ORDER_AT + 2 * k, 2);
        if (order[k] < 0 || order[k] > 15 || seen[order[k]])
            return refuse("THIS SAVED TOURNAMENT HAS A BAD ORDER");
        seen[order[k]] = true;
    }
    int32_t position[4];
    for (int k = 0; k < 4; k++)
        position[k] = numberAt(bytes, size, POSITION_AT + 2 * k, 2);
    const int32_t match = position[0], round = position[1], mode = position[2], humans = position[3];
    // An unknown mode leaves this false and is refused. In elimination, round 3 allows matches 0
    // to 3. In cumulative mode rounds 0 to 9 allow matches 0 to 15, while round 10, the finished
    // state, allows match 0 alone.
    bool placeValid = false;
    if (mode == MODE_ELIMINATION)
        placeValid = round >= 0 && round <= 4 && match >= 0 && match <= lastMatchOf(round);
    else if (mode == MODE_CUMULATIVE)
        placeValid = round >= 0 && round <= 10 && match >= 0 && match <= 15 && (round < 10 || match == 0);
    if (!placeValid || humans < 1 || humans > 4)
        return refuse("THIS SAVED TOURNAMENT HAS A BAD POSITION");
    // Nothing from here on can refuse the file, so the globals change together or not at all.
    memcpy(roundOf16, round16, sizeof round16);
    memcpy(quarterFinalists, quarter, sizeof quarter);
    memcpy(semiFinalists, semi, sizeof semi);
    memcpy(finalists, final2, sizeof final2);
    matchWinner = winner;
    memcpy(game.cumulativeOrder, order, sizeof order);
    game.matchIndex = match;
    game.roundIndex = round;
    game.gameMode = mode;
    game.humanCount = humans;
    loadedTournamentComplete =
        (mode == MODE_ELIMINATION && round == 0) || (mode == MODE_CUMULATIVE && round == 10);
    return true;
}

// The statistics are saved even when the tournament write fails; the result reports the tournament
// file alone.
bool tournamentSave(const char* stem) {
    char path[1100];
    snprintf(path, sizeof path, "%s.txt", stem);
    char bytes[TOURNAMENT_FILE_BYTES];
    tournamentEncode(bytes);
    bool saved = saveFileWrite(path, bytes, sizeof bytes);
    playersStatsSave();
    return saved;
}

bool tournamentLoad(const char* stem, const char** message) {
    char path[1100];
    snprintf(path, sizeof path, "%s.txt", stem);
    uint8_t bytes[TOURNAMENT_FILE_BYTES];
    int32_t size = saveFileRead(path, bytes, sizeof bytes, nullptr);
    // A negative size means the read failed. A short but readable file goes on to the decoder,
    // which refuses it with its own message.
    if (size < 0) {
        if (message)
            *message = "THIS SAVED TOURNAMENT CANNOT BE READ";
        return false;
    }
    return tournamentDecode(bytes, (size_t)size, message);
}

// line needs 33 bytes, 32 characters and the terminator. Fixed columns hold the slot digit at 8,
// month/day/year from 13 and hour:minute from 26, with blanks between them.
void slotLineText(int32_t slot, const struct tm* local, char* line) {
    memset(line, ' ', SLOT_LINE_BYTES);
    line[SLOT_LINE_BYTES] = 0;
    char text[16];
    // Copies without the terminator, so the blanks after a part survive, and drops a part whole if
    // it would pass column 32.
    auto put = [line](int32_t column, const char* part) {
        size_t length = strlen(part);
        if (column + length <= (size_t)SLOT_LINE_BYTES)
            memcpy(line + column, part, length);
    };
    put(0, "FILE NO.");
    snprintf(text, sizeof text, "%i", slot % 10);
    put(8, text);
    // tm_mon counts from 0 and tm_year from 1900, hence the two additions; tm_mon 4 prints as
    // "05".
    snprintf(text, sizeof text, "%.2i", local->tm_mon + 1);
    put(13, text);
    put(15, "/");
    snprintf(text, sizeof text, "%.2i", local->tm_mday);
    put(16, text);
    put(18, "/");
    snprintf(text, sizeof text, "%.i", local->tm_year + 1900);
    put(19, text);
    snprintf(text, sizeof text, "%.2i", local->tm_hour);
    put(26, text);
    put(28, ":");
    snprintf(text, sizeof text, "%.2i", local->tm_min);
    put(29, text);
}

// flags needs SAVE_SLOTS + 1 bytes for its terminator.
void slotListFill(const char* stem, char lines[SAVE_SLOTS][SLOT_LINE_BYTES + 1], char* flags) {
    for (int32_t k = 0; k < SAVE_SLOTS; k++) {
        char path[1100], host[1100];
        snprintf(path, sizeof path, "%s%i.txt", stem, k);
        saveFileHostPath(path, host, sizeof host);
        struct stat status;
        struct tm local;
        // The order matters: status is read only after stat has succeeded, and local is used only
        // after the conversion has. A directory with the slot's name counts as an empty slot.
        if (stat(host, &status) == 0 && S_ISREG(status.st_mode) && localtime_r(&status.st_mtime, &local)) {
            flags[k] = '1';
            slotLineText(k, &local, lines[k]);
        } else {
            flags[k] = '0';
            snprintf(lines[k], SLOT_LINE_BYTES + 1, "NULL");
        }
    }
    flags[SAVE_SLOTS] = 0;
}
