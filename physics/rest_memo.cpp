// Remembered findings of pairs at rest.
#include "physics/rest_memo.h"

#include <cstring>

#include "physics/pairs.h"
#include "physics/reach.h"

int32_t detectionMemosEnabled = 1;

namespace {

struct SphereShape {
    Vector3 localCentre;
    float radius;
    float skinFactor;
};

// One body as the detection saw it, and whether it is the same as in the step before.
struct BodyRecord {
    const Body* body = nullptr;
    uint32_t step = 0;
    int32_t unchanged = 0;
    Vector3 positions[2];
    Matrix4 rotations[2];
    const Sphere* spheres = nullptr;
    const int32_t* const* cells = nullptr;
    const Triangle* triangles = nullptr;
    const Vector3* vertices = nullptr;
    int32_t sphereCount = 0, cellCount = 0, kind = 0;
    std::vector<SphereShape> shapes;
    float reach = 0.0f, skinnedReach = 0.0f; // bodyReach of the spheres recorded
};

constexpr uint32_t RECORD_SLOTS = 256;
BodyRecord records[RECORD_SLOTS];
std::vector<PairMemo> pairMemos;
const BodyPair* pairMemoTable; // the pair table the memos were made for
uint32_t stepCounter;
uint32_t currentStep; // 0 outside a step

SphereShape shapeOf(const Sphere& s) {
    SphereShape shape;
    memset(&shape, 0, sizeof shape);
    shape.localCentre = s.localCentre;
    shape.radius = s.radius;
    shape.skinFactor = s.skinFactor;
    return shape;
}

bool recordMatches(const BodyRecord& r, const Body* b) {
    if (r.spheres != b->spheres || r.cells != b->gridCells || r.triangles != b->triangles ||
        r.vertices != b->vertices || r.sphereCount != b->sphereCount || r.cellCount != b->gridCellCount ||
        r.kind != b->kind || memcmp(r.positions, &b->position, sizeof r.positions) != 0 ||
        memcmp(r.rotations, &b->rotation, sizeof r.rotations) != 0 ||
        r.shapes.size() != (size_t)b->sphereCount)
        return false;
    for (int32_t k = 0; k < b->sphereCount; k++) {
        SphereShape shape = shapeOf(b->spheres[k]);
        if (memcmp(&shape, &r.shapes[(size_t)k], sizeof shape) != 0)
            return false;
    }
    return true;
}

void recordTake(BodyRecord* r, const Body* b) {
    static_assert(offsetof(Body, previousPosition) == offsetof(Body, position) + sizeof(Vector3));
    static_assert(offsetof(Body, previousRotation) == offsetof(Body, rotation) + sizeof(Matrix4));
    r->body = b;
    memcpy(r->positions, &b->position, sizeof r->positions);
    memcpy(r->rotations, &b->rotation, sizeof r->rotations);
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
    r->reach = bodyReach(b, false);
    r->skinnedReach = bodyReach(b, true);
}

// The body's record of this step, compared with the step before when first asked for in this
// step; null when the table of records is full. slot remembers where it was found.
BodyRecord* bodyRecordOf(const Body* body, int32_t* slot) {
    if (*slot >= 0) {
        BodyRecord& r = records[*slot];
        if (r.body == body && r.step == currentStep)
            return &r;
    }
    uint32_t h = (uint32_t)(((uintptr_t)body >> 4) * 2654435761u);
    for (uint32_t probe = 0; probe < RECORD_SLOTS; probe++) {
        uint32_t index = (h + probe) % RECORD_SLOTS;
        BodyRecord& r = records[index];
        if (r.body != body && r.body != nullptr)
            continue;
        *slot = (int32_t)index;
        if (r.body == body && r.step == currentStep)
            return &r;
        r.unchanged = r.body == body && r.step + 1 == currentStep && recordMatches(r, body);
        if (!r.unchanged)
            recordTake(&r, body);
        r.step = currentStep;
        return &r;
    }
    return nullptr;
}

// Whether the body is as it was when seen in the step before.
bool bodyUnchanged(const Body* body, int32_t* slot) {
    const BodyRecord* r = bodyRecordOf(body, slot);
    return r && r->unchanged;
}

} // namespace

void restMemoStepBegin(void) {
    if (pairMemoTable != pairTable.pairs) {
        detectionMemosClear();
        pairMemoTable = pairTable.pairs;
    }
    currentStep = detectionMemosEnabled ? ++stepCounter : 0;
    if (stepCounter == 0xFFFFFFF0u)
        detectionMemosClear();
    // Every body is compared with the step before now, so that the next step can compare with
    // this one even for bodies whose pairs are all remembered. A frozen body's pairs are not
    // tested: it gets no record, and counts as changed in the step it is unfrozen.
    if (currentStep)
        for (uint32_t i = 0; i < bodyTable.count; i++) {
            int32_t slot = -1;
            if (!bodyTable.bodies[i]->frozen)
                bodyRecordOf(bodyTable.bodies[i], &slot);
        }
}

void restMemoStepEnd(void) {
    currentStep = 0;
}

uint32_t restMemoStep(void) {
    return currentStep;
}

PairMemo* pairMemoFor(int32_t pairIndex) {
    if (!currentStep)
        return nullptr;
    if (pairMemos.size() <= (size_t)pairIndex)
        pairMemos.resize((size_t)pairIndex + 1);
    return &pairMemos[(size_t)pairIndex];
}

bool pairMemoCurrent(PairMemo* memo, const uint32_t* memoStep, const Body* a, const Body* b) {
    return *memoStep != 0 && *memoStep + 1 == currentStep && bodyUnchanged(a, &memo->slotA) &&
           bodyUnchanged(b, &memo->slotB);
}

float pairReach(PairMemo* memo, const Body* a, const Body* b, bool skinnedA) {
    if (memo && currentStep) {
        const BodyRecord* ra = bodyRecordOf(a, &memo->slotA);
        const BodyRecord* rb = bodyRecordOf(b, &memo->slotB);
        if (ra && rb)
            return (skinnedA ? ra->skinnedReach : ra->reach) + rb->reach;
    }
    return bodyReach(a, skinnedA) + bodyReach(b, false);
}

bool depenetrationInputsTake(DepenetrationInputs* inputs, const Body* a, const Body* b) {
    if (a->sphereCount > 32)
        return false;
    inputs->positionA = a->position;
    inputs->positionB = b->position;
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 3; column++) {
            inputs->rotationA[row * 3 + column] = a->rotation.m[row][column];
            inputs->rotationB[row * 3 + column] = b->rotation.m[row][column];
        }
    inputs->flagsA = a->contactFlags & (CONTACT_PENETRATING | CONTACT_BLEND_BACK);
    inputs->penetratingA = 0;
    for (int32_t k = 0; k < a->sphereCount; k++)
        if (a->spheres[k].penetrating)
            inputs->penetratingA |= 1u << k;
    return true;
}

void detectionMemosClear(void) {
    pairMemos.clear();
    pairMemoTable = nullptr;
    for (BodyRecord& r : records) {
        r.body = nullptr;
        r.step = 0;
        r.shapes.clear();
    }
    stepCounter = 0;
    currentStep = 0;
}
