// Saved tournaments: the 1233-byte GameSaves<n>.txt (bracket, cumulative scores, position) and the
// ten-slot list with the files' local modification times (PlayersStats.txt is a settings member). Readers
// take any bytes: a file that breaks the layout's ranges is refused with a message and leaves the game's
// state as it was.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>

constexpr size_t TOURNAMENT_FILE_BYTES = 1233;
constexpr int32_t SAVE_SLOTS = 10;
constexpr int32_t SLOT_LINE_BYTES = 32;
// saveSlot while no slot has been chosen.
constexpr int32_t NO_SAVE_SLOT = 99;

extern const char SAVE_SLOT_STEM[];

// The tournament file's bytes from the game's state.
void tournamentEncode(char* bytes);
// Takes a tournament file's bytes into the game's state; a file shorter than 1233 bytes or with a
// value outside its range is refused (false, state untouched, a message in *message when given).
// Bytes past 1233 are ignored.
bool tournamentDecode(const uint8_t* bytes, size_t size, const char** message);
// Writes stem + ".txt", then PlayersStats.txt; false when the tournament file was not written.
bool tournamentSave(const char* stem);
// Reads stem + ".txt"; sets loadedTournamentComplete when the tournament had already ended.
bool tournamentLoad(const char* stem, const char** message);

// The slot's list line from its file's local time, 32 characters.
void slotLineText(int32_t slot, const struct tm* local, char* line);
// The ten lines ("NULL" for a missing file) and flags ('1' / '0', terminated) of the stem's slots.
void slotListFill(const char* stem, char lines[SAVE_SLOTS][SLOT_LINE_BYTES + 1], char* flags);
