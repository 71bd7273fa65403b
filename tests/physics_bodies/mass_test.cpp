/*
 * Compares the mass, centre of mass and inertia of sphere bodies with values worked out by hand,
 * then checks the creators, the body table and freezing. The calculation tests build their bodies
 * with sphereBody, outside the table, and release them with bodyFree. Bodies from iBodyCreate and
 * iBodyMeshCreate are entered in the table, which the fixture creates afresh before each test and
 * frees after it. Setting a density recomputes the mass properties and re-expresses the sphere
 * centres relative to the new centre of mass, so file positions are recovered by adding comOffset.
 */
#include "fixture.h"

#include <cfloat>
#include <cmath>

namespace {

// A sphere body of the given spheres, as iBodyCreate leaves one before the density is applied.
Body* sphereBody(std::vector<Sphere> spheres) {
    // Copying the template gives the fields not set here their usual start values. The caller owns
    // the body and its sphere array.
    Body* body = new Body(bodyTemplate);
    body->kind = BODY_KIND_SPHERES;
    body->sphereCount = (int32_t)spheres.size();
    body->spheres = new Sphere[spheres.size()];
    for (size_t i = 0; i < spheres.size(); i++)
        body->spheres[i] = spheres[i];
    return body;
}

// Requires zero off the diagonal as well as the four given entries on it. A tolerance of 0 demands
// exact equality.
void expectDiagonal(const Matrix4& m, float d1, float d2, float d3, float d4, float tolerance) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            float expected = r != c ? 0.0f : r == 0 ? d1 : r == 1 ? d2 : r == 2 ? d3 : d4;
            EXPECT_NEAR(m.m[r][c], expected, tolerance) << "entry " << r << "," << c;
        }
}

} // namespace

using BodyMassTest = BodyTest;

// Each sphere weighs 4/3 * pi = 4.18879 and adds 0.4 * m * r * r = 1.67552 about its own centre.
// About x that makes 3.35103 in total. About y and z each centre lies 1 away, which adds 2 *
// 4.18879 and gives 11.72861.
TEST_F(BodyMassTest, TwoUnitSpheresGiveTheSolidSphereAndParallelAxisTerms) {
    Body* body = sphereBody({testSphere(-1, 0, 0, 1), testSphere(1, 0, 0, 1)});
    iBodySetDensity(body, 1.0f);
    EXPECT_EQ(sphereMass(1.0f, 1.0f), 4.18879f);
    EXPECT_NEAR(body->mass, 8.37758f, 1e-5f);
    EXPECT_FLOAT_EQ(body->inverseMass, 1.0f / body->mass);
    EXPECT_EQ(body->comOffset.x, 0.0f);
    EXPECT_EQ(body->comOffset.y, 0.0f);
    EXPECT_EQ(body->comOffset.z, 0.0f);
    expectDiagonal(body->inertia, 3.35103f, 11.72861f, 11.72861f, 1.0f, 2e-5f);
    expectDiagonal(body->inverseInertia, 1 / 3.35103f, 1 / 11.72861f, 1 / 11.72861f, 1.0f, 1e-6f);
    EXPECT_EQ(body->densityClass, 1.0f);
    bodyFree(body);
}

TEST_F(BodyMassTest, OffCentreSpheresGetProductsOfInertiaAndTheCentreOfMass) {
    // Spheres at (0, 0, 0) and (2, 2, 0): centre of mass (1, 1, 0); relative centres (-1, -1, 0)
    // and (1, 1, 0) give Ixy = -2 m.
    Body* body = sphereBody({testSphere(0, 0, 0, 1), testSphere(2, 2, 0, 1)});
    iBodySetDensity(body, 1.0f);
    float m = 4.18879f;
    EXPECT_FLOAT_EQ(body->comOffset.x, 1.0f);
    EXPECT_FLOAT_EQ(body->comOffset.y, 1.0f);
    EXPECT_FLOAT_EQ(body->spheres[0].localCentre.x, -1.0f);
    EXPECT_FLOAT_EQ(body->spheres[1].centre.y, 1.0f);
    // The product of inertia is minus the sum of m * x * y: both spheres contribute m * 1, since
    // (-1) * (-1) is also 1, hence -2 m.
    EXPECT_NEAR(body->inertia._12, -2 * m, 1e-5f);
    EXPECT_NEAR(body->inertia._21, -2 * m, 1e-5f);
    // About x only the y distance counts, 1 squared for each sphere, so 2 m is added. About z both
    // x and y count, 2 for each sphere, so 4 m is added.
    EXPECT_NEAR(body->inertia._11, 2 * 0.4f * m + 2 * m, 1e-5f);
    EXPECT_NEAR(body->inertia._33, 2 * 0.4f * m + 4 * m, 1e-5f);
    // The inverse really inverts the tensor.
    Matrix4 product;
    D3DXMatrixMultiply(&product, &body->inertia, &body->inverseInertia);
    expectDiagonal(product, 1, 1, 1, 1, 1e-5f);
    bodyFree(body);
}

