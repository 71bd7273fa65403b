// Findings remembered per pair for bodies at rest. During a step, a pair tested in the step
// before whose two bodies have not changed in anything the tests read (pose before and after
// the step, spheres, mesh) gets exactly the findings of that test, so they are replayed instead
// of computed again. Outside a step nothing is remembered.
#pragma once
#include <cstdint>
#include <vector>

#include "physics/body.h"

struct ImpactFinding {
    int32_t sphereA, sphereB; // sphere of bodyB or the mesh material
    int32_t penetrating;      // the overlap at the start marked bodyA
    Vector3 bodyPosition, centre, point;
    float time;
};

struct RestingFinding {
    int32_t sphereA, sphereB;
    Vector3 point, normal;
};

// The poses and marks a depenetration test of the pair read when it moved nothing.
struct DepenetrationInputs {
    Vector3 positionA, positionB;
    float rotationA[9], rotationB[9]; // the turning part of each rotation
    uint32_t flagsA;
    uint32_t penetratingA; // one bit per sphere
};
static_assert(sizeof(DepenetrationInputs) == 104, "compared byte for byte: no padding");

struct PairMemo {
    // Where the bodies' records were last found: always a slot of the table, whose entry may be
    // another body's.
    int32_t slotA = 0, slotB = 0;
    uint32_t impactStep = 0, restingStep = 0; // the step the findings belong to; 0: none
    uint32_t depenetrationStep = 0;
    DepenetrationInputs depenetrationInputs{};
    std::vector<ImpactFinding> impacts;
    std::vector<RestingFinding> resting;
    int32_t restingResult = 0;
};

// Steps of remembering: physicsStep opens one around its detection passes.
void restMemoStepBegin(void);
void restMemoStepEnd(void);

// Steps are numbered from 2, so that no step follows the step 0 of a memo that holds nothing, and
// a step whose detection switches differ from the step before's skips a number: no findings of
// the step before hold in it.
// What the step knows of one body: whether it is as in the step before (in everything the
// detection reads) and how far its spheres reach. Looked up by a slot the caller keeps.
struct BodyStepInfo {
    const Body* body = nullptr;
    uint32_t step = 0;
    int32_t unchanged = 0;
    float reach = 0.0f, skinnedReach = 0.0f; // bodyReach of the spheres, unskinned and skinned
};
constexpr uint32_t BODY_STEP_SLOTS = 256;
extern BodyStepInfo bodyStepInfos[BODY_STEP_SLOTS];
extern uint32_t restMemoCurrentStep; // 0 outside a step or with remembering off
// Counts every step with remembering on and never starts again, so that a number taken in one
// step is that step's alone. Within a step no sphere changes its shape.
extern uint64_t restMemoStepSerial;
extern std::vector<PairMemo> pairMemos;
extern uint32_t pairMemoCount; // the pairs of this step's table; 0 outside a step or with remembering off

// The body's entry of this step, compared with the step before when first asked for in this
// step; null when the table is full or the body is frozen.
const BodyStepInfo* bodyStepInfoFind(const Body* body, int32_t* slot);
// The entry at the slot when it is the body's of the step, else null (without looking further).
inline const BodyStepInfo* bodyStepInfoAt(int32_t slot, const Body* body, uint32_t step) {
    const BodyStepInfo& info = bodyStepInfos[slot];
    return info.body == body && info.step == step ? &info : nullptr;
}
inline const BodyStepInfo* bodyStepInfoOf(const Body* body, int32_t* slot) {
    const BodyStepInfo& info = bodyStepInfos[*slot];
    if (info.body == body && info.step == restMemoCurrentStep)
        return &info;
    return bodyStepInfoFind(body, slot);
}

// The memo of a pair when remembering is on in this step, else null.
PairMemo* pairMemoSlow(int32_t pairIndex);
inline PairMemo* pairMemoFor(int32_t pairIndex) {
    if (!restMemoCurrentStep)
        return nullptr;
    if ((size_t)pairIndex < pairMemos.size())
        return &pairMemos[(size_t)pairIndex];
    return pairMemoSlow(pairIndex);
}

// Findings made in the step memoStep are still true now: made in the step before, and neither
// body has changed since.
inline bool pairMemoCurrent(PairMemo* memo, const uint32_t* memoStep, const Body* a, const Body* b) {
    if (*memoStep + 1 != restMemoCurrentStep)
        return false;
    const BodyStepInfo* ia = bodyStepInfoOf(a, &memo->slotA);
    if (!ia || !ia->unchanged)
        return false;
    const BodyStepInfo* ib = bodyStepInfoOf(b, &memo->slotB);
    return ib && ib->unchanged;
}

// How far the bodies' spheres reach from their centres of mass (bodyReach of a, skinned when
// asked, plus bodyReach of b unskinned), from this step's entries when there are any.
float pairReachSlow(const Body* a, const Body* b, bool skinnedA);
inline float pairReach(PairMemo* memo, const Body* a, const Body* b, bool skinnedA) {
    if (memo && restMemoCurrentStep) {
        const BodyStepInfo* ia = bodyStepInfoOf(a, &memo->slotA);
        const BodyStepInfo* ib = bodyStepInfoOf(b, &memo->slotB);
        if (ia && ib)
            return (skinnedA ? ia->skinnedReach : ia->reach) + ib->reach;
    }
    return pairReachSlow(a, b, skinnedA);
}

// The inputs of a depenetration test of the pair now; false when they cannot be told apart
// (too many spheres to mark).
bool depenetrationInputsTake(DepenetrationInputs* inputs, const Body* a, const Body* b);
// The step the findings made now belong to.
inline uint32_t restMemoStep(void) {
    return restMemoCurrentStep;
}
