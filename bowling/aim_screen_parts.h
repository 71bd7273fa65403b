// Pieces the aim screen and the parameter screen share: their sprites, the lights, camera and
// balls of the set-up, the five views, the pin diagram, the common HUD lines, the mouse-speed
// keys, the ball boxes and the abandon.
#pragma once
#include <cstdint>

#include "bowling/layout.h"

struct Sprite;
struct ParametricSet;

struct AimSprites {
    Sprite* board[7]; // LaunchBrd2, 4, 1Sm, 3Sm, 1Ar, 3Ar, 1Sh
    Sprite* paramBoard[4];
    Sprite* pinMarks[10];
    Sprite* aimArrow;    // also the first cone line
    Sprite* releaseMark; // also the second cone line
    Sprite* paceBar;
    Sprite* marker; // AprcArrow
    Sprite* revsOff;
    Sprite* dynamicHelp;
    Sprite* arcadeHelp;
    Sprite* parameterHelp;
    Sprite* tourDetail;
};
// Looked up from the start-up's sprites (null entries where a sprite is missing).
const AimSprites& aimSprites(void);

// Key codes the screens read.
enum : int {
    KEY_ESCAPE = 0x01,
    KEY_Q = 0x10,
    KEY_W = 0x11,
    KEY_E = 0x12,
    KEY_R = 0x13,
    KEY_Y = 0x15,
    KEY_P = 0x19,
    KEY_RETURN = 0x1C,
    KEY_A = 0x1E,
    KEY_D = 0x20,
    KEY_H = 0x23,
    KEY_LSHIFT = 0x2A,
    KEY_Z = 0x2C,
    KEY_X = 0x2D,
    KEY_V = 0x2F,
    KEY_B = 0x30,
    KEY_RSHIFT = 0x36,
    KEY_SPACE = 0x39,
};
int32_t shiftHeld(void);

// The ball boxes of ball 0 and ball 1 (aimBallBox0Spot + ball).
const LayoutRect& ballBox(int32_t ball);
// 1 when the cursor is on the rectangle and the left button went down, or the button is held.
int32_t clickedIn(const LayoutRect& rect);
int32_t heldIn(int32_t button, const LayoutRect& rect);

// Lights, camera, both balls unfrozen and turned to the grip, and the pin diagram.
void aimSceneSetup(const ParametricSet* set);
// The aim screen's lights, which show the ball's gloss best (the ball set-up screen's too).
void aimLightsSetup(void);
// Keeps the launch's speed and spins in the set, as its spare's or its first ball's.
void aimLaunchKeep(ParametricSet* set, bool spare);
// Shows or hides a sprite; a missing one is passed over.
void aimSpriteShow(Sprite* sprite, bool shown);
// Sets the camera of game.aimView.
void aimViewCamera(void);
// Places both balls for the view and prints the view names, ball captions, weights and frame.
void aimCommonHud(const ParametricSet* set, float weight0, float weight1);
// Both balls spin for the preview (R), or stand still at the grip.
void aimBallsPreview(const ParametricSet* set, int32_t preview, float side);
void aimBallsGrip(const ParametricSet* set);
// X / Y / Z turn the grip by a degree per update (back with SHIFT).
void aimGripKeys(ParametricSet* set);
// The mouse-speed keys: SHIFT + W / E, and the figure while SHIFT is held.
void mouseSpeedAdjust(void);
// Q answered yes: the abandon of the game by mode; returns 1 when abandoned.
int32_t aimAbandonAsked(void);
// Hides the pin marks.
void pinMarksHide(void);
// Weight in pounds of a ball of the human on the lane.
float aimBallWeight(int32_t ball);
// Pins down in pinsDown.
int32_t pinsDownCount(void);
