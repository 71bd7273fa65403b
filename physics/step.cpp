// The pair table, the contact lists and the small passes of one physics step.
#include <cstddef>
#include <cstring>

#include "engine/random.h"
#include "physics/joints.h"
#include "physics/live_pairs.h"
#include "physics/pairs.h"
#include "physics/physics.h"
#include "physics/rest_memo.h"

PairTable pairTable;
ImpactContactList impactContactList;
RestingContactList restingContactList;
PhysicsCapacityCounters physicsCapacityCounters;

void physicsTablesCreate(void) {
    // A second creation replaces the tables instead of leaking them.
    if (pairTable.pairs)
        physicsTablesFree();
    impactContactList.contacts = new ImpactContact[IMPACT_CONTACT_CAPACITY]();
    restingContactList.contacts = new RestingContact[RESTING_CONTACT_CAPACITY]();
    sphereAttachmentTable.attachments = new SphereAttachment[SPHERE_ATTACHMENT_CAPACITY]();
    pairTable.pairs = new BodyPair[PAIR_CAPACITY]();
    jointTable.joints = new Joint[JOINT_CAPACITY];
    for (uint32_t i = 0; i < JOINT_CAPACITY; i++)
        jointDefaults(&jointTable.joints[i]);
    impactContactList.count = 0;
    restingContactList.count = 0;
    sphereAttachmentTable.count = 0;
    pairTable.count = 0;
    jointTable.count = 0;
    memset(&spinningSphereList, 0, sizeof spinningSphereList);
    memset(&physicsCapacityCounters, 0, sizeof physicsCapacityCounters);
    gridQueryCacheInvalidate();
    randomSeed();
}

void pairMatricesFree(void) {
    if (pairTable.pairs) {
        for (uint32_t i = 0; i < pairTable.count; i++) {
            delete[] pairTable.pairs[i].coefficients;
            pairTable.pairs[i].coefficients = nullptr;
        }
    }
    pairTable.count = 0;
}

void physicsTablesFree(void) {
    delete[] jointTable.joints;
    jointTable.joints = nullptr;
    jointTable.count = 0;
    pairMatricesFree();
    delete[] pairTable.pairs;
    pairTable.pairs = nullptr;
    delete[] sphereAttachmentTable.attachments;
    sphereAttachmentTable.attachments = nullptr;
    sphereAttachmentTable.count = 0;
    delete[] restingContactList.contacts;
    restingContactList.contacts = nullptr;
    restingContactList.count = 0;
    delete[] impactContactList.contacts;
    impactContactList.contacts = nullptr;
    impactContactList.count = 0;
    spinningSphereList.count = 0;
    gridQueryCacheInvalidate();
}

BodyPair* iBodyPairCreate(Body* bodyA, Body* bodyB, float restitution, float friction) {
    if (!pairTable.pairs || pairTable.count >= PAIR_CAPACITY || !bodyA || !bodyB) {
        physicsCapacityCounters.pairsRefused++;
        return nullptr;
    }
    BodyPair* pair = &pairTable.pairs[pairTable.count];
    int32_t entries = bodyA->sphereCount * bodyB->sphereCount;
    pair->bodyA = bodyA;
    pair->bodyB = bodyB;
    pair->sleepCounter = 0;
    pair->coefficients = entries > 0 ? new PairCoefficients[entries] : nullptr;
    for (int32_t i = 0; i < entries; i++)
        pair->coefficients[i] = {restitution, friction};
    pair->kickTimer = 0.0f;
    pair->impacts = 0;
    pairTable.count++;
    return pair;
}

int32_t iBodyPairSetCoefficients(BodyPair* pair, int32_t sphereA, int32_t sphereB, float restitution,
                                 float friction) {
    int32_t index = sphereA + sphereB * pair->bodyA->sphereCount;
    // An entry outside the matrix would write into the heap: it is left alone.
    if (sphereA >= 0 && sphereA < pair->bodyA->sphereCount && sphereB >= 0 &&
        sphereB < pair->bodyB->sphereCount)
        pair->coefficients[index] = {restitution, friction};
    return index;
}

int32_t iBodyPairGetImpacts(BodyPair* pair) {
    return pair->impacts;
}

ImpactContact* impactContactAppend(void) {
    if (impactContactList.count >= IMPACT_CONTACT_CAPACITY) {
        physicsCapacityCounters.impactContactsDropped++;
        return nullptr;
    }
    ImpactContact* contact = &impactContactList.contacts[impactContactList.count++];
    if (impactContactList.count > physicsCapacityCounters.largestImpactContactCount)
        physicsCapacityCounters.largestImpactContactCount = impactContactList.count;
    return contact;
}

