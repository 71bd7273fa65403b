// The per-pair detection passes: sphere bodies against meshes and against each other, with the
// bounding-sphere pre-tests.
#include <cstring>
#include <vector>

#include "physics/pairs.h"
#include "physics/reach.h"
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
// out once for all the spheres of bodyA.
struct OtherSpheres {
    std::vector<Vector3> before;
    std::vector<Vector3> now;
    float reach;
};
OtherSpheres otherSpheres;

void otherSpheresTake(const Body* other, bool withStart) {
    size_t n = other->sphereCount > 0 ? (size_t)other->sphereCount : 0;
    if (otherSpheres.now.size() < n) {
        otherSpheres.now.resize(n);
        otherSpheres.before.resize(n);
    }
    for (size_t j = 0; j < n; j++) {
        otherSpheres.now[j] = centreNow(other, other->spheres[j]);
        if (withStart)
            otherSpheres.before[j] = centreBefore(other, other->spheres[j]);
    }
    otherSpheres.reach = bodyReach(other, false);
}

int32_t sphereCollideTaken(Body* body, int32_t k, Body* other, int32_t* otherSphere, Vector3* bodyPosition,
                           Vector3* centre, Vector3* point, float* time) {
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
    for (int32_t j = 0; j < other->sphereCount; j++) {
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

// What a sphere body's detection against a mesh depends on. When none of it has changed since
// the pair's last detection (a body at rest), the detection finds exactly what it found then,
// so those findings are replayed instead of computed again.
struct MeshPairKey {
    const Body* body;
    const Body* mesh;
    Vector3 position, previousPosition, meshPosition;
    Matrix4 rotation, previousRotation, meshRotation;
    const Sphere* spheres;
    const int32_t* const* cells;
    const Triangle* triangles;
    const Vector3* vertices;
    int32_t sphereCount, cellCount, edgeTests;
};

struct SphereShape {
    Vector3 localCentre;
    float radius;
    float skinFactor;
};

struct ImpactFinding {
    int32_t sphere, material;
    int32_t penetrating;
    Vector3 bodyPosition, centre, point;
    float time;
};

struct RestingFinding {
    int32_t sphere, material;
    Vector3 point, normal;
};

struct MeshPairMemo {
    int32_t impactValid = 0, restingValid = 0;
    MeshPairKey impactKey{}, restingKey{};
    std::vector<SphereShape> impactShapes, restingShapes;
    std::vector<ImpactFinding> impacts;
    std::vector<RestingFinding> resting;
    int32_t restingResult = 0;
};

std::vector<MeshPairMemo> meshPairMemos;
const BodyPair* meshPairMemoTable; // the pair table the memos were made for

MeshPairMemo* meshPairMemoFor(int32_t pairIndex) {
    if (meshPairMemoTable != pairTable.pairs) {
        meshPairMemos.clear();
        meshPairMemoTable = pairTable.pairs;
    }
    if (meshPairMemos.size() <= (size_t)pairIndex)
        meshPairMemos.resize((size_t)pairIndex + 1);
    return &meshPairMemos[(size_t)pairIndex];
}

MeshPairKey meshPairKeyOf(const Body* a, const Body* mesh) {
    MeshPairKey key;
    memset(&key, 0, sizeof key);
    key.body = a;
    key.mesh = mesh;
    key.position = a->position;
    key.previousPosition = a->previousPosition;
    key.meshPosition = mesh->position;
    key.rotation = a->rotation;
    key.previousRotation = a->previousRotation;
    key.meshRotation = mesh->rotation;
    key.spheres = a->spheres;
    key.cells = mesh->gridCells;
    key.triangles = mesh->triangles;
    key.vertices = mesh->vertices;
    key.sphereCount = a->sphereCount;
    key.cellCount = mesh->gridCellCount;
    key.edgeTests = gridEdgeTestsEnabled;
    return key;
}

void sphereShapesTake(std::vector<SphereShape>* shapes, const Body* a) {
    shapes->resize(a->sphereCount > 0 ? (size_t)a->sphereCount : 0);
    for (int32_t k = 0; k < a->sphereCount; k++)
        (*shapes)[(size_t)k] = {a->spheres[k].localCentre, a->spheres[k].radius, a->spheres[k].skinFactor};
}

// Bit for bit the same inputs as when the memo was made.
bool meshPairUnchanged(const MeshPairKey& key, const std::vector<SphereShape>& shapes, const Body* a,
                       const Body* mesh) {
    MeshPairKey now = meshPairKeyOf(a, mesh);
    if (memcmp(&now, &key, sizeof now) != 0 || shapes.size() != (size_t)a->sphereCount)
        return false;
    for (int32_t k = 0; k < a->sphereCount; k++) {
        SphereShape shape = {a->spheres[k].localCentre, a->spheres[k].radius, a->spheres[k].skinFactor};
        if (memcmp(&shape, &shapes[(size_t)k], sizeof shape) != 0)
            return false;
    }
    return true;
}

int32_t meshImpactsAppend(BodyPair* pair, int32_t pairIndex, const std::vector<ImpactFinding>& findings) {
    int32_t appended = 0;
    for (const ImpactFinding& f : findings) {
        if (f.penetrating) {
            pair->bodyA->spheres[f.sphere].penetrating = 1;
            pair->bodyA->contactFlags |= CONTACT_PENETRATING;
        }
        ImpactContact* contact = impactContactAppend();
        if (!contact)
            continue;
        impactContactFill(contact, pair, pairIndex, f.sphere, f.material, f.bodyPosition, f.centre, f.point,
                          f.time);
        appended = 1;
    }
    return appended;
}

int32_t meshImpactsDetect(BodyPair* pair, int32_t pairIndex) {
    Body* a = pair->bodyA;
    Body* b = pair->bodyB;
    MeshPairMemo* memo = meshPairMemoFor(pairIndex);
    if (detectionMemosEnabled && memo->impactValid &&
        meshPairUnchanged(memo->impactKey, memo->impactShapes, a, b))
        return meshImpactsAppend(pair, pairIndex, memo->impacts);
    memo->impacts.clear();
    for (int32_t k = 0; k < a->sphereCount; k++) {
        ImpactFinding f;
        f.sphere = k;
        f.material = 0;
        int32_t wasPenetrating = a->spheres[k].penetrating;
        a->spheres[k].penetrating = 0;
        if (!sphereStaticCollide(a, k, b, &f.material, &f.bodyPosition, &f.centre, &f.point, &f.time)) {
            a->spheres[k].penetrating = wasPenetrating;
            continue;
        }
        f.penetrating = a->spheres[k].penetrating;
        a->spheres[k].penetrating = wasPenetrating | f.penetrating;
        memo->impacts.push_back(f);
    }
    memo->impactKey = meshPairKeyOf(a, b);
    sphereShapesTake(&memo->impactShapes, a);
    memo->impactValid = 1;
    int32_t appended = 0;
    for (const ImpactFinding& f : memo->impacts) {
        ImpactContact* contact = impactContactAppend();
        if (!contact)
            continue;
        impactContactFill(contact, pair, pairIndex, f.sphere, f.material, f.bodyPosition, f.centre, f.point,
                          f.time);
        appended = 1;
    }
    return appended;
}

int32_t meshRestingReplay(BodyPair* pair, const MeshPairMemo* memo) {
    Body* a = pair->bodyA;
    Body* b = pair->bodyB;
    for (const RestingFinding& f : memo->resting) {
        const float r = a->spheres[f.sphere].radius;
        a->spheres[f.sphere].restingPoint = f.point;
        RestingContact* contact = restingContactAppend();
        if (!contact)
            continue;
        contact->bodyA = a;
        contact->bodyB = b;
        contact->pointA = v3Sub(f.point, a->position);
        contact->pointB = v3Sub(f.point, b->position);
        contact->normal = f.normal;
        contact->sphereA = f.sphere;
        contact->sphereB = f.material;
        contact->contactOffset = v3Scale(f.normal, -r);
        contact->friction = pairCoefficientsAt(pair, f.sphere, f.material).friction;
    }
    return memo->restingResult;
}

int32_t meshRestingDetect(BodyPair* pair, int32_t pairIndex) {
    Body* a = pair->bodyA;
    Body* b = pair->bodyB;
    MeshPairMemo* memo = meshPairMemoFor(pairIndex);
    if (detectionMemosEnabled && memo->restingValid &&
        meshPairUnchanged(memo->restingKey, memo->restingShapes, a, b))
        return meshRestingReplay(pair, memo);
    memo->resting.clear();
    int32_t result = 0;
    for (int32_t k = 0; k < a->sphereCount; k++) {
        RestingFinding f;
        f.sphere = k;
        if (!sphereStaticRestingFind(a, k, b, &f.point, &f.normal, &f.material)) {
            result = 0;
            continue;
        }
        memo->resting.push_back(f);
        result = 1;
    }
    memo->restingResult = result;
    memo->restingKey = meshPairKeyOf(a, b);
    sphereShapesTake(&memo->restingShapes, a);
    memo->restingValid = 1;
    return meshRestingReplay(pair, memo);
}

} // namespace

int32_t detectionMemosEnabled = 1;

void detectionMemosClear(void) {
    meshPairMemos.clear();
    meshPairMemoTable = nullptr;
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
    if (b->kind == BODY_KIND_MESH)
        return meshImpactsDetect(pair, pairIndex);
    if (boundingTestEnabled && !boundsSweptTest(a, b))
        return 0;
    if (bodiesOutOfReach(a, b, bodyReach(a, false) + bodyReach(b, false), true))
        return 0;
    otherSpheresTake(b, true);
    for (int32_t k = 0; k < a->sphereCount; k++) {
        int32_t j = 0;
        if (!sphereCollideTaken(a, k, b, &j, &bodyPosition, &centre, &point, &time))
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
    if (b->kind == BODY_KIND_MESH)
        return meshRestingDetect(pair, pairIndex);
    if (boundingTestEnabled && !boundsOverlap(a, b, 0.0f))
        return 0;
    if (bodiesOutOfReach(a, b, bodyReach(a, true) + bodyReach(b, false), false))
        return 0;
    int32_t appended = 0;
    otherSpheresTake(b, false);
    for (int32_t k = 0; k < a->sphereCount; k++) {
        Sphere& sphereA = a->spheres[k];
        const float rA = sphereA.radius;
        const Vector3 ca = centreNow(a, sphereA);
        const float skin = rA * sphereA.skinFactor;
        if (beyondReach(distanceSquared(ca, b->position), (fmaxf(skin, rA) + otherSpheres.reach) * 1.0001f))
            continue;
        for (int32_t j = 0; j < b->sphereCount; j++) {
            Sphere& sphereB = b->spheres[j];
            const Vector3& cb = otherSpheres.now[(size_t)j];
            Vector3 between = v3Sub(ca, cb);
            if (beyondReach(v3Dot(between, between), sphereB.radius + skin) ||
                !(sphereB.radius + skin - v3Length(between) > 0.0f))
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