// After the first call the centres are already relative to the centre of mass. A second call must
// start from the file's axes again, or the offset would collapse to zero.
TEST_F(BodyMassTest, SettingTheDensityAgainKeepsTheSpheresAndTheReferencePoint) {
    Body* body = sphereBody({testSphere(0, 0.5f, 0, 0.5f), testSphere(0, 2, 0, 1)});
    iBodySetDensity(body, 1.0f);
    // Copies taken before the second call, which rewrites the spheres in place.
    Sphere first[2] = {body->spheres[0], body->spheres[1]};
    Vector3 offset = body->comOffset;
    iBodySetDensity(body, 1.0f);
    // A byte comparison, so not even rounding drift is allowed when the same density is set again.
    EXPECT_EQ(memcmp(first, body->spheres, sizeof first), 0);
    EXPECT_EQ(memcmp(&offset, &body->comOffset, sizeof offset), 0);
    // A lighter top sphere moves the centre of mass down; the spheres stay put in the file's axes.
    iBodySetSphereDensity(body, 1, 0.5f);
    EXPECT_LT(body->comOffset.y, offset.y);
    EXPECT_FLOAT_EQ(body->spheres[1].localCentre.y + body->comOffset.y, 2.0f);
    EXPECT_FLOAT_EQ(body->spheres[0].centre.y + body->comOffset.y, 0.5f);
    bodyFree(body);
}

