// Grid queries, point-triangle distance, the swept and resting sphere tests and the sphere cast.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics_step/world_test.h"

namespace {

using DetectionTest = PhysicsWorldTest;

struct DistanceCase {
    const char* region;
    Vector3 point;
    float distance;
};

// The triangle (0,0,0), (0,0,1), (1,0,0) faces up; its parameters run along z (s) and x (t).
TEST_F(DetectionTest, PointTriangleDistanceInEveryRegion) {
    // The winding sets the front: (v1 - v0) x (v2 - v0) = z x x = +y. Swapping v1 and v2 would
    // turn the two signed cases round.
    const Vector3 v0 = {0, 0, 0}, v1 = {0, 0, 1}, v2 = {1, 0, 0};
    // Worked values: (1, 0, 1) is nearest to (0.5, 0, 0.5) on the long edge, so the distance is
    // sqrt(0.25 + 0.25). The point (2, 0, -0.5) is nearest to the corner (1, 0, 0), which gives
    // sqrt(1 + 0.25).
    const DistanceCase cases[] = {
        {"inside, above", {0.2f, 0.3f, 0.2f}, 0.3f},
        {"inside, behind", {0.2f, -0.05f, 0.2f}, -0.05f},
        {"beyond the long edge", {1.0f, 0.0f, 1.0f}, sqrtf(0.5f)},
        {"beyond the long edge, behind", {1.0f, -0.3f, 1.0f}, sqrtf(0.5f + 0.09f)},
        {"beyond the edge along x", {0.5f, 0.0f, -0.5f}, 0.5f},
        {"beyond the edge along z", {-0.5f, 0.0f, 0.5f}, 0.5f},
        {"beyond the first corner", {-0.3f, 0.0f, -0.4f}, 0.5f},
        {"beyond the corner on x", {2.0f, 0.0f, -0.5f}, sqrtf(1.25f)},
        {"beyond the corner on z", {-0.5f, 0.0f, 2.0f}, sqrtf(1.25f)},
        {"on the face", {0.25f, 0.0f, 0.25f}, 0.0f},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.region);
        // The tolerance is absolute because one case expects 0, where a comparison relative to the
        // value would leave no room for rounding.
        EXPECT_NEAR(pointTriangleDistance(&c.point, v0, v1, v2), c.distance, 1e-6f);
    }
}

// Runs the two stages of a moving sphere against a mesh: the grid query over the swept box, then
// the sweep against the triangles. Only an approach from the front that gets within a radius of
// the face counts as a hit.
TEST_F(DetectionTest, SweptSphereMeetsTheFaceAtTheShareOfTheStep) {
    Body* plane = planeMesh(1.0f, 0.0f, 1.0f, 2);
    // Falling from 0.5 to -0.5 covers 1 unit, and the sphere touches when its centre is one radius
    // up: (0.5 - 0.1) / 1 = 0.4. The parallel case runs at 0.05, closer than the radius, and still
    // expects no hit because it does not move toward the face.
    struct SweepCase {
        const char* what;
        Vector3 start, end;
        int32_t hit;
        float time;
    } cases[] = {
        {"falling through", {0.1f, 0.5f, 0.1f}, {0.1f, -0.5f, 0.1f}, 1, 0.4f},
        {"parallel to the face", {-0.5f, 0.05f, 0.0f}, {0.5f, 0.05f, 0.0f}, 0, 0.0f},
        {"rising from behind", {0.1f, -0.5f, 0.1f}, {0.1f, 0.5f, 0.1f}, 0, 0.0f},
        {"stopping short", {0.1f, 0.5f, 0.1f}, {0.1f, 0.2f, 0.1f}, 0, 0.0f},
        {"beside the mesh", {3.0f, 0.5f, 0.1f}, {3.0f, -0.5f, 0.1f}, 0, 0.0f},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.what);
        QuerySphere s = {c.start, 0.1f}, e = {c.end, 0.1f};
        // The outputs start at values no case expects, so a hit that leaves one unwritten shows
        // up.
        Vector3 centre = {9, 9, 9}, point = {9, 9, 9};
        float time = -1.0f;
        int32_t material = -1;
        // The order matters: the sweep takes no triangle list as an argument, so it follows a grid
        // query over the same start and end. When the query returns 0, the sweep is skipped and
        // the result is a miss.
        int32_t hit = gridSweptQuery(&s, &e, plane) &&
                      sweptSphereTriangles(plane, 0.1f, &c.start, &c.end, &centre, &point, &time, &material);
        ASSERT_EQ(hit, c.hit);
        // The outputs are compared only after a hit; a miss promises nothing about them.
        if (hit) {
            EXPECT_FLOAT_EQ(time, c.time);
            EXPECT_FLOAT_EQ(centre.y, 0.1f);
            EXPECT_NEAR(point.y, 0.0f, 1e-6f);
            EXPECT_EQ(material, 2);
        }
    }
}

