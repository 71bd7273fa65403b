// The guided ball's lateral position.
#include "bowling/guided_path.h"

#include "bowling/game_state.h"

float guidedLateral(float z, float start, float target, float scale, const float* s) {
    int k = (int)(z * 10.0f);
    // Below 0.1 m the first value serves both ends; past the table its last value does.
    if (k < 1)
        k = 1;
    if (k > STRIKE_DIRECTION_COUNT - 1)
        k = STRIKE_DIRECTION_COUNT - 1;
    float offset = s[k] + (s[k - 1] - s[k]) * ((float)(k + 1) * 0.1f - z) * 10.0f;
    if (z < 0.1f)
        offset = s[0];
    return start * (1.0f - z / GUIDED_END_Z) + target * z / GUIDED_END_Z + scale * offset;
}
