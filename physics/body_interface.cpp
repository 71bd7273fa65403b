// The pose and motion interface: the game places, turns, pushes, tunes and reads bodies here.
#include "physics/physics.h"

#include "core/clock.h"
#include "core/smallmath.h"

#include <cctype>

// While this is nonzero, iBodySetVelocity and iBodySetAngularVelocity write the momentum directly;
// at zero they go through force and torque.
int32_t physicsSetupMode = 0;
// Nonzero makes the sphere-body push-apart compare bounds first and work out the bodies' reach
// only when those overlap.
int32_t boundingTestEnabled = 0;

void iPhysicsSetRate(float rate) {
    // A rate of 50 gives a step of 0.02. The rate must not be zero, and perStep divides by the
    // result.
    engineClock.frameStep = 1.0f / rate;
}

void iPhysicsSetBoundingTest(int32_t flag) {
    boundingTestEnabled = flag;
}

namespace {

// The previous-step copies start from the pose just set, so the next swept test starts here.
void poseReset(Body* body) {
    body->speedReading = 0.0f;
    body->angularSpeedReading = 0.0f;
    body->previousPosition = body->position;
    body->previousOrientation = body->orientation;
    body->previousRotation = body->rotation;
}

// comOffset turned into world axes.
Vector3 turnedOffset(const Body* body) {
    Vector3 turned;
    D3DXVec3TransformCoord(&turned, &body->comOffset, &body->rotation);
    return turned;
}

// Null counts as immovable, so the motion setters ignore it, just as they ignore a body with zero
// inverse mass.
bool movable(const Body* body) {
    return body && body->inverseMass != 0.0f;
}

// The force (or torque) that gives this momentum over one step.
Vector3 perStep(const Vector3* momentum) {
    float step = engineClock.frameStep;
    return {momentum->x / step, momentum->y / step, momentum->z / step};
}

} // namespace

// Turns are applied in the order of the letters, starting from no rotation: "yx" turns by angle1
// about y, then by angle2 about x, and angle3 is unused. Null or empty axes give the identity.
void iBodySetRotation(Body* body, float angle1, float angle2, float angle3, const char* axes) {
    const float angles[3] = {angle1, angle2, angle3};
    Quaternion orientation;
    D3DXQuaternionIdentity(&orientation);
    for (int k = 0; k < 3 && axes && axes[k]; k++) {
        // The caller's text may be a literal: it is read, never lower-cased in place.
        Vector3 axis;
        switch (tolower((unsigned char)axes[k])) {
        case 'x':
            axis = {1.0f, 0.0f, 0.0f};
            break;
        case 'y':
            axis = {0.0f, 1.0f, 0.0f};
            break;
        case 'z':
            axis = {0.0f, 0.0f, 1.0f};
            break;
        default:
            // An unknown letter still uses up its angle, so "?y" turns about y by angle2.
            continue;
        }
        Quaternion turn, product;
        D3DXQuaternionRotationAxis(&turn, &axis, angles[k] * DEGREES_TO_RADIANS);
        D3DXQuaternionMultiply(&product, &orientation, &turn);
        orientation = product;
    }
    body->orientation = orientation;
    D3DXMatrixRotationQuaternion(&body->rotation, &body->orientation);
    poseReset(body);
}

// Unlike iBodySetRotation, this leaves the previous-step pose and the speed readings as they were.
void iBodySetOrientation(Body* body, const Quaternion* q) {
    body->orientation = *q;
    D3DXMatrixRotationQuaternion(&body->rotation, &body->orientation);
}

// The body's position is p plus the turned comOffset, so set the rotation first. Unrotated, with
// comOffset (0, 1, 0), p (5, 0, 0) is stored as (5, 1, 0), and iBodyGetPosition gives (5, 0, 0)
// back.
void iBodySetPosition(Body* body, const Vector3* p) {
    Vector3 offset = turnedOffset(body);
    body->position = vec3Add(p, &offset);
    poseReset(body);
}

void iBodySetCenterPosition(Body* body, const Vector3* p) {
    body->position = *p;
    poseReset(body);
}

void iBodyGetPosition(const Body* body, Vector3* out) {
    Vector3 offset = turnedOffset(body);
    *out = vec3Sub(&body->position, &offset);
}

float iBodyGetSpeedKmh(const Body* body) {
    // Metres per second to km/h: 10 becomes 36.
    return D3DXVec3Length(&body->velocity) * 3.6f;
}

void iBodySetVelocity(Body* body, const Vector3* v) {
    if (!movable(body))
        return;
    Vector3 momentum;
    D3DXVec3Scale(&momentum, v, body->mass);
    if (physicsSetupMode) {
        body->momentum = momentum;
        return;
    }
    // The force replaces any gathered so far. Mass 2 and speed 3 need momentum 6, so a step of
    // 0.01 takes a force of 600. The old momentum is cleared because the force carries the whole
    // new one.
    body->momentum = Vector3{0.0f, 0.0f, 0.0f};
    body->force = perStep(&momentum);
}

void iBodySetAngularVelocity(Body* body, Vector3* w) {
    if (!movable(body))
        return;
    // The caller's vector itself is changed from degrees to radians, so refill it before passing
    // it again.
    D3DXVec3Scale(w, w, DEGREES_TO_RADIANS);
    Matrix4 transposed, turned;
    D3DXMatrixTranspose(&transposed, &body->rotation);
    D3DXMatrixMultiply(&turned, &transposed, &body->inertia);
    // World inertia is transposed rotation, body inertia, rotation: with row vectors, w goes into
    // body axes, through the tensor and back.
    D3DXMatrixMultiply(&body->worldInertia, &turned, &body->rotation);
    Vector3 angularMomentum;
    D3DXVec3TransformCoord(&angularMomentum, w, &body->worldInertia);
    if (physicsSetupMode) {
        body->angularMomentum = angularMomentum;
        return;
    }
    body->angularMomentum = Vector3{0.0f, 0.0f, 0.0f};
    body->torque = perStep(&angularMomentum);
}

void iBodyAddAcceleration(Body* body, const Vector3* a) {
    if (!movable(body))
        return;
    Vector3 push;
    D3DXVec3Scale(&push, a, body->mass);
    // Adds to the pending force, so calls accumulate, but a later iBodySetVelocity outside setup
    // mode overwrites them.
    body->force = vec3Add(&body->force, &push);
}

void iBodySetDamping(Body* body, float speed, float factor, float angularSpeed, float angularFactor) {
    body->dampingSpeed = speed;
    body->dampingFactor = factor;
    body->dampingAngularSpeed = angularSpeed * DEGREES_TO_RADIANS;
    body->dampingAngularFactor = angularFactor;
    body->dampingAxisFlags = 0;
}

void iBodySetSleepSpeeds(Body* body, float speed, float angularSpeed) {
    body->sleepSpeed = speed;
    body->sleepAngularSpeed = angularSpeed;
}

void iBodySetDepenetration(Body* body, float fraction) {
    // Below 1, a mesh overlap gets one pass moving by this fraction; from 1 up, it gets up to ten
    // passes of one half.
    body->depenetrationFraction = fraction;
}

void iBodySetSphereDensity(Body* body, int32_t index, float density) {
    if (!body || body->kind != BODY_KIND_SPHERES || index < 0 || index >= body->sphereCount)
        return;
    Sphere* sphere = &body->spheres[index];
    sphere->density = density;
    sphere->mass = sphereMass(sphere->radius, density);
    // The body's totals depend on the sphere masses, so they are renewed after each change.
    bodyMassUpdate(body);
}
