// The mesh file reader, the mesh table and its creators, the setters, the render key, body-visual
// syncing and the shadow-volume builder, without a device.
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/shadow_volume.h"
#include "physics/body.h"
#include "tests/engine_3d/engine_3d_fixture.h"

namespace {

// Every scalar gets a different value, so a reader that swapped two fields of the file would fail
// the header test. The floor helper adds 4 vertices and 2 triangles, the counts that the byte
// offsets in the damage test rest on.
MeshWriter quadMesh() {
    MeshWriter mesh;
    mesh.textureName = "quad.bmp";
    mesh.textureKey = 77;
    mesh.alpha = 0.5f;
    mesh.lightScale = 2.0f;
    meshFloorAdd(&mesh, -1, -1, 1, 1, 0, 1, 1);
    meshBoundsSet(&mesh, 1, 2, 3, 4);
    return mesh;
}

// The zeroed struct starts with null arrays and zero counts, which the damage test expects to find
// again after a refused file. The path must be set before parsing, because the texture name from
// the file is joined to its folder.
Mesh emptyMesh() {
    Mesh mesh{};
    strcpy(mesh.path, "c:\\meshes\\m.lha");
    return mesh;
}

} // namespace

TEST(MeshFile, ReadsTheHeaderGeometryAndTextureName) {
    std::vector<uint8_t> bytes = meshFileBytes(quadMesh());
    // That is 196 bytes: 32 for each of the 4 vertices, 6 for each triangle's three 16-bit
    // indices, and 56 for everything else.
    ASSERT_EQ(bytes.size(), 56u + 4 * 32 + 2 * 6);
    Mesh mesh = emptyMesh();
    ASSERT_TRUE(meshFileParse(&mesh, bytes.data(), bytes.size()));
    EXPECT_EQ(mesh.vertexCount, 4u);
    EXPECT_EQ(mesh.triangleCount, 2u);
    EXPECT_EQ(mesh.textureKey, 77u);
    EXPECT_FLOAT_EQ(mesh.alpha, 0.5f);
    EXPECT_FLOAT_EQ(mesh.lightScale, 2.0f);
    EXPECT_FLOAT_EQ(mesh.boundCentre.z, 3.0f);
    EXPECT_FLOAT_EQ(mesh.boundRadius, 4.0f);
    EXPECT_STREQ(mesh.texturePath, "c:\\meshes\\quad.bmp");
    // The stored checksum must equal one recomputed over the arrays as parsed.
    EXPECT_EQ(mesh.geometryChecksum, geometryChecksum(mesh.vertices, 4, mesh.triangles, 2));
    // A successful parse leaves arrays that the caller must release with delete[]; the struct does
    // not free them itself.
    delete[] mesh.vertices;
    delete[] mesh.triangles;
}

TEST(MeshFile, DamagedFilesGiveNoGeometry) {
    std::vector<uint8_t> good = meshFileBytes(quadMesh());
    struct Damage {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Damage> cases;
    // The cuts fall at zero bytes, twice before the vertex count at byte 28, inside that count,
    // after 2 of the 4 vertices (byte 96), and at 196 - 21 = 175, which leaves the last index with
    // one of its two bytes.
    for (size_t cut : {0ul, 10ul, 27ul, 31ul, 32ul + 64, good.size() - 21})
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + cut)});
    std::vector<uint8_t> hugeVertices = good;
    // The count is little-endian, so these bytes make 0x7FFFFFFF vertices of 32 bytes each, far
    // more than the file holds.
    hugeVertices[28] = 0xFF, hugeVertices[29] = 0xFF, hugeVertices[30] = 0xFF, hugeVertices[31] = 0x7F;
    cases.push_back({"vertex count past the end", hugeVertices});
    std::vector<uint8_t> hugeTriangles = good;
    // The triangle count follows 32 + 4 * 32 = 160 bytes. Setting its top byte turns 2 into
    // 0x40000002.
    hugeTriangles[32 + 128 + 3] = 0x40;
    cases.push_back({"triangle count past the end", hugeTriangles});
    std::vector<uint8_t> badIndex = good;
    badIndex[32 + 128 + 4 + 2] = 4; // the second index of the first triangle names vertex 4 of 4
    cases.push_back({"index past the vertices", badIndex});
    for (const Damage& damage : cases) {
        // A fresh mesh for each case keeps one result from hiding another. Nothing is freed
        // afterwards, since a refused file must leave no arrays behind.
        Mesh mesh = emptyMesh();
        EXPECT_FALSE(meshFileParse(&mesh, damage.bytes.data(), damage.bytes.size()))
            << damage.what << " " << damage.bytes.size();
        EXPECT_EQ(mesh.vertices, nullptr);
        EXPECT_EQ(mesh.vertexCount, 0u);
        EXPECT_EQ(mesh.triangleCount, 0u);
    }
}

