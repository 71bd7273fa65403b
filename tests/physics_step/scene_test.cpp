// Whole steps on small scenes and on the game's throw scene.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/physics_step/world_test.h"

namespace {

using SceneTest = PhysicsWorldTest;

// One drop onto the plane. A sleepSpeed above 0 makes the test demand that the ball falls asleep;
// with 0 it accepts a ball that stays awake with a small leftover speed.
struct DropCase {
    float cellSize; // 4 m: the whole plane in one cell
    float restitution;
    float sleepSpeed;
};

class DropTest : public SceneTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, SphereComesToRestOnThePlaneAtItsRadius) {
    const DropCase& c = GetParam();
    const float r = 0.1f;
    Body* plane = planeMesh(2.0f, 0.0f, c.cellSize);
    // The centre falls 0.9 m to its resting height, which takes about 0.43 s or 32 steps, so most
    // of the three simulated seconds are left for bouncing and settling.
    Body* ball = ballBody(r, 7.0f, {0.3f, 1.0f, -0.2f});
    iBodySetSleepSpeeds(ball, c.sleepSpeed, 0.4f);
    iBodyPairCreate(ball, plane, c.restitution, 0.3f);
    float deepest = 0.0f;
    bool slept = false;
    // Depth is watched only in the last of the three seconds, steps 150 to 224, so sinking during
    // the first impacts does not count. deepest starts at 0 and grows only when the centre is
    // below r; a ball hovering too high is caught by the EXPECT_NEAR after the loop.
    for (int step = 0; step < 3 * 75; step++) {
        addGravity(ball);
        physicsStep();
        if (step >= 2 * 75)
            deepest = fmaxf(deepest, r - ball->position.y);
        slept = slept || ball->asleep;
    }
    // The ball's skinFactor of 1.05 gives a skin of 0.05 * 0.1 = 0.005 m; the tolerance is half of
    // that.
    EXPECT_NEAR(ball->position.y, r, 0.0025f);
    EXPECT_LE(deepest, 0.0025f);
    if (c.sleepSpeed > 0.0f) {
        EXPECT_TRUE(slept);
        // The comparison is exact on purpose: a ball that sleeps must have no vertical velocity
        // left at all, not merely a small one.
        EXPECT_EQ(ball->velocity.y, 0.0f);
    } else {
        EXPECT_LT(fabsf(ball->velocity.y), 0.1f);
    }
    // The plane never moves, whatever pushes against it.
    EXPECT_EQ(plane->position.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Planes, DropTest,
                         ::testing::Values(DropCase{4.0f, 0.0f, 0.0f}, DropCase{4.0f, 0.5f, 0.0f},
                                           DropCase{0.5f, 0.5f, 0.0f}, DropCase{4.0f, 0.5f, 1.0f},
                                           DropCase{0.5f, 0.0f, 1.0f}));

// Falling asleep must happen within two seconds, and the hold is then checked bit for bit over two
// more seconds in which gravity is still added before each step.
TEST_F(SceneTest, SleepingSphereHoldsStillUnderTheSameGravityAndWakesUnderAnotherForce) {
    Body* plane = planeMesh(2.0f, 0.0f, 1.0f);
    Body* ball = ballBody(0.1f, 7.0f, {0.0f, 1.0f, 0.0f});
    iBodySetSleepSpeeds(ball, 1.0f, 0.4f);
    iBodyPairCreate(ball, plane, 0.5f, 0.3f);
    int fellAsleep = -1;
    for (int step = 0; step < 4 * 75; step++) {
        addGravity(ball);
        physicsStep();
        if (ball->asleep && fellAsleep < 0)
            fellAsleep = step;
    }
    ASSERT_GE(fellAsleep, 0);
    EXPECT_LT(fellAsleep, 2 * 75);
    ASSERT_TRUE(ball->asleep);
    Vector3 held = ball->position;
    for (int step = 0; step < 2 * 75; step++) {
        addGravity(ball);
        physicsStep();
    }
    EXPECT_EQ(memcmp(&held, &ball->position, sizeof held), 0);
    EXPECT_NEAR(ball->position.y, 0.1f, 0.0025f);
    EXPECT_TRUE(ball->asleep);
    // The vertical part equals what addGravity applies, so only the sideways 1 m/s² differs from
    // the force the ball slept under. One step must be enough to wake it and move it.
    Vector3 push = {1.0f, -9.8f, 0.0f};
    iBodyAddAcceleration(ball, &push);
    physicsStep();
    EXPECT_FALSE(ball->asleep);
    EXPECT_GT(ball->position.x, held.x);
}

TEST_F(SceneTest, RestitutionGivesTheReboundOfTheImpulse) {
    const float restitutions[] = {0.0f, 0.3f, 0.5f, 0.7f, 1.0f};
    for (float e : restitutions) {
        SCOPED_TRACE(e);
        // Each restitution gets empty tables; otherwise the ball, plane and pair of the previous
        // value would be stepped along with the new ones.
        worldReset();
        Body* plane = planeMesh(2.0f, 0.0f, 1.0f);
        Body* ball = ballBody(0.1f, 7.0f, {0.0f, 0.6f, 0.0f});
        iBodyPairCreate(ball, plane, e, 0.3f);
        float before = 0.0f;
        bool hit = false;
        for (int step = 0; step < 75 && !hit; step++) {
            addGravity(ball);
            // Read after gravity was added but before the step, so it still lacks this step's 9.8
            // / 75 = 0.131 m/s. With 3.0 m/s downward here, the impact comes in at 3.131 and a
            // restitution of 0.5 must return 1.565 upward. The loop ends at the first impact, so
            // later contacts cannot blur the result.
            before = ball->velocity.y;
            physicsStep();
            if (ball->contactFlags & CONTACT_IMPACT) {
                hit = true;
                // The step's gravity lands in the velocity before the impulse.
                float incoming = before - 9.8f * engineClock.frameStep;
                EXPECT_NEAR(ball->velocity.y, -e * incoming, 1e-5f * fabsf(incoming));
            }
        }
        EXPECT_TRUE(hit);
    }
}

TEST_F(SceneTest, SlidingBallEndsRollingAtFiveSeventhsOfItsSpeed) {
    const float r = 0.108f;
    // The plane reaches from z = -30 to 30 and the ball starts at -25. Even without friction it
    // would cover 32 m in the four seconds and stop at z = 7, still on the plane. The 2 m quads
    // make it cross many triangle edges on the way.
    Body* plane = planeMesh(30.0f, 0.0f, 1.0f, 0, 30);
    // Placed exactly at height r, so there is no drop or bounce to disturb the slide. The last
    // argument sets the sphere's restingFriction, which is 0 by default.
    Body* ball = ballBody(r, 7.0f, {0.0f, r, -25.0f}, 1);
    iBodyPairCreate(ball, plane, 0.0f, 0.5f);
    setVelocity(ball, {0.0f, 0.0f, 8.0f});
    std::vector<float> slip;
    for (int step = 0; step < 4 * 75; step++) {
        addGravity(ball);
        physicsStep();
        // Samples the slip, forward speed minus the surface speed of the spin, at the end of each
        // second: steps 74, 149, 224 and 299.
        if (step % 75 == 74)
            slip.push_back(ball->velocity.z - ball->angularVelocity.x * r);
    }
    // ballBody gives the sphere an inertia of 0.4 m r², so friction turns sliding into rolling at
    // 8 / (1 + 0.4) = 5.714 m/s, whatever the friction coefficient is.
    const float rolling = 8.0f * 5.0f / 7.0f;
    EXPECT_NEAR(ball->velocity.z, rolling, rolling * 0.005f);
    EXPECT_NEAR(ball->angularVelocity.x * r, ball->velocity.z, 0.01f * rolling);
    EXPECT_NEAR(ball->position.y, r, 0.0025f);
    // The slip decays at about 3.5 mu per second.
    ASSERT_GE(slip.size(), 2u);
    // Friction proportional to the slip slows the ball by mu times the slip and, through the 0.4
    // inertia, speeds up its surface by 2.5 times as much, 3.5 mu together. With mu = 0.5 one
    // second leaves expf(-1.75), about 0.17 of the slip. Taking the ratio of two samples removes
    // the starting value.
    EXPECT_NEAR(slip[1] / slip[0], expf(-1.75f), 0.1f * expf(-1.75f));
}

struct HitCase {
    float restitution;
    float angleDegrees; // of B's offset from A's path
};

class SphereHitTest : public SceneTest, public ::testing::WithParamInterface<HitCase> {};

// No gravity is added and nothing else is in the world, so the pair's impulse is the only thing
// that can change either momentum.
TEST_P(SphereHitTest, MomentumIsConservedAndEnergyNotGained) {
    const HitCase& c = GetParam();
    Body* a = ballBody(0.1f, 1.0f, {0.0f, 1.0f, 0.0f});
    float angle = c.angleDegrees * 0.017453292f;
    // B is offset so that A touches it with its centre at z = 0.3 for any angle. At 30 degrees B
    // sits at (0.1, 1, 0.473), which is 0.1 across and 0.173 ahead of that point, the two radii of
    // 0.2 apart. At 0.04 m per step A gets there during the eighth step.
    Body* b = ballBody(0.1f, 3.0f, {0.2f * sinf(angle), 1.0f, 0.5f + 0.2f * cosf(angle) - 0.2f});
    iBodyPairCreate(a, b, c.restitution, 0.2f);
    setVelocity(a, {0.0f, 0.0f, 3.0f});
    Vector3 before = v3Add(a->momentum, b->momentum);
    float energyBefore = 0.5f * a->mass * v3Dot(a->velocity, a->velocity);
    bool hit = false;
    for (int step = 0; step < 40; step++) {
        physicsStep();
        hit = hit || (a->contactFlags & CONTACT_IMPACT);
    }
    ASSERT_TRUE(hit);
    Vector3 after = v3Add(a->momentum, b->momentum);
    EXPECT_NEAR(after.x, before.x, 1e-5f);
    EXPECT_NEAR(after.y, before.y, 1e-5f);
    EXPECT_NEAR(after.z, before.z, 1e-5f);
    // Spin energy is included because friction in an oblique hit can set both spheres turning.
    // Before the hit only A moves, without spin, so energyBefore needs just the one term.
    float energyAfter = 0.5f * a->mass * v3Dot(a->velocity, a->velocity) +
                        0.5f * b->mass * v3Dot(b->velocity, b->velocity) +
                        0.5f * v3Dot(a->angularMomentum, a->angularVelocity) +
                        0.5f * v3Dot(b->angularMomentum, b->angularVelocity);
    EXPECT_LE(energyAfter, energyBefore * 1.0001f);
    // For masses 1 and 3 and an approach at 3 m/s, a restitution of 0.5 gives va = -0.375 and vb =
    // 1.125, which keeps the momentum at 3. The oblique cases have only the conservation checks
    // above.
    if (c.angleDegrees == 0.0f) {
        // Head on: the one-dimensional impact formulas.
        float va = (1.0f - 3.0f * c.restitution) / 4.0f * 3.0f;
        float vb = (1.0f + c.restitution) / 4.0f * 3.0f;
        EXPECT_NEAR(a->velocity.z, va, 1e-4f);
        EXPECT_NEAR(b->velocity.z, vb, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, SphereHitTest,
                         ::testing::Values(HitCase{0.0f, 0.0f}, HitCase{0.5f, 0.0f}, HitCase{1.0f, 0.0f},
                                           HitCase{0.5f, 30.0f}, HitCase{1.0f, 30.0f}));

// Builds the complete throw scene before each test. The pointers in scene belong to the current
// tables: a test that calls worldReset must run throwSceneBuild again before using them.
class ThrowSceneTest : public SceneTest {
  protected:
    ThrowScene scene{};
    void SetUp() override {
        SceneTest::SetUp();
        // throwSceneBuild also returns false when the loaded lane has no grid cells, the last pin
        // does not have five spheres or the first ball not exactly one. A skip here keeps the test
        // body from running.
        if (!throwSceneBuild(&scene))
            GTEST_SKIP() << "the generated run tree is missing (build the media first)";
    }
    int pinsDown() {
        int down = 0;
        for (Body* pin : scene.pins)
            down += pinDown(pin);
        return down;
    }
};

TEST_F(ThrowSceneTest, BallDroppedOnTheLoadedLaneReboundsByItsRestitution) {
    // Far from the lane's origin, so that a lane that could turn would take most of the impulse.
    Body* ball = scene.balls[0];
    // The scene leaves both balls frozen, and throwUpdate gives no gravity to a frozen ball.
    iBodyUnfreeze(ball);
    Vector3 at = {0.0f, 0.4f, 10.0f};
    iBodySetPosition(ball, &at);
    bool hit = false;
    for (int step = 0; step < 75 && !hit; step++) {
        // throwUpdate steps first and adds gravity afterwards, so the step about to run uses the
        // gravity of the previous update. That share is still missing from this reading and is
        // added to incoming below.
        float before = ball->velocity.y;
        throwUpdate(&scene);
        if (ball->contactFlags & CONTACT_IMPACT) {
            hit = true;
            float incoming = before - 9.8f * engineClock.frameStep;
            // 0.3 is the restitution throwSceneBuild gives the ball and lane pair as a whole; its
            // two overrides for that pair set 0.
            EXPECT_NEAR(ball->velocity.y, -0.3f * incoming, 1e-4f * fabsf(incoming));
        }
    }
    EXPECT_TRUE(hit);
}

TEST_F(ThrowSceneTest, PinsLeftStandingDoNotMoveOrTilt) {
    // The pins are spotted 1 mm above the lane, so they get one second to settle before their
    // positions are taken as the reference for the other 29.
    for (int step = 0; step < 75; step++)
        throwUpdate(&scene);
    Vector3 settled[10];
    for (int i = 0; i < 10; i++)
        settled[i] = scene.pins[i]->position;
    for (int step = 0; step < 29 * 75; step++)
        throwUpdate(&scene);
    for (int i = 0; i < 10; i++) {
        SCOPED_TRACE(i);
        const Body* pin = scene.pins[i];
        Vector3 moved = v3Sub(pin->position, settled[i]);
        EXPECT_LT(v3Length(moved), 0.001f);
        EXPECT_NEAR(pin->position.x, PIN_SPOT_X[i], 0.001f);
        // The pin's axis is its body y axis turned into the world.
        float upright = pin->rotation._22;
        // _22 is the height component of the pin's unit axis, which is the cosine of its tilt; the
        // limit is half a degree.
        EXPECT_GT(upright, cosf(0.5f * 0.017453292f));
        EXPECT_TRUE(pin->asleep);
    }
    // A contact dropped for lack of room could shift a pin without any other sign, so a full list
    // fails the test too.
    EXPECT_EQ(physicsCapacityCounters.impactContactsDropped, 0u);
    EXPECT_EQ(physicsCapacityCounters.restingContactsDropped, 0u);
}

TEST_F(ThrowSceneTest, PocketBallKnocksPinsDownAndGutterBallNone) {
    throwLaunch(&scene, 0.06f, {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
    for (int step = 0; step < 6 * 75; step++)
        throwUpdate(&scene);
    // The bound is loose on purpose: this test asks for a plausible strike, while the exact
    // outcome is held by the pinned hashes further down.
    EXPECT_GE(pinsDown(), 5);
    EXPECT_LE(physicsCapacityCounters.largestImpactContactCount, IMPACT_CONTACT_CAPACITY);
    EXPECT_EQ(physicsCapacityCounters.impactContactsDropped, 0u);

    worldReset();
    ASSERT_TRUE(throwSceneBuild(&scene));
    throwLaunch(&scene, 0.62f, {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
    float lowest = 1.0f;
    for (int step = 0; step < 6 * 75; step++) {
        throwUpdate(&scene);
        // Sampling starts after step 40, when the ball has had over half a second to drop from its
        // release height, and ends at z = 17, ahead of the first pin at 18. If nothing were
        // sampled, lowest would stay 1 and fail the first check below.
        if (scene.balls[0]->position.z < 17.0f && step > 40)
            lowest = fminf(lowest, scene.balls[0]->position.y);
    }
    EXPECT_EQ(pinsDown(), 0);
    // The ball ran in the gutter, below the lane top, without falling through it.
    EXPECT_LT(lowest, 0.108f);
    EXPECT_GT(lowest, 0.108f - 0.09f);
}

// The second run also computes every detection afresh: remembering the findings of bodies at
// rest must not change a single bit.
TEST_F(ThrowSceneTest, SameThrowTwiceGivesBitIdenticalStates) {
    std::vector<uint64_t> first;
    throwLaunch(&scene, 0.1f, {-0.05f, 0.0f, 7.5f}, {0.0f, 200.0f, -300.0f});
    for (int step = 0; step < 5 * 75; step++) {
        throwUpdate(&scene);
        first.push_back(bodiesHash());
    }
    // The replay with memos on checks plain repeatability, the one with them off checks the memos
    // themselves. A mismatch in the second alone therefore points at a remembered finding.
    for (int32_t memos : {1, 0}) {
        SCOPED_TRACE(memos);
        worldReset();
        detectionMemosEnabled = memos;
        ASSERT_TRUE(throwSceneBuild(&scene));
        throwLaunch(&scene, 0.1f, {-0.05f, 0.0f, 7.5f}, {0.0f, 200.0f, -300.0f});
        for (size_t step = 0; step < first.size(); step++) {
            throwUpdate(&scene);
            ASSERT_EQ(bodiesHash(), first[step]) << "step " << step;
        }
    }
    // The switch is a global that outlives the scene, so it is put back for the tests that follow.
    detectionMemosEnabled = 1;
}

// FNV-1a over everything a step leaves behind: the bodies' poses, momenta, velocities, flags and
// sleep state, their spheres' contact records, and the pairs' counters.
uint64_t fullStateHash() {
    // Fields are fed singly so that padding bytes stay out of the hash. Their choice and order are
    // part of the pinned values below: adding, removing or moving one changes those hashes though
    // the engine computes the same.
    StateHash mix;
    for (uint32_t i = 0; i < bodyTable.count; i++) {
        const Body* b = bodyTable.bodies[i];
        mix(&b->position, sizeof b->position);
        mix(&b->previousPosition, sizeof b->previousPosition);
        mix(&b->orientation, sizeof b->orientation);
        mix(&b->previousOrientation, sizeof b->previousOrientation);
        mix(&b->momentum, sizeof b->momentum);
        mix(&b->angularMomentum, sizeof b->angularMomentum);
        mix(&b->velocity, sizeof b->velocity);
        mix(&b->angularVelocity, sizeof b->angularVelocity);
        mix(&b->rotation, sizeof b->rotation);
        mix(&b->contactFlags, sizeof b->contactFlags);
        mix(&b->asleep, sizeof b->asleep);
        mix(&b->speedReading, sizeof b->speedReading);
        mix(&b->angularSpeedReading, sizeof b->angularSpeedReading);
        mix(&b->blendFactor, sizeof b->blendFactor);
        if (b->kind != BODY_KIND_SPHERES)
            continue;
        for (int32_t k = 0; k < b->sphereCount; k++) {
            const Sphere& s = b->spheres[k];
            mix(&s.penetrating, sizeof s.penetrating);
            mix(&s.impactStrength, sizeof s.impactStrength);
            mix(&s.impactPoint, sizeof s.impactPoint);
            mix(&s.frictionImpulse, sizeof s.frictionImpulse);
            mix(&s.restingPoint, sizeof s.restingPoint);
            mix(&s.contactNormal, sizeof s.contactNormal);
            mix(&s.spin, sizeof s.spin);
        }
    }
    for (uint32_t i = 0; i < pairTable.count; i++) {
        const BodyPair& p = pairTable.pairs[i];
        mix(&p.sleepCounter, sizeof p.sleepCounter);
        mix(&p.kickTimer, sizeof p.kickTimer);
        mix(&p.impacts, sizeof p.impacts);
    }
    // Only the lengths of the contact lists enter, not the contacts themselves.
    mix(&impactContactList.count, sizeof impactContactList.count);
    mix(&restingContactList.count, sizeof restingContactList.count);
    return mix.hash;
}

// Pins the whole computation of three throws, step by step folded into one hash, on the
// generated lane with its grid rebuilt at one-metre cells, so that the generator's own choice of
// cell size does not enter. Any change of the engine that alters one bit of any step shows here;
// re-pin only for an intended change of the computation or of the generated bodies.
TEST_F(ThrowSceneTest, ThrowsRepeatTheirPinnedStates) {
    struct GoldenThrow {
        float x;
        Vector3 speed, spin;
        uint64_t hash;
    };
    const GoldenThrow throws[] = {
        {0.06f, {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 0.0f}, 0x0da066b0a9124296ull},
        {0.3f, {-0.03f, 0.0f, 8.5f}, {0.0f, 300.0f, -900.0f}, 0x003db2375dbdea1full},
        {-0.35f, {0.03f, 0.0f, 7.5f}, {0.0f, 0.0f, 0.0f}, 0x6afc6d7cadb751ccull},
    };
    // The pinned states were taken where the C library picks its fused-multiply-add sine and
    // cosine; a processor without them may round those last bits otherwise.
    if (!__builtin_cpu_supports("fma"))
        GTEST_SKIP() << "the pinned states need the fused-multiply-add math library";
    for (const GoldenThrow& t : throws) {
        SCOPED_TRACE(t.x);
        worldReset();
        ASSERT_TRUE(throwSceneBuild(&scene));
        // The new grid must be followed by dropping the query cache, which could otherwise answer
        // from triangles gathered through the old grid.
        meshGridBuild(scene.lane, 1.0f);
        gridQueryCacheInvalidate();
        throwLaunch(&scene, t.x, t.speed, t.spin);
        uint64_t folded = 0;
        for (int step = 0; step < 8 * 75; step++) {
            throwUpdate(&scene);
            // The fold depends on the order of the steps and wraps at 64 bits. Since 31 is odd,
            // multiplying by it loses nothing, so a difference in a single step cannot be
            // multiplied away later.
            folded = folded * 31 + fullStateHash();
        }
        // On failure the new value is printed in hexadecimal, ready to be pinned if the change was
        // intended.
        EXPECT_EQ(folded, t.hash) << std::hex << "0x" << folded;
    }
}

// The sweep bar of 31 spheres driven down and through the deck after a pocket hit: its long row
// of spheres is tested run by run, which must give the very states of testing every sphere.
TEST_F(ThrowSceneTest, SweepBarGivesTheSameStatesWithAndWithoutShortcuts) {
    // Indexed by the switch: states[1] holds the run with shortcuts, states[0] the one without.
    std::vector<uint64_t> states[2];
    int barHits = 0;
    for (int32_t shortcuts : {1, 0}) {
        SCOPED_TRACE(shortcuts);
        worldReset();
        detectionMemosEnabled = shortcuts;
        ASSERT_TRUE(throwSceneBuild(&scene));
        Vector3 above = {0.0f, 0.5f, 17.75f};
        iBodySetPosition(scene.pinsetter, &above);
        throwLaunch(&scene, 0.06f, {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
        for (int step = 0; step < 5 * 75; step++) {
            // The bar hangs frozen for three seconds. The ball needs about 2.2 s for the 17.9 m to
            // the head pin, so the pins have been hit before the bar starts.
            if (step == 3 * 75)
                iBodyUnfreeze(scene.pinsetter);
            if (step >= 3 * 75) {
                Vector3 at;
                iBodyGetPosition(scene.pinsetter, &at);
                // From 0.5 m the bar descends at 1.5 m/s for about 24 steps, then moves at 1 m/s
                // along the deck. The velocity is set again before each step because pin contacts
                // change it; throwUpdate gives the bar no gravity.
                Vector3 drive = at.y > 0.03f ? Vector3{0.0f, -1.5f, 0.0f} : Vector3{0.0f, 0.0f, 1.0f};
                iBodySetVelocity(scene.pinsetter, &drive);
            }
            throwUpdate(&scene);
            states[shortcuts].push_back(fullStateHash());
            // Counted in the run with shortcuts only; the comparison below extends it to the other
            // run, as the hash includes contactFlags.
            barHits += shortcuts && (scene.pinsetter->contactFlags & CONTACT_IMPACT) ? 1 : 0;
        }
    }
    detectionMemosEnabled = 1;
    EXPECT_GT(barHits, 0) << "the bar met no pin: the test shows nothing";
    ASSERT_EQ(states[0].size(), states[1].size());
    for (size_t step = 0; step < states[0].size(); step++)
        ASSERT_EQ(states[1][step], states[0][step]) << "step " << step;
}

} // namespace
