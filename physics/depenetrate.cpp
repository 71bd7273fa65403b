// Pushing overlapping bodies apart by position, and pulling a body that ran deep into a mesh
// back to its time of impact.
#include "physics/live_pairs.h"
#include "physics/pairs.h"
#include "physics/reach.h"
#include "physics/rest_memo.h"

#include <cstring>
#include <vector>
#include "physics/physics.h"
#include "physics/vector_ops.h"

namespace {

// The lighter body moves (bodyA on equal mass); an immovable body never does.
inline bool otherMoves(const Body* body, const Body* other) {
    if (other->inverseMass == 0.0f)
        return false;
    return body->mass > other->mass || body->inverseMass == 0.0f;
}

void blendBack(Body* body) {
    const float f = body->blendFactor;
    body->position = v3Add(body->previousPosition, v3Scale(v3Sub(body->position, body->previousPosition), f));
    D3DXQuaternionSlerp(&body->orientation, &body->previousOrientation, &body->orientation, f);
    // The rotation follows the blended orientation at once, so the next step starts from one pose.
    D3DXMatrixRotationQuaternion(&body->rotation, &body->orientation);
}

} // namespace

int32_t bodyStaticDepenetrate(Body* body, Body* mesh, float margin) {
    if (!(body->contactFlags & CONTACT_PENETRATING))
        return 0;
    const bool singlePass = body->depenetrationFraction < 1.0f;
    const float frac = singlePass ? body->depenetrationFraction : 0.5f;
    const int32_t passes = singlePass ? 1 : 10;
    for (int32_t pass = 0; pass < passes; pass++) {
        if (body->sphereCount <= 0)
            return 0;
        Vector3 sum = {0.0f, 0.0f, 0.0f};
        int32_t n = 0;
        for (int32_t k = 0; k < body->sphereCount; k++) {
            const Sphere& sphere = body->spheres[k];
            if (!sphere.penetrating)
                continue;
            Vector3 c = v3Add(v3Turn(sphere.localCentre, body->rotation), body->position);
            QuerySphere query = {v3TurnBack(v3Sub(c, mesh->position), mesh->rotation),
                                 sphere.radius + margin};
            Vector3 penetration;
            if (sphereMeshPenetration(&query, mesh, nullptr, &penetration, nullptr)) {
                sum = v3Add(sum, penetration);
                n += 1;
            }
        }
        if (n == 0)
            return 0;
        Vector3 move = v3Turn(v3Scale(sum, frac / (float)n), mesh->rotation);
        if (otherMoves(body, mesh))
            mesh->position = v3Sub(mesh->position, move);
        else if (body->inverseMass != 0.0f)
            body->position = v3Add(body->position, move);
    }
    return 1;
}

