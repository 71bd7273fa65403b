// The per-pair detection passes: sphere bodies against meshes and against each other, with the
// bounding-sphere pre-tests.
#include <emmintrin.h>

#include <cstddef>
#include <cstring>
#include <vector>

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

// No sphere of one body can reach a sphere of the other, neither at the step's start nor at
// its end: every sphere test of the pair would fail, so none needs to run.
inline bool bodiesOutOfReach(const Body* a, const Body* b, float reach, bool startToo) {
    if (!beyondReach(distanceSquared(a->position, b->position), reach))
        return false;
    return !startToo || beyondReach(distanceSquared(a->previousPosition, b->previousPosition), reach);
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
// A sphere's localCentre and radius, the sixteen bytes they take in the sphere's record.
struct SphereShape {
    Vector3 localCentre;
    float radius;
};
static_assert(offsetof(Sphere, radius) == offsetof(Sphere, localCentre) + sizeof(Vector3));
static_assert(sizeof(SphereShape) == 16);

struct OtherSpheres {
    std::vector<Vector3> before;
    std::vector<Vector3> now;
    float reach;
    std::vector<SphereRun> runs; // empty for bodies of a few spheres
    // What the centres were worked out from: the same body in the same pose with the same
    // spheres gives the same centres.
    const Body* body = nullptr;
    const Sphere* spheres = nullptr;
    int32_t sphereCount = 0;
    bool withStart = false;
    int32_t runsTaken = 0; // whether the runs were taken with the shortcuts on
    Vector3 positions[2];
    Matrix4 rotations[2];
    std::vector<SphereShape> shapes;
};
constexpr uint32_t OTHER_SPHERES_KEPT = 8;
OtherSpheres otherSpheresKept[OTHER_SPHERES_KEPT];
uint32_t otherSpheresNext;
const OtherSpheres* otherSpheresLast = &otherSpheresKept[0];

bool otherSpheresCurrent(const OtherSpheres& o, const Body* other, bool withStart) {
    if (o.body != other || o.spheres != other->spheres || o.sphereCount != other->sphereCount ||
        (withStart && !o.withStart) || o.runsTaken != (detectionMemosEnabled ? 1 : 0) ||
        !sameWords<sizeof o.positions>(o.positions, &other->position) ||
        !sameWords<sizeof o.rotations>(o.rotations, &other->rotation))
        return false;
    // Every sphere's shape compared, the differences gathered and looked at once.
    __m128i differ = _mm_setzero_si128();
    for (int32_t j = 0; j < other->sphereCount; j++) {
        const char* shape = reinterpret_cast<const char*>(&other->spheres[j]) + offsetof(Sphere, localCentre);
        differ = _mm_or_si128(
            differ, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&o.shapes[(size_t)j])),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(shape))));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) == 0xFFFF;
}

// Makes otherSpheresLast the other body's centres as they are now.
void otherSpheresTake(const Body* other, bool withStart) {
    static_assert(offsetof(Body, previousPosition) == offsetof(Body, position) + sizeof(Vector3));
    static_assert(offsetof(Body, previousRotation) == offsetof(Body, rotation) + sizeof(Matrix4));
    OtherSpheres* kept = nullptr;
    for (OtherSpheres& o : otherSpheresKept)
        if (o.body == other) {
            kept = &o;
            break;
        }
    if (kept && otherSpheresCurrent(*kept, other, withStart)) {
        otherSpheresLast = kept;
        return;
    }
    if (!kept)
        kept = &otherSpheresKept[otherSpheresNext++ % OTHER_SPHERES_KEPT];
    OtherSpheres& o = *kept;
    size_t n = other->sphereCount > 0 ? (size_t)other->sphereCount : 0;
    if (o.now.size() < n) {
        o.now.resize(n);
        o.before.resize(n);
    }
    o.shapes.resize(n);
    for (size_t j = 0; j < n; j++) {
        o.now[j] = centreNow(other, other->spheres[j]);
        if (withStart)
            o.before[j] = centreBefore(other, other->spheres[j]);
        o.shapes[j] = {other->spheres[j].localCentre, other->spheres[j].radius};
    }
    o.reach = bodyReach(other, false);
    sphereRunsTake(other, &o.runs);
    o.body = other;
    o.spheres = other->spheres;
    o.sphereCount = other->sphereCount;
    o.withStart = withStart;
    o.runsTaken = detectionMemosEnabled ? 1 : 0;
    memcpy(o.positions, &other->position, sizeof o.positions);
    memcpy(o.rotations, &other->rotation, sizeof o.rotations);
    otherSpheresLast = kept;
}

