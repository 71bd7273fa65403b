// Impulses, friction, sleeping, depenetration, integration, pairs and capacities, joints and
// spinning spheres.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics_step/world_test.h"

namespace {

// Checks what happens after detection: contacts become impulses and friction, slow bodies fall
// asleep, overlaps are pushed out and bodies are moved on. Many tests skip detection and put a
// contact straight into the shared impact list through impactBelow, then call the resolver. The
// list keeps its contacts after resolving, so a test can change the velocity and resolve the same
// contact again. Bodies, pairs and lists are global, which is why tests that loop over cases call
// worldReset before each case.
class ResponseTest : public PhysicsWorldTest {
  protected:
    // One impact of the ball's sphere on the plane below its centre.
    ImpactContact* impactBelow(Body* ball, Body* plane, float restitution, float friction) {
        // The record lives in the shared list, so the resolver sees it without further
        // registration. It is zeroed next, which leaves the fields not set below at 0.
        ImpactContact* c = impactContactAppend();
        *c = {};
        c->bodyA = ball;
        c->bodyB = plane;
        c->pointA = {0.0f, -ball->spheres[0].radius, 0.0f};
        // The contact points are offsets from each body's centre. The ball's position can stand in
        // for the offset from the plane because the plane's body sits at the origin.
        c->pointB = v3Add(ball->position, c->pointA);
        c->normal = {0.0f, 1.0f, 0.0f};
        c->timeOfImpact = 0.5f;
        c->restitution = restitution;
        c->friction = friction;
        return c;
    }
};

TEST_F(ResponseTest, ImpulseOnAnImmovableMeshGivesTheRebound) {
    Body* plane = planeMesh(1.0f, 0.0f, 1.0f);
    Body* ball = ballBody(0.1f, 1.0f, {0.0f, 0.1f, 0.0f});
    BodyPair* pair = iBodyPairCreate(ball, plane, 0.5f, 0.0f);
    setVelocity(ball, {0.0f, -2.0f, 0.0f});
    impactBelow(ball, plane, 0.5f, 0.0f);
    impactContactsResolve();
    // With restitution 0.5 the approach at 2 m/s comes back as 1 m/s upward.
    EXPECT_FLOAT_EQ(ball->velocity.y, 1.0f);
    // The strength matches the approach speed of 2 at mass 1, not the whole impulse of 1 x (2 + 1)
    // = 3.
    EXPECT_FLOAT_EQ(ball->spheres[0].impactStrength, 2.0f);
    Vector3 point;
    EXPECT_FLOAT_EQ(iSphereGetImpact(&ball->spheres[0], &point), 2.0f);
    // The impact point comes back in world space: the centre at 0.1 less the radius of 0.1.
    EXPECT_FLOAT_EQ(point.y, 0.0f);
    EXPECT_EQ(iBodyPairGetImpacts(pair), 1);
    EXPECT_TRUE(ball->contactFlags & CONTACT_IMPACT);

    // Separating now: nothing changes and nothing is counted.
    impactContactsResolve();
    EXPECT_FLOAT_EQ(ball->velocity.y, 1.0f);
    // The count is still 1 after being read above, so reading it does not reset it.
    EXPECT_EQ(iBodyPairGetImpacts(pair), 1);
}

TEST_F(ResponseTest, FrictionKickOncePerTimerAndNeverForRollingSpheres) {
    Body* plane = planeMesh(1.0f, 0.0f, 1.0f);
    Body* ball = ballBody(0.1f, 1.0f, {0.0f, 0.1f, 0.0f});
    BodyPair* pair = iBodyPairCreate(ball, plane, 0.0f, 0.5f);
    // A timer below zero means that the pair may kick again at once.
    pair->kickTimer = -1.0f;
    setVelocity(ball, {1.0f, -1.0f, 0.0f});
    impactBelow(ball, plane, 0.0f, 0.5f);
    impactContactsResolve();
    // The kick starts the timer again, which is what blocks the second one below.
    EXPECT_FLOAT_EQ(pair->kickTimer, 0.1f);
    // Kick against the sliding: s = -1 m/s x 1 kg x 0.5 x 0.3 along x.
    EXPECT_FLOAT_EQ(ball->spheres[0].frictionImpulse.x, -0.15f);
    EXPECT_LT(ball->velocity.x, 1.0f);

    // Within the timer: no second kick.
    float vx = ball->velocity.x;
    // Restitution 0 stopped the fall, so the downward speed is put back. Without an approach the
    // contact would be skipped and the timer would not be tested.
    setVelocity(ball, {vx, -1.0f, 0.0f});
    // Cleared so that a value left by the first kick cannot pass for a second one.
    ball->spheres[0].frictionImpulse = {0, 0, 0};
    impactContactsResolve();
    EXPECT_EQ(ball->spheres[0].frictionImpulse.x, 0.0f);

    // A sphere with resting friction never gets a kick, whatever the pair's friction.
    pair->kickTimer = -1.0f;
    // The timer was reset just above, so this setting is what holds the kick back.
    ball->spheres[0].restingFriction = 1;
    setVelocity(ball, {1.0f, -1.0f, 0.0f});
    impactContactsResolve();
    EXPECT_EQ(ball->spheres[0].frictionImpulse.x, 0.0f);
    EXPECT_FLOAT_EQ(ball->velocity.x, 1.0f);
}

TEST_F(ResponseTest, ImpactSleepByAveragedSpeeds) {
    // The speed compared is the mean of the current speed and the last reading: (1.5 + 0.4) / 2 =
    // 0.95 sleeps below 1, while (1.5 + 0.7) / 2 = 1.1 does not. The comparison is strict, so a
    // sleep speed of 0 keeps even a still body awake.
    struct SleepCase {
        const char* what;
        float speed;   // after the impact (restitution 0 leaves the sideways part)
        float reading; // last one-second reading
        float sleepSpeed;
        int32_t asleep;
    } cases[] = {
        {"slow", 0.5f, 0.5f, 1.0f, 1},
        {"fast now, slow before", 1.5f, 0.4f, 1.0f, 1},
        {"fast on average", 1.5f, 0.7f, 1.0f, 0},
        {"never sleeps", 0.0f, 0.0f, 0.0f, 0},
    };
    for (const SleepCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case; otherwise contacts and pairs of the previous case would be
        // resolved again.
        worldReset();
        Body* plane = planeMesh(1.0f, 0.0f, 1.0f);
        Body* ball = ballBody(0.1f, 1.0f, {0.0f, 0.1f, 0.0f});
        BodyPair* pair = iBodyPairCreate(ball, plane, 0.0f, 0.0f);
        iBodySetSleepSpeeds(ball, c.sleepSpeed, 0.4f);
        ball->speedReading = c.reading;
        // The small downward speed makes the contact an approach. Restitution 0 removes it and
        // leaves the sideways speed to be judged.
        setVelocity(ball, {c.speed, -0.5f, 0.0f});
        impactBelow(ball, plane, 0.0f, 0.0f);
        impactContactsResolve();
        EXPECT_EQ(ball->asleep, c.asleep);
        // The counter stays 0 even when the ball sleeps, because its partner is an immovable mesh.
        // It counts pairs with both bodies asleep, as the next test shows.
        EXPECT_EQ(pair->sleepCounter, 0);
        if (c.asleep) {
            // Laid to rest where it stands, without the speed it had.
            EXPECT_EQ(ball->velocity.x, 0.0f);
            EXPECT_EQ(ball->momentum.x, 0.0f);
            // Equal positions mean that the next sweep sees no motion.
            EXPECT_EQ(memcmp(&ball->previousPosition, &ball->position, sizeof ball->position), 0);
        }
    }
}

TEST_F(ResponseTest, SleepingAndAwakeBodiesWakeEachOtherAndPairsCountSleepers) {
    Body* a = ballBody(0.1f, 1.0f, {0.0f, 0.0f, 0.0f});
    // Two radii of 0.1 at a distance of 0.2: the balls just touch.
    Body* b = ballBody(0.1f, 1.0f, {0.2f, 0.0f, 0.0f});
    iBodySetSleepSpeeds(a, 1.0f, 0.4f);
    iBodySetSleepSpeeds(b, 1.0f, 0.4f);
    BodyPair* pair = iBodyPairCreate(a, b, 0.0f, 0.0f);
    setVelocity(a, {0.2f, 0.0f, 0.0f});
    ImpactContact* c = impactContactAppend();
    *c = {a, b, {0.1f, 0, 0}, {-0.1f, 0, 0}, {-1.0f, 0, 0}, 0.5f, 0, 0, 0, 0.0f, 0.0f};
    impactContactsResolve();
    // Body a moves at 0.2 and b stands still, both far below the sleep speed of 1, so one contact
    // puts both to sleep.
    EXPECT_TRUE(a->asleep && b->asleep);
    EXPECT_EQ(pair->sleepCounter, 1);
    // A sleeping pair gets no resting contacts.
    restingContactsDetect();
    EXPECT_EQ(restingContactList.count, 0u);
    // An awake partner wakes both at the next step's bookkeeping.
    b->asleep = 0;
    // The wake-up happens in this pass, which also takes the pair out of its sleeping state.
    bodiesStep();
    EXPECT_FALSE(a->asleep);
    EXPECT_EQ(pair->sleepCounter, 0);
}

// Shows that a rolling sphere resists sliding less along its rolling direction than along its
// axis.
TEST_F(ResponseTest, RestingFrictionShareAlongAndAcrossTheRollingAxis) {
    struct ShareCase {
        const char* what;
        Vector3 slide;
        // The slidingFactor of 0.2 scales friction along z, the direction in which a sphere
        // spinning about x rolls. Along x the full friction applies.
        float expected; // share of the pair's friction
    } cases[] = {
        {"along the rolling direction", {0.0f, 0.0f, 1.0f}, 0.2f},
        {"across it", {1.0f, 0.0f, 0.0f}, 1.0f},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.what);
        worldReset();
        Body* plane = planeMesh(1.0f, 0.0f, 1.0f);
        // The last argument turns resting friction on. The centre is exactly one radius up, inside
        // the skin, so detection finds a resting contact.
        Body* ball = ballBody(0.1f, 1.0f, {0.0f, 0.1f, 0.0f}, 1);
        ball->spheres[0].slidingFactor = 0.2f;
        ball->spheres[0].spinAxis = {1.0f, 0.0f, 0.0f}; // rolls along z
        iBodyPairCreate(ball, plane, 0.0f, 0.5f);
        setVelocity(ball, c.slide);
        restingContactsDetect();
        ASSERT_EQ(restingContactList.count, 1u);
        restingContactsResolve();
        const float dt = engineClock.frameStep;
        Vector3 F = ball->spheres[0].frictionImpulse;
        // The slide vectors have unit length, so the dot product is the friction along the slide.
        // The minus sign makes opposing friction positive.
        float against = -v3Dot(F, c.slide);
        // In numbers: 0.2 x 0.5 / 75 is about 0.00133 along the rolling direction, and 0.5 / 75 is
        // about 0.00667 across it.
        EXPECT_NEAR(against, c.expected * 0.5f * 1.0f * dt, 1e-7f);
        // This mark makes spinningSpheresUpdate treat the sphere as being in contact.
        EXPECT_EQ(ball->spheres[0].spinContact, 1);
        // Records the pair's friction before it is reduced by the share.
        EXPECT_FLOAT_EQ(ball->spheres[0].lastFriction, 0.5f);
    }
}

