/*
 * Turns bodies built in memory into body file and collision grid bytes, loads them again and
 * compares the outcome with the source. Two readers share the one format: iBodyMeshCreate needs
 * the whole file and also picks up the grid, while iBodyCreate is content with the header and the
 * spheres. The tests cover the file size, a full round trip, cut or altered files, and parsing
 * into a body that already holds arrays. meshFixture supplies the mesh source, and a test that
 * builds a source with arrays releases it with bodyDestroy.
 */
#include "fixture.h"

#include <cfloat>
#include <cstring>

namespace {

// A mesh body with every stored field set to something recognisable, reserved words included.
Body meshFixture() {
    // Starts from a copy of the template and changes fields after meshBodyBuild, so the build
    // cannot write over the marked values.
    Body body = bodyTemplate;
    MeshBuilder mesh = stripMesh(3);
    meshBodyBuild(&body, &mesh, 0.5f, 3);
    body.comOffset = {0.25f, -0.5f, 0.125f};
    body.gridFarCorner = {7, 8, 9};
    for (int32_t i = 0; i < body.sphereCount; i++) {
        Sphere& s = body.spheres[i];
        // The value depends on the sphere's index, so spheres read back in the wrong order or at a
        // wrong stride do not compare equal.
        s.reserved28 = 0x11111111u * (uint32_t)(i + 1);
        for (uint32_t& r : s.reserved104)
            r = 0xA5A50000u + (uint32_t)i;
        s.spinAxis = {1, 0, 0};
        s.spinContact = -7;
        s.restingFriction = i;
    }
    body.triangleData[1].reserved24 = 0xDEADBEEFu;
    body.triangleData[2].reserved60 = 0x01020304u;
    body.inertia._23 = 0.75f;
    return body;
}

// Compares bits, not float values: it covers reserved words too, and tells 0.0 from -0.0.
void expectBytesEqual(const void* a, const void* b, size_t size, const char* what) {
    EXPECT_EQ(memcmp(a, b, size), 0) << what;
}

} // namespace

using BodyFileTest = BodyTest;

TEST_F(BodyFileTest, AnEmptyBodyFileIs212Bytes) {
    std::vector<uint8_t> bytes = bodyFileBytes(&bodyTemplate);
    EXPECT_EQ(bytes.size(), 212u);
    // Total size 212 + 176 S + 12 V + 76 T.
    Body mesh = meshFixture();
    // With 3 spheres and 6 triangles this is 212 + 528 + 456 = 1196 bytes plus 12 for each vertex.
    EXPECT_EQ(bodyFileBytes(&mesh).size(), 212u + 176u * 3 + 12u * mesh.vertexCount + 76u * 6);
    bodyDestroy(&mesh);
}

