/*
 * Checks the calls that place, turn, push and tune a single body, using a small ball that is built
 * afresh for each test. Each test calls a setter and then reads the body's fields directly, so it
 * pins both the value stored and the fields that must stay untouched. Two pieces of global state
 * steer the results: physicsSetupMode chooses whether a velocity becomes momentum or force, and
 * engineClock.frameStep scales that force. Exact comparisons are used where the arithmetic must
 * match bit for bit, tolerances where rotations round.
 */
#include "fixture.h"

#include "core/clock.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// A movable sphere body: one sphere of radius 0.1, density 5, centre of mass at (0, 0.1, 0).
Body* ballBody() {
    // The copy of bodyTemplate gives the fields their starting values. The sphere has to be
    // attached before iBodySetDensity, because testSphere leaves its density at zero.
    Body* body = new Body(bodyTemplate);
    body->kind = BODY_KIND_SPHERES;
    body->sphereCount = 1;
    body->spheres = new Sphere[1]{testSphere(0, 0.1f, 0, 0.1f)};
    iBodySetDensity(body, 5.0f);
    return body;
}

// Treats p as a row vector multiplied by the rotation, the same convention the expected matrices
// below rely on.
Vector3 turned(const Body* body, Vector3 p) {
    Vector3 out;
    D3DXVec3TransformCoord(&out, &p, &body->rotation);
    return out;
}

void expectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Distance in units in the last place between two floats of the same sign.
int32_t ulps(float a, float b) {
    // Neighbouring finite floats of one sign have consecutive bit patterns, so the integer
    // difference counts the steps between them: 0x3F800000 (1.0) and 0x3F800001 give 1.
    int32_t ia, ib;
    memcpy(&ia, &a, 4);
    memcpy(&ib, &b, 4);
    return std::abs(ia - ib);
}

} // namespace

class BodyInterfaceTest : public BodyTest {
  protected:
    // The base set-up comes first because it initialises bodyTemplate, which ballBody copies. The
    // rate of 75 fixes the step length that the force and torque expectations use.
    void SetUp() override {
        BodyTest::SetUp();
        iPhysicsSetRate(75.0f);
        body = ballBody();
    }
    // The ball is freed before the base class frees the body table and removes the scratch folder.
    void TearDown() override {
        bodyFree(body);
        BodyTest::TearDown();
    }
    Body* body = nullptr;
};

TEST_F(BodyInterfaceTest, RateAndBoundingSwitches) {
    iPhysicsSetRate(50.0f);
    // The step is the reciprocal of the rate: 50 updates a second give 0.02, replacing the 1/75
    // from SetUp.
    EXPECT_EQ(engineClock.frameStep, 1.0f / 50.0f);
    iPhysicsSetBoundingTest(1);
    EXPECT_EQ(boundingTestEnabled, 1);
    iPhysicsSetBoundingTest(0);
    EXPECT_EQ(boundingTestEnabled, 0);
}