TEST_F(ResponseTest, DepenetrationFromTheMesh) {
    // The ball starts 1 - 0.6 = 0.4 deep. A fraction of 0.5 leaves half, 0.2. A fraction of 1 is
    // expected to leave 0.4 x 0.5^10, about 0.0004: ten halvings and not an exact zero.
    struct DepthCase {
        float fraction;
        float expectedDepth;
    } cases[] = {{0.5f, 0.2f}, {1.0f, 0.4f * powf(0.5f, 10.0f)}};
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.fraction);
        worldReset();
        Body* plane = planeMesh(3.0f, 0.0f, 1.0f);
        // An immovable mesh stays put even when its stored mass is below the body's.
        plane->mass = 0.5f;
        Body* ball = ballBody(1.0f, 1.0f, {0.0f, 0.6f, 0.0f});
        iBodySetDepenetration(ball, c.fraction);
        iBodyPairCreate(ball, plane, 0.0f, 0.0f);
        // Detection has to run first, because it sets the mark that pairsDepenetrate acts on.
        impactContactsDetect();
        ASSERT_TRUE(ball->contactFlags & CONTACT_PENETRATING);
        Vector3 momentum = ball->momentum;
        pairsDepenetrate();
        EXPECT_NEAR(1.0f - ball->position.y, c.expectedDepth, 1e-5f);
        // Depenetration moves the position only. A change in momentum would add speed to a body
        // that was merely pushed out.
        EXPECT_EQ(memcmp(&momentum, &ball->momentum, sizeof momentum), 0);
        EXPECT_EQ(plane->position.y, 0.0f);
    }
}

