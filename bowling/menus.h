// The menu screens: the main menu (state 0), the ball and lane set-up screens (60 and 70) and
// the tutorial (200, and the recorded pointer it feeds the aim screen).
#pragma once
#include <cstdint>

void screenMainMenu(void);
// Random lane conditions for a tournament whose lane setting is RANDOM.
void laneConditionsRandomize(void);
// 1 while the main menu's pictures are shown.
extern int32_t menuOnScreen;

// Shows the ball set-up for customisedBowler / selectedBall and enters state 60.
void ballSetupEnter(void);
void screenBallSetup(void);
void screenLaneSetup(void);

void screenTutorial(void);
// Called by the aim screen on every update of an example instead of reading the pointer: the
// recorded pointer for this update (it may arm the gesture). When it ends or skips the example it
// sets gameState to the main menu and returns (0, 0).
void tutorialPlay(float out[2]);
// gameTime at the start of the example and at the pointer arrow's next blink.
extern float tutorialStartTime, tutorialBlinkTime;
