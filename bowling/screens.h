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

// The aim screens and the computer bowler.
void screenAim(void);
void aimHudDraw(void);
void aimScreenLeave(void);
void screenParameters(void);
void screenReleaseDirection(void);
void parameterHudDraw(void);
void parameterScreenLeave(void);
void screenComputerThrow(void);
// The aim gesture's phases (reset by aimScreenLeave).
extern int32_t gestureArmed, gestureWaiting, gestureAiming, paceBarRunning, spinWatch, spinTracking,
    launchRequested;
// The parameter screen's cone and launch (called with the board's ends 5.1 and -2.65).
extern int32_t coneShown;
void releaseConeDraw(float spread);
void parametricLaunch(float boardRight, float boardLeft);
// Whole-program tests: opens the practice game TENVALE_TEST_START names, if any.
void testStartFromEnvironment(void);
