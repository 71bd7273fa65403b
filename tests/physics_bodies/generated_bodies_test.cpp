// The generated bodies of the bowling game, read back through the engine's own readers.
#include "fixture.h"

#include <cfloat>
#include <cmath>
#include <set>

namespace {

// The program path of a file in the generated resource folder.
std::string resource(const char* name) {
    // The path is joined with forward slashes and converted as a whole afterwards, so the run
    // folder's own separators change too. An empty name gives the folder itself with a trailing
    // backslash, which the set-up's failure message prints.
    std::string path = std::string("c:") + TENVALE_RUN_DIR + "/Tenvale_res/" + name;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

Vector3 sub(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// The operand order matters: swapping a and b flips the sign of the result, and the winding and
// inside checks below depend on that sign.
Vector3 cross(Vector3 a, Vector3 b) {
    Vector3 out;
    D3DXVec3Cross(&out, &a, &b);
    return out;
}
float dot(Vector3 a, Vector3 b) {
    return D3DXVec3Dot(&a, &b);
}

} // namespace

class BodyGeneratedTest : public BodyTest {
  protected:
    // The base set-up comes first because it prepares the base folder, the body template and the
    // table. The ASSERT is fatal, so when the lane file is absent googletest skips the test body
    // and reports one clear message instead of many failed readings.
    void SetUp() override {
        BodyTest::SetUp();
        ASSERT_TRUE(fileExists(resource("lane_.lha").c_str()))
            << "the generated media are not in " << resource("");
    }
};

// Rebuilds each triangle's edges and normal from its vertices and compares them with the
// precomputed data the file carries, after checking the grid and the immovable mass.
TEST_F(BodyGeneratedTest, TheLaneIsAnImmovableMeshWithAWorkingGrid) {
    Body* lane = iBodyMeshCreate(resource("lane_.lha").c_str(), 10.0f, 1.0f);
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->kind, BODY_KIND_MESH);
    ASSERT_GT(lane->triangleCount, 200);
    ASSERT_GT(lane->gridCellCount, 0) << "the grid was rejected: nothing would collide";
    EXPECT_EQ(lane->gridCellCount, lane->gridCountX * lane->gridCountY * lane->gridCountZ);
    // The generator's choice: quarter-metre cells keep each sphere's query to a few triangles.
    EXPECT_EQ(lane->gridCellSize, 0.25f);
    EXPECT_FALSE(fileExists(resource("lane_.x").c_str()))
        << "a model beside the lane would switch its grid off";

    EXPECT_EQ(lane->mass, FLT_MAX);
    EXPECT_EQ(lane->inverseMass, 0.0f);
    // The 3x3 part of both inverse tensors must be exactly zero, so that no torque can turn the
    // lane. The corner entry stays 1, as in an affine matrix.
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            float expected = r == 3 && c == 3 ? 1.0f : 0.0f;
            EXPECT_EQ(lane->inverseInertia.m[r][c], expected);
            EXPECT_EQ(lane->worldInverseInertia.m[r][c], expected);
        }
    EXPECT_EQ(lane->comOffset.x, 0.0f);
    EXPECT_EQ(lane->comOffset.y, 0.0f);
    EXPECT_EQ(lane->comOffset.z, 0.0f);

    // The grid's far corner lies above zero on every axis and encloses the mesh.
    float nx = (float)lane->gridCountX, ny = (float)lane->gridCountY, nz = (float)lane->gridCountZ;
    EXPECT_GT(lane->gridOrigin.x + nx * lane->gridCellSize, 0.0f);
    EXPECT_GT(lane->gridOrigin.y + ny * lane->gridCellSize, 0.0f);
    EXPECT_GT(lane->gridOrigin.z + nz * lane->gridCellSize, 0.0f);