// Takes one ball through the three outcomes of the sphere-mesh test: overlap at the start, no
// motion, and a sweep that touches. The ball has a single sphere centred on the body, so body
// position and sphere centre agree.
TEST_F(DetectionTest, SphereAgainstMeshOverlapStillnessAndSweep) {
    Body* plane = planeMesh(1.0f, 0.0f, 1.0f);
    Body* ball = ballBody(0.1f, 1.0f, {0.0f, 0.05f, 0.0f});
    int32_t material;
    Vector3 position, centre, point;
    float time = -1.0f;
    // Overlapping at the step's start: a contact at time 0, the sphere marked penetrating.
    ASSERT_EQ(sphereStaticCollide(ball, 0, plane, &material, &position, &centre, &point, &time), 1);
    EXPECT_EQ(time, 0.0f);
    EXPECT_EQ(ball->spheres[0].penetrating, 1);
    EXPECT_TRUE(ball->contactFlags & CONTACT_PENETRATING);
    // The point reported for an overlap is the sphere's lowest point, 0.05 - 0.1 = -0.05, and not
    // its projection onto the plane.
    EXPECT_NEAR(point.y, -0.05f, 1e-6f);

    // Standing still clear of the face: nothing.
    Vector3 above = {0.0f, 0.3f, 0.0f};
    // The setter must place previousPosition as well as position. That makes the ball stand still
    // here, and it leaves 0.3 as the start of the sweep further down.
    iBodySetCenterPosition(ball, &above);
    // The overlap above set both marks. They are cleared by hand so that the checks below see what
    // the later calls do.
    ball->contactFlags = 0;
    ball->spheres[0].penetrating = 0;
    EXPECT_EQ(sphereStaticCollide(ball, 0, plane, &material, &position, &centre, &point, &time), 0);
    EXPECT_EQ(ball->contactFlags, 0u);

    // Moving from 0.3 to -0.1 in the step: touching at a quarter of it, body position there.
    ball->position = {0.0f, -0.1f, 0.0f};
    // Only position was overwritten, so the step now runs from the previous 0.3 down to -0.1.
    ASSERT_EQ(sphereStaticCollide(ball, 0, plane, &material, &position, &centre, &point, &time), 1);
    // The travel is 0.4 and the centre is one radius above the face after 0.2 of it, hence 0.5.
    EXPECT_FLOAT_EQ(time, 0.5f);
    EXPECT_FLOAT_EQ(position.y, 0.1f);
    EXPECT_FLOAT_EQ(centre.y, 0.1f);
    EXPECT_EQ(ball->spheres[0].penetrating, 0);
}

TEST_F(DetectionTest, OneCellPlaneCatchesTheFirstQuery) {
    // The whole plane in the grid's first cell: a query key that a never-used cache could
    // mistake for its own must still walk the grid.
    Body* plane = planeMesh(0.3f, 0.0f, 1.0f);
    // The grid from the mesh build is released before its fields are overwritten; afterwards
    // nothing would point to its cells.
    collisionGridFree(plane);
    // One cell from -1 to 1 on each axis holds the whole plane, which reaches 0.3 from the centre.
    // The query box therefore covers just cell (0, 0, 0).
    plane->gridOrigin = {-1.0f, -1.0f, -1.0f};
    plane->gridCellSize = 2.0f;
    plane->gridCountX = plane->gridCountY = plane->gridCountZ = 1;
    plane->gridCellCount = 1;
    plane->gridCells = new int32_t*[1];
    // The quad's two triangles, with -1 ending the cell's list.
    plane->gridCells[0] = new int32_t[3]{0, 1, -1};
    QuerySphere sphere = {{0.0f, 0.05f, 0.0f}, 0.1f};
    Vector3 normal;
    EXPECT_EQ(sphereMeshPenetration(&sphere, plane, &normal, nullptr, nullptr), 1);
    EXPECT_FLOAT_EQ(normal.y, 1.0f);
}