namespace {

// One sphere of the body (centre ck, radius plus margin rk) against the other body's spheres:
// each that overlaps it adds its direction to sum and may deepen deepest.
inline void spherePushAdd(const Vector3& ck, float rk, const Vector3& cj, float rj, Vector3* sum,
                          float* deepest) {
    Vector3 between = v3Sub(ck, cj);
    float w = rj + rk - v3Length(between);
    if (w > 0.0f) {
        if (w > *deepest)
            *deepest = w;
        *sum = v3Add(*sum, v3Normalize(between));
    }
}

// The other body's sphere centres, and the same with the radii in blocks of four x, four y,
// four z and four radii, for the reach test of one sphere against four at once.
struct CentreBlocks {
    std::vector<Vector3> centres;
    std::vector<float> values;
    int32_t blocks;
};

void centreBlocksTake(CentreBlocks* out, const Body* other) {
    const int32_t n = other->sphereCount;
    out->blocks = (n + 3) / 4;
    if (out->centres.size() < (size_t)n)
        out->centres.resize((size_t)n);
    if (out->values.size() < (size_t)out->blocks * 16)
        out->values.resize((size_t)out->blocks * 16);
    float* v = out->values.data();
    // Lanes past the last sphere hold zeros; their results are masked off.
    if (n % 4 != 0)
        memset(v + (out->blocks - 1) * 16, 0, 16 * sizeof(float));
    for (int32_t j = 0; j < n; j++) {
        const Sphere& sphere = other->spheres[j];
        const Vector3 centre = v3Add(v3Turn(sphere.localCentre, other->rotation), other->position);
        out->centres[(size_t)j] = centre;
        float* block = v + (j >> 2) * 16 + (j & 3);
        block[0] = centre.x;
        block[4] = centre.y;
        block[8] = centre.z;
        block[12] = sphere.radius;
    }
}

// The push of bodiesDepenetrate once its bodies are known to be within reach. With otherReach
// (bodyReach of the other body) not negative, a sphere out of reach of the whole other body is
// passed over: none of the other's spheres overlaps it.
int32_t bodiesPushApart(Body* body, Body* other, float margin, float otherReach) {
    Vector3 sum = {0.0f, 0.0f, 0.0f};
    float deepest = 0.0f;
    const bool sphereReachTest = otherReach >= 0.0f;
    const float wholeReach = otherReach + fabsf(margin);
    // The other body's centres, worked out once for all of this body's spheres, when the first
    // sphere within reach of the other body needs them.
    static CentreBlocks blocks;
    bool blocksTaken = false;
    const std::vector<Vector3>& otherCentres = blocks.centres;
    static std::vector<SphereRun> runs;
    sphereRunsTake(other, &runs);
    if (runs.empty()) {
        // Four of the other's spheres at a time pass the reach test lane by lane, with the
        // operations of beyondReach; those that fail it are taken one by one in order.
        const float* v = nullptr;
        const Float4 margins = float4Splat(margin);
        for (int32_t k = 0; k < body->sphereCount; k++) {
            const Sphere& sk = body->spheres[k];
            const Vector3 ck = v3Add(v3Turn(sk.localCentre, body->rotation), body->position);
            const float rk = sk.radius + margin;
            if (sphereReachTest && beyondReach(distanceSquared(ck, other->position), rk + wholeReach))
                continue;
            if (!blocksTaken) {
                centreBlocksTake(&blocks, other);
                blocksTaken = true;
                v = blocks.values.data();
            }
            const Float4 kx = float4Splat(ck.x), ky = float4Splat(ck.y), kz = float4Splat(ck.z);
            const Float4 kr = float4Splat(rk);
            for (int32_t b = 0; b < blocks.blocks; b++) {
                const float* block = v + b * 16;
                const Float4 d = distanceSquared4(kx, ky, kz, float4Load(block), float4Load(block + 4),
                                                  float4Load(block + 8));
                const Float4 reach = float4Load(block + 12) + margins + kr;
                const Mask4 beyond = beyondReach4(d, reach);
                const int32_t lanes = other->sphereCount - b * 4 < 4 ? other->sphereCount - b * 4 : 4;
                uint32_t near = ~maskBits(beyond) & ((1u << lanes) - 1u);
                while (near) {
                    const int32_t j = b * 4 + __builtin_ctz(near);
                    near &= near - 1u;
                    spherePushAdd(ck, rk, otherCentres[(size_t)j], other->spheres[j].radius + margin, &sum,
                                  &deepest);
                }
            }
        }
    } else {
        for (int32_t k = 0; k < body->sphereCount; k++) {
            const Sphere& sk = body->spheres[k];
            Vector3 ck = v3Add(v3Turn(sk.localCentre, body->rotation), body->position);
            if (sphereReachTest &&
                beyondReach(distanceSquared(ck, other->position), (sk.radius + margin) + wholeReach))
                continue;
            if (!blocksTaken) {
                centreBlocksTake(&blocks, other);
                blocksTaken = true;
            }
            const SphereRun* run = runs.data();
            for (int32_t j = 0; j < other->sphereCount; j++) {
                if (run && j == run->first) {
                    // Out of reach of the whole run: none of its spheres overlaps.
                    int32_t end = run->end;
                    bool skip =
                        beyondRunReach(distanceSquared(ck, run->now),
                                       ((sk.radius + margin) + (run->reach + fabsf(margin))) * 1.0001f);
                    run = end < other->sphereCount ? run + 1 : nullptr;
                    if (skip) {
                        j = end - 1;
                        continue;
                    }
                }
                const Sphere& sj = other->spheres[j];
                const Vector3& cj = otherCentres[(size_t)j];
                if (beyondReach(distanceSquared(ck, cj), (sj.radius + margin) + (sk.radius + margin)))
                    continue;
                spherePushAdd(ck, sk.radius + margin, cj, sj.radius + margin, &sum, &deepest);
            }
        }
    }
    if (deepest == 0.0f)
        return 0;
    Vector3 move = v3Scale(v3Normalize(sum), deepest * 0.5f);
    if (otherMoves(body, other))
        other->position = v3Sub(other->position, move);
    else if (body->inverseMass != 0.0f)
        body->position = v3Add(body->position, move);
    return 1;
}

} // namespace

