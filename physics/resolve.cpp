// Collision impulses with restitution, friction kicks and impact sleeping, and the resting
// friction that makes a ball slide, hook and roll.
#include "core/clock.h"
#include "physics/pairs.h"
#include "physics/physics.h"
#include "physics/vector_ops.h"

namespace {

// The arm runs from the centre of mass in world axes, so the turning part adds straight to the
// body's velocity.
inline Vector3 pointVelocity(const Body* body, const Vector3& arm) {
    return v3Add(body->velocity, v3Cross(body->angularVelocity, arm));
}

// n . ((iI(r x n)) x r): the share of the effective mass that turning takes at the arm r.
inline float turningTerm(const Body* body, const Vector3& arm, const Vector3& n) {
    Vector3 turned = v3Turn(v3Cross(arm, n), body->worldInverseInertia);
    return v3Dot(n, v3Cross(turned, arm));
}

// The force and torque of this moment are kept before the body is stilled. The pair's counter goes
// up once per body laid to rest.
inline void bodyPutToSleep(Body* body, BodyPair* pair) {
    body->asleep = 1;
    body->sleepForce = body->force;
    body->sleepTorque = body->torque;
    bodySleep(body);
    pair->sleepCounter += 1;
}

// An immovable body counts as sleeping below 1 m/s.
inline float sleepSpeedOf(const Body* body) {
    return body->inverseMass == 0.0f ? 1.0f : body->sleepSpeed;
}

// The averages of the current speeds and the last readings are above the sleep speeds.
inline int32_t speedsAboveSleep(const Body* a, const Body* b) {
    // One reading above its limit is enough to keep both bodies awake. With a sleep speed of 0.2,
    // a speed of 0.1 and a last reading of 0.5 average 0.3, which still counts as moving.
    return sleepSpeedOf(a) < (v3Length(a->velocity) + a->speedReading) * 0.5f ||
           sleepSpeedOf(b) < (v3Length(b->velocity) + b->speedReading) * 0.5f ||
           a->sleepAngularSpeed < (v3Length(a->angularVelocity) + a->angularSpeedReading) * 0.5f ||
           b->sleepAngularSpeed < (v3Length(b->angularVelocity) + b->angularSpeedReading) * 0.5f;
}

} // namespace

void bodySleep(Body* body) {
    // Laid to rest where it stands: the next detection starts from here, so an overlap left by the
    // step is found and pushed out, and the body does not carry its last speed through its sleep.
    body->momentum = {0.0f, 0.0f, 0.0f};
    body->angularMomentum = {0.0f, 0.0f, 0.0f};
    body->velocity = {0.0f, 0.0f, 0.0f};
    body->angularVelocity = {0.0f, 0.0f, 0.0f};
    body->previousPosition = body->position;
    body->previousOrientation = body->orientation;
    body->previousRotation = body->rotation;
}

