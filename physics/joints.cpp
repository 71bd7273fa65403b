// Spring joints, spinning spheres and the turn between two directions.
#include <cmath>

#include "core/clock.h"
#include "core/smallmath.h"
#include "physics/joints.h"
#include "physics/pairs.h"
#include "physics/physics.h"
#include "physics/vector_ops.h"

// Runs two passes over tables that callers fill: jointsSolve pulls bodies by changing their
// momenta directly, and spinningSpheresUpdate advances the spin and angle of the listed spheres.
// Both stop at the table's capacity even if the count is larger, and skip entries whose body or
// sphere is null. quaternionBetween is a helper that touches no table.
JointTable jointTable;
SpinningSphereList spinningSphereList;
SphereAttachmentTable sphereAttachmentTable;

// The null body left by the clearing makes jointsSolve skip the slot until one is set.
void jointDefaults(Joint* joint) {
    *joint = {};
    D3DXQuaternionIdentity(&joint->restOrientation);
    joint->power = 1;
    joint->maxDistance = 5.0f;
}

// From x to y with fraction 0.5 the cosine is 0 and the turn 45 degrees. Parallel, opposite or
// zero vectors give no axis to turn about and leave the identity.
void quaternionBetween(Quaternion* out, const Vector3* from, const Vector3* to, float fraction) {
    D3DXQuaternionIdentity(out);
    Vector3 axis = v3Cross(*from, *to);
    if (v3IsZero(axis))
        return;
    float m = v3Length(*to) * v3Length(*from);
    if (m == 0.0f)
        return;
    float c = v3Dot(*from, *to) / m;
    if (c > -1.0f && c < 1.0f)
        D3DXQuaternionRotationAxis(out, &axis, acosf(c) * fraction);
}

void jointsSolve(void) {
    if (!jointTable.joints)
        return;
    for (uint32_t i = 0; i < jointTable.count && i < JOINT_CAPACITY; i++) {
        Joint* joint = &jointTable.joints[i];
        Body* body = joint->body;
        if (joint->disabled || !body)
            continue;
        Body* other = joint->other;
        Vector3 bodyAnchor = v3Add(v3Turn(joint->anchor, body->rotation), body->position);
        Vector3 otherAnchor =
            other ? v3Add(v3Turn(joint->otherAnchor, other->rotation), other->position) : joint->otherAnchor;
        Quaternion frame;
        D3DXQuaternionMultiply(&frame, &joint->restOrientation, &body->orientation);
        Vector3 d = v3Sub(bodyAnchor, otherAnchor);
        Vector3 dir = v3Normalize(d);
        float L = v3Length(d);
        if (L > joint->maxDistance)
            L = joint->maxDistance;
        // Powers 2 to 5 grow faster than the stretch: L = 2 gives 8 at power 2 and 26 at power 3,
        // while 0 stays 0. Other powers pull in proportion.
        float response = L;
        if (joint->power >= 2 && joint->power <= 5)
            response = powf(L + 1.0f, (float)joint->power) - 1.0f;
        Vector3 F;
        perAxisScale(&F, &dir, &frame, response * joint->stiffnessX, response * joint->stiffnessY,
                     response * joint->stiffnessZ);
        // Only body takes the impulse, and no dt enters it: the pull counts in full once per call.
        body->momentum = v3Sub(body->momentum, F);
        Vector3 arm = v3Turn(joint->anchor, body->rotation);
        body->angularMomentum = v3Add(body->angularMomentum, v3Cross(arm, v3Scale(F, -1.0f)));
        Vector3 target = other ? other->momentum : v3(0.0f, 0.0f, 0.0f);
        body->momentum.x = remapRange(joint->matchFactor, 0.0f, 1.0f, body->momentum.x, target.x, 1);
        body->momentum.y = remapRange(joint->matchFactor, 0.0f, 1.0f, body->momentum.y, target.y, 1);
        body->momentum.z = remapRange(joint->matchFactor, 0.0f, 1.0f, body->momentum.z, target.z, 1);
    }
}

void spinningSpheresUpdate(void) {
    const float dt = engineClock.frameStep;
    for (uint32_t i = 0; i < spinningSphereList.count && i < SPINNING_SPHERE_CAPACITY; i++) {
        Sphere* sphere = spinningSphereList.spheres[i];
        if (!sphere)
            continue;
        const float r = sphere->radius;
        float s = (1.0f - sphere->slidingFactor) * sphere->spin;
        sphere->spin = s;
        float d = sphere->rollingFactor * (1.0f - sphere->slidingFactor) * dt / (r * r * 6.0f);
        if (!sphere->spinContact) {
            if (sphere->slidingFactor <= sphere->spinThreshold)
                d = 4.0f * d;
            // The drive takes over when it is stronger or opposite.
            if (s < 0.0f) {
                // With s = -0.05, a drive of -0.04 leaves the spin alone, while -0.16 or 0.01
                // replaces it.
                if (d > 0.0f || d < s)
                    sphere->spin = d;
            } else if (d < 0.0f || d > s) {
                sphere->spin = d;
            }
        } else {
            if (sphere->slidingFactor <= sphere->spinThreshold)
                d = d * sphere->spinContactFactor;
            sphere->spin = s + d;
        }
        // The spin is an angle per call; dt already went into the drive.
        sphere->spinAngle += sphere->spin;
    }
}
