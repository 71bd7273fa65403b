// The per-pair detection passes: sphere bodies against meshes and against each other, with the
// bounding-sphere pre-tests.
#include "physics/pairs.h"
#include "physics/physics.h"
#include "physics/vector_ops.h"

namespace {

inline Vector3 centreNow(const Body* body, const Sphere& sphere) {
    return v3Add(v3Turn(sphere.localCentre, body->rotation), body->position);
}

inline Vector3 centreBefore(const Body* body, const Sphere& sphere) {
    return v3Add(v3Turn(sphere.localCentre, body->previousRotation), body->previousPosition);
}

void impactContactFill(ImpactContact* contact, const BodyPair* pair, int32_t pairIndex, int32_t k, int32_t j,
                       const Vector3& bodyPosition, const Vector3& centre, const Vector3& point, float time) {
    contact->bodyA = pair->bodyA;
    contact->bodyB = pair->bodyB;
    contact->pointA = v3Sub(point, bodyPosition);
    contact->pointB = v3Sub(point, pair->bodyB->position);
    contact->normal = v3Normalize(v3Sub(centre, point));
    contact->timeOfImpact = time;
    contact->pairIndex = pairIndex;
    contact->sphereA = k;
    contact->sphereB = j;
    PairCoefficients entry = pairCoefficientsAt(pair, k, j);
    contact->restitution = entry.restitution;
    contact->friction = entry.friction;
}

} // namespace

int32_t sweptSphereSphere(float radiusA, float radiusB, const Vector3* start, const Vector3* end,
                          const Vector3* centre, float* time) {
    float d0 = v3Length(v3Sub(*start, *centre));
    float d1 = v3Length(v3Sub(*end, *centre));
    float t = (d0 - (radiusA + radiusB)) / (d0 - d1);
    *time = t;
    return t >= 0.0f && t <= 1.0f;
}

int32_t boundsSweptTest(Body* a, Body* b) {
    if (a->sphereCount == 1 && b->sphereCount == 1)
        return 1;
    float d0 = v3Length(
        v3Sub(v3Add(a->previousPosition, a->boundCentre), v3Add(b->previousPosition, b->boundCentre)));
    float reach = a->boundRadius + b->boundRadius;
    if (d0 <= reach)
        return 1;
    float d1 = v3Length(v3Sub(v3Add(a->position, a->boundCentre), v3Add(b->position, b->boundCentre)));
    if (d0 == d1)
        return 0;
    if (d1 > reach) {
        float t = (d0 - reach) / (d0 - d1);
        if (!(t >= 0.0f && t <= 1.0f))
            return 0;
    }
    return 1;
}

int32_t boundsOverlap(Body* a, Body* b, float margin) {
    if (a->sphereCount == 1 && b->sphereCount == 1)
        return 1;
    float qa = a->boundRadius * a->boundRadius;
    float qb = b->boundRadius * b->boundRadius;
    if (margin != 0.0f) {
        qa += margin * margin;
        qb += margin * margin;
    }
    Vector3 d = v3Sub(v3Add(a->position, a->boundCentre), v3Add(b->position, b->boundCentre));
    return qa + qb >= v3Dot(d, d);
}

int32_t sphereBodyCollide(Body* body, int32_t k, Body* other, int32_t* otherSphere, Vector3* bodyPosition,
                          Vector3* centre, Vector3* point, float* time) {
    const Sphere& sphereA = body->spheres[k];
    const float rA = sphereA.radius;
    const Vector3 a1 = centreNow(body, sphereA);
    const Vector3 a0 = centreBefore(body, sphereA);
    float best = 2.0f;
    *time = -1.0f;
    for (int32_t j = 0; j < other->sphereCount; j++) {
        const Sphere& sphereB = other->spheres[j];
        const float rB = sphereB.radius;
        const Vector3 b1 = centreNow(other, sphereB);
        const Vector3 b0 = centreBefore(other, sphereB);
        if (rA + rB - v3Length(v3Sub(b0, a0)) > 0.0f) {
            *bodyPosition = body->previousPosition;
            *centre = a0;
            *point = v3Add(a0, v3Scale(v3Normalize(v3Sub(b0, a0)), rA));
            *time = 0.0f;
            body->contactFlags |= CONTACT_PENETRATING;
            *otherSphere = j;
            return 1;
        }
        // A's start carried along by B's motion: the sweep in the frame of B's sphere.
        Vector3 s = v3Add(a0, v3Sub(b1, b0));
        float t;
        if (v3IsZero(v3Sub(a1, s)) || !sweptSphereSphere(rA, rB, &s, &a1, &b1, &t) || !(t < best))
            continue;
        best = t;
        Vector3 at = v3Add(v3Scale(a0, 1.0f - t), v3Scale(a1, t));
        Vector3 bt = v3Add(v3Scale(b0, 1.0f - t), v3Scale(b1, t));
        *centre = at;
        *point = v3Add(at, v3Scale(v3Normalize(v3Sub(bt, at)), rA));
        *otherSphere = j;
        *time = t;
        const Vector3& prev = body->previousPosition;
        const Vector3& now = body->position;
        bodyPosition->x = a1.x != a0.x ? prev.x + (at.x - a0.x) / (a1.x - a0.x) * (now.x - prev.x) : prev.x;
        bodyPosition->y = a1.y != a0.y ? prev.y + (at.y - a0.y) / (a1.y - a0.y) * (now.y - prev.y) : prev.y;
        bodyPosition->z = a1.z != a0.z ? prev.z + (at.z - a0.z) / (a1.z - a0.z) * (now.z - prev.z) : prev.z;
    }
    return best < 2.0f;
}