// Contacts are worked off one by one in list order, and velocities are refreshed after each, so a
// later contact of the same body starts from what the earlier ones left.
void impactContactsResolve(void) {
    for (uint32_t c = 0; c < impactContactList.count; c++) {
        const ImpactContact& contact = impactContactList.contacts[c];
        Body* A = contact.bodyA;
        Body* B = contact.bodyB;
        BodyPair* pair = &pairTable.pairs[contact.pairIndex];
        const Vector3& rA = contact.pointA;
        const Vector3& rB = contact.pointB;
        const Vector3& n = contact.normal;
        const bool bSpheres = B->kind == BODY_KIND_SPHERES;
        Body* light = B->mass < A->mass ? B : A;

        Vector3 vrel = v3Sub(pointVelocity(A, rA), pointVelocity(B, rB));
        // The normal points from B towards A: a negative value means closing, and contacts already
        // parting get no impulse.
        float vn = v3Dot(vrel, n);
        if (vn >= 0.0f)
            continue;
        float D = A->inverseMass + B->inverseMass + turningTerm(A, rA, n) + turningTerm(B, rB, n);
        // Two bodies of mass 1 closing at 2 without turning, restitution 0.5: D is 2 and j is 1.5,
        // so they part at 1, half the closing speed.
        float j = -(1.0f + contact.restitution) * vn / D;
        Vector3 J = v3Scale(n, j);

        Sphere* sphereA = &A->spheres[contact.sphereA];
        Sphere* sphereB = bSpheres ? &B->spheres[contact.sphereB] : nullptr;
        // Restitution is left out: this is the impulse that would just stop the approach, 1 in the
        // example above.
        float strength = -vn / D;
        sphereA->impactStrength = strength;
        sphereA->impactPoint = v3Add(rA, A->position);
        if (sphereB) {
            sphereB->impactStrength = strength;
            sphereB->impactPoint = v3Add(rB, B->position);
        }
        pair->impacts += 1;

        // A new pair's timer starts at 0, which is not yet below zero, so it cannot kick at once.
        // The timer is set again even when the slip turns out too slow for a kick.
        if (pair->kickTimer < 0.0f) {
            pair->kickTimer = 0.1f;
            Sphere* lightSphere = light == A ? sphereA : sphereB;
            if (light->kind == BODY_KIND_SPHERES && lightSphere && lightSphere->restingFriction == 0) {
                // t points along the slip, so s is minus the slip speed and K acts against the
                // slip. K grows with slip speed and mass, not with the normal impulse.
                Vector3 t = v3Normalize(v3Cross(v3Cross(n, vrel), n));
                float s = -v3Dot(t, vrel);
                if (fabsf(s) >= light->frictionKickMinSpeed) {
                    Vector3 K = v3Scale(t, s * light->mass * contact.friction * 0.3f);
                    J = v3Add(J, K);
                    sphereA->frictionImpulse = K;
                    sphereA->contactNormal = n;
                    if (sphereB) {
                        sphereB->frictionImpulse = K;
                        sphereB->contactNormal = n;
                    }
                }
            }
        }

        A->momentum = v3Add(A->momentum, J);
        B->momentum = v3Sub(B->momentum, J);
        A->angularMomentum = v3Add(A->angularMomentum, v3Cross(rA, J));
        B->angularMomentum = v3Add(B->angularMomentum, v3Cross(rB, v3Scale(J, -1.0f)));
        bodyVelocitiesUpdate(A);
        bodyVelocitiesUpdate(B);

        // A hit on a sleeping body wakes both, and this contact does not weigh putting them back
        // to sleep.
        if (A->asleep || B->asleep) {
            A->asleep = 0;
            B->asleep = 0;
        } else if (sleepSpeedOf(A) == 0.0f || sleepSpeedOf(B) == 0.0f) {
            // A body that never sleeps by impact leaves the pair as it is.
        } else if (speedsAboveSleep(A, B)) {
            A->asleep = 0;
            B->asleep = 0;
        } else {
            // Two movable bodies leave the counter at 0 + 1 + 1 - 1 = 1, one movable body against
            // an immovable one at 0. restingContactsDetect passes over pairs whose counter is not
            // 0, so a body asleep on an immovable one still gets its resting contacts.
            pair->sleepCounter = 0;
            if (A->inverseMass != 0.0f)
                bodyPutToSleep(A, pair);
            if (B->inverseMass != 0.0f)
                bodyPutToSleep(B, pair);
            pair->sleepCounter -= 1;
        }

        // Only for a body against a mesh: if the sphere went more than its diameter along the
        // normal after the impact, the blend factor drops to the impact time. The earliest such
        // time wins. A body just put to sleep has equal poses before and now, so it never
        // qualifies.
        if (!bSpheres && contact.timeOfImpact < A->blendFactor) {
            Vector3 c1 = v3Add(v3Turn(sphereA->localCentre, A->rotation), A->position);
            Vector3 c0 = v3Add(v3Turn(sphereA->localCentre, A->previousRotation), A->previousPosition);
            Vector3 ct = v3Add(c0, v3Scale(v3Sub(c1, c0), contact.timeOfImpact));
            if (fabsf(v3Dot(v3Sub(c1, ct), n)) > 2.0f * sphereA->radius) {
                A->blendFactor = contact.timeOfImpact;
                A->contactFlags |= CONTACT_BLEND_BACK;
            }
        }
        A->contactFlags |= CONTACT_IMPACT;
        B->contactFlags |= CONTACT_IMPACT;
    }
}