TEST_F(BodyInterfaceTest, RotationTakesDegreesInTheNamedOrderFromAReadOnlyText) {
    struct Case {
        // Angles in degrees, a1 belonging to the first letter of axes, a2 to the second and a3 to
        // the third.
        float a1, a2, a3;
        const char* axes;
        Vector3 first, second; // the turns as matrices, applied to a row vector in order
    } cases[] = {
        {90, 0, 0, "XYZ", {1, 0, 0}, {0, 1, 0}},   {90, 90, 0, "xyz", {1, 0, 0}, {0, 1, 0}},
        {90, 90, 0, "yxz", {0, 1, 0}, {1, 0, 0}},  {0, 0, 30, "xyz", {0, 0, 1}, {0, 0, 1}},
        {-45, 20, 0, "zYx", {0, 0, 1}, {0, 1, 0}},
    };
    // The axes for a1 and a2 are written out by hand in each case, and only the third is read from
    // the text. In the 30 degree case the first two turns are zero, so their listed axes make no
    // difference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axes);
        // A string literal lives in read-only memory: the call must only read it.
        iBodySetRotation(body, c.a1, c.a2, c.a3, c.axes);
        Matrix4 m1, m2, m3, expected, both;
        auto turn = [](Matrix4* m, Vector3 axis, float degrees) {
            float radians = degrees * DEGREES_TO_RADIANS;
            if (axis.x)
                D3DXMatrixRotationX(m, radians);
            else if (axis.y)
                D3DXMatrixRotationY(m, radians);
            else
                D3DXMatrixRotationZ(m, radians);
        };
        turn(&m1, c.first, c.a1);
        turn(&m2, c.second, c.a2);
        Vector3 third = tolower(c.axes[2]) == 'x'   ? Vector3{1, 0, 0}
                        : tolower(c.axes[2]) == 'y' ? Vector3{0, 1, 0}
                                                    : Vector3{0, 0, 1};
        turn(&m3, third, c.a3);
        // With row vectors the leftmost matrix acts first, so m1 * m2 * m3 applies the turns in
        // the order of the letters. Swapping the factors would give a different result for the
        // cases with two non-zero angles.
        D3DXMatrixMultiply(&both, &m1, &m2);
        D3DXMatrixMultiply(&expected, &both, &m3);
        for (int r = 0; r < 3; r++)
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(body->rotation.m[r][k], expected.m[r][k], 1e-6f) << r << "," << k;
    }
    // 90 degrees about x takes the body's y axis to world z.
    iBodySetRotation(body, 90, 0, 0, "xyz");
    expectNear(turned(body, {0, 1, 0}), {0, 0, 1}, 1e-6f);
    // A writable array would let an in-place change of case go through without a crash, so the
    // text is compared afterwards.
    char text[] = "XYZ";
    iBodySetRotation(body, 90, 0, 0, text);
    EXPECT_STREQ(text, "XYZ") << "the caller's text is not changed";
}

TEST_F(BodyInterfaceTest, PlacingWorksAtTheReferencePointAndResetsTheReadings) {
    // comOffset (0, 0.1, 0) turned 180 degrees about x: the centre of mass lies below the
    // reference point.
    iBodySetRotation(body, 180, 0, 0, "xyz");
    Vector3 p = {0, 1, 0};
    body->speedReading = 5;
    body->angularSpeedReading = 6;
    iBodySetPosition(body, &p);
    // The turned offset is (0, -0.1, 0), so a reference point at height 1 puts the centre of mass
    // at 1 - 0.1 = 0.9.
    expectNear(body->position, {0, 0.9f, 0}, 1e-6f);
    Vector3 back;
    iBodyGetPosition(body, &back);
    expectNear(back, p, 1e-6f);
    EXPECT_EQ(body->speedReading, 0.0f);
    EXPECT_EQ(body->angularSpeedReading, 0.0f);
    EXPECT_EQ(memcmp(&body->previousPosition, &body->position, sizeof(Vector3)), 0);
    EXPECT_EQ(memcmp(&body->previousRotation, &body->rotation, sizeof(Matrix4)), 0);

    // Turning keeps the centre of mass; the reference point moves.
    const Quaternion upright = {0, 0, 0, 1};
    iBodySetOrientation(body, &upright);
    expectNear(body->position, {0, 0.9f, 0}, 1e-6f);
    iBodyGetPosition(body, &back);
    // Upright again, the offset points up, so the reference point is 0.9 - 0.1 = 0.8 while the
    // centre stays put.
    expectNear(back, {0, 0.8f, 0}, 1e-6f);
    EXPECT_NE(memcmp(&body->previousOrientation, &body->orientation, sizeof(Quaternion)), 0)
        << "setting the orientation leaves the previous-step copies";

    body->speedReading = 5;
    Vector3 centre = {1, 2, 3};
    iBodySetCenterPosition(body, &centre);
    // This setter takes the centre of mass itself, so no offset is added and the bytes must match
    // exactly.
    EXPECT_EQ(memcmp(&body->position, &centre, sizeof(Vector3)), 0);
    EXPECT_EQ(body->speedReading, 0.0f);
    // The previous orientation, left behind by iBodySetOrientation above, is brought level by
    // placing the centre.
    EXPECT_EQ(memcmp(&body->previousOrientation, &body->orientation, sizeof(Quaternion)), 0);

    body->speedReading = 5;
    body->momentum = {1, 1, 1};
    iBodySetRotation(body, 0, 45, 0, "xyz");
    EXPECT_EQ(body->speedReading, 0.0f);
    EXPECT_EQ(memcmp(&body->previousPosition, &body->position, sizeof(Vector3)), 0);
    EXPECT_EQ(body->momentum.x, 1.0f) << "turning leaves the momenta";
}