TEST_F(BodyFileTest, AMeshBodyReadsBackFieldForField) {
    Body source = meshFixture();
    write("strip.lha", bodyFileBytes(&source));
    // Must be written before the load: the call below names just strip.lha, and the grid comes
    // from the .cgd file with the same base name.
    write("strip.cgd", collisionGridBytes(&source, 0x12345678u));
    Body* body = iBodyMeshCreate("strip.lha", 1.0f, 2.0f);
    ASSERT_NE(body, nullptr);

    expectBytesEqual(&body->comOffset, &source.comOffset, sizeof(Vector3), "comOffset");
    expectBytesEqual(&body->boundCentre, &source.boundCentre, sizeof(Vector3), "boundCentre");
    EXPECT_EQ(body->boundRadius, source.boundRadius);
    expectBytesEqual(&body->gridOrigin, &source.gridOrigin, sizeof(Vector3), "gridOrigin");
    expectBytesEqual(&body->gridFarCorner, &source.gridFarCorner, sizeof(Vector3), "gridFarCorner");
    // The counts are asserted, not just expected, because the memory comparisons use them as
    // lengths: after a short read they would run past the end of the loaded array.
    ASSERT_EQ(body->sphereCount, source.sphereCount);
    expectBytesEqual(body->spheres, source.spheres, sizeof(Sphere) * 3, "spheres");
    ASSERT_EQ(body->vertexCount, source.vertexCount);
    expectBytesEqual(body->vertices, source.vertices, sizeof(Vector3) * source.vertexCount, "vertices");
    ASSERT_EQ(body->triangleCount, source.triangleCount);
    expectBytesEqual(body->triangles, source.triangles, sizeof(Triangle) * source.triangleCount, "triangles");
    expectBytesEqual(body->triangleData, source.triangleData, sizeof(TriangleData) * source.triangleCount,
                     "triangle data");
    EXPECT_EQ(body->kind, BODY_KIND_MESH);
    EXPECT_EQ(body->densityClass, 10.0f);
    EXPECT_EQ(body->gridCellSize, 0.5f);
    // An immovable body is stored as mass FLT_MAX with an inverse mass of exactly 0, so momentum
    // times inverse mass gives no movement.
    EXPECT_EQ(body->mass, FLT_MAX);
    EXPECT_EQ(body->inverseMass, 0.0f);
    expectBytesEqual(&body->inertia, &source.inertia, sizeof(Matrix4), "inertia");
    expectBytesEqual(&body->inverseInertia, &source.inverseInertia, sizeof(Matrix4), "inverseInertia");

    // The grid came along, cell for cell.
    ASSERT_EQ(body->gridCellCount, source.gridCellCount);
    EXPECT_EQ(body->gridCountX, source.gridCountX);
    EXPECT_EQ(body->gridCountY, source.gridCountY);
    EXPECT_EQ(body->gridCountZ, source.gridCountZ);
    for (int32_t c = 0; c < body->gridCellCount; c++)
        EXPECT_EQ(cellList(body, c), cellList(&source, c)) << "cell " << c;

    // An immovable mesh gets no turn from an impulse: its world inverse inertia is set on loading.
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(body->worldInverseInertia.m[r][c], 0.0f);
    // The upper 3 x 3 block is zero, but the corner stays 1, so the matrix is not simply cleared
    // as a whole.
    EXPECT_EQ(body->worldInverseInertia._44, 1.0f);
    bodyDestroy(&source);
}

TEST_F(BodyFileTest, ASphereBodyReadsItsSpheresAndTakesTheDensity) {
    Body source = bodyTemplate;
    Sphere spheres[2] = {testSphere(0, 0.1f, 0, 0.1f), testSphere(0, 0.3f, 0, 0.05f)};
    // Marks a reserved word in the second sphere, so the byte comparison below also shows that it
    // survives the file.
    spheres[1].reserved104[3] = 99;
    const float densities[2] = {2.0f, 2.0f};
    sphereBodyBuild(&source, spheres, 2, densities);
    // The sphere reader stops after the spheres: a file that ends there is complete for it.
    std::vector<uint8_t> bytes = bodyFileBytes(&source);
    // Keeps the 56 byte header and two spheres of 176 bytes, 408 bytes in all, and drops the
    // vertex and triangle parts.
    bytes.resize(56 + 2 * 176);
    write("two.lha", bytes);
    // Loads with the density the source was built with, so mass and bounds can be compared
    // exactly.
    Body* body = iBodyCreate("two.lha", 2.0f);
    ASSERT_EQ(body->sphereCount, 2);
    expectBytesEqual(body->spheres, source.spheres, sizeof spheres, "spheres");
    expectBytesEqual(&body->comOffset, &source.comOffset, sizeof(Vector3), "comOffset");
    EXPECT_EQ(body->mass, source.mass);
    EXPECT_EQ(body->kind, BODY_KIND_SPHERES);
    EXPECT_EQ(body->boundRadius, source.boundRadius);
    // Another density: every sphere gets it.
    Body* heavy = iBodyCreate("two.lha", 4.0f);
    // Mass is proportional to density, so going from 2 to 4 with unchanged radii doubles it.
    EXPECT_FLOAT_EQ(heavy->mass, 2 * source.mass);
    EXPECT_EQ(heavy->spheres[1].density, 4.0f);
    bodyDestroy(&source);
}

