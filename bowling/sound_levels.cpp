// Level curves of the throw's sounds.
#include "bowling/sound_levels.h"

#include <cmath>

namespace {
// A camera on the source or on the head pin's line would divide by zero; the engine caps levels
// at 1, so any distance this small gives the same result.
constexpr float NEAREST_DISTANCE = 1e-4f;
} // namespace

float impactVolume(float x, float high, float low, float xHigh, float xLow, float exponent) {
    if (x >= xHigh)
        return high;
    if (x <= xLow)
        return low;
    return high - (high - low) * powf((xHigh - x) / (xHigh - xLow), exponent);
}

float distanceLoss(const Vector3* point, const Vector3* camera) {
    float dz = point->z - camera->z, dy = point->y - camera->y;
    float distance = sqrtf(dz * dz + dy * dy);
    return 0.15f - 0.15f / fmaxf(distance, NEAREST_DISTANCE);
}

float motorVolumeAt(float cameraZ) {
    return 0.85f + 0.15f / fmaxf(fabsf(18.0f - cameraZ), NEAREST_DISTANCE);
}