TEST_F(ResponseTest, DepenetrationBetweenBodiesMovesTheLighter) {
    // The balls overlap by 2 - 1.8 = 0.2 and the body that moves takes half of it, 0.1. With equal
    // masses it is the pair's first body that moves.
    struct MassCase {
        float massA, massB;
        float moveA, moveB;
    } cases[] = {{1.0f, 2.0f, -0.1f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.1f}, {1.0f, 1.0f, -0.1f, 0.0f}};
    for (const MassCase& c : cases) {
        worldReset();
        Body* a = ballBody(1.0f, c.massA, {0.0f, 0.0f, 0.0f});
        Body* b = ballBody(1.0f, c.massB, {1.8f, 0.0f, 0.0f});
        iBodyPairCreate(a, b, 0.0f, 0.0f);
        // Only a carries the mark, yet in the second case b is the one moved: the mark selects the
        // pair and the masses select the body.
        a->contactFlags = CONTACT_PENETRATING;
        pairsDepenetrate();
        EXPECT_NEAR(a->position.x, c.moveA, 1e-6f);
        EXPECT_NEAR(b->position.x - 1.8f, c.moveB, 1e-6f);
    }
}

TEST_F(ResponseTest, BlendBackToTheTimeOfImpact) {
    // The blend starts from the previous position: 1 + 0.25 x (0 - 1) = 0.75. Sleeping and
    // immovable bodies keep their current height of 0.
    struct BlendCase {
        const char* what;
        int32_t asleep;
        float mass; // 0: immovable
        float height;
    } cases[] = {{"awake", 0, 1.0f, 0.75f}, {"asleep", 1, 1.0f, 0.0f}, {"immovable", 0, 0.0f, 0.0f}};
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.what);
        worldReset();
        // The plane lies far below, so the pair exists but no overlap adds a push of its own.
        Body* plane = planeMesh(3.0f, -5.0f, 1.0f);
        Body* ball = ballBody(0.1f, 1.0f, {0.0f, 1.0f, 0.0f});
        if (c.mass == 0.0f)
            ball->inverseMass = 0.0f;
        // Writing position directly leaves previousPosition at height 1, the other end of the
        // blend.
        ball->position = {0.0f, 0.0f, 0.0f};
        Quaternion turned = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
        iBodySetOrientation(ball, &turned);
        ball->asleep = c.asleep;
        iBodyPairCreate(ball, plane, 0.0f, 0.0f);
        // The flag and the factor are set by hand in place of a detection pass.
        ball->contactFlags = CONTACT_BLEND_BACK;
        ball->blendFactor = 0.25f;
        pairsDepenetrate();
        EXPECT_FLOAT_EQ(ball->position.y, c.height);
        // The rotation follows the blended orientation.
        Matrix4 fromOrientation;
        D3DXMatrixRotationQuaternion(&fromOrientation, &ball->orientation);
        // The comparison is bit for bit, so the matrix must be rebuilt from the final orientation
        // and not blended separately. It must also hold for the bodies that are not blended.
        EXPECT_EQ(memcmp(&fromOrientation, &ball->rotation, sizeof fromOrientation), 0);
    }
}

