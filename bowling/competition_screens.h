// The screens of the competitions (hubs, results, starts, the human selection, the draw, the
// circuit step), the save and load screens and the statistics pages, with the hub helpers
// they share.
#pragma once
#include <cstdint>

void screenEliminationHub(void);
void screenEliminationResult(void);
void screenCumulativeHub(void);
void screenCumulativeResult(void);
void screenPracticeStart(void);
void screenSingleGame(void);
void screenCircuitStart(void);
void screenHumanSelection(void);
void screenTournamentDraw(void);
void screenCircuitStep(void);
void screenSave(void);
void screenLoad(void);
void screenPlayerStatistics(void);
void screenCircuitStatistics(void);

// Hides the six hub buttons (OK, play, watch, skip, the two try buttons).
void hubButtonsHide(void);
void eliminationBracketDraw(void);
void eliminationToSave(void);
void cumulativeToSave(void);
void cumulativeStandingsDraw(void);
// The event overlay of the running circuit event, or null.
struct Sprite;
Sprite* circuitOverlaySprite(void);
// Starts the aim screen (or the computer's throw) for bowler 0 (matchA) or 1 (matchB).
void aimScreenStart(int32_t bowler);
// Sends the selection screen its return state and clears the chosen humans.
void humanSelectionStart(int32_t returnState);
// The message of a refused saved tournament, shown on the load screen; null when none.
extern const char* loadMessage;