// Spins are zeroed in a pass of their own because the second loop adds to them; zeroing there
// would wipe what a sphere's earlier contact added.
void restingContactsResolve(void) {
    const float dt = engineClock.frameStep;
    for (uint32_t c = 0; c < restingContactList.count; c++) {
        const RestingContact& contact = restingContactList.contacts[c];
        contact.bodyA->spheres[contact.sphereA].spin = 0.0f;
    }
    for (uint32_t c = 0; c < restingContactList.count; c++) {
        const RestingContact& contact = restingContactList.contacts[c];
        Body* A = contact.bodyA;
        Body* B = contact.bodyB;
        Sphere* sphere = &A->spheres[contact.sphereA];
        if (!sphere->restingFriction)
            continue;
        const Vector3& pA = contact.pointA;
        const Vector3& pB = contact.pointB;
        const Vector3& n = contact.normal;
        const float mu = contact.friction;

        Vector3 vrel = v3Sub(pointVelocity(A, pA), pointVelocity(B, pB));
        float mus = mu * sphere->slidingFactor;
        sphere->lastFriction = mu;
        float m = A->mass < B->mass ? A->mass : B->mass;
        Vector3 a = v3Normalize(v3Turn(sphere->spinAxis, A->rotation));
        Vector3 vt = v3Cross(v3Cross(n, vrel), n);
        float q = v3Dot(a, vt);
        // Slip along the spin axis meets the full friction; the rest of the slip, vp, is handled
        // apart below.
        Vector3 F = v3Scale(a, -(m * mu * dt) * q);
        Vector3 vp = v3Sub(vt, v3Scale(a, q));
        Vector3 p = v3Normalize(contact.contactOffset);
        Vector3 u = v3Normalize(vt);
        float g = v3Dot(a, v3Cross(p, u));
        // The coefficient runs from mus when the slip is square to both axis and offset (g of 1 or
        // -1) up to mu when g is 0. With mu 0.2, mus 0.1 and g 0.5 it is 0.15.
        F = v3Sub(F, v3Scale(vp, (mus + (mu - mus) * (1.0f - fabsf(g))) * m * dt));
        // The sideways push of the hook depends on neither slip speed nor mass, and vanishes when
        // the sliding factor is 1.
        F = v3Add(F, v3Scale(v3Cross(p, a), (mu - mus) * sphere->rollingFactor * dt));

        sphere->frictionImpulse = F;
        sphere->contactNormal = n;
        if (B->kind == BODY_KIND_SPHERES) {
            B->spheres[contact.sphereB].frictionImpulse = F;
            B->spheres[contact.sphereB].contactNormal = n;
        }
        // Distance over radius gives an angle: 2 m/s for 0.01 s on a radius of 0.1 with g at -1
        // adds 0.2 radians.
        sphere->spin += dt * v3Length(vp) * -g / sphere->radius;
        sphere->spinContact = 1;

        A->momentum = v3Add(A->momentum, F);
        A->angularMomentum = v3Add(A->angularMomentum, v3Cross(pA, F));
        B->momentum = v3Sub(B->momentum, F);
        B->angularMomentum = v3Sub(B->angularMomentum, v3Cross(pB, F));
        // With a single contact no later one reads the velocities, so only the momenta carry the
        // friction here.
        if (restingContactList.count > 1) {
            bodyVelocitiesUpdate(A);
            bodyVelocitiesUpdate(B);
        }
    }
}

// The strength is cleared at each step but the point is not, so the point means something only
// when the strength is not 0. Of several impacts in a step the last one resolved is kept.
float iSphereGetImpact(Sphere* sphere, Vector3* point) {
    if (point)
        *point = sphere->impactPoint;
    return sphere->impactStrength;
}