TEST_F(ResponseTest, IntegrationGravityDampingAndImmovables) {
    const float dt = engineClock.frameStep;
    Body* ball = ballBody(0.1f, 2.0f, {0.0f, 1.0f, 0.0f});
    addGravity(ball);
    bodyIntegrate(ball);
    EXPECT_FLOAT_EQ(ball->velocity.y, -9.8f * dt);
    // The position moves with the velocity already updated in this step, so the first step drops
    // the ball by 9.8 / 75^2, about 0.0017. Using the old velocity would leave it at 1.
    EXPECT_FLOAT_EQ(ball->position.y, 1.0f + (-9.8f * dt) * dt);

    // Damping applies strictly above the limit: 10 is scaled by 0.75, while 6.3 itself is left
    // alone.
    struct DampCase {
        float speed;
        float momentumFactor;
    } cases[] = {{10.0f, 0.75f}, {6.3f, 1.0f}};
    for (const DampCase& c : cases) {
        // Gravity from the part above must not mix into the damping figures.
        ball->force = {0, 0, 0};
        ball->position = {0, 0, 0};
        setVelocity(ball, {c.speed, 0.0f, 0.0f});
        iBodySetDamping(ball, 6.3f, 0.75f, 10000.0f, 1.0f);
        float before = ball->momentum.x;
        bodyIntegrate(ball);
        EXPECT_FLOAT_EQ(ball->momentum.x, before * c.momentumFactor);
        // The move uses the undamped speed: 10 / 75, not 7.5 / 75. Damping therefore takes effect
        // from the next step.
        EXPECT_FLOAT_EQ(ball->position.x, c.speed * dt);
    }

    Body* fixed = ballBody(0.1f, 1.0f, {0.0f, 0.0f, 0.0f});
    // A zero inverse mass marks a body as immovable, whatever its stored mass, so the force below
    // has no effect.
    fixed->inverseMass = 0.0f;
    fixed->force = {0.0f, -100.0f, 0.0f};
    bodyIntegrate(fixed);
    EXPECT_EQ(fixed->position.y, 0.0f);
}

