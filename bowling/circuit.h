// The circuit: four tournaments in a row against named opponents, each on its own alley and oil,
// its state (kept in the settings set's circuit data) and the step between its events. The
// settings-set operations the competitions call come through one table installed at start-up.
#pragma once
#include <cstdint>

constexpr int32_t CIRCUIT_EVENTS = 4;
constexpr int32_t NAME_FIELD = 16;

extern int32_t circuitActive;
extern char circuitWinners[CIRCUIT_EVENTS][NAME_FIELD + 1];
// The winner of the tournament last shown finished by a hub, always 16 characters.
extern char lastWinner[NAME_FIELD + 1];
// The running circuit's Joker event came from a saved tournament that had already ended.
extern int32_t loadedTournamentComplete;

struct CircuitEvent {
    const char* name;
    int32_t gameMode;
    int32_t lanePattern;
    int32_t oiledOil;
    int32_t dryOil;
    int32_t alleyNumber;
    const char* picture;
};
extern const CircuitEvent CIRCUIT_EVENT_TABLE[CIRCUIT_EVENTS];
// The opponent's name of an event, or null outside 0-3.
const char* circuitEventName(int32_t event);

// The settings-set operations of the game data files, by prefix ("Base", "GameSaves3", "Jack").
// A null entry does nothing.
struct SettingsCalls {
    void (*settingsLoad)(const char* prefix);
    void (*settingsSave)(const char* prefix);
    void (*ballAndParametricLoad)(const char* prefix);
    void (*ballAndParametricSave)(const char* prefix);
    // Draws the settings overlay (while D is held on a hub).
    void (*settingsOverlayDraw)(void);
};
void settingsCallsInstall(const SettingsCalls* calls);
void callSettingsLoad(const char* prefix);
void callSettingsSave(const char* prefix);
void callBallAndParametricLoad(const char* prefix);
void callBallAndParametricSave(const char* prefix);
void callSettingsOverlayDraw(void);

// The start values of the circuit state: inactive, no event, blank winners.
void circuitStateStartValues(void);
// Copies a name into a 16-character field, blank-padded (trailing blanks kept).
void nameFieldCopy(char* field, const char* name);

// One update of the circuit step, all but the event picture: returns the event whose picture
// the screen shows next (0-3), or -1 when none is shown.
int32_t circuitStepApply(void);
