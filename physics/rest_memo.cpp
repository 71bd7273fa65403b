// Remembered findings of pairs at rest.
#include "physics/rest_memo.h"

#include <cstddef>
#include <cstring>

#include "physics/lanes.h"
#include "physics/pairs.h"
#include "physics/reach.h"
#include "physics/vector_ops.h"

int32_t detectionMemosEnabled = 1;
std::vector<PairMemo> pairMemos;

namespace {

struct SphereShape {
    Vector3 localCentre;
    float radius;
    float skinFactor;
};

// One body as the detection saw it; whether it is the same as in the step before is kept in the
// body's step entry of the same slot.
struct BodyRecord {
    Vector3 positions[2];
    Matrix4 rotations[2];
    const Sphere* spheres = nullptr;
    const int32_t* const* cells = nullptr;
    const Triangle* triangles = nullptr;
    const Vector3* vertices = nullptr;
    int32_t sphereCount = 0, cellCount = 0, kind = 0;
    std::vector<SphereShape> shapes;
};

BodyRecord records[BODY_STEP_SLOTS];
const BodyPair* pairMemoTable; // the pair table the memos were made for
uint32_t stepCounter = 1;
int32_t stepSwitches; // the detection switches of the last step with remembering on

// The switches that the detection reads.
int32_t detectionSwitches(void) {
    return (boundingTestEnabled ? 1 : 0) | (gridEdgeTestsEnabled ? 2 : 0);
}

SphereShape shapeOf(const Sphere& s) {
    SphereShape shape;
    memset(&shape, 0, sizeof shape);
    shape.localCentre = s.localCentre;
    shape.radius = s.radius;
    shape.skinFactor = s.skinFactor;
    return shape;
}

// The record's spheres, mesh and grid are the body's (what the reaches are worked out from).
bool recordShapesMatch(const BodyRecord& r, const Body* b) {
    if (r.spheres != b->spheres || r.cells != b->gridCells || r.triangles != b->triangles ||
        r.vertices != b->vertices || r.sphereCount != b->sphereCount || r.cellCount != b->gridCellCount ||
        r.kind != b->kind || r.shapes.size() != (size_t)b->sphereCount)
        return false;
    // localCentre and radius are sixteen bytes of the sphere's record; every sphere compared,
    // the differences gathered and looked at once.
    static_assert(offsetof(Sphere, radius) == offsetof(Sphere, localCentre) + sizeof(Vector3));
    static_assert(offsetof(SphereShape, radius) == offsetof(SphereShape, localCentre) + sizeof(Vector3));
    Differences differ;
    uint32_t skinDiffer = 0;
    for (int32_t k = 0; k < b->sphereCount; k++) {
        const Sphere& sphere = b->spheres[k];
        const SphereShape& shape = r.shapes[(size_t)k];
        differencesAdd(&differ, reinterpret_cast<const char*>(&sphere) + offsetof(Sphere, localCentre),
                       &shape);
        uint32_t x, y;
        memcpy(&x, &sphere.skinFactor, 4);
        memcpy(&y, &shape.skinFactor, 4);
        skinDiffer |= x ^ y;
    }
    return skinDiffer == 0 && differencesNone(differ);
}

// The two positions and the two rotations, all compared before deciding.
bool recordPoseMatches(const BodyRecord& r, const Body* b) {
    static_assert(sizeof r.positions == 24 && sizeof r.rotations == 128);
    return sameBits<sizeof r.positions>(r.positions, &b->position) &
           sameBits<sizeof r.rotations>(r.rotations, &b->rotation);
}

void recordPoseTake(BodyRecord* r, const Body* b) {
    static_assert(offsetof(Body, previousPosition) == offsetof(Body, position) + sizeof(Vector3));
    static_assert(offsetof(Body, previousRotation) == offsetof(Body, rotation) + sizeof(Matrix4));
    memcpy(r->positions, &b->position, sizeof r->positions);
    memcpy(r->rotations, &b->rotation, sizeof r->rotations);
}

void recordTake(BodyRecord* r, BodyStepInfo* info, const Body* b) {
    recordPoseTake(r, b);
    r->spheres = b->spheres;
    r->cells = b->gridCells;
    r->triangles = b->triangles;
    r->vertices = b->vertices;
    r->sphereCount = b->sphereCount;
    r->cellCount = b->gridCellCount;
    r->kind = b->kind;
    r->shapes.resize(b->sphereCount > 0 ? (size_t)b->sphereCount : 0);
    for (int32_t k = 0; k < b->sphereCount; k++)
        r->shapes[(size_t)k] = shapeOf(b->spheres[k]);
    info->reach = bodyReach(b, false);
    info->skinnedReach = bodyReach(b, true);
}

} // namespace