RestingContact* restingContactAppend(void) {
    if (restingContactList.count >= RESTING_CONTACT_CAPACITY) {
        physicsCapacityCounters.restingContactsDropped++;
        return nullptr;
    }
    RestingContact* contact = &restingContactList.contacts[restingContactList.count++];
    if (restingContactList.count > physicsCapacityCounters.largestRestingContactCount)
        physicsCapacityCounters.largestRestingContactCount = restingContactList.count;
    return contact;
}

namespace {
void bodyStepStateClear(Body* body) {
    body->contactFlags = 0;
    body->blendFactor = 1.0f;
    if (body->kind != BODY_KIND_SPHERES)
        return;
    // Zero bytes are zero words and +0.0f: the two runs of the record cleared, as wholes.
    static_assert(offsetof(Sphere, impactStrength) == offsetof(Sphere, penetrating) + 4);
    static_assert(offsetof(Sphere, restingPoint) == offsetof(Sphere, frictionImpulse) + sizeof(Vector3));
    static_assert(offsetof(Sphere, contactNormal) == offsetof(Sphere, restingPoint) + sizeof(Vector3));
    constexpr size_t contactBytes = 3 * sizeof(Vector3);
    for (int32_t i = 0; i < body->sphereCount; i++) {
        char* sphere = reinterpret_cast<char*>(&body->spheres[i]);
        memset(sphere + offsetof(Sphere, penetrating), 0, 8);
        memset(sphere + offsetof(Sphere, frictionImpulse), 0, contactBytes);
    }
}
} // namespace

// Bodies already cleared in this pass carry its number: a body in several pairs needs clearing
// once, which leaves the same state as clearing it for every pair. Never 0, which new bodies hold.
static uint64_t stepClearPass;

LivePairList livePairList;

namespace {

// The clearing, listing the pairs with no frozen body on the way when asked.
template <bool List> void stepStateClearPairs(void) {
    const uint64_t pass = ++stepClearPass;
    uint32_t live = 0;
    for (uint32_t i = 0; i < pairTable.count; i++) {
        BodyPair* pair = &pairTable.pairs[i];
        Body* a = pair->bodyA;
        Body* b = pair->bodyB;
        if (a->stepClearPass != pass) {
            a->stepClearPass = pass;
            bodyStepStateClear(a);
        }
        if (b->stepClearPass != pass) {
            b->stepClearPass = pass;
            bodyStepStateClear(b);
        }
        pair->impacts = 0;
        if (List) {
            livePairList.indices[live] = i;
            live += (a->frozen | b->frozen) == 0;
        }
    }
    if (List)
        livePairList.count = live;
    for (uint32_t i = 0; i < spinningSphereList.count; i++)
        spinningSphereList.spheres[i]->spinContact = 0;
}

} // namespace

void stepStateClear(void) {
    stepStateClearPairs<false>();
}

const LivePairList& livePairs(void) {
    if (!livePairList.valid) {
        uint32_t live = 0;
        for (uint32_t i = 0; i < pairTable.count; i++) {
            livePairList.indices[live] = i;
            live += (pairTable.pairs[i].bodyA->frozen | pairTable.pairs[i].bodyB->frozen) == 0;
        }
        livePairList.count = live;
    }
    return livePairList;
}

void impactContactsDetect(void) {
    impactContactList.count = 0;
    const LivePairList& live = livePairs();
    for (uint32_t n = 0; n < live.count; n++)
        pairImpactContactsDetect((int32_t)live.indices[n]);
}

void restingContactsDetect(void) {
    restingContactList.count = 0;
    const LivePairList& live = livePairs();
    for (uint32_t n = 0; n < live.count; n++)
        if (pairTable.pairs[live.indices[n]].sleepCounter == 0)
            pairRestingContactsDetect((int32_t)live.indices[n]);
}

void forcesClear(void) {
    for (uint32_t i = 0; i < bodyTable.count; i++) {
        bodyTable.bodies[i]->force = {0.0f, 0.0f, 0.0f};
        bodyTable.bodies[i]->torque = {0.0f, 0.0f, 0.0f};
    }
}

void physicsStep(void) {
    stepStateClearPairs<true>();
    livePairList.valid = true;
    jointsSolve();
    bodiesStep();
    restMemoStepBegin();
    impactContactsDetect();
    impactContactsResolve();
    restingContactsDetect();
    restingContactsResolve();
    pairsDepenetrate();
    restMemoStepEnd();
    spinningSpheresUpdate();
    forcesClear();
    livePairList.valid = false;
}

PairCoefficients pairCoefficientsAt(const BodyPair* pair, int32_t sphereA, int32_t sphereB) {
    if (sphereA < 0 || sphereA >= pair->bodyA->sphereCount || sphereB < 0 ||
        sphereB >= pair->bodyB->sphereCount)
        return {0.0f, 0.0f};
    return pair->coefficients[sphereA + sphereB * pair->bodyA->sphereCount];
}
