// Pass 3 of the step: sleep bookkeeping, the once-a-second speed readings and the semi-implicit
// integration of every body with threshold damping.
#include "core/clock.h"
#include "core/smallmath.h"
#include "physics/live_pairs.h"
#include "physics/pairs.h"
#include "physics/physics.h"
#include "physics/vector_ops.h"

// Moves bodies through one frame step and decides which of them rest. bodiesStep first settles
// sleep flags and speed readings body by body, then lets live pairs wake resting partners, and
// last integrates, so a body woken in this step also moves in it. bodyIntegrate turns force and
// torque into momentum, momentum into velocity and velocity into a new pose, keeping the old
// values in the previous fields. Momentum is the lasting state; velocity is derived from it.
float speedReadingTimer;

// Splits the vector along the orientation's three axes, scales each part and sums them in world
// axes. Unrotated, (2, 3, 4) with factors 0.5, 1, 0 gives (1, 3, 0). The sum is finished before
// out is written, so out may be in itself, as bodyIntegrate has it.
void perAxisScale(Vector3* out, const Vector3* in, const Quaternion* orientation, float fx, float fy,
                  float fz) {
    Matrix4 rotation;
    D3DXMatrixRotationQuaternion(&rotation, orientation);
    Vector3 X = v3Turn(v3(1.0f, 0.0f, 0.0f), rotation);
    Vector3 Y = v3Turn(v3(0.0f, 1.0f, 0.0f), rotation);
    Vector3 Z = v3Turn(v3(0.0f, 0.0f, 1.0f), rotation);
    Vector3 v = *in;
    Vector3 result = v3Add(v3Add(v3Scale(X, v3Dot(X, v) * fx), v3Scale(Y, v3Dot(Y, v) * fy)),
                           v3Scale(Z, v3Dot(Z, v) * fz));
    *out = result;
}

// Rederives both velocities without moving the body. The inertia is refreshed first because the
// angular velocity is read from it.
void bodyVelocitiesUpdate(Body* body) {
    body->velocity = v3Scale(body->momentum, body->inverseMass);
    bodyWorldInverseInertiaUpdate(body);
    body->angularVelocity = v3TransformCoord(body->angularMomentum, body->worldInverseInertia);
}

// Only a body that is neither frozen, asleep nor immovable moves in a step.
static inline bool bodyIntegrates(const Body* body) {
    return !body->frozen && !body->asleep && body->inverseMass != 0.0f;
}

void bodyIntegrate(Body* body) {
    if (!bodyIntegrates(body))
        return;
    const float dt = engineClock.frameStep;

    body->previousMomentum = body->momentum;
    body->momentum = v3Add(body->momentum, v3Scale(body->force, dt));
    body->velocity = v3Scale(body->momentum, body->inverseMass);
    // The speed before damping. Damping changes the momentum alone, so this step's move still uses
    // the undamped velocity.
    const float s = v3Length(body->velocity);
    if (!(body->dampingAxisFlags & 1u)) {
        if (body->dampingFactor < 1.0f && s > body->dampingSpeed)
            body->momentum = v3Scale(body->momentum, body->dampingFactor);
    } else if (s > body->dampingSpeed) {
        perAxisScale(&body->momentum, &body->momentum, &body->orientation, body->dampingFactor,
                     body->dampingFactorY, body->dampingFactorZ);
    }
    // Judged by the same s as above, so both dampings can act in one step when dampingSpeed lies
    // below lowSpeed.
    if (body->lowSpeedFactor < 1.0f && s < body->lowSpeed)
        body->momentum =
            v3Scale(body->momentum, remapRange(s, 0.0f, body->lowSpeed, body->lowSpeedFactor, 1.0f, 0));
    body->previousPosition = body->position;
    body->position = v3Add(body->position, v3Scale(body->velocity, dt));

    body->previousAngularMomentum = body->angularMomentum;
    body->angularMomentum = v3Add(body->angularMomentum, v3Scale(body->torque, dt));
    bodyWorldInverseInertiaUpdate(body);
    body->angularVelocity = v3TransformCoord(body->angularMomentum, body->worldInverseInertia);
    const float w = v3Length(body->angularVelocity);
    if (!(body->dampingAxisFlags & 2u)) {
        if (body->dampingAngularFactor < 1.0f && w > body->dampingAngularSpeed)
            body->angularMomentum = v3Scale(body->angularMomentum, body->dampingAngularFactor);
    } else if (w > body->dampingAngularSpeed) {
        perAxisScale(&body->angularMomentum, &body->angularMomentum, &body->orientation,
                     body->dampingAngularFactor, body->dampingAngularFactorY, body->dampingAngularFactorZ);
    }
    if (body->lowAngularSpeedFactor < 1.0f && w < body->lowAngularSpeed)
        body->angularMomentum =
            v3Scale(body->angularMomentum,
                    remapRange(w, 0.0f, body->lowAngularSpeed, body->lowAngularSpeedFactor, 1.0f, 0));

    Vector3 turn = v3Scale(body->angularVelocity, dt);
    D3DXQuaternionRotationAxis(&body->stepRotation, &turn, v3Length(turn));
    body->previousOrientation = body->orientation;
    Quaternion turned;
    // The left quaternion applies first, so the step's turn follows the present orientation, about
    // a world axis. At 3 radians a second and a step of 0.02 it is 0.06 radians. Normalizing keeps
    // rounding from building up.
    D3DXQuaternionMultiply(&turned, &body->orientation, &body->stepRotation);
    D3DXQuaternionNormalize(&body->orientation, &turned);
    body->previousRotation = body->rotation;
    D3DXMatrixRotationQuaternion(&body->rotation, &body->orientation);
}