TEST_F(BodyInterfaceTest, VelocitySettersWriteMomentaInSetUpAndForcesInPlay) {
    const float mass = body->mass;
    const float dt = 1.0f / 75.0f;
    Vector3 v = {1.5f, -2.0f, 8.0f};

    physicsSetupMode = 1;
    iBodySetVelocity(body, &v);
    // In set-up mode the velocity becomes momentum at once, mass times speed, and no force is left
    // waiting for a step.
    EXPECT_EQ(body->momentum.z, mass * 8.0f);
    EXPECT_EQ(body->force.z, 0.0f);

    physicsSetupMode = 0;
    Vector3 gravity = {0, -9.8f, 0};
    iBodyAddAcceleration(body, &gravity);
    EXPECT_EQ(body->force.y, mass * -9.8f);
    iBodySetVelocity(body, &v);
    // In play the momentum written during set-up is cleared and the whole velocity goes into the
    // force. If it stayed, the next step would add the two and double the speed.
    EXPECT_EQ(body->momentum.x, 0.0f);
    EXPECT_EQ(body->force.x, mass * 1.5f / dt);
    EXPECT_EQ(body->force.y, mass * -2.0f / dt) << "the force added before is replaced";
    iBodyAddAcceleration(body, &gravity);
    EXPECT_EQ(body->force.y, mass * -2.0f / dt + mass * -9.8f) << "a later push adds to it";

    // Over one step (momentum += force x dt, velocity = momentum x inverseMass) the force gives
    // the velocity back within 2 ulp for the ball's mass and speeds across the game's range.
    body->spheres[0].radius = 0.108f;
    // Called after the radius change so that the mass and its inverse follow the new sphere.
    iBodySetDensity(body, 1.0f);
    // Covers speeds from 0.01 to 10. Each call replaces the force and leaves the momentum at zero,
    // so no pass carries over into the next.
    for (int i = 1; i <= 1000; i++) {
        Vector3 w = {0, 0, 0.01f * (float)i};
        iBodySetVelocity(body, &w);
        float momentum = body->momentum.z + body->force.z * engineClock.frameStep;
        float velocity = momentum * body->inverseMass;
        ASSERT_LE(ulps(velocity, w.z), 2) << w.z;
    }
}

TEST_F(BodyInterfaceTest, AngularVelocityIsConvertedInTheCallersVector) {
    Vector3 w = {0, 360, 0};
    physicsSetupMode = 1;
    iBodySetAngularVelocity(body, &w);
    EXPECT_EQ(w.x, 0.0f);
    // The caller's 360 degrees come back as 2 pi radians. Passing the same vector again would
    // convert it twice, which is why the play-mode half uses a fresh one.
    EXPECT_EQ(w.y, 6.2831855f);
    EXPECT_EQ(w.z, 0.0f);
    EXPECT_FLOAT_EQ(body->angularMomentum.y, 6.2831855f * body->inertia._22);

    physicsSetupMode = 0;
    Vector3 spin = {180, 0, 0};
    iBodySetAngularVelocity(body, &spin);
    EXPECT_EQ(body->angularMomentum.x, 0.0f);
    // Torque is angular speed times inertia divided by the step, and dividing by 1/75 is the
    // factor 75 here; 180 degrees a second is pi radians.
    EXPECT_FLOAT_EQ(body->torque.x, 3.1415927f * body->inertia._11 * 75.0f);
    EXPECT_EQ(body->worldInertia._11, body->inertia._11);
}

