// Small float and 3-vector helpers shared by engine, physics and game.
// Part of core/, which the engine, the physics, the game and the tools share: its headers
// include only the C++ library, its sources platform/base (tick count, host paths) besides.
#pragma once
#include "core/vector_math.h"

// Degrees to radians, in single precision.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// c + (x - a) / (b - a) x (d - c); with the flag, clamped between c and d.
float remapRange(float x, float a, float b, float c, float d, int clamp);
float absf(float x);
void clampf(float* value, float low, float high);
Vector3* vec3Set(Vector3* v, float x, float y, float z);
Vector3 vec3Add(const Vector3* a, const Vector3* b);
Vector3 vec3Sub(const Vector3* a, const Vector3* b);
float vec3Length(const Vector3* v);