int32_t pairImpactContactsDetect(int32_t pairIndex) {
    BodyPair* pair = &pairTable.pairs[pairIndex];
    Body* a = pair->bodyA;
    Body* b = pair->bodyB;
    if (a->frozen || b->frozen)
        return 0;
    int32_t appended = 0;
    Vector3 bodyPosition, centre, point;
    float time;
    if (b->kind == BODY_KIND_MESH) {
        for (int32_t k = 0; k < a->sphereCount; k++) {
            int32_t material = 0;
            if (!sphereStaticCollide(a, k, b, &material, &bodyPosition, &centre, &point, &time))
                continue;
            ImpactContact* contact = impactContactAppend();
            if (!contact)
                continue;
            impactContactFill(contact, pair, pairIndex, k, material, bodyPosition, centre, point, time);
            appended = 1;
        }
        return appended;
    }
    if (boundingTestEnabled && !boundsSweptTest(a, b))
        return 0;
    for (int32_t k = 0; k < a->sphereCount; k++) {
        int32_t j = 0;
        if (!sphereBodyCollide(a, k, b, &j, &bodyPosition, &centre, &point, &time))
            continue;
        ImpactContact* contact = impactContactAppend();
        if (!contact)
            continue;
        impactContactFill(contact, pair, pairIndex, k, j, bodyPosition, centre, point, time);
        appended = 1;
    }
    return appended;
}

int32_t pairRestingContactsDetect(int32_t pairIndex) {
    BodyPair* pair = &pairTable.pairs[pairIndex];
    Body* a = pair->bodyA;
    Body* b = pair->bodyB;
    if (a->frozen || b->frozen)
        return 0;
    if (b->kind == BODY_KIND_MESH) {
        int32_t result = 0;
        for (int32_t k = 0; k < a->sphereCount; k++)
            result = sphereStaticRestingContacts(a, k, b, pairIndex);
        return result;
    }
    if (boundingTestEnabled && !boundsOverlap(a, b, 0.0f))
        return 0;
    int32_t appended = 0;
    for (int32_t k = 0; k < a->sphereCount; k++) {
        Sphere& sphereA = a->spheres[k];
        const float rA = sphereA.radius;
        const Vector3 ca = centreNow(a, sphereA);
        const float skin = rA * sphereA.skinFactor;
        for (int32_t j = 0; j < b->sphereCount; j++) {
            Sphere& sphereB = b->spheres[j];
            const Vector3 cb = centreNow(b, sphereB);
            Vector3 between = v3Sub(ca, cb);
            if (!(sphereB.radius + skin - v3Length(between) > 0.0f))
                continue;
            Vector3 n = v3Normalize(between);
            Vector3 point = v3Sub(ca, v3Scale(n, rA));
            sphereA.restingPoint = point;
            sphereB.restingPoint = point;
            RestingContact* contact = restingContactAppend();
            if (!contact)
                continue;
            contact->bodyA = a;
            contact->bodyB = b;
            contact->pointA = v3Sub(point, a->position);
            contact->pointB = v3Sub(point, b->position);
            contact->normal = n;
            contact->sphereA = k;
            contact->sphereB = j;
            contact->contactOffset = v3Scale(n, -rA);
            contact->friction = pairCoefficientsAt(pair, k, j).friction;
            appended = 1;
        }
    }
    return appended;
}