TEST_F(BodyMassTest, TheFirstMatchingSphereDecidesTheDensityClass) {
    enum Class { NORMAL, IMMOVABLE, MASSLESS };
    struct Case {
        float first, second;
        Class expected;
    } cases[] = {
        {1, 10, IMMOVABLE}, {0, 10, MASSLESS},  {10, 0, IMMOVABLE},  {1, -1, MASSLESS},
        {9.99f, 1, NORMAL}, {12, 1, IMMOVABLE}, {0.001f, 3, NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
        // Off-centre spheres: a class that ends the update leaves them relative to the file origin.
        Body* body = sphereBody({testSphere(0, 0, 0, 1), testSphere(2, 0, 0, 1)});
        // This ordinary update first moves the centres to -1 and 1, so the later checks can tell
        // whether a special class puts them back.
        iBodySetDensity(body, 1.0f);
        ASSERT_FLOAT_EQ(body->comOffset.x, 1.0f);
        // The fields are written directly so that both spheres are in place before a single
        // update; the density setter would recompute the body after the first one.
        body->spheres[0].density = c.first;
        body->spheres[1].density = c.second;
        body->spheres[0].mass = sphereMass(1, c.first);
        body->spheres[1].mass = sphereMass(1, c.second);
        bodyMassUpdate(body);
        switch (c.expected) {
        case IMMOVABLE:
            EXPECT_EQ(body->mass, FLT_MAX);
            EXPECT_EQ(body->inverseMass, 0.0f);
            expectDiagonal(body->inverseInertia, 0, 0, 0, 1, 0);
            expectDiagonal(body->worldInverseInertia, 0, 0, 0, 1, 0);
            EXPECT_EQ(body->densityClass, 10.0f);
            break;
        case MASSLESS:
            EXPECT_EQ(body->mass, 0.0f);
            // The inverse mass is 1, not the reciprocal of the zero mass, so it stays finite.
            EXPECT_EQ(body->inverseMass, 1.0f);
            // A fixed tensor that does not depend on the spheres; its inverse is 1 / 5.3333335 =
            // 0.1875.
            expectDiagonal(body->inertia, 5.3333335f, 5.3333335f, 5.3333335f, 1, 0);
            expectDiagonal(body->inverseInertia, 0.1875f, 0.1875f, 0.1875f, 1, 1e-7f);
            EXPECT_EQ(body->densityClass, 0.0f);
            break;
        case NORMAL:
            EXPECT_GT(body->mass, 0.0f);
            EXPECT_LT(body->mass, FLT_MAX);
            EXPECT_EQ(body->densityClass, 1.0f);
            break;
        }
        if (c.expected != NORMAL) {
            // In both special classes the offset returns to zero and the centres to the file's
            // axes: sphere 1 goes from 1 back to 2.
            EXPECT_EQ(body->comOffset.x, 0.0f);
            EXPECT_FLOAT_EQ(body->spheres[0].localCentre.x, 0.0f);
            EXPECT_FLOAT_EQ(body->spheres[1].centre.x, 2.0f);
        }
        bodyFree(body);
    }
}

TEST_F(BodyMassTest, AWorldInverseInertiaFollowsTheMassUpdate) {
    // A body turned 90 degrees about z: the world inverse inertia swaps the x and y entries.
    Body* body = sphereBody({testSphere(-1, 0, 0, 1), testSphere(1, 0, 0, 1)});
    // The turn comes before the density, so the mass update itself has to apply the current
    // rotation. The body's x axis, with the small inertia 3.35103, then points along world y and
    // shows up in _22.
    iBodySetRotation(body, 0, 0, 90, "xyz");
    iBodySetDensity(body, 1.0f);
    EXPECT_NEAR(body->worldInverseInertia._11, 1 / 11.72861f, 1e-6f);
    EXPECT_NEAR(body->worldInverseInertia._22, 1 / 3.35103f, 1e-6f);
    bodyFree(body);
}

TEST_F(BodyMassTest, ABodyWithoutSpheresKeepsItsTemplateMass) {
    write("empty.lha", bodyFileBytes(&bodyTemplate));
    Body* body = iBodyCreate("empty.lha", 1.0f);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sphereCount, 0);
    EXPECT_EQ(body->mass, 1.0f);
    EXPECT_EQ(body->inverseMass, 1.0f);
    expectDiagonal(body->inverseInertia, 1, 1, 1, 1, 0);
    iBodySetDensity(body, 0.5f);
    // With no spheres, index 0 is already out of range; the call must leave the body unchanged.
    iBodySetSphereDensity(body, 0, 0.5f);
    EXPECT_EQ(body->mass, 1.0f);
    // Dividing a zero sum by a zero mass would give NaN here.
    EXPECT_FALSE(std::isnan(body->comOffset.x));

    // Spheres of no volume weigh nothing either: no division by a zero mass.
    Body* points = sphereBody({testSphere(0, 1, 0, 0), testSphere(0, 2, 0, 0)});
    // Radius 0 gives each sphere the mass 0, so the total is 0 as well. The update then keeps the
    // template's mass and leaves the centres at 1 and 2.
    iBodySetDensity(points, 1.0f);
    EXPECT_EQ(points->mass, 1.0f);
    EXPECT_EQ(points->inverseMass, 1.0f);
    EXPECT_EQ(points->comOffset.y, 0.0f);
    EXPECT_EQ(points->spheres[1].localCentre.y, 2.0f);
    bodyFree(points);
}

// A file that cannot be read is no failure for the creators: they still return a registered body,
// with the template's values and the arguments applied.
TEST_F(BodyMassTest, CreatorsWithoutAFileKeepTheTemplateAndTheirArguments) {
    Body* mesh = iBodyMeshCreate("missing.lha", 10.0f, 0.75f);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->kind, BODY_KIND_MESH);
    EXPECT_EQ(mesh->gridCellSize, 0.75f);
    EXPECT_EQ(mesh->densityClass, 10.0f);
    EXPECT_EQ(mesh->gridCellCount, 0);
    EXPECT_EQ(mesh->gridCells, nullptr);
    EXPECT_EQ(mesh->depenetrationFraction, 0.5f);
    EXPECT_EQ(mesh->frictionKickMinSpeed, 0.01f);
    EXPECT_EQ(mesh->orientation.w, 1.0f);
    EXPECT_EQ(mesh->dampingAngularFactorZ, 1.0f);
    EXPECT_EQ(mesh->lowAngularSpeedFactor, 1.0f);
    // The path is made absolute against the base folder.
    EXPECT_EQ(std::string(mesh->path), std::string(baseFolder) + "missing.lha");

    Body* spheres = iBodyCreate("missing.lha", 3.0f);
    ASSERT_NE(spheres, nullptr);
    EXPECT_EQ(spheres->kind, BODY_KIND_SPHERES);
    EXPECT_EQ(spheres->sphereCount, 0);
    EXPECT_EQ(spheres->mass, 1.0f);
    EXPECT_EQ(bodyTable.count, 2u);
    // Bodies take table slots in the order of their creation, and bodyFind returns the slot
    // number.
    EXPECT_EQ(bodyFind(mesh), 0);
    EXPECT_EQ(bodyFind(spheres), 1);
}

