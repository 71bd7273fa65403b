// The throw on the physics: respotting the pins, the lane friction by the oil pattern, the
// guided ball, the standing-pin model, the fallen-pin checks, the settle decision, the sweep and
// the game's gravity. Works on the bodies of game_state.h and nothing that draws or sounds; the
// throw screen adds the visuals, sounds, cameras and texts around it.
#pragma once
#include <cstdint>

struct PinWobble {
    float phaseTime; // time of the next sign change; below 0.0001: not started
    float startTime;
    float amplitude; // degrees; -1 when idle
    float largestImpact;
    float restX, restZ;
    int32_t turnDirection; // -1, 0 or 1
    int32_t rockSign;      // +1 or -1
    int32_t falling;
    int32_t wobbling;
    int32_t weakHit;
};

struct ThrowTimers {
    float throwStartTime;
    float settleTime;      // -1 until the pins have settled
    float nextFallenCheck; // 0 until armed
    float oiledFriction, dryFriction;
};

extern PinWobble pinWobbles[10];
extern ThrowTimers throwTimers;
// The pinsetter's visual is shown (from the settle decision to the end of the throw).
extern int32_t pinsetterShown;
// The deck height of the second pinsetter during the sweep.
extern float deckHeight;
// The tutorial runs (settles at once, ends on any key); the screen sets it.
extern int32_t throwTutorial;

// Where the ball reaches the pins, past which the pins move.
constexpr float DECK_Z = 17.7f;
// A throw longer than this treats the ball as in the pit.
constexpr float THROW_TIME_LIMIT = 30.0f;

// Every pin with pinsDown 0 back on its spot (bodies only); returns how many.
int32_t respotPinBodies(void);
// Freezes the lane and the pinsetter (the bodies' part of hiding the alley).
void alleyBodiesFreeze(void);
// Freezes the ball and the pins (the bodies' part of hiding them).
void ballAndPinBodiesFreeze(void);

// The set-up update's physics: start time, respot and full-rack test, wobble and settle reset,
// the friction of this throw and the pinsetter's start. Returns the pins respotted.
int32_t throwPhysicsSetup(void);

struct ThrowStepResult {
    float ballX, ballY, ballZ; // the ball's centre, z as the rules treat it (20 after 30 s)
    int32_t settledNow;        // the settle decision was taken in this update
    int32_t strike;            // ... and it was a full rack cleared
    int32_t sweepDone;         // the sweep has carried the bar past the deck: end the throw
};
// One later update of the throw, after the physics step: oil, pit damping, guided path, time
// limit, held pins or the deck phase, and gravity.
ThrowStepResult throwPhysicsUpdate(void);

// The standing-pin model of one pin for one update.
void pinModelUpdate(int32_t pin);
struct FallenCheckResult {
    int32_t settled;
    int32_t down;
};
FallenCheckResult fallenCheckRun(void);
// Takes the settle decision; countedTen: a check in this update counted ten pins down.
void settleDecide(int32_t countedTen);
// One update of the sweep; sets deckHeight.
void pinsetterSweep(void);
// The physics and flags of the throw's end; returns the state to enter next.
int32_t endOfThrowState(void);