BodyStepInfo bodyStepInfos[BODY_STEP_SLOTS];
uint32_t restMemoCurrentStep;
uint64_t restMemoStepSerial;
uint32_t pairMemoCount;

const BodyStepInfo* bodyStepInfoFind(const Body* body, int32_t* slot) {
    if (body->frozen)
        return nullptr;
    const uint32_t currentStep = restMemoCurrentStep;
    uint32_t h = (uint32_t)(((uintptr_t)body >> 4) * 2654435761u);
    for (uint32_t probe = 0; probe < BODY_STEP_SLOTS; probe++) {
        uint32_t index = (h + probe) % BODY_STEP_SLOTS;
        BodyStepInfo& info = bodyStepInfos[index];
        if (info.body != body && info.body != nullptr)
            continue;
        *slot = (int32_t)index;
        if (info.body == body && info.step == currentStep)
            return &info;
        BodyRecord& r = records[index];
        // A body that moved keeps its spheres: only its pose is taken again, the reaches stay.
        const bool sameShapes = info.body == body && recordShapesMatch(r, body);
        info.unchanged = sameShapes && info.step + 1 == currentStep && recordPoseMatches(r, body);
        if (!info.unchanged) {
            if (sameShapes)
                recordPoseTake(&r, body);
            else
                recordTake(&r, &info, body);
            info.body = body;
        }
        info.step = currentStep;
        return &info;
    }
    return nullptr;
}

void restMemoStepBegin(void) {
    if (pairMemoTable != pairTable.pairs) {
        detectionMemosClear();
        pairMemoTable = pairTable.pairs;
    }
    if (stepCounter >= 0xFFFFFFF0u)
        detectionMemosClear();
    if (detectionMemosEnabled) {
        const int32_t switches = detectionSwitches();
        if (switches != stepSwitches)
            stepCounter++;
        stepSwitches = switches;
    }
    restMemoCurrentStep = detectionMemosEnabled ? ++stepCounter : 0;
    if (restMemoCurrentStep)
        restMemoStepSerial++;
    // Every body is compared with the step before now, so that the next step can compare with
    // this one even for bodies whose pairs are all remembered. A frozen body's pairs are not
    // tested: it gets no record, and counts as changed in the step it is unfrozen.
    if (restMemoCurrentStep) {
        if (pairMemos.size() < pairTable.count)
            pairMemos.resize(pairTable.count);
        pairMemoCount = pairTable.count;
        for (uint32_t i = 0; i < bodyTable.count; i++) {
            int32_t slot = 0;
            bodyStepInfoFind(bodyTable.bodies[i], &slot);
        }
    }
}

void restMemoStepEnd(void) {
    restMemoCurrentStep = 0;
    pairMemoCount = 0;
}

PairMemo* pairMemoSlow(int32_t pairIndex) {
    if (pairMemos.size() <= (size_t)pairIndex)
        pairMemos.resize((size_t)pairIndex + 1);
    return &pairMemos[(size_t)pairIndex];
}

float pairReachSlow(const Body* a, const Body* b, bool skinnedA) {
    return bodyReach(a, skinnedA) + bodyReach(b, false);
}

bool depenetrationInputsTake(DepenetrationInputs* inputs, const Body* a, const Body* b) {
    if (a->sphereCount > 32)
        return false;
    inputs->positionA = a->position;
    inputs->positionB = b->position;
    // Row by row, written out: three rows of three of each matrix.
    memcpy(&inputs->rotationA[0], &a->rotation.m[0][0], 3 * sizeof(float));
    memcpy(&inputs->rotationA[3], &a->rotation.m[1][0], 3 * sizeof(float));
    memcpy(&inputs->rotationA[6], &a->rotation.m[2][0], 3 * sizeof(float));
    memcpy(&inputs->rotationB[0], &b->rotation.m[0][0], 3 * sizeof(float));
    memcpy(&inputs->rotationB[3], &b->rotation.m[1][0], 3 * sizeof(float));
    memcpy(&inputs->rotationB[6], &b->rotation.m[2][0], 3 * sizeof(float));
    inputs->flagsA = a->contactFlags & (CONTACT_PENETRATING | CONTACT_BLEND_BACK);
    uint32_t penetrating = 0;
    for (int32_t k = 0; k < a->sphereCount; k++)
        penetrating |= (a->spheres[k].penetrating ? 1u : 0u) << k;
    inputs->penetratingA = penetrating;
    return true;
}

void detectionMemosClear(void) {
    pairMemos.clear();
    pairMemoTable = nullptr;
    for (BodyRecord& r : records)
        r.shapes.clear();
    for (BodyStepInfo& info : bodyStepInfos)
        info = BodyStepInfo{};
    stepCounter = 1;
    restMemoCurrentStep = 0;
    pairMemoCount = 0;
}
