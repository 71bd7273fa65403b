// The pair table, the contact lists and the small passes of one physics step.
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/random.h"
#include "physics/joints.h"
#include "physics/lanes.h"
#include "physics/live_pairs.h"
#include "physics/pairs.h"
#include "physics/physics.h"
#include "physics/rest_memo.h"

// Owns the fixed-capacity pair table and the two contact lists, and runs one physics step over
// them. Bodies are joined into pairs, each with its own matrix of restitution and friction values.
// In a step the detection passes walk the pairs by index, and the lists are filled through the
// append functions and then handed to the resolving passes. The tables have to be created before
// pairs can be added; without them pair creation is refused.
PairTable pairTable;
ImpactContactList impactContactList;
RestingContactList restingContactList;
// Refusals and high-water marks add up over the steps; creating the tables sets them back to zero.
PhysicsCapacityCounters physicsCapacityCounters;

// A non-null pairTable.pairs is the sign that tables exist. Bodies are not touched, but pairs and
// joints from an earlier creation are gone afterwards, so pointers to them must be dropped.
void physicsTablesCreate(void) {
    // A second creation replaces the tables instead of leaking them.
    if (pairTable.pairs)
        physicsTablesFree();
    impactContactList.contacts = new ImpactContact[IMPACT_CONTACT_CAPACITY]();
    restingContactList.contacts = new RestingContact[RESTING_CONTACT_CAPACITY]();
    sphereAttachmentTable.attachments = new SphereAttachment[SPHERE_ATTACHMENT_CAPACITY]();
    pairTable.pairs = new BodyPair[PAIR_CAPACITY]();
    // Allocated without the zeroing () of the other arrays, because jointDefaults sets up every
    // entry in the loop below.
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

// Empties the pair table but keeps its array, so new pairs start again at index 0. Only entries
// below count are visited, so count must still be intact when the loop runs.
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
    // Has to come before the pair array is deleted: the coefficient matrices are reachable only
    // through its entries.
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

// Returns a pointer into the table itself, owned by the table and not to be deleted by the caller.
// A full table, absent tables or a null body gives null and raises pairsRefused.
BodyPair* iBodyPairCreate(Body* bodyA, Body* bodyB, float restitution, float friction) {
    if (!pairTable.pairs || pairTable.count >= PAIR_CAPACITY || !bodyA || !bodyB) {
        physicsCapacityCounters.pairsRefused++;
        return nullptr;
    }
    BodyPair* pair = &pairTable.pairs[pairTable.count];
    // One entry per combination of spheres: 3 spheres against 2 make 6. The matrix is sized here
    // once, so the sphere counts must not grow while the pair exists.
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
    // Spheres of bodyA run fastest: with 3 of them, sphereA 2 and sphereB 1 give 2 + 1 * 3 = 5.
    // Both numbers are checked separately because sphereA 3 with sphereB 0 gives 3, which is the
    // entry of spheres 0 and 1.
    int32_t index = sphereA + sphereB * pair->bodyA->sphereCount;
    // An entry outside the matrix would write into the heap: it is left alone.
    if (sphereA >= 0 && sphereA < pair->bodyA->sphereCount && sphereB >= 0 &&
        sphereB < pair->bodyB->sphereCount)
        pair->coefficients[index] = {restitution, friction};
    // Also returned when nothing was written, so the result does not tell whether the entry was
    // set.
    return index;
}

int32_t iBodyPairGetImpacts(BodyPair* pair) {
    return pair->impacts;
}

// Hands out the next free slot, or null when the list is full. The slot may still hold a contact
// of an earlier step, since emptying the list only resets count.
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

// A body's state of the last step: its contact flags and blend factor, and the contact records of
// its spheres.
void bodyStepStateClear(Body* body) {
    body->contactFlags = 0;
    body->blendFactor = 1.0f;
    if (body->kind != BODY_KIND_SPHERES)
        return;
    // In locals: the stores into the spheres could otherwise be the body's for all the compiler knows.
    Sphere* const spheres = body->spheres;
    const int32_t count = body->sphereCount;
    const Vector3 zero = {0.0f, 0.0f, 0.0f};
    for (int32_t k = 0; k < count; k++) {
        Sphere& sphere = spheres[k];
        sphere.penetrating = 0;
        sphere.impactStrength = 0.0f;
        sphere.frictionImpulse = zero;
        sphere.restingPoint = zero;
        sphere.contactNormal = zero;
    }
}

// Bodies already cleared in a pass carry its number: a body in several pairs needs clearing once,
// which leaves the same state as clearing it for every pair. Never 0, which new bodies hold.
uint64_t stepClearPass;

// Whether the body is named for the first time in this pass (and marks it).
inline bool bodyFirstInPass(Body* body, uint64_t pass) {
    if (body->stepClearPass == pass)
        return false;
    body->stepClearPass = pass;
    return true;
}

// The clearing: every body of a pair loses its step state, every pair its impact count.
void pairsStepStateClear(void) {
    const uint64_t pass = ++stepClearPass;
    for (uint32_t i = 0; i < pairTable.count; i++) {
        BodyPair* pair = &pairTable.pairs[i];
        if (bodyFirstInPass(pair->bodyA, pass))
            bodyStepStateClear(pair->bodyA);
        if (bodyFirstInPass(pair->bodyB, pass))
            bodyStepStateClear(pair->bodyB);
        pair->impacts = 0;
    }
}

void spinContactsClear(void) {
    for (uint32_t i = 0; i < spinningSphereList.count; i++)
        spinningSphereList.spheres[i]->spinContact = 0;
}

// The pairs with no frozen body, in the table's order.
void livePairsList(LivePairList* list) {
    uint32_t live = 0;
    for (uint32_t i = 0; i < pairTable.count; i++) {
        list->indices[live] = i;
        live += (pairTable.pairs[i].bodyA->frozen | pairTable.pairs[i].bodyB->frozen) == 0;
    }
    list->count = live;
}

// The shortcut around the clearing: the pair table as physicsStep last cleared it, the two
// bodies of each pair, and the bodies they name, once each in the order first named, with their
// frozen marks then. While the table holds the same bodies in the same pairs and no mark has
// changed, the clearing walks the bodies from here, and the list of live pairs made then is
// still the list.
struct PairBodies {
    Body* a;
    Body* b;
};
struct NamedBody {
    Body* body;
    int32_t frozen;
};
struct ClearedTable {
    bool taken;
    const BodyPair* pairs;
    uint32_t count;
    std::vector<PairBodies> pairBodies;
    std::vector<NamedBody> bodies;
};
ClearedTable clearedTable;

// Takes the table down as it stands, with the list of live pairs.
void clearedTableTake(void) {
    ClearedTable& t = clearedTable;
    const uint64_t pass = ++stepClearPass;
    t.taken = true;
    t.pairs = pairTable.pairs;
    t.count = pairTable.count;
    t.pairBodies.resize(pairTable.count);
    t.bodies.clear();
    for (uint32_t i = 0; i < pairTable.count; i++) {
        Body* a = pairTable.pairs[i].bodyA;
        Body* b = pairTable.pairs[i].bodyB;
        t.pairBodies[i] = {a, b};
        if (bodyFirstInPass(a, pass))
            t.bodies.push_back({a, a->frozen});
        if (bodyFirstInPass(b, pass))
            t.bodies.push_back({b, b->frozen});
    }
    livePairsList(&livePairList);
}

// The clearing from the table taken down, when the table still names the same bodies in the same
// pairs with the same frozen marks; false otherwise (the clearing may then be partly done, which
// a full clearing after it leaves as if it had not been).
bool clearedTableReplay(void) {
    const ClearedTable& t = clearedTable;
    if (!t.taken || t.pairs != pairTable.pairs || t.count != pairTable.count)
        return false;
    // The two body pointers of a pair and of its entry compared as one sixteen bytes.
    static_assert(offsetof(BodyPair, bodyB) == offsetof(BodyPair, bodyA) + sizeof(Body*));
    static_assert(sizeof(PairBodies) == 2 * sizeof(Body*));
    const PairBodies* named = t.pairBodies.data();
    BodyPair* pair = pairTable.pairs;
    BodyPair* const end = pair + pairTable.count;
    Differences differ;
    for (; pair < end; pair++, named++) {
        differencesAdd<sizeof(PairBodies)>(&differ, &pair->bodyA, named);
        pair->impacts = 0;
    }
    if (!differencesNone(differ))
        return false;
    bool same = true;
    const NamedBody* const last = t.bodies.data() + t.bodies.size();
    for (const NamedBody* body = t.bodies.data(); body < last; body++) {
        same &= body->body->frozen == body->frozen;
        bodyStepStateClear(body->body);
    }
    return same;
}

// physicsStep's clearing, which also leaves the list of live pairs.
void stepStateClearListed(void) {
    if (!clearedTableReplay()) {
        pairsStepStateClear();
        clearedTableTake();
    }
    spinContactsClear();
}

} // namespace