TEST_F(ResponseTest, SpinTurnsTheOrientationByAngularVelocityTimesStep) {
    Body* ball = ballBody(0.1f, 1.0f, {0.0f, 0.0f, 0.0f});
    // 75 steps of 1/75 s at pi rad/s about y: half a turn.
    Matrix4 worldInertia = ball->inertia;
    // Angular momentum is inertia times angular velocity. The inertia of a sphere is the same
    // about every axis, so the body's own matrix serves in world space.
    ball->angularMomentum = {0.0f, 3.14159265f * worldInertia._22, 0.0f};
    for (int step = 0; step < 75; step++)
        bodyIntegrate(ball);
    // Half a turn about y is the quaternion (0, 1, 0, 0) or its negative. Both stand for the same
    // rotation, hence fabsf.
    EXPECT_NEAR(fabsf(ball->orientation.y), 1.0f, 1e-4f);
    EXPECT_NEAR(ball->rotation._11, -1.0f, 1e-4f);
}

TEST_F(ResponseTest, SpeedReadingsOncePerSecond) {
    Body* ball = ballBody(0.1f, 1.0f, {0.0f, 0.0f, 0.0f});
    // A timer at zero makes the next step take a reading, which starts the one-second interval to
    // be measured.
    speedReadingTimer = 0.0f;
    setVelocity(ball, {2.0f, 0.0f, 0.0f});
    bodiesStep();
    EXPECT_FLOAT_EQ(ball->speedReading, 2.0f);
    int refreshedAt = -1;
    setVelocity(ball, {3.0f, 0.0f, 0.0f});
    // The bound of 80 keeps a missing refresh from looping on: refreshedAt then stays -1 and fails
    // the check below.
    for (int step = 1; step <= 80 && refreshedAt < 0; step++) {
        bodiesStep();
        if (ball->speedReading == 3.0f)
            refreshedAt = step;
    }
    // One second is 75 steps. The timer counts in float steps of 1/75, so rounding may shift the
    // refresh by one step.
    EXPECT_GE(refreshedAt, 74);
    EXPECT_LE(refreshedAt, 76);
}