using MeshTable = EngineTablesTest;

// A file that cannot be read does not make creation fail: the caller gets a listed mesh with zero
// vertices and no vertex buffer. The path is still stored, in lower case and behind the base
// folder.
TEST_F(MeshTable, AMissingFileIsListedWithoutGeometry) {
    Mesh* mesh = iMeshCreate("No\\Such\\Mesh.LHA", 1);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(meshTable.count, 1u);
    EXPECT_EQ(meshFind(mesh), 0);
    EXPECT_EQ(mesh->vertexCount, 0u);
    EXPECT_EQ(mesh->vertexBuffer, nullptr);
    EXPECT_EQ(mesh->hidden, 1);
    EXPECT_FLOAT_EQ(mesh->boundRadius, 1.0f);
    EXPECT_FLOAT_EQ(mesh->extrusion, 10.0f);
    EXPECT_FLOAT_EQ(mesh->fog[1], 200.0f);
    EXPECT_EQ(std::string(mesh->path), std::string(baseFolder) + "no\\such\\mesh.lha");
}

// Each creator must check for room before it changes anything, so a refusal adds no mesh and no
// body link and shows exactly one message box.
TEST_F(MeshTable, TheThousandAndFirstMeshOfEachCreatorIsRefusedWithItsMessage) {
    std::string path = meshFile("quad.lha", quadMesh());
    Body body{};
    struct Creator {
        const char* text;
        // The creators take different arguments. Lambdas without captures convert to this one
        // pointer type and fill in the remaining arguments themselves.
        Mesh* (*create)(const char* path, Body* body);
    };
    const Creator creators[] = {
        {"iMeshCreate() error! Too many meshes defined!",
         [](const char* p, Body*) { return iMeshCreate(p, 0); }},
        {"iBodyVisualCreate() error! Too many meshes defined!",
         [](const char* p, Body* b) { return iBodyVisualCreate(p, b, 0); }},
        {"iBodyVisualShadowCasterCreate() error! Too many meshes defined!",
         [](const char* p, Body* b) { return iBodyVisualShadowCasterCreate(p, b, 0.5f, 0); }},
    };
    for (uint32_t i = 0; i < MESH_TABLE_SIZE; i++)
        ASSERT_NE(iMeshCreate(path.c_str(), 0), nullptr);
    for (const Creator& creator : creators) {
        // Clearing first lets the count of one record below belong to this creator alone.
        messageBoxSinkClear();
        EXPECT_EQ(creator.create(path.c_str(), &body), nullptr);
        EXPECT_EQ(meshTable.count, MESH_TABLE_SIZE);
        EXPECT_EQ(bodyVisualLinkCount, 0u);
        ASSERT_EQ(messageBoxSinkRecords().size(), 1u);
        EXPECT_EQ(messageBoxSinkRecords()[0].text, creator.text);
        EXPECT_EQ(messageBoxSinkRecords()[0].caption, "Error");
        EXPECT_TRUE(messageBoxSinkRecords()[0].type & MB_ICONERROR);
    }
}

// The table holds a, b, c. Removing a puts c in slot 0 and leaves two entries, so a mesh's slot
// can change while its pointer stays valid. Code must not keep slot numbers across a destroy.
TEST_F(MeshTable, DestroyingMovesTheLastMeshIntoTheSlotAndIgnoresStrangers) {
    Mesh* a = iMeshCreate("a.lha", 0);
    iMeshCreate("b.lha", 0);
    Mesh* c = iMeshCreate("c.lha", 0);
    iMeshDestroy(a);
    EXPECT_EQ(meshTable.count, 2u);
    EXPECT_EQ(meshTable.items[0], c);
    // This copy lives on the stack and was never listed. Destroying it must neither shrink the
    // table nor free it.
    Mesh stranger = meshTemplate;
    iMeshDestroy(&stranger);
    EXPECT_EQ(meshTable.count, 2u);
    // Null is accepted here; the check is simply that neither call crashes.
    iMeshHide(nullptr);
    iMeshShow(nullptr);
}

