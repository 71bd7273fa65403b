// The frame clock: decides on every idle pass of the run loop whether the pass runs one fixed
// update step or may render one frame, against a real clock that can be slowed down.
// Part of core/, which the engine, the physics, the game and the tools share: its headers
// include only the C++ library, its sources platform/base (tick count, host paths) besides.
#pragma once
#include <cstdint>

struct EngineClock {
    int32_t fixedRate;          // 1: every pass updates, none renders
    float framesPerSecond;      // frame counter / seconds since the last rebase
    float frameCounter;         // frames rendered since the last rebase, from 1
    float updateCounter;        // update steps run since the last rebase, from 1
    int32_t updatedSinceRender; // an update ran since the last rendered frame
    int32_t skipUpdate;         // result of clockTick: this pass runs no update
    int32_t skipRender;         // result of clockTick: this pass renders no frame
    float lastReading;          // clock reading of the previous clockTick, seconds
    float simulatedTime;        // sum of frameStep over the update steps
    float timeBase;             // clock reading at the last rebase, seconds
    float frameStep;            // seconds of simulated time per update step
    float timeScale;            // factor applied to the real clock
};
static_assert(sizeof(EngineClock) == 48);

extern EngineClock engineClock;
// Makes every pass both update and render, for capturing frames.
extern int32_t frameCaptureFlag;

// Back to the start-up defaults.
void clockInit(void);
// The tick count in seconds, times the time scale.
float clockNow(void);
void clockRebase(void);
void clockTick(void);
// The run loop's bookkeeping after an update step and after a rendered frame.
void clockUpdateDone(void);
void clockFrameDone(void);
void iTimeSetScale(float scale);
