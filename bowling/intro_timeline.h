// The intro's timing: when the fifteen camera shots are due, which title shows when, and the
// zoom of the title texts.
#pragma once
#include <cstdint>

constexpr int32_t SHOT_VALUE_COUNT = 90;
constexpr int32_t SHOT_VALUES_PER_SHOT = 6;
// The first value of the last shot.
constexpr int32_t LAST_SHOT_INDEX = 84;
// The intro ends by itself after this many seconds.
constexpr float INTRO_LENGTH = 16.0f;

struct IntroTimeline {
    int32_t shotIndex;  // first value of the next shot
    float nextShotTime; // intro time at which the next shot is due
    int32_t shotDue;
};

void introTimelineReset(IntroTimeline* timeline);
// One update at intro time t: the first value of the shot to set up now, or -1.
int32_t introShotAt(IntroTimeline* timeline, float t);
// The zoom factor u seconds after a zoom text started.
float zoomFactor(float u);

enum IntroTitle : int32_t { TITLE_NONE, TITLE_PRESENTS, TITLE_NAME };
// Which title is printed at intro time t, and whether its zoom restarts there.
IntroTitle introTitleAt(float t);
int32_t introZoomRestartAt(float t);
