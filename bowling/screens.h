// The screen functions of the game states and the dispatch by gameState. A state whose screen
// is not in the table runs nothing.
#pragma once
#include <cstdint>

void screenIntro(void);
void screenThrow(void);
void screenScoreSheet(void);
// The throw's end: hides the scenery, stops its sounds and chooses the next state.
void endOfThrow(void);

typedef void (*ScreenFunction)(void);
// The screen of a state, or null.
ScreenFunction screenOf(int32_t state);
void screenDispatch(int32_t state);

// The intro's camera shots (from Shots.txt) and its start time: below 0 while it does not run.
extern float shotValues[90];
extern float introStartTime;