// Each case cuts the file to a length, overwrites one word, or does neither beyond what its row
// says, then feeds the result to both readers. The mesh reader must refuse them all; the sphere
// reader fails just where the header or the spheres are affected.
TEST_F(BodyFileTest, ADamagedBodyFileIsAFailedLoad) {
    Body source = meshFixture();
    const std::vector<uint8_t> whole = bodyFileBytes(&source);
    // 56 + 528 = 584, which is where the vertex count is stored. The vertices start 4 bytes later,
    // and the triangle count follows the last vertex.
    const size_t spheresEnd = 56 + 3 * 176;
    struct Case {
        const char* name;
        size_t keep;   // bytes kept of the whole file
        size_t wordAt; // a word to overwrite, or 0
        uint32_t word;
        bool sphereReaderFails; // the sphere reader needs only the header and spheres
    } cases[] = {
        {"empty", 0, 0, 0, true},
        {"header only", 55, 0, 0, true},
        {"half a sphere", 56 + 176 + 88, 0, 0, true},
        {"spheres only", spheresEnd, 0, 0, false},
        {"vertices cut", spheresEnd + 4 + 12, 0, 0, false},
        {"one byte short", whole.size() - 1, 0, 0, false},
        {"sphere count huge", whole.size(), 52, 0xFFFFFFFFu, true},
        {"sphere count one more", whole.size(), 52, 4, false},
        {"vertex count huge", whole.size(), spheresEnd, 0x40000000u, false},
        {"triangle index out of range", whole.size(), spheresEnd + 4 + 12u * source.vertexCount + 4 + 4, 9999,
         false},
    };
    // Two of the altered counts need care. A vertex count of 0x40000000 times 12 bytes is 3 x
    // 2^32, which wraps to 0 in 32 bits, so a size check in that width would let it pass. A sphere
    // count of 4 still fits in the file, so the sphere reader takes the bytes after the third
    // sphere as a fourth, while the mesh reader finds all later parts shifted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes(whole.begin(), whole.begin() + (long)c.keep);
        // Offset 0 means no overwrite, so the file's first word cannot be altered this way. The
        // word goes in lowest byte first.
        if (c.wordAt) {
            bytes.resize(std::max(bytes.size(), c.wordAt + 4));
            for (int i = 0; i < 4; i++)
                bytes[c.wordAt + i] = (uint8_t)(c.word >> (8 * i));
        }
        write("damaged.lha", bytes);
        // The grid file is intact in each case, so the zero cell count below shows that the grid
        // is left out because the body failed.
        write("damaged.cgd", collisionGridBytes(&source, 0));
        Body* mesh = iBodyMeshCreate("damaged.lha", 10.0f, 1.0f);
        // A failed load still returns a body, an empty one with mass 1, so callers cannot detect
        // the failure by testing for null.
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->sphereCount, 0);
        EXPECT_EQ(mesh->vertexCount, 0);
        EXPECT_EQ(mesh->triangleCount, 0);
        EXPECT_EQ(mesh->vertices, nullptr);
        EXPECT_EQ(mesh->gridCellCount, 0) << "no grid without a body";
        EXPECT_EQ(mesh->mass, 1.0f);
        EXPECT_EQ(mesh->gridCellSize, 1.0f);

        Body* spheres = iBodyCreate("damaged.lha", 1.0f);
        ASSERT_NE(spheres, nullptr);
        if (c.sphereReaderFails) {
            EXPECT_EQ(spheres->sphereCount, 0);
            EXPECT_EQ(spheres->mass, 1.0f);
        } else {
            // At least 3, not exactly 3, because the case with the raised count loads 4 spheres.
            EXPECT_GE(spheres->sphereCount, 3);
        }
        iBodyDestroy(mesh);
        iBodyDestroy(spheres);
    }
    bodyDestroy(&source);
}

TEST_F(BodyFileTest, ParsingOverALoadedBodyReplacesItsArrays) {
    Body source = meshFixture();
    std::vector<uint8_t> bytes = bodyFileBytes(&source);
    Body body = bodyTemplate;
    ASSERT_TRUE(bodyFileParse(&body, bytes.data(), bytes.size()));
    // The second call finds the arrays of the first already in place and has to replace them.
    ASSERT_TRUE(bodyFileParse(&body, bytes.data(), bytes.size()));
    EXPECT_EQ(body.triangleCount, source.triangleCount);
    // A failed parse leaves the loaded body as it was.
    EXPECT_FALSE(bodyFileParse(&body, bytes.data(), bytes.size() - 4));
    EXPECT_EQ(body.triangleCount, source.triangleCount);
    EXPECT_EQ(body.vertices[1].z, source.vertices[1].z);
    bodyDestroy(&body);
    bodyDestroy(&source);
}
