// The computer bowler's choice on plain values: the leave of the standing pins, the skill
// spread, the mean, pocket and override rules, the leave table with its mirrors, the ball, and
// the hook or straight launch with its random error.
#pragma once
#include <cstdint>

extern float pcAim;
extern int32_t leaveMatched;

// The standing pins' numbers as ascending digits ("0123456789" a full rack); out holds 11.
void leaveStringOf(const int32_t pinsDown[10], char* out);
// The mirror across the centre line, sorted.
void leaveMirrorOf(const char* leave, char* out);
// Sets pcAim to code (leave == pattern) or -code (leave == its mirror; this wins) and
// leaveMatched; 1 on either match.
int32_t leaveMatch(const char* leave, const char* pattern, float code);

struct ComputerAim {
    int32_t ball; // 0 or 1
    float target; // lane x at 18 m, before the error
    float q;      // skill spread
    int32_t hook; // a guided hook into the pocket
    int32_t matched;
};
// Rules and table for the leave at this level (0..11; out of range counts as the nearest).
ComputerAim computerAimChoose(const int32_t pinsDown[10], int32_t level);
// The error's largest draw for q: trunc(q x 2000), in steps of 1e-5 m.
int32_t computerErrorSteps(float q);
// Draws the error for q from the game's random integers.
float computerErrorDraw(float q);

struct ComputerLaunch {
    int32_t ball;
    float guidedTarget, guidedStart, aim;
    float lateralSpeed, speed, spinZ, spinY;
    float gripAngle;
    int32_t guided;
};
ComputerLaunch computerLaunchOf(const ComputerAim* aim, float error, int32_t level);

// The whole choice for the computer bowler on the lane from pinsDown, with the error drawn:
// writes the launch values, guidedBall, arcadeHook, ballInPlay and the empty HUD line, sets the
// ball in play's density, pose and motion, and enters the throw. Returns the launch.
ComputerLaunch computerThrowLaunch(void);