    int32_t highestMaterial = 0;
    std::set<int32_t> materials;
    // Counts the cell lists that name each triangle. One that crosses or touches a cell border is
    // listed several times, so the later check asks for at least one listing, not exactly one.
    std::vector<int> cellsOfTriangle((size_t)lane->triangleCount, 0);
    for (int32_t c = 0; c < lane->gridCellCount; c++) {
        std::vector<int32_t> list = cellList(lane, c);
        // Stops before the closing -1, which is no triangle index. Writing k + 1 < size, not k <
        // size - 1, matters for a null cell: its list is empty and the unsigned subtraction would
        // wrap around.
        for (size_t k = 0; k + 1 < list.size(); k++) {
            cellsOfTriangle[(size_t)list[k]]++;
            if (k > 0) {
                EXPECT_LT(list[k - 1], list[k]) << "cell " << c << ": ascending, no duplicates";
            }
        }
    }
    for (int32_t t = 0; t < lane->triangleCount; t++) {
        SCOPED_TRACE(testing::Message() << "triangle " << t);
        const Triangle& tri = lane->triangles[t];
        const TriangleData& d = lane->triangleData[t];
        Vector3 v0 = lane->vertices[tri.v[0]], v1 = lane->vertices[tri.v[1]], v2 = lane->vertices[tri.v[2]];
        Vector3 e0 = sub(v1, v0), e1 = sub(v2, v0);
        Vector3 n = cross(e0, e1);
        // This is the length of the cross product, twice the triangle's area. Dividing by it below
        // turns the dot product into the cosine between the stored normal and the winding's
        // normal.
        float area = D3DXVec3Length(&n);
        // Fatal, because a degenerate triangle would make the division below meaningless.
        ASSERT_GT(area, 1e-6f);
        EXPECT_NEAR(D3DXVec3Length(&d.faceNormal), 1.0f, 1e-6f);
        EXPECT_NEAR(dot(d.faceNormal, n) / area, 1.0f, 1e-6f) << "the normal agrees with the winding";
        // With these two products a point v0 + u * e0 + w * e1 gives dot(point - v0, insideAxis) =
        // u, so one dot product reads the weight of v1.
        EXPECT_NEAR(dot(e0, d.insideAxis), 1.0f, 1e-5f);
        EXPECT_NEAR(dot(e1, d.insideAxis), 0.0f, 1e-5f);
        // The inside test gives V2 the weight 1.
        EXPECT_NEAR(d.insideScale * dot(d.faceNormal, cross(e1, e0)), 1.0f, 1e-5f);
        EXPECT_GE(cellsOfTriangle[(size_t)t], 1) << "every triangle is in a cell";
        highestMaterial = std::max(highestMaterial, d.material);
        materials.insert(d.material);
        // The surfaces face the play volume: up from floors, inward from walls.
        if (d.faceNormal.y < 0.5f && fabsf(d.faceNormal.x) > 0.5f) {
            // The sum of the three x values is three times the centroid's x. A wall at x = 0.5
            // with normal x = -1 gives -1 * 1.5 = -1.5: negative means that the normal points
            // towards x = 0.
            EXPECT_LT(d.faceNormal.x * (v0.x + v1.x + v2.x), 0.0f) << "side walls face the lane";
        }
        EXPECT_GE(d.faceNormal.y, -1e-6f) << "no surface faces down";
        EXPECT_LE(d.maxZ - d.minZ, 1.0f + 1e-5f) << "tessellated along the lane";
    }
    // Set equality works both ways: each of the four materials occurs, and no fifth one does.
    EXPECT_EQ(materials, (std::set<int32_t>{0, 1, 2, 3}));
    // For this mesh body sphereCount gives the number of coefficient entries, and a material is an
    // index into them. With 3 as the highest material, at least 4 are needed.
    EXPECT_GT(lane->sphereCount, highestMaterial) << "one coefficient per material";
}