TEST_F(ResponseTest, PairsCoefficientsAndForcesOfOneStep) {
    Sphere spheres[4];
    memset(spheres, 0, sizeof spheres);
    float densities[4] = {1, 1, 1, 1};
    for (int i = 0; i < 4; i++) {
        spheres[i].radius = 0.1f;
        spheres[i].localCentre = {0.3f * (float)i, 0, 0};
    }
    Body* a = bodyAdd(new Body(bodyTemplate));
    // Body a gets three of the spheres and b four, so the unequal counts show up a swapped index
    // order.
    sphereBodyBuild(a, spheres, 3, densities);
    Body* b = bodyAdd(new Body(bodyTemplate));
    sphereBodyBuild(b, spheres, 4, densities);
    BodyPair* pair = iBodyPairCreate(a, b, 0.4f, 0.2f);
    // The index is the sphere of a plus three times the sphere of b: 2 + 1 x 3 = 5. The other
    // order would give 2 x 4 + 1 = 9.
    EXPECT_EQ(iBodyPairSetCoefficients(pair, 2, 1, 0.9f, 0.8f), 5);
    EXPECT_FLOAT_EQ(pair->coefficients[5].restitution, 0.9f);
    // The last of the 3 x 4 entries keeps the friction given when the pair was created.
    EXPECT_FLOAT_EQ(pair->coefficients[11].friction, 0.2f);
    // Outside the matrix: the index comes back, nothing is written.
    EXPECT_EQ(iBodyPairSetCoefficients(pair, 3, 3, 1.0f, 1.0f), 12);
    EXPECT_FLOAT_EQ(pairCoefficientsAt(pair, 3, 3).restitution, 0.0f);

    // A force set between steps acts in exactly one step.
    b->position = {10.0f, 0, 0};
    // Both positions are moved, so b is out of reach without sweeping past a on the way.
    b->previousPosition = b->position;
    a->force = {3.0f, 0.0f, 0.0f};
    physicsStep();
    Vector3 once = a->velocity;
    EXPECT_EQ(a->force.x, 0.0f);
    physicsStep();
    // An exact match: the second step finds no force left and the speed stays as it was.
    EXPECT_EQ(a->velocity.x, once.x);
}

TEST_F(ResponseTest, BoundedTablesDropAndCountWhatDoesNotFit) {
    // Both balls share one centre, so every pair made from them overlaps.
    Body* a = ballBody(0.1f, 1.0f, {0, 0, 0});
    Body* b = ballBody(0.1f, 1.0f, {0, 0, 0});
    for (uint32_t i = 0; i < PAIR_CAPACITY; i++)
        ASSERT_NE(iBodyPairCreate(a, b, 0.5f, 0.5f), nullptr);
    EXPECT_EQ(iBodyPairCreate(a, b, 0.5f, 0.5f), nullptr);
    // A refused pair returns null and leaves the table as it was; only the refusal counter goes
    // up.
    EXPECT_EQ(pairTable.count, PAIR_CAPACITY);
    EXPECT_EQ(physicsCapacityCounters.pairsRefused, 1u);

    // 10000 pairs of two overlapping spheres: one contact each, far beyond the lists' room.
    impactContactsDetect();
    EXPECT_EQ(impactContactList.count, IMPACT_CONTACT_CAPACITY);
    // With one contact per pair, whatever exceeds the list's room must be in the counter.
    EXPECT_EQ(physicsCapacityCounters.impactContactsDropped, PAIR_CAPACITY - IMPACT_CONTACT_CAPACITY);
    restingContactsDetect();
    EXPECT_EQ(restingContactList.count, RESTING_CONTACT_CAPACITY);
    EXPECT_GT(physicsCapacityCounters.restingContactsDropped, 0u);
    EXPECT_EQ(physicsCapacityCounters.largestImpactContactCount, IMPACT_CONTACT_CAPACITY);
    // No result is checked here: the three passes have to get through full lists and coincident
    // centres.
    impactContactsResolve();
    restingContactsResolve();
    pairsDepenetrate();
}