TEST_F(MeshTable, MirrorAndPointLightFlagsChangeTheRenderKey) {
    Mesh* a = iMeshCreate(meshFile("quad.lha", quadMesh()).c_str(), 0);
    // Both meshes load the same file, so they start with equal keys and any later difference comes
    // from the setters.
    Mesh* b = iMeshCreate(meshFile("quad.lha", quadMesh()).c_str(), 0);
    EXPECT_EQ(a->renderKey, b->renderKey);
    uint32_t key = a->renderKey;
    iMeshSetReflective(a, 1);
    EXPECT_EQ(mirrorPresent, 1);
    EXPECT_NE(a->renderKey, key);
    iMeshSetReflective(b, 1);
    // The flag speaks for the whole table, so clearing one mirror has to take the other meshes
    // into account. It drops to 0 only once b is cleared as well.
    iMeshSetReflective(a, 0);
    EXPECT_EQ(mirrorPresent, 1) << "b is still a mirror";
    iMeshSetReflective(b, 0);
    EXPECT_EQ(mirrorPresent, 0);
    EXPECT_EQ(a->renderKey, key);
    iMeshSetPointLit(a, 1);
    // Point lighting adds exactly 1 to the key.
    EXPECT_EQ(a->renderKey, key + 1);
    iMeshSetColor(a, 0, 0.1f, 0.2f, 0.3f);
    // Turning the colour off still stores its components.
    EXPECT_FLOAT_EQ(a->colourUse, 0.0f);
    EXPECT_FLOAT_EQ(a->colour[2], 0.3f);
    iMeshSetColor(a, 5, 1, 1, 1);
    // A use value of 5 is stored as 1.
    EXPECT_FLOAT_EQ(a->colourUse, 1.0f);
}

// The link table is smaller than the mesh table. The visual one past its end is still created and
// listed, but gets no link, and the sync must then stay within the links that exist.
TEST_F(MeshTable, VisualsPastTheHundredthLinkAreMadeButNotLinked) {
    Body body{};
    for (uint32_t i = 0; i < BODY_VISUAL_LINK_TABLE_SIZE + 1; i++)
        ASSERT_NE(iBodyVisualCreate("v.lha", &body, 0), nullptr);
    EXPECT_EQ(bodyVisualLinkCount, BODY_VISUAL_LINK_TABLE_SIZE);
    EXPECT_EQ(meshTable.count, BODY_VISUAL_LINK_TABLE_SIZE + 1);
    bodyVisualsSync();
}

TEST_F(MeshTable, ADestroyedVisualIsNoLongerSynced) {
    Body body{};
    // A zero-initialised body has an all-zero rotation matrix, so a valid one is set before
    // syncing.
    D3DXMatrixIdentity(&body.rotation);
    Mesh* gone = iBodyVisualCreate("v.lha", &body, 0);
    Mesh* kept = iBodyVisualCreate("v.lha", &body, 0);
    iMeshDestroy(gone);
    EXPECT_EQ(bodyVisualLinkCount, 2u) << "the link keeps its place";
    body.position = {4, 5, 6};
    bodyVisualsSync(); // would write into the freed record
    // The second link must still work although the first one's mesh is gone. The body has no
    // centre offset, so the mesh lands exactly on its position.
    EXPECT_FLOAT_EQ(kept->position.z, 6.0f);
}

// A visual's position is the body's position minus the rotated centre offset: x = 1 - (-0.5) =
// 1.5, with y and z unchanged. Being hidden does not exempt a mesh from syncing.
TEST_F(MeshTable, BodyVisualsFollowTheirBodiesWhenHiddenToo) {
    Body body{};
    body.position = {1.0f, 2.0f, 3.0f};
    body.comOffset = {0.0f, 0.5f, 0.0f};
    const Vector3 z = {0, 0, 1};
    D3DXQuaternionRotationAxis(&body.orientation, &z, 1.5707963f);
    // The matrix is derived from the quaternion so that the two agree; the sync is checked for
    // handing on both.
    D3DXMatrixRotationQuaternion(&body.rotation, &body.orientation);
    Mesh* shown = iBodyVisualCreate("v.lha", &body, 0);
    Mesh* hidden = iBodyVisualShadowCasterCreate("v.lha", &body, 0.5f, 1);
    EXPECT_EQ(bodyVisualLinkCount, 2u);
    bodyVisualsSync();
    for (Mesh* mesh : {shown, hidden}) {
        // The offset (0, 0.5, 0) turned a quarter about z is (-0.5, 0, 0).
        EXPECT_NEAR(mesh->position.x, 1.5f, 1e-6f);
        EXPECT_NEAR(mesh->position.y, 2.0f, 1e-6f);
        EXPECT_NEAR(mesh->position.z, 3.0f, 1e-6f);
        EXPECT_EQ(memcmp(&mesh->rotationMatrix, &body.rotation, sizeof(Matrix4)), 0);
        EXPECT_EQ(mesh->orientation.w, body.orientation.w);
    }
}

