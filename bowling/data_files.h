// The game's three start-up data files: the roster (PlayersListPure.txt), the guided-ball path
// (StrikeDirection.txt) and the intro's camera shots (Shots.txt). Each is read whole into one
// buffer of DATA_FILE_CAPACITY bytes; numbers are read in the C locale.
#pragma once
#include <cstddef>
#include <cstdint>

struct PlayerRecord;

constexpr size_t DATA_FILE_CAPACITY = 1200;
constexpr size_t PLAYER_RECORD_BYTES = 22;
constexpr int32_t PLAYER_LIST_COUNT = 20;
constexpr size_t STRIKE_DIRECTION_FIELD = 6;

// The roster's names and levels; false (roster untouched) when the bytes are too short.
bool playersListParse(const uint8_t* bytes, size_t size, PlayerRecord* roster);
// The 178 offsets; false (values untouched) when the bytes are too short or too long.
bool strikeDirectionParse(const uint8_t* bytes, size_t size, float* values);
// One value per line ended by a carriage return (line feeds ignored), at most maxValues. Returns
// the number read; a last line without its carriage return is not read.
int32_t shotsParse(const uint8_t* bytes, size_t size, float* values, int32_t maxValues);
// Reads the whole file named by a program path into buffer (DATA_FILE_CAPACITY bytes): its size,
// or -1 when it is missing or longer than the buffer.
int32_t dataFileRead(const char* path, uint8_t* buffer);
// atof of a terminated text in the C locale, whatever the process locale.
double numberParseC(const char* text);
