// Remembered findings of pairs at rest.
#include "physics/rest_memo.h"

#include <cstddef>
#include <cstring>

#include "physics/detection_inputs.h"
#include "physics/lanes.h"
#include "physics/pairs.h"
#include "physics/reach.h"
#include "physics/vector_ops.h"

int32_t detectionMemosEnabled = 1;
std::vector<PairMemo> pairMemos;

namespace {

// One body as the detection saw it; whether it is the same as in the step before is kept in the
// body's step entry of the same slot.
struct BodyRecord {
    BodyPose pose{};
    BodyMake make{};
    std::vector<SphereMake> spheres;
};

BodyRecord records[BODY_STEP_SLOTS];
const BodyPair* pairMemoTable; // the pair table the memos were made for
uint32_t stepCounter = 1;
int32_t stepSwitches; // the detection switches of the last step with remembering on

// The switches that the detection reads.
int32_t detectionSwitches(void) {
    return (boundingTestEnabled ? 1 : 0) | (gridEdgeTestsEnabled ? 2 : 0);
}

// The record's make and spheres are the body's (what the reaches are worked out from).
bool recordMakeMatches(const BodyRecord& r, const Body* b) {
    return sameBits(r.make, bodyMakeOf(b)) && sphereMakesSame(r.spheres, b);
}

void recordTake(BodyRecord* r, BodyStepInfo* info, const Body* b) {
    r->pose = bodyPoseOf(b);
    r->make = bodyMakeOf(b);
    sphereMakesTake(&r->spheres, b);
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
        const bool sameMake = info.body == body && recordMakeMatches(r, body);
        info.unchanged = sameMake && info.step + 1 == currentStep && bodyPoseSame(r.pose, body);
        if (!info.unchanged) {
            if (sameMake)
                r.pose = bodyPoseOf(body);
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
        r = BodyRecord{};
    for (BodyStepInfo& info : bodyStepInfos)
        info = BodyStepInfo{};
    stepCounter = 1;
    restMemoCurrentStep = 0;
    pairMemoCount = 0;
}