TEST_F(ResponseTest, JointPullsTowardItsAnchorAndMatchesMomentum) {
    Body* ball = ballBody(0.1f, 1.0f, {1.0f, 0.0f, 0.0f});
    Joint* joint = &jointTable.joints[0];
    jointDefaults(joint);
    joint->body = ball;
    joint->otherAnchor = {0.0f, 0.0f, 0.0f};
    joint->stiffnessX = joint->stiffnessY = joint->stiffnessZ = 2.0f;
    joint->power = 2;
    // The match is applied after the pull. It halves the -6 just added as well as the sideways
    // momentum, 4 to 2; matching first would leave x at -6.
    joint->matchFactor = 0.5f;
    jointTable.count = 1;
    ball->momentum = {0.0f, 4.0f, 0.0f};
    jointsSolve();
    // Stretch 1 along x: (1 + 1)^2 - 1 = 3, times stiffness 2; then halfway to rest.
    EXPECT_FLOAT_EQ(ball->momentum.x, -6.0f * 0.5f);
    EXPECT_FLOAT_EQ(ball->momentum.y, 2.0f);
    // A disabled joint does nothing.
    joint->disabled = 1;
    Vector3 before = ball->momentum;
    jointsSolve();
    // The ball is still stretched from the anchor, so a joint that was active would have changed
    // the momentum.
    EXPECT_EQ(memcmp(&before, &ball->momentum, sizeof before), 0);
}

TEST_F(ResponseTest, SpinningSphereDriveAndContact) {
    Sphere wheel;
    memset(&wheel, 0, sizeof wheel);
    wheel.radius = 0.5f;
    wheel.rollingFactor = 6.0f;
    wheel.slidingFactor = 0.5f;
    wheel.spinThreshold = 0.1f;
    wheel.spinContactFactor = 2.0f;
    wheel.spin = 1.0f;
    // The list stores a pointer to this local sphere, so it has to be emptied before the test
    // returns.
    spinningSphereList.spheres[0] = &wheel;
    spinningSphereList.count = 1;
    const float dt = engineClock.frameStep;
    // d = 6 x 0.5 x dt / (0.25 x 6) = 2 dt; no contact: the damped spin 0.5 is stronger.
    spinningSpheresUpdate();
    // Without contact the larger value wins: the halved spin 0.5 against a drive of 2/75, about
    // 0.027.
    EXPECT_FLOAT_EQ(wheel.spin, 0.5f);
    EXPECT_FLOAT_EQ(wheel.spinAngle, 0.5f);
    wheel.spinContact = 1;
    spinningSpheresUpdate();
    // In contact the drive is added to the halved spin instead: 0.25 + 0.027, about 0.277.
    EXPECT_FLOAT_EQ(wheel.spin, 0.25f + 6.0f * 0.5f * dt / (0.5f * 0.5f * 6.0f));
    // The step clears the contact mark of listed spheres.
    stepStateClear();
    EXPECT_EQ(wheel.spinContact, 0);
    spinningSphereList.count = 0;
}

TEST_F(ResponseTest, QuaternionBetweenDirections) {
    Quaternion q;
    // y has length 2 on purpose: the directions need not be unit vectors.
    Vector3 x = {1, 0, 0}, y = {0, 2, 0}, negX = {-1, 0, 0};
    quaternionBetween(&q, &x, &y, 1.0f);
    Matrix4 m;
    D3DXMatrixRotationQuaternion(&m, &q);
    Vector3 turned;
    D3DXVec3TransformNormal(&turned, &x, &m);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    quaternionBetween(&q, &x, &y, 0.5f);
    // Half of the 90 degree turn is 45 degrees, and a quaternion stores the sine of half its
    // angle, here 22.5 degrees or pi / 8.
    EXPECT_NEAR(q.z, sinf(0.125f * 3.14159265f), 1e-6f);
    // Parallel and opposite directions give the identity.
    quaternionBetween(&q, &x, &x, 1.0f);
    EXPECT_EQ(q.w, 1.0f);
    quaternionBetween(&q, &x, &negX, 1.0f);
    // Opposite directions have a zero cross product and so no axis to turn about. The result is no
    // rotation, not a half turn.
    EXPECT_EQ(q.w, 1.0f);
}

} // namespace