// Drops a vertical line at chosen points and checks which material it meets first from above,
// using the stored plane and inside data of the triangles.
TEST_F(BodyGeneratedTest, TheLaneSurfaceCarriesTheMaterialsThePairsExpect) {
    Body* lane = iBodyMeshCreate(resource("lane_.lha").c_str(), 10.0f, 1.0f);
    ASSERT_GT(lane->triangleCount, 0);
    // The surface under a point: the material of the highest upward triangle containing it.
    auto surface = [&](float x, float z, float* height) {
        // Without a hit the material stays -1 and the height -FLT_MAX, so a hole in the lane fails
        // both the material and the lower height check.
        int32_t material = -1;
        *height = -FLT_MAX;
        for (int32_t t = 0; t < lane->triangleCount; t++) {
            const TriangleData& d = lane->triangleData[t];
            // Rejecting steep and downward triangles also keeps the division by faceNormal.y below
            // away from zero. The box test is a cheap first filter; the exact test follows.
            if (d.faceNormal.y < 0.1f || x < d.minX || x > d.maxX || z < d.minZ || z > d.maxZ)
                continue;
            const Vector3 v0 = lane->vertices[lane->triangles[t].v[0]];
            Vector3 p = {x, 0, z};
            // Solves the plane equation dot(normal, p - v0) = 0 for y. With normal (0.6, 0.8, 0)
            // and x 0.1 beyond v0, the height falls by 0.1 * 0.6 / 0.8 = 0.075.
            float y = v0.y - ((p.x - v0.x) * d.faceNormal.x + (p.z - v0.z) * d.faceNormal.z) / d.faceNormal.y;
            p.y = y;
            Vector3 rel = sub(p, v0);
            // u is the weight of v1 and w, below, that of v2. The point lies in the triangle when
            // neither is negative and their sum is at most 1.
            float u = dot(rel, d.insideAxis);
            const Vector3 v1 = lane->vertices[lane->triangles[t].v[1]];
            float w = d.insideScale * dot(d.faceNormal, cross(rel, sub(v1, v0)));
            // The small slack keeps a point on a shared edge from falling between two triangles.
            // If both accept it at the same height, the first one found wins, because an equal y
            // is skipped.
            if (u < -1e-4f || w < -1e-4f || u + w > 1.0001f || y <= *height)
                continue;
            *height = y;
            material = d.material;
        }
        return material;
    };
    struct Case {
        float x, z;
        int32_t material;
        float low, high; // the surface height
    } cases[] = {
        {0.0f, -0.5f, 2, 0, 0},
        {0.3f, 10.0f, 2, 0, 0},
        {-0.5f, 18.5f, 2, 0, 0},
        {0.64f, 5.0f, 0, -0.1f, -0.03f},
        {-0.64f, 12.0f, 0, -0.1f, -0.03f},
        {0.0f, 19.5f, 1, -1, -0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " z " << c.z);
        float height;
        EXPECT_EQ(surface(c.x, c.z, &height), c.material);
        // Rows with low and high both 0 demand a flat surface at zero; the others only bound the
        // height.
        EXPECT_GE(height, c.low - 1e-6f);
        EXPECT_LE(height, c.high + 1e-6f);
    }
}

TEST_F(BodyGeneratedTest, TheBallIsOneSphereAboutItsOrigin) {
    Body* ball = iBodyCreate(resource("ball_.lha").c_str(), 1.0f);
    ASSERT_EQ(ball->sphereCount, 1);
    EXPECT_NEAR(ball->spheres[0].radius, 0.108f, 0.001f);
    // The mass update makes sphere centres relative to the centre of mass, so a lone sphere ends
    // at zero wherever the file put it. The comOffset check below is what shows that it was
    // centred on the file's origin.
    EXPECT_EQ(ball->spheres[0].localCentre.y, 0.0f);
    EXPECT_EQ(ball->comOffset.y, 0.0f);
    EXPECT_NE(ball->spheres[0].restingFriction, 0);
    EXPECT_NEAR(D3DXVec3Length(&ball->spheres[0].spinAxis), 1.0f, 1e-6f);
    EXPECT_GT(ball->spheres[0].skinFactor, 1.0f);
    EXPECT_GE(ball->boundRadius, 0.108f);
    EXPECT_EQ(ball->kind, BODY_KIND_SPHERES);
}

