// The circuit: four tournaments in a row against named opponents, each on its own alley and oil,
// and the step between its events. circuitActive and circuitWinners live with the settings set's
// circuit data.
#pragma once
#include <cstdint>

#include "bowling/settings_sets.h"

constexpr int32_t CIRCUIT_EVENTS = 4;
constexpr int32_t NAME_FIELD = 16;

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

// Copies a name into a 16-character field, blank-padded (trailing blanks kept).
void nameFieldCopy(char* field, const char* name);

// One update of the circuit step, all but the event picture: returns the event whose picture
// the screen shows next (0-3), or -1 when none is shown.
int32_t circuitStepApply(void);