TEST_F(DetectionTest, QueriesOfTwoMeshesOverTheSameCellsGetEachMeshsTriangles) {
    // Same extent and grid, different materials and triangle counts.
    Body* first = planeMesh(1.0f, 0.0f, 1.0f, 0, 1);
    // Four by four quads make 32 triangles against the 2 of the first mesh, while the extent and
    // cell size stay equal. The mesh is then what tells the two queries apart.
    Body* second = planeMesh(1.0f, 0.0f, 1.0f, 3, 4);
    QuerySphere sphere = {{0.3f, 0.05f, 0.3f}, 0.1f};
    // From the second round on, both queries follow one of the other mesh over the same cells,
    // which is where a stale list would be reused.
    for (int round = 0; round < 3; round++) {
        int32_t material = -1;
        ASSERT_EQ(sphereMeshPenetration(&sphere, first, nullptr, nullptr, &material), 1);
        EXPECT_EQ(material, 0);
        ASSERT_EQ(sphereMeshPenetration(&sphere, second, nullptr, nullptr, &material), 1);
        EXPECT_EQ(material, 3);
        // The last query was for the second mesh, so the shared list must hold indices below that
        // mesh's count.
        for (uint32_t i = 0; i < triangleList.count; i++)
            EXPECT_LT(triangleList.indices[i], second->triangleCount);
    }
}

TEST_F(DetectionTest, MeshRebuiltInPlaceAnswersWithItsNewTrianglesOnceTheCacheIsDropped) {
    Body* plane = planeMesh(1.0f, 0.0f, 1.0f, 1);
    QuerySphere sphere = {{0.3f, 0.05f, 0.3f}, 0.1f};
    Vector3 penetration;
    // The depth is the radius less the height of the centre, 0.1 - 0.05. This query also fills the
    // cache that the rebuild makes stale.
    ASSERT_EQ(sphereMeshPenetration(&sphere, plane, nullptr, &penetration, nullptr), 1);
    EXPECT_NEAR(penetration.y, 0.05f, 1e-6f);
    // The same record rebuilt 2 cm higher, with another material; its arrays may well come back
    // at the addresses of the old ones.
    MeshBuilder higher;
    meshAddQuad(&higher, {-1, 0.02f, -1}, {-1, 0.02f, 1}, {1, 0.02f, 1}, {1, 0.02f, -1}, 0, {0, 1, 0});
    meshBodyBuild(plane, &higher, 1.0f, 2);
    // Must come between the rebuild and the next query. The body pointer and the cells are the
    // same as before, so the remembered list could otherwise be taken as current.
    gridQueryCacheInvalidate();
    int32_t material = -1;
    ASSERT_EQ(sphereMeshPenetration(&sphere, plane, nullptr, &penetration, &material), 1);
    // The face is now at 0.02, so the depth is 0.1 - (0.05 - 0.02) = 0.07. The old triangles would
    // give 0.05 and material 1.
    EXPECT_NEAR(penetration.y, 0.07f, 1e-6f);
    EXPECT_EQ(material, 0);
}

TEST_F(DetectionTest, RepeatedQueryOverTheSameCellsDoesNotWalkTheGrid) {
    Body* plane = planeMesh(1.0f, 0.0f, 1.0f);
    QuerySphere a = {{0.3f, 0.05f, 0.3f}, 0.1f}, b = {{0.31f, 0.06f, 0.29f}, 0.1f};
    sphereMeshPenetration(&a, plane, nullptr, nullptr, nullptr);
    // Taken after the first query, so the walk that query needed is not counted against the
    // second.
    uint32_t walks = physicsCapacityCounters.gridWalks;
    uint32_t listed = triangleList.count;
    // With an empty list, the equal counts at the end would prove nothing.
    ASSERT_GT(listed, 0u);
    sphereMeshPenetration(&b, plane, nullptr, nullptr, nullptr);
    EXPECT_EQ(physicsCapacityCounters.gridWalks, walks);
    EXPECT_EQ(triangleList.count, listed);
}

