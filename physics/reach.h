// Cheap tests that decide, without square roots, that two spheres (or two bodies) are too far
// apart for the exact distance tests to find anything.
#pragma once
#include "physics/body.h"
#include "physics/vector_ops.h"

// The exact tests compare square roots of squared distances with a reach. A squared distance
// beyond the squared reach by this share cannot pass them whatever the rounding, as long as the
// distance is below 100 m (beyond that the exact test runs).
inline bool beyondReach(float distanceSquared, float reach) {
    return distanceSquared > reach * reach * 1.001f && distanceSquared < 10000.0f;
}

inline float distanceSquared(const Vector3& a, const Vector3& b) {
    Vector3 d = v3Sub(a, b);
    return v3Dot(d, d);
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