namespace {

// Sphere bodies whose bounds (when tested) or spheres cannot overlap have nothing to push apart;
// reach() says how far their spheres reach together, margins included, and is asked only when
// the bounds overlap.
template <typename Reach> inline bool bodiesApart(Body* body, Body* other, float margin, Reach reach) {
    if (boundingTestEnabled && !boundsOverlap(body, other, margin))
        return true;
    const Vector3 apart = v3Sub(body->position, other->position);
    return beyondReach(v3Dot(apart, apart), reach());
}

} // namespace

int32_t bodiesDepenetrate(Body* body, Body* other, float margin) {
    if (!(body->contactFlags & CONTACT_PENETRATING))
        return 0;
    float otherReach = 0.0f;
    if (bodiesApart(body, other, margin, [&] {
            otherReach = bodyReach(other, false);
            return bodyReach(body, false) + otherReach + 2.0f * fabsf(margin);
        }))
        return 0;
    // With the shortcuts off every sphere is tested.
    return bodiesPushApart(body, other, margin, detectionMemosEnabled ? otherReach : -1.0f);
}

void pairsDepenetrate(void) {
    const LivePairList& live = livePairs();
    BodyPair* const pairs = pairTable.pairs;
    const uint32_t* const indices = live.indices;
    const uint32_t count = live.count;
    for (uint32_t n = 0; n < count; n++) {
        const uint32_t i = indices[n];
        BodyPair* pair = &pairs[i];
        Body* a = pair->bodyA;
        Body* b = pair->bodyB;
        if (a->contactFlags & CONTACT_BLEND_BACK && b->kind == BODY_KIND_MESH) {
            if (!a->asleep && a->inverseMass != 0.0f)
                blendBack(a);
            continue;
        }
        // Without an overlap found this step there is nothing to push out.
        if (!(a->contactFlags & CONTACT_PENETRATING))
            continue;
        PairMemo* memo = pairMemoFor((int32_t)i);
        float otherReach = -1.0f;
        if (b->kind == BODY_KIND_SPHERES) {
            if (bodiesApart(a, b, 0.0f, [&] { return pairReach(memo, a, b, false); }))
                continue;
            // The other body's reach for the push's test of each sphere, when the step knows it.
            if (memo) {
                const BodyStepInfo* info = bodyStepInfoOf(b, &memo->slotB);
                if (info)
                    otherReach = info->reach;
            }
        }
        // A pair at rest whose test moved nothing in the step before moves nothing now.
        DepenetrationInputs inputs;
        bool known = memo && depenetrationInputsTake(&inputs, a, b);
        if (known && pairMemoCurrent(memo, &memo->depenetrationStep, a, b) &&
            memcmp(&inputs, &memo->depenetrationInputs, sizeof inputs) == 0) {
            memo->depenetrationStep = restMemoStep();
            continue;
        }
        // The tests of bodiesDepenetrate (with no margin) were made above, with the step's reaches.
        if (b->kind == BODY_KIND_SPHERES)
            bodiesPushApart(a, b, 0.0f, otherReach);
        else
            bodyStaticDepenetrate(a, b, 0.0f);
        // Only positions move here.
        if (known && memcmp(&a->position, &inputs.positionA, sizeof inputs.positionA) == 0 &&
            memcmp(&b->position, &inputs.positionB, sizeof inputs.positionB) == 0) {
            memo->depenetrationInputs = inputs;
            memo->depenetrationStep = restMemoStep();
        } else if (memo) {
            memo->depenetrationStep = 0;
        }
    }
}