TEST_F(DetectionTest, FarBoundClipNeverIndexesPastTheGrid) {
    // A mesh wholly below and behind the origin: its far bounds are negative, so scaling them
    // by 0.9999 moves them outward. The query must stay inside the grid (checked under ASan)
    // and still find the face.
    Body* low = planeMesh(1.0f, -5.0f, 1.0f, 0, 1, -9.0f, -9.0f);
    // Guards the set-up: the case needs a negative far bound. Scaling -8 by 0.9999, for example,
    // gives -7.9992, which lies further out.
    ASSERT_LT(low->gridOrigin.y + (float)low->gridCountY * low->gridCellSize, 0.0f);
    QuerySphere start = {{-9.0f, -3.0f, -9.0f}, 0.1f}, end = {{-9.0f, -5.05f, -9.0f}, 0.1f};
    ASSERT_EQ(gridSweptQuery(&start, &end, low), 1);
    Vector3 centre, point;
    float time;
    EXPECT_EQ(sweptSphereTriangles(low, 0.1f, &start.centre, &end.centre, &centre, &point, &time, nullptr),
              1);
    // The face lies at -5 and the centre stops one radius above it.
    EXPECT_NEAR(centre.y, -4.9f, 1e-5f);

    // A box wholly beyond the far bound gathers nothing.
    Body* plane = planeMesh(1.0f, 0.0f, 1.0f);
    QuerySphere far1 = {{0.0f, 50.0f, 0.0f}, 0.1f}, far2 = {{0.0f, 51.0f, 0.0f}, 0.1f};
    EXPECT_EQ(gridSweptQuery(&far1, &far2, plane), 0);
}

TEST_F(DetectionTest, RestingTestFindsTheFaceWithinTheSkin) {
    Body* plane = planeMesh(1.0f, 0.0f, 1.0f, 2);
    // The radius of 0.1 with a skin factor of 1.05 reaches 0.105. The centre at 0.104 is inside
    // that reach without touching, and the later 0.106 is outside.
    Body* ball = ballBody(0.1f, 1.0f, {0.0f, 0.104f, 0.0f});
    BodyPair* pair = iBodyPairCreate(ball, plane, 0.3f, 0.25f);
    // Overrides the pair's default friction of 0.25 for sphere 0 on material 2. Finding 0.6 in the
    // contact shows that the lookup used both indices.
    iBodyPairSetCoefficients(pair, 0, 2, 0.3f, 0.6f);
    ASSERT_EQ(sphereStaticRestingContacts(ball, 0, plane, 0), 1);
    ASSERT_EQ(restingContactList.count, 1u);
    const RestingContact& c = restingContactList.contacts[0];
    EXPECT_FLOAT_EQ(c.normal.y, 1.0f);
    // The contact point uses the true radius, not the stretched 0.105, and is relative to the
    // ball's centre.
    EXPECT_NEAR(c.pointA.y, -0.1f, 1e-6f);
    // Against a mesh this field carries the triangle's material, since there is no second sphere.
    EXPECT_EQ(c.sphereB, 2);
    EXPECT_FLOAT_EQ(c.friction, 0.6f);
    EXPECT_FLOAT_EQ(c.contactOffset.y, -0.1f);
    Vector3 higher = {0.0f, 0.106f, 0.0f};
    iBodySetCenterPosition(ball, &higher);
    EXPECT_EQ(sphereStaticRestingContacts(ball, 0, plane, 0), 0);
}

