// Settings sets: the small fixed-width text files under Tenvale_res\GameSaves\ that keep the
// play styles, the difficulty, the balls, the lane, each human's parameter values, the circuit
// state, the roster statistics and the mouse speed between runs. Files are read by character
// position and written whole through a temporary file. Every value read is held to the range the
// game gives it, so a damaged or hand-edited file cannot carry an index or a divisor out of range.
#pragma once
#include <cstddef>
#include <cstdint>

#include "bowling/parametric.h"

// The circuit state a settings set carries (circuitEvent is in game_state.h).
extern int32_t circuitActive;
constexpr int WINNER_NAME_LENGTH = 16;
extern char circuitWinners[4][WINNER_NAME_LENGTH + 1];

// The members of a set, in the order settingsLoad reads them.
enum SettingsMember : int32_t {
    MEMBER_GAME_REAL,
    MEMBER_PLAYER_LEVEL,
    MEMBER_BALL_TEXTURES,
    MEMBER_PC_PLAYERS_LEVEL,
    MEMBER_BALL_WEIGHTS,
    MEMBER_BALL_FRICTION,
    MEMBER_LANE_FRICTION,
    MEMBER_PARAMETRIC_MODE,
    MEMBER_CIRCUIT_DATA,
    MEMBER_PLAYERS_STATS, // no prefix
    MEMBER_MOUSE_SPEED,   // no prefix
    MEMBER_COUNT
};

// The most a member's reader takes: 2000 bytes, 100 for the two one-digit files.
constexpr size_t SETTINGS_READ_MOST = 2000;
constexpr size_t SETTINGS_TEXT_MOST = 700;

// "GameReal.txt", ...
const char* settingsMemberName(SettingsMember member);
// The program path of a member: Tenvale_res\GameSaves\ + prefix + name (no prefix for the two
// unprefixed members).
void settingsMemberPath(char* out, size_t size, const char* prefix, SettingsMember member);
// The member's text from the values in memory (exactly its layout's width); its length.
size_t settingsMemberFormat(SettingsMember member, char* out);
// Reads the member's values from its bytes (at most its reader's limit is looked at), then holds
// them to their ranges.
void settingsMemberParse(SettingsMember member, const uint8_t* bytes, size_t size);
// The member's defaults, as when its file is missing.
void settingsMemberDefault(SettingsMember member);
// Holds the member's values to their ranges (a non-number gives the default).
void settingsMemberHold(SettingsMember member);

void settingsLoad(const char* prefix);
void ballAndParametricLoad(const char* prefix);
void ballSetsSave(const char* prefix);
void settingsSave(const char* prefix);
void ballAndParametricSave(const char* prefix);
// The roster statistics file alone (written by the tournament save).
void playersStatsSave(void);
