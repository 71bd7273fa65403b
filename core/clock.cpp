/*
 * Decides in each pass of the main loop whether an update or a rendering is due, and advances
 * simulated time in fixed steps. clockTick compares the real time since timeBase with the updates
 * counted so far; the caller reports finished work through clockUpdateDone and clockFrameDone.
 */
#include "core/clock.h"

#include "platform/base/tick.h"

EngineClock engineClock;
int32_t frameCaptureFlag = 0;

void clockInit(void) {
    engineClock.fixedRate = 0;
    engineClock.framesPerSecond = 75.0f;
    engineClock.frameCounter = 1.0f;
    engineClock.updateCounter = 1.0f;
    engineClock.updatedSinceRender = 1;
    engineClock.skipUpdate = 0;
    engineClock.skipRender = 0;
    engineClock.lastReading = 1.0f;
    engineClock.simulatedTime = 1.0f;
    engineClock.timeBase = 1.0f;
    engineClock.frameStep = 1.0f / 75.0f;
    engineClock.timeScale = 1.0f;
    frameCaptureFlag = 0;
}

float clockNow(void) {
    // The tick count converts exactly to double; only the stored result is rounded to 32 bits.
    double ticks = (double)GetTickCount();
    return (float)(ticks * (double)engineClock.timeScale * 0.001);
}

void clockRebase(void) {
    engineClock.timeBase = clockNow();
    engineClock.updateCounter = 1.0f;
    engineClock.frameCounter = 1.0f;
}

void clockTick(void) {
    EngineClock& c = engineClock;
    if (frameCaptureFlag) {
        c.simulatedTime += c.frameStep;
        c.skipUpdate = 0;
        c.skipRender = 0;
        return;
    }
    if (c.fixedRate) {
        c.simulatedTime += c.frameStep;
        c.skipUpdate = 0;
        c.skipRender = 1;
        return;
    }
    float now = clockNow();
    float elapsed = now - c.timeBase;
    c.skipUpdate = 0;
    c.skipRender = 0;
    // With steps of 1/75 second, 0.045 seconds make 3.4 steps due, so updates run while the
    // counter is at most 3. A pass that updates skips rendering, which lets late updates catch up
    // first.
    float stepsDue = elapsed / c.frameStep;
    if (stepsDue < c.updateCounter) {
        c.skipUpdate = 1;
    } else {
        c.simulatedTime += c.frameStep;
        c.skipRender = 1;
    }
    if (elapsed > 0.0f)
        c.framesPerSecond = c.frameCounter / elapsed;
    // After a pause of more than a second the counting starts afresh, so the missed updates are
    // not all run at once.
    if (now - c.lastReading > 1.0f)
        clockRebase();
    c.lastReading = now;
}

void clockUpdateDone(void) {
    engineClock.updateCounter += 1.0f;
    engineClock.updatedSinceRender = 1;
}

void clockFrameDone(void) {
    engineClock.frameCounter += 1.0f;
    engineClock.updatedSinceRender = 0;
}

void iTimeSetScale(float scale) {
    if (scale == engineClock.timeScale)
        return;
    engineClock.timeScale = scale;
    // The scale multiplies the whole tick count, so changing it makes clockNow jump; the old base
    // would no longer fit.
    clockRebase();
}