// ---- Shadow volumes ----

namespace {

// The returned struct carries raw pointers to its arrays, so the caller must pass it to meshFree
// once.
Mesh meshFrom(const MeshWriter& writer) {
    Mesh mesh = emptyMesh();
    std::vector<uint8_t> bytes = meshFileBytes(writer);
    // ASSERT_TRUE would not compile here, because it returns without a value; EXPECT_TRUE records
    // the failure and carries on.
    EXPECT_TRUE(meshFileParse(&mesh, bytes.data(), bytes.size()));
    return mesh;
}

void meshFree(Mesh* mesh) {
    delete[] mesh->vertices;
    delete[] mesh->triangles;
}

Vector3 at(const Mesh& mesh, uint16_t index) {
    const SpriteVertex& v = mesh.vertices[index];
    return {v.x, v.y, v.z};
}

} // namespace

// The 12 faces stop sharing vertices, giving 12 * 3 = 36. Each of the 12 cube edges adds a quad of
// two triangles, so 12 + 24 = 36 triangles. The diagonals inside the cube's sides get none, since
// both triangles there have the same normal.
TEST(ShadowVolume, AClosedCubeGetsAQuadOnEachOfItsTwelveEdgesAndIsClosed) {
    MeshWriter cube;
    meshClosedBoxAdd(&cube, 0, 0, 0, 1, 1, 1);
    Mesh mesh = meshFrom(cube);
    uint32_t checksum = mesh.geometryChecksum;
    shadowVolumeBuild(&mesh);
    EXPECT_EQ(mesh.vertexCount, 36u);
    EXPECT_EQ(mesh.triangleCount, 36u);
    // The checksum keeps describing the file's geometry, not the built volume.
    EXPECT_EQ(mesh.geometryChecksum, checksum);
    // Every directed edge (by position) has its opposite: the volume is closed.
    std::map<std::tuple<float, float, float, float, float, float>, int> edges;
    for (uint32_t t = 0; t < mesh.triangleCount; t++) {
        for (int k = 0; k < 3; k++) {
            Vector3 a = at(mesh, mesh.triangles[3 * t + k]),
                    b = at(mesh, mesh.triangles[3 * t + (k + 1) % 3]);
            if (positionsNear(&a, &b))
                continue; // the zero-length sides of the edge quads
            // Edges are keyed by position because neighbouring faces use separate vertices, so
            // their indices would never match.
            edges[{a.x, a.y, a.z, b.x, b.y, b.z}]++;
        }
    }
    for (const auto& [edge, count] : edges) {
        auto [ax, ay, az, bx, by, bz] = edge;
        EXPECT_EQ(edges.count({bx, by, bz, ax, ay, az}), 1u) << ax << " " << ay << " " << az;
    }
    // Every vertex of the first 12 triangles carries its face normal.
    for (uint32_t t = 0; t < 12; t++) {
        // The original faces come first and in order, triangle t owning vertices 3t to 3t + 2; the
        // edge quads follow them.
        Vector3 p0 = at(mesh, (uint16_t)(3 * t)), p1 = at(mesh, (uint16_t)(3 * t + 1)),
                p2 = at(mesh, (uint16_t)(3 * t + 2)), e1, e2, n;
        D3DXVec3Subtract(&e1, &p1, &p0);
        D3DXVec3Subtract(&e2, &p2, &p0);
        D3DXVec3Cross(&n, &e1, &e2);
        D3DXVec3Normalize(&n, &n);
        for (int k = 0; k < 3; k++) {
            EXPECT_FLOAT_EQ(mesh.vertices[3 * t + k].nx, n.x);
            EXPECT_FLOAT_EQ(mesh.vertices[3 * t + k].ny, n.y);
            EXPECT_FLOAT_EQ(mesh.vertices[3 * t + k].nz, n.z);
        }
    }
    meshFree(&mesh);
}

