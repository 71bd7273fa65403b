// The per-pair detection passes: sphere bodies against meshes and against each other, with the
// bounding-sphere pre-tests.
#include <cstddef>
#include <cstring>
#include <vector>

#include "physics/detection_inputs.h"
#include "physics/lanes.h"
#include "physics/pairs.h"
#include "physics/reach.h"
#include "physics/rest_memo.h"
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

// No sphere of one body can reach a sphere of the other now: every sphere test of the pair that
// looks only at now would fail, so none needs to run.
inline bool bodiesOutOfReach(const Body* a, const Body* b, float reach) {
    return beyondReach(distanceSquared(a->position, b->position), reach);
}

// Out of reach now and at the step's start: no swept test of the pair can find a touch.
inline bool bodiesOutOfReachBothEnds(const Body* a, const Body* b, float reach) {
    return beyondReach(distanceSquared(a->position, b->position), reach) &&
           beyondReach(distanceSquared(a->previousPosition, b->previousPosition), reach);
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

namespace {

// The other body's sphere centres at the step's start and now, and how far they reach, worked
// out once for all the spheres of bodyA, and kept for the few bodies last asked about (a body is
// the second of several pairs, not one after the other).

// The centres of the other body's spheres, component by component, four spheres to a block
// so that four sphere pairs are pre-tested at once; the lanes past the last sphere are zero.
constexpr size_t LANES = 4;
struct SphereBlock {
    float x0[LANES], y0[LANES], z0[LANES]; // at the step's start
    float x1[LANES], y1[LANES], z1[LANES]; // now
    float radius[LANES];
};
using SphereLanes = std::vector<SphereBlock>;

// What the centres were worked out from: the same body in the same pose with the same spheres
// gives the same centres.
struct OtherSpheresSource {
    const Body* body;
    const Sphere* spheres;
    int32_t sphereCount;
    int32_t runsTaken; // whether the runs were taken with the shortcuts on
};
static_assert(sizeof(OtherSpheresSource) == 24, "compared bit for bit: no padding");

inline OtherSpheresSource otherSpheresSourceOf(const Body* other) {
    return {other, other->spheres, other->sphereCount, detectionMemosEnabled ? 1 : 0};
}

struct OtherSpheres {
    SphereLanes lanes;
    float reach;
    std::vector<SphereRun> runs; // empty for bodies of a few spheres
    OtherSpheresSource source{};
    BodyPose pose{};
    std::vector<SphereMake> spheres;
    bool withStart = false;
    uint64_t spheresSerial = 0; // the step (restMemoStepSerial) the spheres were last found the same in
};
constexpr uint32_t OTHER_SPHERES_KEPT = 8;
OtherSpheres otherSpheresKept[OTHER_SPHERES_KEPT];
uint32_t otherSpheresNext;
const OtherSpheres* otherSpheresLast = &otherSpheresKept[0];

inline Vector3 laneNow(const SphereBlock& block, int32_t lane) {
    return {block.x1[lane], block.y1[lane], block.z1[lane]};
}
inline Vector3 laneBefore(const SphereBlock& block, int32_t lane) {
    return {block.x0[lane], block.y0[lane], block.z0[lane]};
}

// The lanes of a block that hold spheres: bit i for sphere first + i below count.
inline uint32_t blockSpheres(int32_t first, int32_t count) {
    const int32_t left = count - first;
    return left >= (int32_t)LANES ? (1u << LANES) - 1 : (1u << left) - 1;
}

// The kept centres were worked out from the body's spheres as they are now (with the runs as
// the shortcuts are set now): only the pose may differ.
bool otherSpheresMakeSame(OtherSpheres& o, const Body* other) {
    if (!sameBits(o.source, otherSpheresSourceOf(other)))
        return false;
    // Found the same earlier in this step: the spheres have not changed since.
    if (restMemoCurrentStep && o.spheresSerial == restMemoStepSerial)
        return true;
    if (!sphereMakesSame(o.spheres, other))
        return false;
    o.spheresSerial = restMemoCurrentStep ? restMemoStepSerial : 0;
    return true;
}

// The centres from the kept spheres for the body's pose, those at the start when asked; when the
// body started from the pose the kept centres "now" were worked out for, those are the centres at
// the start (the same operations on the same numbers).
void otherSpheresPlace(OtherSpheres* o, const Body* other, bool withStart, bool startWasNow) {
    const size_t n = o->spheres.size();
    // The pose in locals: the stores below could otherwise be the body's for all the compiler knows.
    const BodyPose pose = bodyPoseOf(other);
    const SphereMake* spheres = o->spheres.data();
    SphereBlock* lanes = o->lanes.data();
    if (startWasNow)
        for (size_t block = 0; block < (n + LANES - 1) / LANES; block++) {
            memcpy(lanes[block].x0, lanes[block].x1, sizeof lanes[block].x0);
            memcpy(lanes[block].y0, lanes[block].y1, sizeof lanes[block].y0);
            memcpy(lanes[block].z0, lanes[block].z1, sizeof lanes[block].z0);
        }
    for (size_t j = 0; j < n; j++) {
        SphereBlock& block = lanes[j / LANES];
        const size_t lane = j % LANES;
        const Vector3 centre = spheres[j].localCentre;
        const Vector3 now = v3Add(v3Turn(centre, pose.rotation), pose.position);
        block.x1[lane] = now.x;
        block.y1[lane] = now.y;
        block.z1[lane] = now.z;
        if (withStart && !startWasNow) {
            const Vector3 before = v3Add(v3Turn(centre, pose.previousRotation), pose.previousPosition);
            block.x0[lane] = before.x;
            block.y0[lane] = before.y;
            block.z0[lane] = before.z;
        }
    }
    for (SphereRun& run : o->runs) {
        run.before =
            startWasNow ? run.now : v3Add(v3Turn(run.centre, pose.previousRotation), pose.previousPosition);
        run.now = v3Add(v3Turn(run.centre, pose.rotation), pose.position);
    }
    o->withStart = withStart;
    o->pose = pose;
}

// Works the other body's centres out afresh into an entry: its spheres again unless they are the
// kept ones, then the centres for its pose.
[[gnu::noinline]] void otherSpheresRetake(OtherSpheres* kept, const Body* other, bool withStart) {
    if (kept && otherSpheresMakeSame(*kept, other)) {
        const bool startWasNow = withStart && sameBits(kept->pose.position, other->previousPosition) &&
                                 sameBits(kept->pose.rotation, other->previousRotation);
        otherSpheresPlace(kept, other, withStart, startWasNow);
        otherSpheresLast = kept;
        return;
    }
    if (!kept)
        kept = &otherSpheresKept[otherSpheresNext++ % OTHER_SPHERES_KEPT];
    OtherSpheres& o = *kept;
    sphereMakesTake(&o.spheres, other);
    const size_t n = o.spheres.size();
    const size_t blocks = (n + LANES - 1) / LANES;
    if (o.lanes.size() < blocks)
        o.lanes.resize(blocks);
    if (n % LANES)
        o.lanes[blocks - 1] = SphereBlock{};
    for (size_t j = 0; j < n; j++)
        o.lanes[j / LANES].radius[j % LANES] = o.spheres[j].radius;
    o.reach = bodyReach(other, false);
    sphereRunsTake(other, &o.runs);
    o.source = otherSpheresSourceOf(other);
    o.spheresSerial = restMemoCurrentStep ? restMemoStepSerial : 0;
    otherSpheresPlace(&o, other, withStart, false);
    otherSpheresLast = kept;
}

// Makes otherSpheresLast the other body's centres as they are now.
inline void otherSpheresTake(const Body* other, bool withStart) {
    OtherSpheres* kept = nullptr;
    for (OtherSpheres& o : otherSpheresKept)
        if (o.source.body == other) {
            kept = &o;
            break;
        }
    if (kept && (!withStart || kept->withStart) && bodyPoseSame(kept->pose, other) &&
        otherSpheresMakeSame(*kept, other)) {
        otherSpheresLast = kept;
        return;
    }
    otherSpheresRetake(kept, other, withStart);
}

// The search of one sphere of a body against the spheres of another: the algorithm's steps for
// one sphere of the other body, and the earliest touch found so far.
struct SphereTouchSearch {
    Body* body;
    float rA;
    Vector3 a0, a1; // the sphere's centre at the step's start and now
    float best;     // the earliest time of touch; 2 while none
    int32_t otherSphere;
    Vector3 bodyPosition, centre, point;
};

// The first step: the two spheres overlap at the step's start.
inline bool spheresOverlapAtStart(float rA, const Vector3& a0, float rB, const Vector3& b0) {
    return rA + rB - v3Length(v3Sub(b0, a0)) > 0.0f;
}

// The overlap found: the touch at the start, at the point of A towards B, and A marked.
void overlapAtStartTake(SphereTouchSearch* search, int32_t j, const Vector3& b0) {
    search->bodyPosition = search->body->previousPosition;
    search->centre = search->a0;
    search->point = v3Add(search->a0, v3Scale(v3Normalize(v3Sub(b0, search->a0)), search->rA));
    search->best = 0.0f;
    search->otherSphere = j;
    search->body->contactFlags |= CONTACT_PENETRATING;
}

// The second step: A's start carried along by B's motion, the sweep in the frame of B's sphere;
// the time of touch when there is one.
inline bool spheresSweptTouch(float rA, const Vector3& a0, const Vector3& a1, float rB, const Vector3& b0,
                              const Vector3& b1, float* t) {
    Vector3 s = v3Add(a0, v3Sub(b1, b0));
    if (v3IsZero(v3Sub(a1, s)))
        return false;
    return sweptSphereSphere(rA, rB, &s, &a1, &b1, t) != 0;
}

// A touch earlier than any found so far is the one kept.
void sweptTouchTake(SphereTouchSearch* search, int32_t j, const Vector3& b0, const Vector3& b1, float t) {
    const Vector3& a0 = search->a0;
    const Vector3& a1 = search->a1;
    search->best = t;
    Vector3 at = v3Add(v3Scale(a0, 1.0f - t), v3Scale(a1, t));
    Vector3 bt = v3Add(v3Scale(b0, 1.0f - t), v3Scale(b1, t));
    search->centre = at;
    search->point = v3Add(at, v3Scale(v3Normalize(v3Sub(bt, at)), search->rA));
    search->otherSphere = j;
    search->bodyPosition = touchPosition(search->body->previousPosition, search->body->position, a0, a1, at);
}

// Which of the two steps could pass for four of the other body's spheres, worked out with the
// same operations as the reach tests: the others' overlap or sweep is out of reach (or there is
// no sweep), so that step is not run for them.
struct StepLanes {
    uint32_t overlap, sweep;
};
inline StepLanes stepCandidates(const SphereBlock& l, Float4 rA, const Vector3& a0, const Vector3& a1) {
    const Float4 bx0 = float4Load(l.x0), by0 = float4Load(l.y0), bz0 = float4Load(l.z0);
    const Float4 bx1 = float4Load(l.x1), by1 = float4Load(l.y1), bz1 = float4Load(l.z1);
    const Float4 reach = rA + float4Load(l.radius);
    const Float4 ax0 = float4Splat(a0.x), ay0 = float4Splat(a0.y), az0 = float4Splat(a0.z);
    const Float4 ax1 = float4Splat(a1.x), ay1 = float4Splat(a1.y), az1 = float4Splat(a1.z);
    const Mask4 near0 = ~beyondReach4(distanceSquared4(bx0, by0, bz0, ax0, ay0, az0), reach);
    // s = a0 + (b1 - b0); a sweep from s to a1 that is not nothing and not out of reach at both ends.
    const Float4 sx = ax0 + (bx1 - bx0);
    const Float4 sy = ay0 + (by1 - by0);
    const Float4 sz = az0 + (bz1 - bz0);
    const Float4 zero = float4Splat(0.0f);
    const Mask4 still = (ax1 - sx == zero) & (ay1 - sy == zero) & (az1 - sz == zero);
    const Mask4 far = beyondReach4(distanceSquared4(sx, sy, sz, bx1, by1, bz1), reach) &
                      beyondReach4(distanceSquared4(ax1, ay1, az1, bx1, by1, bz1), reach);
    return {maskBits(near0), maskBits(~(still | far))};
}

// The search over the other body's spheres in order: an overlap at the start ends it, else the
// earliest swept touch is kept. The reach tests of the whole body, of runs of its spheres and of
// four spheres at a time leave out only spheres whose steps could not pass.
int32_t sphereCollideTaken(Body* body, int32_t k, Body* other, int32_t* otherSphere, Vector3* bodyPosition,
                           Vector3* centre, Vector3* point, float* time) {
    const OtherSpheres& otherSpheres = *otherSpheresLast;
    const SphereLanes& lanes = otherSpheres.lanes;
    const Sphere& sphereA = body->spheres[k];
    SphereTouchSearch search;
    search.body = body;
    search.rA = sphereA.radius;
    search.a1 = centreNow(body, sphereA);
    search.a0 = centreBefore(body, sphereA);
    search.best = 2.0f;
    const float rA = search.rA;
    const Vector3& a0 = search.a0;
    const Vector3& a1 = search.a1;
    *time = -1.0f;
    // The sphere out of reach of the whole other body, at the start and at the end: no touch.
    const float bodyReachA = (rA + otherSpheres.reach) * 1.0001f;
    if (beyondReach(distanceSquared(a0, other->previousPosition), bodyReachA) &&
        beyondReach(distanceSquared(a1, other->position), bodyReachA))
        return 0;
    const Float4 rA4 = float4Splat(rA);
    const SphereRun* run = otherSpheres.runs.empty() ? nullptr : otherSpheres.runs.data();
    // Runs begin at multiples of the block size, so a block lies within one run.
    static_assert(SPHERE_RUN % LANES == 0);
    bool overlap = false;
    for (int32_t first = 0; first < other->sphereCount && !overlap; first += (int32_t)LANES) {
        if (run && first == run->first) {
            // The sphere out of reach of the whole run at the start and at the end: none of it.
            const float runReach = (rA + run->reach) * 1.0001f;
            int32_t end = run->end;
            bool skip = beyondRunReach(distanceSquared(a0, run->before), runReach) &&
                        beyondRunReach(distanceSquared(a1, run->now), runReach);
            run = end < other->sphereCount ? run + 1 : nullptr;
            if (skip) {
                first = end - (int32_t)LANES;
                continue;
            }
        }
        const SphereBlock& block = lanes[(size_t)first / LANES];
        const uint32_t present = blockSpheres(first, other->sphereCount);
        const StepLanes steps = stepCandidates(block, rA4, a0, a1);
        for (uint32_t candidates = (steps.overlap | steps.sweep) & present; candidates;
             candidates &= candidates - 1) {
            const int32_t lane = __builtin_ctz(candidates);
            const int32_t j = first + lane;
            const float rB = other->spheres[j].radius;
            const Vector3 b1 = laneNow(block, lane);
            const Vector3 b0 = laneBefore(block, lane);
            if ((steps.overlap >> lane & 1u) && spheresOverlapAtStart(rA, a0, rB, b0)) {
                overlapAtStartTake(&search, j, b0);
                overlap = true;
                break;
            }
            float t;
            if ((steps.sweep >> lane & 1u) && spheresSweptTouch(rA, a0, a1, rB, b0, b1, &t) &&
                t < search.best)
                sweptTouchTake(&search, j, b0, b1, t);
        }
    }
    if (!(search.best < 2.0f))
        return 0;
    *otherSphere = search.otherSphere;
    *bodyPosition = search.bodyPosition;
    *centre = search.centre;
    *point = search.point;
    *time = search.best;
    return 1;
}

} // namespace

int32_t sphereBodyCollide(Body* body, int32_t k, Body* other, int32_t* otherSphere, Vector3* bodyPosition,
                          Vector3* centre, Vector3* point, float* time) {
    otherSpheresTake(other, true);
    return sphereCollideTaken(body, k, other, otherSphere, bodyPosition, centre, point, time);
}

namespace {

// Sphere-against-sphere findings of a pair, in the order the contacts are appended.
void sphereImpactsFind(Body* a, Body* b, std::vector<ImpactFinding>* findings) {
    findings->clear();
    if (boundingTestEnabled && !boundsSweptTest(a, b))
        return;
    otherSpheresTake(b, true);
    for (int32_t k = 0; k < a->sphereCount; k++) {
        ImpactFinding f;
        f.sphereA = k;
        f.sphereB = 0;
        // The overlap at the start is the one finding that marks bodyA.
        uint32_t flags = a->contactFlags;
        a->contactFlags &= ~CONTACT_PENETRATING;
        int32_t hit = sphereCollideTaken(a, k, b, &f.sphereB, &f.bodyPosition, &f.centre, &f.point, &f.time);
        f.penetrating = (a->contactFlags & CONTACT_PENETRATING) ? 1 : 0;
        a->contactFlags = flags;
        if (hit)
            findings->push_back(f);
    }
}

// Sphere-against-mesh findings: the overlap at the start or the swept touch of every sphere.
void meshImpactsFind(Body* a, Body* b, std::vector<ImpactFinding>* findings) {
    findings->clear();
    for (int32_t k = 0; k < a->sphereCount; k++) {
        ImpactFinding f;
        f.sphereA = k;
        f.sphereB = 0;
        Sphere& sphere = a->spheres[k];
        int32_t wasPenetrating = sphere.penetrating;
        uint32_t flags = a->contactFlags;
        sphere.penetrating = 0;
        int32_t hit = sphereStaticCollide(a, k, b, &f.sphereB, &f.bodyPosition, &f.centre, &f.point, &f.time);
        f.penetrating = sphere.penetrating;
        sphere.penetrating = wasPenetrating;
        a->contactFlags = flags;
        if (hit)
            findings->push_back(f);
    }
}

int32_t impactFindingsAppend(BodyPair* pair, int32_t pairIndex, const std::vector<ImpactFinding>& findings) {
    int32_t appended = 0;
    for (const ImpactFinding& f : findings) {
        if (f.penetrating) {
            if (pair->bodyB->kind == BODY_KIND_MESH)
                pair->bodyA->spheres[f.sphereA].penetrating = 1;
            pair->bodyA->contactFlags |= CONTACT_PENETRATING;
        }
        ImpactContact* contact = impactContactAppend();
        if (!contact)
            continue;
        impactContactFill(contact, pair, pairIndex, f.sphereA, f.sphereB, f.bodyPosition, f.centre, f.point,
                          f.time);
        appended = 1;
    }
    return appended;
}

// Resting findings against a mesh; the result is that of the last sphere's test.
int32_t meshRestingFind(Body* a, Body* b, std::vector<RestingFinding>* findings) {
    findings->clear();
    int32_t result = 0;
    for (int32_t k = 0; k < a->sphereCount; k++) {
        RestingFinding f;
        f.sphereA = k;
        result = sphereStaticRestingFind(a, k, b, &f.point, &f.normal, &f.sphereB);
        if (result)
            findings->push_back(f);
    }
    return result;
}

// Resting findings between sphere bodies: only bodyA's spheres are widened by their skin.
int32_t sphereRestingFind(Body* a, Body* b, std::vector<RestingFinding>* findings) {
    findings->clear();
    if (boundingTestEnabled && !boundsOverlap(a, b, 0.0f))
        return 0;
    otherSpheresTake(b, false);
    const OtherSpheres& otherSpheres = *otherSpheresLast;
    const SphereLanes& lanes = otherSpheres.lanes;
    for (int32_t k = 0; k < a->sphereCount; k++) {
        const Sphere& sphereA = a->spheres[k];
        const float rA = sphereA.radius;
        const Vector3 ca = centreNow(a, sphereA);
        const float skin = rA * sphereA.skinFactor;
        const float widest = largerOf(skin, rA);
        if (beyondReach(distanceSquared(ca, b->position), (widest + otherSpheres.reach) * 1.0001f))
            continue;
        const Float4 skin4 = float4Splat(skin);
        const Float4 cx = float4Splat(ca.x), cy = float4Splat(ca.y), cz = float4Splat(ca.z);
        const SphereRun* run = otherSpheres.runs.empty() ? nullptr : otherSpheres.runs.data();
        for (int32_t first = 0; first < b->sphereCount; first += (int32_t)LANES) {
            if (run && first == run->first) {
                int32_t end = run->end;
                bool skip = beyondRunReach(distanceSquared(ca, run->now), (widest + run->reach) * 1.0001f);
                run = end < b->sphereCount ? run + 1 : nullptr;
                if (skip) {
                    first = end - (int32_t)LANES;
                    continue;
                }
            }
            // The lanes within reach, with the operations of the test below.
            const SphereBlock& block = lanes[(size_t)first / LANES];
            const Mask4 near = beyondReach4(distanceSquared4(cx, cy, cz, float4Load(block.x1),
                                                             float4Load(block.y1), float4Load(block.z1)),
                                            float4Load(block.radius) + skin4);
            uint32_t candidates = ~maskBits(near) & blockSpheres(first, b->sphereCount);
            for (; candidates; candidates &= candidates - 1) {
                const int32_t j = first + __builtin_ctz(candidates);
                const Vector3 cb = laneNow(block, j - first);
                const float rB = b->spheres[j].radius;
                Vector3 between = v3Sub(ca, cb);
                if (beyondReach(v3Dot(between, between), rB + skin) ||
                    !(rB + skin - v3Length(between) > 0.0f))
                    continue;
                RestingFinding f;
                f.sphereA = k;
                f.sphereB = j;
                f.normal = v3Normalize(between);
                f.point = v3Sub(ca, v3Scale(f.normal, rA));
                findings->push_back(f);
            }
        }
    }
    return findings->empty() ? 0 : 1;
}

int32_t restingFindingsAppend(BodyPair* pair, const std::vector<RestingFinding>& findings) {
    Body* a = pair->bodyA;
    Body* b = pair->bodyB;
    const bool spheresB = b->kind == BODY_KIND_SPHERES;
    int32_t appended = 0;
    for (const RestingFinding& f : findings) {
        const float r = a->spheres[f.sphereA].radius;
        a->spheres[f.sphereA].restingPoint = f.point;
        if (spheresB)
            b->spheres[f.sphereB].restingPoint = f.point;
        RestingContact* contact = restingContactAppend();
        if (!contact)
            continue;
        contact->bodyA = a;
        contact->bodyB = b;
        contact->pointA = v3Sub(f.point, a->position);
        contact->pointB = v3Sub(f.point, b->position);
        contact->normal = f.normal;
        contact->sphereA = f.sphereA;
        contact->sphereB = f.sphereB;
        contact->contactOffset = v3Scale(f.normal, -r);
        contact->friction = pairCoefficientsAt(pair, f.sphereA, f.sphereB).friction;
        appended = 1;
    }
    return appended;
}

} // namespace

// The pair's bodies when neither is frozen (a frozen body makes its pairs inert), else null.
static BodyPair* livePair(int32_t pairIndex) {
    BodyPair* pair = &pairTable.pairs[pairIndex];
    return pair->bodyA->frozen || pair->bodyB->frozen ? nullptr : pair;
}

namespace {

// The pair's findings, computed unless the remembered ones hold, appended as contacts. Kept out
// of line: most pairs in a step are done with before they come to this.
[[gnu::noinline]] int32_t pairImpactsFound(BodyPair* pair, int32_t pairIndex, PairMemo* memo, bool holds) {
    static std::vector<ImpactFinding> fresh;
    std::vector<ImpactFinding>* findings = memo ? &memo->impacts : &fresh;
    if (!holds) {
        if (pair->bodyB->kind == BODY_KIND_MESH)
            meshImpactsFind(pair->bodyA, pair->bodyB, findings);
        else
            sphereImpactsFind(pair->bodyA, pair->bodyB, findings);
    }
    return impactFindingsAppend(pair, pairIndex, *findings);
}

[[gnu::noinline]] int32_t pairRestingFound(BodyPair* pair, PairMemo* memo, bool holds, bool mesh) {
    static std::vector<RestingFinding> fresh;
    static int32_t freshResult;
    std::vector<RestingFinding>* findings = memo ? &memo->resting : &fresh;
    int32_t* result = memo ? &memo->restingResult : &freshResult;
    if (!holds)
        *result = mesh ? meshRestingFind(pair->bodyA, pair->bodyB, findings)
                       : sphereRestingFind(pair->bodyA, pair->bodyB, findings);
    int32_t appended = restingFindingsAppend(pair, *findings);
    return mesh ? *result : appended;
}

} // namespace

namespace {

// The step entries of a pair's bodies, looked up once for the reach and for the remembered
// findings. Both bodies of a live pair got their entries as the step began.
struct PairStepInfo {
    const BodyStepInfo* a = nullptr;
    const BodyStepInfo* b = nullptr;
};

inline PairStepInfo pairStepInfoOf(PairMemo* memo, const BodyPair* pair) {
    PairStepInfo info;
    if (memo) {
        info.a = bodyStepInfoOf(pair->bodyA, &memo->slotA);
        info.b = bodyStepInfoOf(pair->bodyB, &memo->slotB);
    }
    return info;
}

// pairReach from the entries.
inline float pairStepReach(const PairStepInfo& info, const BodyPair* pair, bool skinnedA) {
    if (info.a && info.b)
        return (skinnedA ? info.a->skinnedReach : info.a->reach) + info.b->reach;
    return pairReachSlow(pair->bodyA, pair->bodyB, skinnedA);
}

// Whether the findings remembered for the step *step still hold, from the entries; they belong to
// this step from now on. (A change of the detection switches made the steps skip a number.)
inline bool pairStepMemoHolds(const PairStepInfo& info, uint32_t* step) {
    bool holds =
        *step + 1 == restMemoCurrentStep && info.a && info.a->unchanged && info.b && info.b->unchanged;
    *step = restMemoStep();
    return holds;
}

// The whole pass of a pair whose memo or step entries are not at hand; kept apart so that the
// usual pair, whose entries the memo points at, is done without a call that has to come back.
[[gnu::noinline]] int32_t pairImpactsLookedUp(BodyPair* pair, int32_t pairIndex) {
    PairMemo* memo = pairMemoFor(pairIndex);
    const PairStepInfo info = pairStepInfoOf(memo, pair);
    // Sphere bodies out of each other's reach at the step's start and end find nothing: that is
    // cheaper to see than whether the findings of the step before still hold.
    if (pair->bodyB->kind != BODY_KIND_MESH &&
        bodiesOutOfReachBothEnds(pair->bodyA, pair->bodyB, pairStepReach(info, pair, false)))
        return 0;
    const bool holds = memo && pairStepMemoHolds(info, &memo->impactStep);
    // Nothing remembered to append.
    if (holds && memo->impacts.empty())
        return 0;
    return pairImpactsFound(pair, pairIndex, memo, holds);
}

[[gnu::noinline]] int32_t pairRestingLookedUp(BodyPair* pair, int32_t pairIndex) {
    PairMemo* memo = pairMemoFor(pairIndex);
    const PairStepInfo info = pairStepInfoOf(memo, pair);
    const bool mesh = pair->bodyB->kind == BODY_KIND_MESH;
    if (!mesh && bodiesOutOfReach(pair->bodyA, pair->bodyB, pairStepReach(info, pair, true)))
        return 0;
    const bool holds = memo && pairStepMemoHolds(info, &memo->restingStep);
    if (holds && memo->resting.empty())
        return mesh ? memo->restingResult : 0;
    return pairRestingFound(pair, memo, holds, mesh);
}

// The pair's memo in this step when it is there and knows where both bodies' entries of this
// step are, else null; the entries are then *a and *b.
inline PairMemo* pairMemoAtHand(int32_t pairIndex, const BodyPair* pair, const BodyStepInfo** a,
                                const BodyStepInfo** b) {
    // In a step there is a memo for every pair of the table; outside one the count is 0.
    if ((uint32_t)pairIndex >= pairMemoCount)
        return nullptr;
    const uint32_t step = restMemoCurrentStep;
    PairMemo* memo = pairMemos.data() + pairIndex;
    const BodyStepInfo* infoA = bodyStepInfoAt(memo->slotA, pair->bodyA, step);
    const BodyStepInfo* infoB = bodyStepInfoAt(memo->slotB, pair->bodyB, step);
    if (!infoA || !infoB)
        return nullptr;
    *a = infoA;
    *b = infoB;
    return memo;
}

// pairStepMemoHolds with both entries at hand.
inline bool pairMemoHoldsAtHand(const BodyStepInfo* a, const BodyStepInfo* b, uint32_t* step) {
    const uint32_t current = restMemoCurrentStep;
    bool holds = *step + 1 == current && (a->unchanged & b->unchanged);
    *step = current;
    return holds;
}

} // namespace

int32_t pairImpactContactsDetect(int32_t pairIndex) {
    BodyPair* pair = &pairTable.pairs[pairIndex];
    const BodyStepInfo* a;
    const BodyStepInfo* b;
    // Both bodies with entries of this step are not frozen.
    PairMemo* memo = pairMemoAtHand(pairIndex, pair, &a, &b);
    if (!memo)
        return livePair(pairIndex) ? pairImpactsLookedUp(pair, pairIndex) : 0;
    // Sphere bodies out of each other's reach at the step's start and end find nothing: that is
    // cheaper to see than whether the findings of the step before still hold.
    if (pair->bodyB->kind != BODY_KIND_MESH &&
        bodiesOutOfReachBothEnds(pair->bodyA, pair->bodyB, a->reach + b->reach))
        return 0;
    const bool holds = pairMemoHoldsAtHand(a, b, &memo->impactStep);
    // Nothing remembered to append.
    if (holds && memo->impacts.empty())
        return 0;
    return pairImpactsFound(pair, pairIndex, memo, holds);
}

int32_t pairRestingContactsDetect(int32_t pairIndex) {
    BodyPair* pair = &pairTable.pairs[pairIndex];
    const BodyStepInfo* a;
    const BodyStepInfo* b;
    // Both bodies with entries of this step are not frozen.
    PairMemo* memo = pairMemoAtHand(pairIndex, pair, &a, &b);
    if (!memo)
        return livePair(pairIndex) ? pairRestingLookedUp(pair, pairIndex) : 0;
    const bool mesh = pair->bodyB->kind == BODY_KIND_MESH;
    if (!mesh && bodiesOutOfReach(pair->bodyA, pair->bodyB, a->skinnedReach + b->reach))
        return 0;
    const bool holds = pairMemoHoldsAtHand(a, b, &memo->restingStep);
    if (holds && memo->resting.empty())
        return mesh ? memo->restingResult : 0;
    return pairRestingFound(pair, memo, holds, mesh);
}
