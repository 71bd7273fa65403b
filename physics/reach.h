// Cheap tests that decide, without square roots, that two spheres (or two bodies) are too far
// apart for the exact distance tests to find anything.
#pragma once
#include <vector>

#include "physics/body.h"
#include "physics/lanes.h"
#include "physics/pairs.h"
#include "physics/vector_ops.h"

// The exact tests compare square roots of squared distances with a reach. A squared distance
// beyond the squared reach by this share cannot pass them whatever the rounding, as long as the
// distance is below 100 m (beyond that the exact test runs).
inline bool beyondReach(float distanceSquared, float reach) {
    return distanceSquared > reach * reach * 1.001f && distanceSquared < 10000.0f;
}

// fmaxf without the library call: the larger of the two, or the one that is a number. Of two
// zeros either may come back, which the reaches built on it (a zero plus a positive reach) never
// tell apart.
inline float largerOf(float a, float b) {
    if (a != a)
        return b;
    if (b != b)
        return a;
    return a > b ? a : b;
}

inline float distanceSquared(const Vector3& a, const Vector3& b) {
    Vector3 d = v3Sub(a, b);
    return v3Dot(d, d);
}

// beyondReach of four squared distances and reaches, as a lane mask.
inline Mask4 beyondReach4(Float4 distanceSquared, Float4 reach) {
    return (distanceSquared > reach * reach * float4Splat(1.001f)) &
           (distanceSquared < float4Splat(10000.0f));
}

// distanceSquared(b - a) of four pairs of points, lane by lane, with the same operations.
inline Float4 distanceSquared4(Float4 bx, Float4 by, Float4 bz, Float4 ax, Float4 ay, Float4 az) {
    const Float4 dx = bx - ax, dy = by - ay, dz = bz - az;
    return dx * dx + dy * dy + dz * dz;
}

// How far the body's spheres reach from its centre of mass (with each sphere's skin when asked),
// a little widened because turning a centre keeps its length only to rounding.
inline float bodyReach(const Body* body, bool skinned) {
    float reach = 0.0f;
    for (int32_t k = 0; k < body->sphereCount; k++) {
        const Sphere& sphere = body->spheres[k];
        float r = sphere.radius;
        if (skinned && sphere.radius * sphere.skinFactor > r)
            r = sphere.radius * sphere.skinFactor;
        float extent = v3Length(sphere.localCentre) + r;
        if (extent > reach)
            reach = extent;
    }
    return reach * 1.0001f + 1e-6f;
}

// A run of a long body's spheres with a bounding sphere of its own (centre in body axes, and
// turned with the body at the step's start and now), so that a sphere out of reach of the whole
// run passes it over, as a sphere out of reach of the whole body passes the body over.
struct SphereRun {
    int32_t first, end;
    Vector3 centre;
    float reach; // from the centre, with the spheres' radii, widened like bodyReach
    Vector3 before, now;
};
constexpr int32_t SPHERE_RUN = 8;

// Whether a point this far (squared) from a run's centre is out of reach of all its spheres: as
// beyondReach, but only within 50 m, where every sphere of the run is within the 100 m of the
// exact tests' own reach test.
inline bool beyondRunReach(float distanceSquared, float reach) {
    return distanceSquared > reach * reach * 1.001f && distanceSquared < 2500.0f;
}

// The runs of a body of more than two runs of spheres; none for a body of a few spheres, and
// none when the shortcuts are off.
inline void sphereRunsTake(const Body* body, std::vector<SphereRun>* runs) {
    runs->clear();
    if (body->sphereCount <= 2 * SPHERE_RUN || !detectionMemosEnabled)
        return;
    for (int32_t first = 0; first < body->sphereCount; first += SPHERE_RUN) {
        SphereRun run;
        run.first = first;
        run.end = first + SPHERE_RUN < body->sphereCount ? first + SPHERE_RUN : body->sphereCount;
        Vector3 sum = {0.0f, 0.0f, 0.0f};
        for (int32_t j = run.first; j < run.end; j++)
            sum = v3Add(sum, body->spheres[j].localCentre);
        run.centre = v3Scale(sum, 1.0f / (float)(run.end - run.first));
        float reach = 0.0f;
        for (int32_t j = run.first; j < run.end; j++)
            reach = largerOf(reach, v3Length(v3Sub(body->spheres[j].localCentre, run.centre)) +
                                        body->spheres[j].radius);
        // Widened well beyond the rounding of the turned centres.
        run.reach = reach * 1.001f + 1e-4f;
        run.now = v3Add(v3Turn(run.centre, body->rotation), body->position);
        run.before = v3Add(v3Turn(run.centre, body->previousRotation), body->previousPosition);
        runs->push_back(run);
    }
}
