// Handing the ball to the physics at the release: every way of bowling (the aim screens, the
// parameter screen, the computer) places it at the same height above the approach and gives it
// its speed and spin in the same order.
#pragma once
#include "physics/physics.h"

// The ball at (x, 0.2, z) moving at velocity (m/s) and turning at spin (degrees per second).
void ballRelease(Body* ball, float x, float z, const Vector3& velocity, Vector3 spin);