TEST_F(BodyInterfaceTest, AnImmovableBodyIgnoresTheMotionSetters) {
    body->spheres[0].density = 10.0f;
    bodyMassUpdate(body);
    // Zero inverse mass is what marks the body as immovable. The assertion stops the test if
    // density 10 does not produce it, since the checks below would then mean nothing.
    ASSERT_EQ(body->inverseMass, 0.0f);
    // A byte copy of the whole body, so a change to any field by the setters in either mode shows
    // up in the comparison.
    Body before = *body;
    Vector3 v = {1, 2, 3}, w = {90, 0, 0}, a = {0, -9.8f, 0};
    for (int mode = 0; mode < 2; mode++) {
        physicsSetupMode = mode;
        iBodySetVelocity(body, &v);
        iBodySetAngularVelocity(body, &w);
        iBodyAddAcceleration(body, &a);
    }
    EXPECT_EQ(memcmp(&before, body, sizeof before), 0);
    // The vector is still in degrees, so an immovable body is turned away before the conversion.
    EXPECT_EQ(w.x, 90.0f);
}

TEST_F(BodyInterfaceTest, TuningAndReadings) {
    iBodySetDamping(body, 9.5f, 0.25f, 1500.0f, 0.7f);
    EXPECT_EQ(body->dampingSpeed, 9.5f);
    EXPECT_EQ(body->dampingFactor, 0.25f);
    // The angular threshold is given in degrees and stored in radians: 1500 becomes about 26.18.
    EXPECT_EQ(body->dampingAngularSpeed, 1500.0f * 0.017453292f);
    EXPECT_EQ(body->dampingAngularFactor, 0.7f);
    body->dampingAxisFlags = 3;
    iBodySetDamping(body, 1, 1, 1, 1);
    // Setting the damping also clears the axis flags, so flags wanted by a caller must be set
    // after this call.
    EXPECT_EQ(body->dampingAxisFlags, 0u);
    iBodySetSleepSpeeds(body, 1.0f, 0.4f);
    EXPECT_EQ(body->sleepSpeed, 1.0f);
    // Unlike the damping threshold, the angular sleep speed is stored as given, without
    // conversion.
    EXPECT_EQ(body->sleepAngularSpeed, 0.4f);
    iBodySetDepenetration(body, 0.25f);
    EXPECT_EQ(body->depenetrationFraction, 0.25f);
    body->velocity = {3, 0, 4};
    // The velocity (3, 0, 4) has length 5, and 5 * 3.6 = 18.
    EXPECT_FLOAT_EQ(iBodyGetSpeedKmh(body), 18.0f);
}

TEST_F(BodyInterfaceTest, SphereDensityNeedsASphereBodyAndAValidIndex) {
    Body before = *body;
    // The body holds only a pointer to its spheres, so the sphere needs its own copy for a change
    // in it to be noticed.
    Sphere sphere = body->spheres[0];
    // With one sphere the sole valid index is 0; -1 and 1 are the values just outside it on either
    // side.
    for (int32_t index : {-1, 1, 1000})
        iBodySetSphereDensity(body, index, 5.0f);
    EXPECT_EQ(memcmp(&before, body, sizeof before), 0);
    EXPECT_EQ(memcmp(&sphere, body->spheres, sizeof sphere), 0);
    body->kind = BODY_KIND_MESH;
    iBodySetSphereDensity(body, 0, 5.0f);
    iBodySetDensity(body, 5.0f);
    EXPECT_EQ(body->spheres[0].density, 5.0f);
    body->kind = BODY_KIND_SPHERES;
    iBodySetSphereDensity(body, 0, 7.0f);
    // Changing one sphere's density refreshes the body's mass in the same call, with no separate
    // bodyMassUpdate.
    EXPECT_FLOAT_EQ(body->mass, sphereMass(0.1f, 7.0f));
}