// A joined edge turns 2 triangles into 4, while an unjoined one leaves 2. The gap of 0.0009 joins
// and 0.002 does not.
TEST(ShadowVolume, EdgesJoinWithinTheToleranceAndOnlyBetweenDifferentNormals) {
    struct Case {
        const char* what;
        float shift;   // moves the second triangle's copy of the shared edge in x
        bool coplanar; // the second triangle lies in the first one's plane
        uint32_t triangles;
    };
    const Case cases[] = {
        {"shared edge, folded", 0.0f, false, 4},
        {"0.0009 apart", 0.0009f, false, 4},
        {"0.002 apart", 0.002f, false, 2},
        {"coplanar, same winding", 0.0f, true, 2},
    };
    for (const Case& c : cases) {
        MeshWriter writer;
        // Triangle 1 in the plane z = 0; triangle 2 shares the edge (0,0,0)-(0,1,0) the other way.
        uint16_t a = meshVertexAdd(&writer, 0, 0, 0, 0, 0, 0, 0, 0);
        uint16_t b = meshVertexAdd(&writer, 0, 1, 0, 0, 0, 0, 0, 0);
        uint16_t d = meshVertexAdd(&writer, 1, 0, 0, 0, 0, 0, 0, 0);
        uint16_t b2 = meshVertexAdd(&writer, c.shift, 1, 0, 0, 0, 0, 0, 0);
        uint16_t a2 = meshVertexAdd(&writer, c.shift, 0, 0, 0, 0, 0, 0, 0);
        uint16_t e = c.coplanar ? meshVertexAdd(&writer, -1, 0, 0, 0, 0, 0, 0, 0)
                                : meshVertexAdd(&writer, 0, 0, 1, 0, 0, 0, 0, 0);
        // This face has the normal (0, 0, -1). The folded second face, unshifted, has (-1, 0, 0),
        // and the coplanar one has (0, 0, -1) again, which is why it gets no quad.
        meshTriangleAdd(&writer, a, b, d);
        meshTriangleAdd(&writer, b2, a2, e);
        Mesh mesh = meshFrom(writer);
        shadowVolumeBuild(&mesh);
        // The count is 6 in every case, because a quad reuses the faces' own vertices and adds
        // only indices.
        EXPECT_EQ(mesh.vertexCount, 6u) << c.what;
        EXPECT_EQ(mesh.triangleCount, c.triangles) << c.what;
        meshFree(&mesh);
    }
}

TEST(ShadowVolume, ASingleTriangleKeepsItsFaceNormalAndADegenerateOneAZeroNormal) {
    MeshWriter writer;
    // The normals of 9 are deliberately wrong: the builder must replace them with face normals but
    // carry the texture coordinates over.
    uint16_t a = meshVertexAdd(&writer, 0, 0, 0, 9, 9, 9, 0.25f, 0.5f);
    uint16_t b = meshVertexAdd(&writer, 0, 1, 0, 9, 9, 9, 0, 0);
    uint16_t c = meshVertexAdd(&writer, 1, 0, 0, 9, 9, 9, 0, 0);
    uint16_t d = meshVertexAdd(&writer, 2, 0, 0, 9, 9, 9, 0, 0);
    meshTriangleAdd(&writer, a, b, c);
    meshTriangleAdd(&writer, a, c, d); // all on one line
    Mesh mesh = meshFrom(writer);
    shadowVolumeBuild(&mesh);
    EXPECT_EQ(mesh.vertexCount, 6u);
    EXPECT_FLOAT_EQ(mesh.vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].nz, -1.0f);
    // The second triangle's edges are parallel, so their cross product is zero. Its vertices must
    // get a zero normal rather than the NaN a plain division by length would give.
    for (uint32_t v = 3; v < 6; v++) {
        EXPECT_EQ(mesh.vertices[v].nx, 0.0f);
        EXPECT_EQ(mesh.vertices[v].ny, 0.0f);
        EXPECT_EQ(mesh.vertices[v].nz, 0.0f);
    }
    for (uint32_t v = 0; v < mesh.vertexCount; v++)
        EXPECT_TRUE(std::isfinite(mesh.vertices[v].nx) && std::isfinite(mesh.vertices[v].ny));
    meshFree(&mesh);
}

// An extrusion of 0 skips the volume and keeps the cube's 8 shared vertices, while 0.5 builds the
// 36-vertex one. Both report the same checksum, since they come from the same file.
TEST_F(MeshTable, CastersKeepTheFileChecksumAndExtrusionZeroKeepsTheFileGeometry) {
    MeshWriter cube;
    meshClosedBoxAdd(&cube, 0, 0, 0, 1, 1, 1);
    std::string path = meshFile("cast.lha", cube);
    Body body{};
    Mesh* flat = iBodyVisualShadowCasterCreate(path.c_str(), &body, 0.0f, 0);
    Mesh* built = iBodyVisualShadowCasterCreate(path.c_str(), &body, 0.5f, 0);
    EXPECT_EQ(flat->vertexCount, 8u);
    EXPECT_EQ(built->vertexCount, 36u);
    EXPECT_EQ(flat->geometryChecksum, built->geometryChecksum);
    EXPECT_EQ(built->shadowCaster, 1);
    EXPECT_FLOAT_EQ(built->extrusion, 0.5f);
}