static bool loadChanged(const Body* body) {
    // Compared by value: -0 equals +0.
    return body->force.x != body->sleepForce.x || body->force.y != body->sleepForce.y ||
           body->force.z != body->sleepForce.z || body->torque.x != body->sleepTorque.x ||
           body->torque.y != body->sleepTorque.y || body->torque.z != body->sleepTorque.z;
}

void bodiesStep(void) {
    const float dt = engineClock.frameStep;
    speedReadingTimer -= dt;
    // Zero or less is due, and the overshoot is dropped: with steps of 0.25, every fourth step
    // reads.
    const bool readSpeeds = !(speedReadingTimer > 0.0f);
    if (readSpeeds)
        speedReadingTimer = 1.0f;
    // Each body's sleep request, speed readings and waking by a changed load, in this order; they
    // read and write that body alone, so body by body they come to the same as pass by pass.
    Body** const bodies = bodyTable.bodies;
    const uint32_t bodyCount = bodyTable.count;
    for (uint32_t i = 0; i < bodyCount; i++) {
        Body* body = bodies[i];
        // A frozen body keeps its request until it is no longer frozen. The load stored here is
        // what loadChanged compares against later.
        if (!body->frozen && body->sleepRequest) {
            body->sleepRequest = 0;
            body->asleep = 1;
            body->sleepForce = body->force;
            body->sleepTorque = body->torque;
            bodySleep(body);
        }
        if (readSpeeds) {
            body->speedReading = v3Length(body->velocity);
            body->angularSpeedReading = v3Length(body->angularVelocity);
        }
        if (loadChanged(body))
            body->asleep = 0;
    }
    const LivePairList& live = livePairs();
    BodyPair* const pairs = pairTable.pairs;
    const uint32_t* const indices = live.indices;
    const uint32_t liveCount = live.count;
    for (uint32_t n = 0; n < liveCount; n++) {
        BodyPair* pair = &pairs[indices[n]];
        // With a nonzero counter, one body awake wakes the other. Waking spreads in list order:
        // with pairs A-B then B-C, an awake A reaches C in this pass; in the reverse order C waits
        // for a later step.
        if (pair->sleepCounter != 0 && (!pair->bodyA->asleep || !pair->bodyB->asleep)) {
            pair->sleepCounter = 0;
            pair->bodyA->asleep = 0;
            pair->bodyB->asleep = 0;
        }
        pair->kickTimer -= dt;
    }
    // Resting bodies are passed over here, without a call.
    for (uint32_t i = 0; i < bodyCount; i++)
        if (bodyIntegrates(bodies[i]))
            bodyIntegrate(bodies[i]);
}
