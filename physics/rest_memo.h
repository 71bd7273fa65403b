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
    int32_t slotA = -1, slotB = -1;           // where the bodies' records were last found
    uint32_t impactStep = 0, restingStep = 0; // the step the findings belong to; 0: none
    uint32_t depenetrationStep = 0;
    DepenetrationInputs depenetrationInputs{};
    int32_t impactSwitches = 0, restingSwitches = 0;
    std::vector<ImpactFinding> impacts;
    std::vector<RestingFinding> resting;
    int32_t restingResult = 0;
};

// Steps of remembering: physicsStep opens one around its detection passes.
void restMemoStepBegin(void);
void restMemoStepEnd(void);
// The memo of a pair when remembering is on in this step, else null.
PairMemo* pairMemoFor(int32_t pairIndex);
// Findings made in the step memoStep are still true now: made in the step before, and neither
// body has changed since.
bool pairMemoCurrent(PairMemo* memo, const uint32_t* memoStep, const Body* a, const Body* b);
// How far the bodies' spheres reach from their centres of mass (bodyReach of a, skinned when
// asked, plus bodyReach of b unskinned), from the records of this step when there are any.
float pairReach(PairMemo* memo, const Body* a, const Body* b, bool skinnedA);
// The inputs of a depenetration test of the pair now; false when they cannot be told apart
// (too many spheres to mark).
bool depenetrationInputsTake(DepenetrationInputs* inputs, const Body* a, const Body* b);
// The step the findings made now belong to.
uint32_t restMemoStep(void);
