// The circuit's state, its event table and the step between its events.
#include "bowling/circuit.h"

#include "bowling/game_state.h"
#include "bowling/score_histories.h"

#include <cstring>

// Moves the circuit from event to event, with circuitEvent as the position: -1 when none is
// running, 0 to 3 otherwise. circuitStepApply stops the circuit, closes it after the last event,
// or opens the next one by copying its table row into the game state. On the way it files
// lastWinner in circuitWinners and saves the finished event's settings under its name before the
// next event's are loaded.
char lastWinner[NAME_FIELD + 1];
int32_t loadedTournamentComplete;

// The row index is the event number. The alley column equals index + 2, which circuitStepApply and
// circuitOverlaySprite work out for themselves, so reordered rows must keep to that.
const CircuitEvent CIRCUIT_EVENT_TABLE[CIRCUIT_EVENTS] = {
    {"Jack", MODE_ELIMINATION, 0, 15, 60, 2, "AlleysMap\\02\\TourScreen.lha"},
    {"Queen", MODE_CUMULATIVE, 1, 12, 70, 3, "AlleysMap\\03\\TourScreen.lha"},
    {"King", MODE_ELIMINATION, 2, 8, 75, 4, "AlleysMap\\04\\TourScreen.lha"},
    {"Joker", MODE_CUMULATIVE, 3, 12, 60, 5, "AlleysMap\\05\\TourScreen.lha"},
};

const char* circuitEventName(int32_t event) {
    return event >= 0 && event < CIRCUIT_EVENTS ? CIRCUIT_EVENT_TABLE[event].name : nullptr;
}

void nameFieldCopy(char* field, const char* name) {
    size_t length = strnlen(name, NAME_FIELD);
    memcpy(field, name, length);
    memset(field + length, ' ', NAME_FIELD - length);
    field[NAME_FIELD] = 0;
}

int32_t circuitStepApply(void) {
    if (circuitEvent < -1 || circuitEvent >= CIRCUIT_EVENTS)
        circuitEvent = -1;
    // -1 starts a circuit; a running event is passed only when its tournament is finished and was
    // not left by save and exit.
    bool advance = circuitEvent == -1 || (tournamentFinished && !saveAndExit);
    if (!advance) {
        if (const char* name = circuitEventName(circuitEvent))
            ballAndParametricSave(name);
        circuitEvent = -1;
        settingsLoad("Base");
        game.gameState = STATE_MAIN_MENU;
        game.gameMode = MODE_CIRCUIT;
        return -1;
    }
    if (circuitEvent == CIRCUIT_EVENTS - 1) {
        nameFieldCopy(circuitWinners[3], lastWinner);
        ballAndParametricSave("Joker");
        // A last event loaded from a save that had already ended is not appended to the
        // statistics; the flag is cleared only after this test.
        if (!loadedTournamentComplete)
            circuitStatsAppend();
        circuitEvent = -1;
        settingsLoad("Base");
        game.gameState = STATE_MAIN_MENU;
        loadedTournamentComplete = 0;
        game.gameMode = MODE_CIRCUIT;
        return -1;
    }
    int32_t next = circuitEvent + 1;
    circuitEvent = next;
    // The event just finished is next - 1: after Jack (0), next is 1, so the winner goes to entry
    // 0 and the save is named Jack.
    if (next > 0) {
        nameFieldCopy(circuitWinners[next - 1], lastWinner);
        ballAndParametricSave(CIRCUIT_EVENT_TABLE[next - 1].name);
    }
    // A finished event loaded from a slot that was not the Joker leaves the rest to be played
    // fresh, so the circuit's record is kept at its end.
    loadedTournamentComplete = 0;
    const CircuitEvent& event = CIRCUIT_EVENT_TABLE[next];
    ballAndParametricLoad(event.name);
    game.gameMode = event.gameMode;
    game.lanePattern = event.lanePattern;
    game.oiledOil = event.oiledOil;
    game.dryOil = event.dryOil;
    game.alleyNumber = next + 2;
    drawDone = 0;
    game.matchIndex = 0;
    if (event.gameMode == MODE_ELIMINATION) {
        game.roundIndex = 4;
        game.gameState = STATE_ELIMINATION_HUB;
    } else {
        game.roundIndex = 0;
        game.gameState = STATE_CUMULATIVE_HUB;
    }
    return next;
}