TEST_F(BodyMassTest, DestroyMovesTheLastBodyIntoTheFreedSlot) {
    Body* a = iBodyCreate("a.lha", 1);
    Body* b = iBodyCreate("b.lha", 1);
    Body* c = iBodyCreate("c.lha", 1);
    Body stranger = bodyTemplate;
    // This body lives on the stack and is not in the table, so the call must neither free it nor
    // disturb the count.
    iBodyDestroy(&stranger);
    EXPECT_EQ(bodyTable.count, 3u);
    iBodyDestroy(a);
    EXPECT_EQ(bodyTable.count, 2u);
    // The last body, c, fills slot 0 while b stays in slot 1. A slot number is therefore valid
    // only until the next destroy.
    EXPECT_EQ(bodyTable.bodies[0], c);
    EXPECT_EQ(bodyTable.bodies[1], b);
    EXPECT_EQ(bodyFind(c), 0);
    iBodyDestroy(b);
    iBodyDestroy(c);
    EXPECT_EQ(bodyTable.count, 0u);
    EXPECT_EQ(bodyFind(c), -1);
}

TEST_F(BodyMassTest, AFullTableRefusesAnotherBody) {
    // The table starts empty, so exactly BODY_TABLE_SIZE creations fill it. Both creators must
    // then return null and leave the count as it is.
    for (int i = 0; i < BODY_TABLE_SIZE; i++)
        ASSERT_NE(iBodyCreate("none.lha", 1), nullptr);
    EXPECT_EQ(iBodyCreate("none.lha", 1), nullptr);
    EXPECT_EQ(iBodyMeshCreate("none.lha", 10, 1), nullptr);
    EXPECT_EQ(bodyTable.count, (uint32_t)BODY_TABLE_SIZE);
}

// State changed during a freeze must be copied to the previous-step fields on release, or the next
// step would start from values that predate the change.
TEST_F(BodyMassTest, UnfreezeStartsTheNextStepFromTheCurrentState) {
    Body* body = iBodyCreate("none.lha", 1);
    iBodyFreeze(body);
    EXPECT_EQ(body->frozen, 1);
    body->position = {1, 2, 3};
    body->momentum = {4, 5, 6};
    body->angularMomentum = {7, 8, 9};
    // A unit quaternion, as 0.36 + 0.64 = 1: a turn of about 74 degrees about y.
    const Quaternion turn = {0, 0.6f, 0, 0.8f};
    iBodySetOrientation(body, &turn);
    // Set to nonzero values so that the reset to zero on release is visible.
    body->speedReading = 3;
    body->angularSpeedReading = 4;
    iBodyUnfreeze(body);
    EXPECT_EQ(body->frozen, 0);
    EXPECT_EQ(body->speedReading, 0.0f);
    EXPECT_EQ(body->angularSpeedReading, 0.0f);
    EXPECT_EQ(memcmp(&body->previousPosition, &body->position, sizeof(Vector3)), 0);
    EXPECT_EQ(memcmp(&body->previousMomentum, &body->momentum, sizeof(Vector3)), 0);
    EXPECT_EQ(memcmp(&body->previousAngularMomentum, &body->angularMomentum, sizeof(Vector3)), 0);
    EXPECT_EQ(memcmp(&body->previousOrientation, &body->orientation, sizeof(Quaternion)), 0);
    EXPECT_EQ(memcmp(&body->previousRotation, &body->rotation, sizeof(Matrix4)), 0);
}
