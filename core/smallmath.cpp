/*
 * Plain float helpers without shared state; remapRange uses clampf for its optional limit.
 */
#include "core/smallmath.h"

#include <cmath>

float remapRange(float x, float a, float b, float c, float d, int clamp) {
    float result = c + (x - a) / (b - a) * (d - c);
    // clampf needs its limits in order, but c may exceed d: mapping 0..10 to 100..0, x = 12 gives
    // -20, which is clamped to 0. a and b must differ.
    if (clamp) {
        float low = c < d ? c : d;
        float high = c < d ? d : c;
        clampf(&result, low, high);
    }
    return result;
}

float absf(float x) {
    return x < 0.0f ? -x : x;
}

void clampf(float* value, float low, float high) {
    if (*value < low)
        *value = low;
    if (*value > high)
        *value = high;
}

Vector3* vec3Set(Vector3* v, float x, float y, float z) {
    v->x = x;
    v->y = y;
    v->z = z;
    return v;
}

Vector3 vec3Add(const Vector3* a, const Vector3* b) {
    return {a->x + b->x, a->y + b->y, a->z + b->z};
}
Vector3 vec3Sub(const Vector3* a, const Vector3* b) {
    return {a->x - b->x, a->y - b->y, a->z - b->z};
}
float vec3Length(const Vector3* v) {
    return sqrtf(v->x * v->x + v->y * v->y + v->z * v->z);
}