LivePairList livePairList;

void stepStateClear(void) {
    pairsStepStateClear();
    spinContactsClear();
}

const LivePairList& livePairs(void) {
    if (livePairList.valid)
        return livePairList;
    // Apart from physicsStep's list, which its next step may take again.
    static LivePairList list;
    livePairsList(&list);
    return list;
}

void impactContactsDetect(void) {
    impactContactList.count = 0;
    // Detection neither lists pairs nor moves the table: the list is read as it stands.
    const LivePairList& live = livePairs();
    const uint32_t* const indices = live.indices;
    const uint32_t count = live.count;
    for (uint32_t n = 0; n < count; n++)
        pairImpactContactsDetect((int32_t)indices[n]);
}

void restingContactsDetect(void) {
    restingContactList.count = 0;
    const LivePairList& live = livePairs();
    const BodyPair* const pairs = pairTable.pairs;
    const uint32_t* const indices = live.indices;
    const uint32_t count = live.count;
    for (uint32_t n = 0; n < count; n++)
        if (pairs[indices[n]].sleepCounter == 0)
            pairRestingContactsDetect((int32_t)indices[n]);
}

// Goes through the body table rather than the pairs, so bodies without a pair are covered too.
void forcesClear(void) {
    for (uint32_t i = 0; i < bodyTable.count; i++) {
        bodyTable.bodies[i]->force = {0.0f, 0.0f, 0.0f};
        bodyTable.bodies[i]->torque = {0.0f, 0.0f, 0.0f};
    }
}

void physicsStep(void) {
    stepStateClearListed();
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

// Uses the same layout as iBodyPairSetCoefficients. The range check also covers a pair without a
// matrix: if either body has no spheres, every index fails and the null pointer is not read.
PairCoefficients pairCoefficientsAt(const BodyPair* pair, int32_t sphereA, int32_t sphereB) {
    if (sphereA < 0 || sphereA >= pair->bodyA->sphereCount || sphereB < 0 ||
        sphereB >= pair->bodyB->sphereCount)
        return {0.0f, 0.0f};
    return pair->coefficients[sphereA + sphereB * pair->bodyA->sphereCount];
}