TEST_F(BodyGeneratedTest, ThePinStandsWithItsCentreOfMassAt146MillimetresAndLiesOnSpheres1And3) {
    Body* ball = iBodyCreate(resource("ball_.lha").c_str(), 1.0f);
    Body* pin = iBodyCreate(resource("pin_.lha").c_str(), 0.927f);
    // A sphere's density shifts the centre of mass and changes the total mass, so this must
    // precede the readings below.
    iBodySetSphereDensity(pin, 3, 0.5f);
    ASSERT_EQ(pin->sphereCount, 5);
    EXPECT_NEAR(pin->comOffset.y, 0.146f, 0.001f);
    EXPECT_EQ(pin->comOffset.x, 0.0f);
    float ratio = pin->mass / ball->mass;
    EXPECT_GT(ratio, 0.15f);
    EXPECT_LT(ratio, 0.35f);

    // Respotted at y = 0.001, the base sphere touches the lane and nothing reaches below it.
    Vector3 spot = {0, 0.001f, 18};
    // The position passed in is that of the file's origin, while body->position holds the centre
    // of mass: 0.001 + 0.146 = 0.147.
    iBodySetPosition(pin, &spot);
    EXPECT_NEAR(pin->position.y, 0.147f, 0.001f);
    float lowest = FLT_MAX, top = 0;
    for (int i = 0; i < 5; i++) {
        const Sphere& s = pin->spheres[i];
        // Adding local heights straight to the position works only because the pin is still
        // upright; after a turn the centres would have to be rotated first.
        lowest = std::min(lowest, pin->position.y + s.localCentre.y - s.radius);
        top = std::max(top, pin->position.y + s.localCentre.y + s.radius);
        EXPECT_GT(s.radius, 0.0f);
        EXPECT_EQ(s.restingFriction, 0);
        EXPECT_GT(s.skinFactor, 1.0f);
        // The bounding sphere holds every sphere about the centre of mass.
        EXPECT_LE(fabsf(s.localCentre.y) + s.radius, pin->boundRadius);
        if (i > 0) {
            EXPECT_GT(s.localCentre.y, pin->spheres[i - 1].localCentre.y)
                << "sphere 0 at the base, 4 at the top";
        }
    }
    EXPECT_NEAR(lowest, 0.001f, 1e-5f);
    EXPECT_NEAR(top, 0.382f, 0.01f);

    // Lying on its side the pin rests on the line below spheres 1 and 3: every other sphere
    // stays clear of the lane.
    const Sphere &s1 = pin->spheres[1], &s3 = pin->spheres[3];
    float a1 = s1.localCentre.y, a3 = s3.localCentre.y;
    for (int i : {0, 2, 4}) {
        const Sphere& s = pin->spheres[i];
        // Interpolates the radius linearly along the axis between spheres 1 and 3, and
        // extrapolates it for those beyond them. With radii 0.06 and 0.03, a sphere halfway
        // between gets a reach of 0.045 and must stay 2 mm below that.
        float reach = s1.radius + (s3.radius - s1.radius) * (s.localCentre.y - a1) / (a3 - a1);
        EXPECT_LT(s.radius, reach - 0.002f) << "sphere " << i << " would touch the lane first";
    }
    // Pins on neighbouring spots (0.3048 m apart) do not touch.
    EXPECT_LT(2 * s1.radius, 0.3048f);
}

TEST_F(BodyGeneratedTest, TheSweepBarIsARowOfSpheresCloserThanARadius) {
    Body* bar = iBodyCreate(resource("pinsetter_.lha").c_str(), 5.0f);
    ASSERT_GT(bar->sphereCount, 10);
    EXPECT_NEAR(bar->comOffset.x, 0.0f, 1e-5f);
    EXPECT_NEAR(bar->comOffset.y, 0.0f, 1e-6f);
    // Starting from the opposite extremes lets the first sphere set both ends.
    float left = FLT_MAX, right = -FLT_MAX;
    for (int i = 0; i < bar->sphereCount; i++) {
        const Sphere& s = bar->spheres[i];
        left = std::min(left, s.localCentre.x - s.radius);
        right = std::max(right, s.localCentre.x + s.radius);
        // Dropped to 0.02 the bar stays below the lifted pins.
        EXPECT_LT(0.02f + s.localCentre.y + s.radius, 0.25f);
        if (i > 0) {
            // At a spacing of one radius, the point midway between two centres is half a radius
            // from each, where the outline still reaches sqrt(1 - 0.25), about 0.87 of the radius.
            // A pin therefore meets a nearly straight front.
            EXPECT_LE(s.localCentre.x - bar->spheres[i - 1].localCentre.x, s.radius);
        }
    }
    // Together the two ends show that the bar spans at least 1.2 m across the lane.
    EXPECT_LE(left, -0.6f);
    EXPECT_GE(right, 0.6f);
    // At its start it stays clear of the head pin's front at about 17.94.
    EXPECT_LT(17.89f + bar->spheres[0].radius, 17.94f);
}
