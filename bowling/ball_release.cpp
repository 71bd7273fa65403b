/*
 * Places the ball at the fixed release height, then sets its velocity and its spin.
 */
#include "bowling/ball_release.h"

namespace {

constexpr float RELEASE_HEIGHT = 0.2f;

} // namespace

void ballRelease(Body* ball, float x, float z, const Vector3& velocity, Vector3 spin) {
    Vector3 at = {x, RELEASE_HEIGHT, z};
    iBodySetPosition(ball, &at);
    iBodySetVelocity(ball, &velocity);
    iBodySetAngularVelocity(ball, &spin);
}
