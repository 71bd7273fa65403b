// The intro's shot schedule and title zoom.
#include "bowling/intro_timeline.h"

// Schedules the intro's shots through a timeline the caller holds, and derives titles and zoom
// from the time alone. The reset must come first; introShotAt then hands out at most one shot a
// call.
void introTimelineReset(IntroTimeline* timeline) {
    timeline->shotIndex = 0;
    timeline->nextShotTime = 1.0f;
    timeline->shotDue = 0;
}

int32_t introShotAt(IntroTimeline* timeline, float t) {
    if (t > timeline->nextShotTime)
        timeline->shotDue = 1;
    // Once index 84 has been handed out shotIndex is 90, so later calls return -1.
    if (!timeline->shotDue || timeline->shotIndex >= LAST_SHOT_INDEX + 1)
        return -1;
    timeline->shotDue = 0;
    // The first three shots a second apart, then two a second.
    timeline->nextShotTime = t < 3.0f ? t + 1.0f : t + 0.5f;
    int32_t first = timeline->shotIndex;
    timeline->shotIndex += SHOT_VALUES_PER_SHOT;
    return first;
}

// Grows for one second, holds for four and shrinks for one: u = 5.25 gives 0.75.
float zoomFactor(float u) {
    if (u <= 1.0f)
        return u;
    if (u < 5.0f)
        return 1.0f;
    if (u < 6.0f)
        return 1.0f - (u - 5.0f);
    return 0.0f;
}

IntroTitle introTitleAt(float t) {
    if (2.0f < t && t < 8.0f)
        return TITLE_PRESENTS;
    if (9.0f < t && t < 15.0f)
        return TITLE_NAME;
    return TITLE_NONE;
}

int32_t introZoomRestartAt(float t) {
    // Each window closes at the moment a title opens, at 2 and at 9.
    return (1.5f < t && t < 2.0f) || (8.5f < t && t < 9.0f) ? 1 : 0;
}