TEST_F(DetectionTest, SphereCastHitsTheFaceAndMissesBeyondReach) {
    Body* plane = planeMesh(1.0f, 0.0f, 1.0f, 2);
    Vector3 start = {0.2f, 1.0f, 0.2f}, down = {0.0f, -2.0f, 0.0f}, hitPoint, hitNormal;
    // The third argument is the whole displacement: the centre would go from 1 to -1. A hit
    // returns the material of the face, so 0 would be a hit too and a miss has to be -1.
    EXPECT_EQ(bodySphereCast(plane, &start, &down, 0.1f, &hitPoint, &hitNormal), 2);
    EXPECT_NEAR(hitPoint.y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(hitNormal.y, 1.0f);
    Vector3 far = {40.0f, 1.0f, 0.0f};
    EXPECT_EQ(bodySphereCast(plane, &far, &down, 0.1f, &hitPoint, &hitNormal), -1);
    // A cast without length has no direction and must come back as a miss.
    Vector3 none = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(bodySphereCast(plane, &start, &none, 0.1f, &hitPoint, &hitNormal), -1);
}

TEST_F(DetectionTest, SpheresMeetHalfWayAcrossTheGap) {
    Body* a = ballBody(1.0f, 1.0f, {0.0f, 0.0f, 0.0f});
    Body* b = ballBody(1.0f, 1.0f, {3.0f, 0.0f, 0.0f});
    a->position = {2.0f, 0.0f, 0.0f};
    int32_t j;
    Vector3 position, centre, point;
    float time;
    // The centres touch at a distance of 1 + 1 = 2. Body a moves from 0 to 2 toward b at 3, so it
    // touches at x = 1, halfway, with the contact point at x = 2.
    ASSERT_EQ(sphereBodyCollide(a, 0, b, &j, &position, &centre, &point, &time), 1);
    EXPECT_FLOAT_EQ(time, 0.5f);
    EXPECT_FLOAT_EQ(centre.x, 1.0f);
    EXPECT_FLOAT_EQ(point.x, 2.0f);
    EXPECT_FLOAT_EQ(position.x, 1.0f);

    // Overlapping at the step's start: time 0 and bodyA marked for depenetration.
    a->previousPosition = {1.5f, 0.0f, 0.0f};
    // Starting at 1.5, the centres are 1.5 apart, less than 2, so no sweep is needed to find the
    // contact.
    ASSERT_EQ(sphereBodyCollide(a, 0, b, &j, &position, &centre, &point, &time), 1);
    EXPECT_EQ(time, 0.0f);
    EXPECT_TRUE(a->contactFlags & CONTACT_PENETRATING);

    // The pair pass turns the hit into a contact whose normal points from B toward A.
    a->previousPosition = {0.0f, 0.0f, 0.0f};
    a->contactFlags = 0;
    // The first pair in the fresh table, hence index 0 in the call below.
    iBodyPairCreate(a, b, 0.5f, 0.1f);
    ASSERT_EQ(pairImpactContactsDetect(0), 1);
    EXPECT_FLOAT_EQ(impactContactList.contacts[0].normal.x, -1.0f);
    EXPECT_FLOAT_EQ(impactContactList.contacts[0].restitution, 0.5f);
}

TEST_F(DetectionTest, BoundingTests) {
    // Two spheres per body are needed because bodies of one sphere bypass these tests.
    Sphere two[2];
    memset(two, 0, sizeof two);
    two[0].radius = two[1].radius = 0.5f;
    two[0].localCentre = {-0.5f, 0, 0};
    two[1].localCentre = {0.5f, 0, 0};
    const float densities[2] = {1.0f, 1.0f};
    Body* a = bodyAdd(new Body(bodyTemplate));
    sphereBodyBuild(a, two, 2, densities);
    Body* b = bodyAdd(new Body(bodyTemplate));
    sphereBodyBuild(b, two, 2, densities);
    // The bounds are set by hand to 1 to keep the arithmetic plain.
    a->boundRadius = b->boundRadius = 1.0f;
    // At 1.5 apart the squared distance 2.25 exceeds 1 + 1 = 2, so this counts as clear although
    // the radii sum to 2.
    b->position = b->previousPosition = {1.5f, 0, 0};
    // The squares of the radii are added without the cross term.
    EXPECT_EQ(boundsOverlap(a, b, 0.0f), 0);
    // 1.4 squared is 1.96, just under 2.
    b->position = {1.4f, 0, 0};
    EXPECT_EQ(boundsOverlap(a, b, 0.0f), 1);
    // Swept: from 3 apart to 1 apart crosses the reach of 2.
    b->previousPosition = {3.0f, 0, 0};
    b->position = {1.0f, 0, 0};
    EXPECT_EQ(boundsSweptTest(a, b), 1);
    b->position = {2.5f, 0, 0};
    // Moving from 3 to 2.5 never comes within 2.
    EXPECT_EQ(boundsSweptTest(a, b), 0);
    // Single spheres skip the pre-tests.
    Body* c = ballBody(0.1f, 1.0f, {50.0f, 0, 0});
    Body* d = ballBody(0.1f, 1.0f, {0.0f, 0, 0});
    // They are 50 apart and still pass, which leaves the decision to the later sphere tests.
    EXPECT_EQ(boundsOverlap(c, d, 0.0f), 1);
    EXPECT_EQ(boundsSweptTest(c, d), 1);
}

TEST_F(DetectionTest, RestingSpheresWithinTheSkin) {
    Body* a = ballBody(1.0f, 1.0f, {0.0f, 0.0f, 0.0f});
    // The reach lies between 2.04 and 2.06. One stretched radius plus one plain radius gives 1.05
    // + 1 = 2.05; stretching both would give 2.1 and accept the second distance too.
    Body* b = ballBody(1.0f, 1.0f, {2.04f, 0.0f, 0.0f});
    iBodyPairCreate(a, b, 0.5f, 0.3f);
    EXPECT_EQ(pairRestingContactsDetect(0), 1);
    ASSERT_EQ(restingContactList.count, 1u);
    EXPECT_FLOAT_EQ(restingContactList.contacts[0].normal.x, -1.0f);
    EXPECT_FLOAT_EQ(restingContactList.contacts[0].friction, 0.3f);
    // Emptied by hand so that the final count belongs to the second call alone.
    restingContactList.count = 0;
    Vector3 apart = {2.06f, 0.0f, 0.0f};
    iBodySetCenterPosition(b, &apart);
    EXPECT_EQ(pairRestingContactsDetect(0), 0);
    EXPECT_EQ(restingContactList.count, 0u);
}

TEST_F(DetectionTest, FrozenPartnerMakesThePairInert) {
    Body* plane = planeMesh(1.0f, 0.0f, 1.0f);
    Body* ball = ballBody(0.1f, 1.0f, {0.0f, 0.3f, 0.0f});
    iBodyPairCreate(ball, plane, 0.5f, 0.3f);
    // Freezing the mesh, not the ball, is enough to switch the pair off.
    iBodyFreeze(plane);
    for (int step = 0; step < 40; step++) {
        // Gravity is added before every step because a step uses up the force.
        addGravity(ball);
        physicsStep();
        EXPECT_EQ(impactContactList.count, 0u);
    }
    // A ball caught by the plane would stay near y = 0.1. Free fall over 40/75 s drops it about
    // 1.4 from 0.3, well past the limit.
    EXPECT_LT(ball->position.y, -0.5f);
}

// The step takes the pairs' bodies and frozen marks again whenever they change between steps:
// a frozen body is still cleared but its pair finds nothing, and a new or repointed pair is
// cleared and tested from its first step.
TEST_F(DetectionTest, PairTableChangesBetweenStepsTakeEffectInTheNext) {
    Body* a = ballBody(1.0f, 1.0f, {0.0f, 0.0f, 0.0f});
    Body* b = ballBody(1.0f, 1.0f, {2.04f, 0.0f, 0.0f});
    Body* c = ballBody(1.0f, 1.0f, {-2.04f, 0.0f, 0.0f});
    Body* d = ballBody(1.0f, 1.0f, {0.0f, 2.04f, 0.0f});
    BodyPair* ab = iBodyPairCreate(a, b, 0.5f, 0.3f);
    iBodyFreeze(b);
    b->spheres[0].impactStrength = 5.0f;
    physicsStep();
    EXPECT_EQ(restingContactList.count, 0u);
    EXPECT_EQ(b->spheres[0].impactStrength, 0.0f);

    iBodyUnfreeze(b);
    c->spheres[0].impactStrength = 5.0f;
    physicsStep();
    EXPECT_EQ(restingContactList.count, 1u);
    EXPECT_EQ(c->spheres[0].impactStrength, 5.0f); // in no pair yet

    iBodyPairCreate(c, a, 0.5f, 0.3f);
    physicsStep();
    EXPECT_EQ(restingContactList.count, 2u);
    EXPECT_EQ(c->spheres[0].impactStrength, 0.0f);

    ab->bodyB = d;
    d->spheres[0].penetrating = 1;
    b->spheres[0].impactStrength = 5.0f;
    physicsStep();
    EXPECT_EQ(restingContactList.count, 2u);
    EXPECT_EQ(d->spheres[0].penetrating, 0);
    EXPECT_EQ(b->spheres[0].impactStrength, 5.0f);
    ASSERT_GE(restingContactList.count, 1u);
    EXPECT_EQ(restingContactList.contacts[0].bodyB, d);
}

} // namespace
