// The aim screen's launch maths on plain values: the speed of a stroke with its pull to the
// slider and its cap, the lateral speed and start, the flick's spin with its guards, the preset
// revs, the arcade hook, the throw's HUD line and the mouse-speed figure. No device, no globals.
#pragma once
#include <cstddef>
#include <cstdint>

// Values the aim screens share with the throw and with each other.
extern float launchLateralSpeed; // sideways speed handed to the ball at the launch, m/s
extern int32_t pinsDownBefore;   // pins down when the screen was set up; 0: a first ball

// k = sqrt(5 - d) with d the difficulty less 4 from 5 on (1 very hard .. 4 easy); a difficulty
// outside 1..8 counts as the nearest one.
float skillFactor(int32_t difficulty);
// m = sqrt(2 x weight); a weight outside 4..16 pounds counts as the nearest end, so m is never 0.
float ballFactor(float weightPounds);

struct StrokeRecord {
    float startX, startY, startTime;
    float releaseX, releaseY, releaseTime;
};

// The flick's parts at an update: dx = |x - start x| (1e-7 when 0); dy = start y - y when the
// pointer went down, 0 when level, 1e-7 when it went up; d = hypot(dx, dy).
struct FlickParts {
    float dx, dy, d;
};
FlickParts flickPartsAt(float startX, float startY, float x, float y);
// A flick longer than this launches with spin.
constexpr float FLICK_LENGTH = 6.0f;

struct FlickRecord {
    int32_t ended; // the flick ran beyond FLICK_LENGTH
    float startX, startTime;
    float endX, endTime;
    FlickParts parts;
};

struct AimLaunchInput {
    int32_t style;      // 1 dynamic, 2 arcade
    int32_t presetRevs; // style 1: the slider revs replace a strong flick's size
    float sliderSpeed;  // launchSpeed, m/s
    float sliderSpinZ;  // spinZ, degrees per second
    float sliderSpinY;  // spinY
    float k, m;         // skill and ball factors
    StrokeRecord stroke;
    FlickRecord flick;
};

struct AimLaunch {
    float speed; // v, m/s; below AIM_SLOWEST no launch
    float lateralSpeed;
    float guidedStart;
    float guidedTarget; // style 2
    float guidedScale;  // style 2: +1 / -1 for a hook
    int32_t arcadeHook;
    float wz, wy; // degrees per second
};
constexpr float AIM_SLOWEST = 3.0f;
constexpr float AIM_FASTEST = 10.0f;
constexpr float SPIN_FASTEST = 3600.0f;

// The launch of a released stroke. A stroke of no time launches at the cap when it went up and
// is too slow otherwise; a flick of no time spins at the cap.
AimLaunch aimLaunchCompute(const AimLaunchInput* input);

// The throw's line: 22 blanks, "SPEED ", the mph, " MPH", and in the dynamic style the revs.
void throwHudTextWrite(char* out, size_t size, float speed, int32_t withRevs, float wz, float wy);
// The mouse-speed figure: 100 at 10, 0 at 3000.
int32_t mouseSpeedPercent(int32_t mouseSpeed);
// The pace bar's scale after elapsed seconds at the reference speed.
float paceBarScale(float elapsed, float referenceSpeed, float k, float m);