int32_t sphereCollideTaken(Body* body, int32_t k, Body* other, int32_t* otherSphere, Vector3* bodyPosition,
                           Vector3* centre, Vector3* point, float* time) {
    const OtherSpheres& otherSpheres = *otherSpheresLast;
    const Sphere& sphereA = body->spheres[k];
    const float rA = sphereA.radius;
    const Vector3 a1 = centreNow(body, sphereA);
    const Vector3 a0 = centreBefore(body, sphereA);
    float best = 2.0f;
    *time = -1.0f;
    // The sphere out of reach of the whole other body, at the start and at the end: no touch.
    const float bodyReachA = (rA + otherSpheres.reach) * 1.0001f;
    if (beyondReach(distanceSquared(a0, other->previousPosition), bodyReachA) &&
        beyondReach(distanceSquared(a1, other->position), bodyReachA))
        return 0;
    const SphereRun* run = otherSpheres.runs.empty() ? nullptr : otherSpheres.runs.data();
    for (int32_t j = 0; j < other->sphereCount; j++) {
        if (run && j == run->first) {
            // The sphere out of reach of the whole run at the start and at the end: none of it.
            const float runReach = (rA + run->reach) * 1.0001f;
            int32_t end = run->end;
            bool skip = beyondRunReach(distanceSquared(a0, run->before), runReach) &&
                        beyondRunReach(distanceSquared(a1, run->now), runReach);
            run = end < other->sphereCount ? run + 1 : nullptr;
            if (skip) {
                j = end - 1;
                continue;
            }
        }
        const float rB = other->spheres[j].radius;
        const Vector3& b1 = otherSpheres.now[(size_t)j];
        const Vector3& b0 = otherSpheres.before[(size_t)j];
        const float reach = rA + rB;
        if (!beyondReach(distanceSquared(b0, a0), reach) && rA + rB - v3Length(v3Sub(b0, a0)) > 0.0f) {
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
        if (v3IsZero(v3Sub(a1, s)))
            continue;
        // Both ends of the sweep out of reach: the linear distance model finds no touch.
        if (beyondReach(distanceSquared(s, b1), reach) && beyondReach(distanceSquared(a1, b1), reach))
            continue;
        if (!sweptSphereSphere(rA, rB, &s, &a1, &b1, &t) || !(t < best))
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
    for (int32_t k = 0; k < a->sphereCount; k++) {
        const Sphere& sphereA = a->spheres[k];
        const float rA = sphereA.radius;
        const Vector3 ca = centreNow(a, sphereA);
        const float skin = rA * sphereA.skinFactor;
        if (beyondReach(distanceSquared(ca, b->position), (fmaxf(skin, rA) + otherSpheres.reach) * 1.0001f))
            continue;
        const SphereRun* run = otherSpheres.runs.empty() ? nullptr : otherSpheres.runs.data();
        for (int32_t j = 0; j < b->sphereCount; j++) {
            if (run && j == run->first) {
                int32_t end = run->end;
                bool skip =
                    beyondRunReach(distanceSquared(ca, run->now), (fmaxf(skin, rA) + run->reach) * 1.0001f);
                run = end < b->sphereCount ? run + 1 : nullptr;
                if (skip) {
                    j = end - 1;
                    continue;
                }
            }
            const Vector3& cb = otherSpheres.now[(size_t)j];
            const float rB = b->spheres[j].radius;
            Vector3 between = v3Sub(ca, cb);
            if (beyondReach(v3Dot(between, between), rB + skin) || !(rB + skin - v3Length(between) > 0.0f))
                continue;
            RestingFinding f;
            f.sphereA = k;
            f.sphereB = j;
            f.normal = v3Normalize(between);
            f.point = v3Sub(ca, v3Scale(f.normal, rA));
            findings->push_back(f);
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

// The switches that the detection reads.
static int32_t detectionSwitches(void) {
    return (boundingTestEnabled ? 1 : 0) | (gridEdgeTestsEnabled ? 2 : 0);
}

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

// memoHolds from the entries.
inline bool pairStepMemoHolds(const PairStepInfo& info, uint32_t* step, int32_t* switches) {
    const int32_t now = detectionSwitches();
    bool holds = *step != 0 && *step + 1 == restMemoCurrentStep && info.a && info.a->unchanged && info.b &&
                 info.b->unchanged && *switches == now;
    *step = restMemoStep();
    *switches = now;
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
        bodiesOutOfReach(pair->bodyA, pair->bodyB, pairStepReach(info, pair, false), true))
        return 0;
    const bool holds = memo && pairStepMemoHolds(info, &memo->impactStep, &memo->impactSwitches);
    // Nothing remembered to append.
    if (holds && memo->impacts.empty())
        return 0;
    return pairImpactsFound(pair, pairIndex, memo, holds);
}

[[gnu::noinline]] int32_t pairRestingLookedUp(BodyPair* pair, int32_t pairIndex) {
    PairMemo* memo = pairMemoFor(pairIndex);
    const PairStepInfo info = pairStepInfoOf(memo, pair);
    const bool mesh = pair->bodyB->kind == BODY_KIND_MESH;
    if (!mesh && bodiesOutOfReach(pair->bodyA, pair->bodyB, pairStepReach(info, pair, true), false))
        return 0;
    const bool holds = memo && pairStepMemoHolds(info, &memo->restingStep, &memo->restingSwitches);
    if (holds && memo->resting.empty())
        return mesh ? memo->restingResult : 0;
    return pairRestingFound(pair, memo, holds, mesh);
}

// The pair's memo in this step when it is there and knows where both bodies' entries of this
// step are, else null; the entries are then *a and *b.
inline PairMemo* pairMemoAtHand(int32_t pairIndex, const BodyPair* pair, const BodyStepInfo** a,
                                const BodyStepInfo** b) {
    const uint32_t step = restMemoCurrentStep;
    if (!step || (size_t)pairIndex >= pairMemos.size())
        return nullptr;
    PairMemo* memo = &pairMemos[(size_t)pairIndex];
    *a = bodyStepInfoAt(memo->slotA, pair->bodyA, step);
    *b = bodyStepInfoAt(memo->slotB, pair->bodyB, step);
    return *a && *b ? memo : nullptr;
}

// pairStepMemoHolds with both entries at hand.
inline bool pairMemoHoldsAtHand(const BodyStepInfo* a, const BodyStepInfo* b, uint32_t* step,
                                int32_t* switches) {
    const int32_t now = detectionSwitches();
    const uint32_t current = restMemoCurrentStep;
    bool holds = *step != 0 && *step + 1 == current && a->unchanged && b->unchanged && *switches == now;
    *step = current;
    *switches = now;
    return holds;
}

} // namespace

int32_t pairImpactContactsDetect(int32_t pairIndex) {
    BodyPair* pair = livePair(pairIndex);
    if (!pair)
        return 0;
    const BodyStepInfo* a;
    const BodyStepInfo* b;
    PairMemo* memo = pairMemoAtHand(pairIndex, pair, &a, &b);
    if (!memo)
        return pairImpactsLookedUp(pair, pairIndex);
    // Sphere bodies out of each other's reach at the step's start and end find nothing: that is
    // cheaper to see than whether the findings of the step before still hold.
    if (pair->bodyB->kind != BODY_KIND_MESH &&
        bodiesOutOfReach(pair->bodyA, pair->bodyB, a->reach + b->reach, true))
        return 0;
    const bool holds = pairMemoHoldsAtHand(a, b, &memo->impactStep, &memo->impactSwitches);
    // Nothing remembered to append.
    if (holds && memo->impacts.empty())
        return 0;
    return pairImpactsFound(pair, pairIndex, memo, holds);
}

int32_t pairRestingContactsDetect(int32_t pairIndex) {
    BodyPair* pair = livePair(pairIndex);
    if (!pair)
        return 0;
    const BodyStepInfo* a;
    const BodyStepInfo* b;
    PairMemo* memo = pairMemoAtHand(pairIndex, pair, &a, &b);
    if (!memo)
        return pairRestingLookedUp(pair, pairIndex);
    const bool mesh = pair->bodyB->kind == BODY_KIND_MESH;
    if (!mesh && bodiesOutOfReach(pair->bodyA, pair->bodyB, a->skinnedReach + b->reach, false))
        return 0;
    const bool holds = pairMemoHoldsAtHand(a, b, &memo->restingStep, &memo->restingSwitches);
    if (holds && memo->resting.empty())
        return mesh ? memo->restingResult : 0;
    return pairRestingFound(pair, memo, holds, mesh);
}
