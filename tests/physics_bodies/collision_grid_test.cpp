#include "fixture.h"

#include <cstring>

namespace {

uint32_t floatBits(float f) {
    uint32_t bits;
    memcpy(&bits, &f, 4);
    return bits;
}

enum Checksum { MATCHING, OTHER };

struct GridCase {
    const char* name;
    bool model;        // a source model lies beside the body file
    Checksum checksum; // the grid's sourceChecksum against the model's CRC
    float cellSize;
    uint32_t nx, ny, nz;
    std::vector<int32_t> words;
    size_t cutTo; // 0: the whole file, else only this many bytes
    bool accepted;
};

std::vector<uint8_t> gridFile(const GridCase& c, uint32_t modelCrc) {
    std::vector<uint8_t> bytes;
    putWord(&bytes, c.checksum == MATCHING ? modelCrc : modelCrc ^ 0x5A5A5A5Au);
    putWord(&bytes, floatBits(c.cellSize));
    putWord(&bytes, c.nx);
    putWord(&bytes, c.ny);
    putWord(&bytes, c.nz);
    for (int32_t w : c.words)
        putWord(&bytes, (uint32_t)w);
    if (c.cutTo)
        bytes.resize(c.cutTo);
    return bytes;
}

} // namespace

using BodyGridTest = BodyTest;

// The body file holds 10 triangles and a cell size of 1.0; each case writes its own grid file.
TEST_F(BodyGridTest, TheReaderKeepsOnlyAGridThatMatchesAndFits) {
    Body source = bodyTemplate;
    MeshBuilder mesh = stripMesh(5);
    meshBodyBuild(&source, &mesh, 1.0f, 3);
    ASSERT_EQ(source.triangleCount, 10);
    write("lane.lha", bodyFileBytes(&source));
    bodyDestroy(&source);
    const std::vector<uint8_t> model = {'m', 'o', 'd', 'e', 'l', ' ', 'x'};
    const uint32_t modelCrc = crc32(model.data(), (int32_t)model.size());

    const float nextAfterOne = 1.0000001f;
    const GridCase cases[] = {
        {"two cells, one list", false, OTHER, 1.0f, 2, 1, 1, {5, 7, -1, -1}, 0, true},
        {"checksum differs, no model", false, OTHER, 1.0f, 2, 1, 1, {5, -1, -1}, 0, true},
        {"checksum differs, model present", true, OTHER, 1.0f, 2, 1, 1, {5, -1, -1}, 0, false},
        {"checksum matches, model present", true, MATCHING, 1.0f, 2, 1, 1, {5, -1, -1}, 0, true},
        {"cell size differs, no model", false, OTHER, nextAfterOne, 2, 1, 1, {5, -1, -1}, 0, true},
        {"cell size differs, model present", true, MATCHING, nextAfterOne, 2, 1, 1, {5, -1, -1}, 0, false},
        {"no cells", false, OTHER, 1.0f, 0, 1, 1, {-1}, 0, false},
        {"cell count wraps to zero", false, OTHER, 1.0f, 65536, 65536, 1, {-1}, 0, false},
        {"huge cell count", false, OTHER, 1.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, {-1}, 0, false},
        {"23 bytes", false, OTHER, 1.0f, 1, 1, 1, {-1}, 23, false},
        {"7 bytes, model present", true, MATCHING, 1.0f, 1, 1, 1, {-1}, 7, false},
        {"24 bytes, one empty cell", false, OTHER, 1.0f, 1, 1, 1, {-1}, 0, true},
        {"one run too many", false, OTHER, 1.0f, 2, 1, 1, {5, -1, 6, -1, 7, -1}, 0, false},
        {"one run too few", false, OTHER, 1.0f, 2, 1, 1, {5, 6, -1}, 0, false},
        {"last run not closed", false, OTHER, 1.0f, 2, 1, 1, {5, -1, 7}, 0, false},
        {"index equal to the triangle count", false, OTHER, 1.0f, 2, 1, 1, {10, -1, -1}, 0, false},
        {"negative index", false, OTHER, 1.0f, 2, 1, 1, {-2, -1, -1}, 0, false},
        {"more cells than words", false, OTHER, 1.0f, 4, 1, 1, {-1, -1}, 0, false},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        write("lane.cgd", gridFile(c, modelCrc));
        if (c.model)
            write("lane.x", model);
        else
            remove("lane.x");
        Body* body = iBodyMeshCreate("lane.lha", 10.0f, 1.0f);
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->triangleCount, 10) << "the body file itself always loads";
        if (!c.accepted) {
            EXPECT_EQ(body->gridCellCount, 0);
            EXPECT_EQ(body->gridCells, nullptr);
            EXPECT_EQ(body->gridCellSize, 1.0f) << "the body file's cell size stays";
        } else {
            EXPECT_EQ(body->gridCellCount, (int32_t)(c.nx * c.ny * c.nz));
            EXPECT_EQ(body->gridCountX, (int32_t)c.nx);
            EXPECT_EQ(floatBits(body->gridCellSize), floatBits(c.cellSize)) << "the grid's cell size wins";
        }
        iBodyDestroy(body);
    }

    // The lists themselves: cell 0 gets 5, 7 and its end mark, cell 1 none.
    write("lane.cgd", gridFile(cases[0], modelCrc));
    remove("lane.x");
    Body* body = iBodyMeshCreate("lane.lha", 10.0f, 1.0f);
    ASSERT_EQ(body->gridCellCount, 2);
    EXPECT_EQ(cellList(body, 0), (std::vector<int32_t>{5, 7, -1}));
    EXPECT_EQ(body->gridCells[1], nullptr);
}

TEST_F(BodyGridTest, AMissingOrEmptyGridFileLeavesNoGrid) {
    Body source = bodyTemplate;
    MeshBuilder mesh = stripMesh(2);
    meshBodyBuild(&source, &mesh, 1.0f, 3);
    write("plane.lha", bodyFileBytes(&source));
    Body* missing = iBodyMeshCreate("plane.lha", 10.0f, 1.0f);
    EXPECT_EQ(missing->gridCellCount, 0);
    write("plane.cgd", {});
    Body* empty = iBodyMeshCreate("plane.lha", 10.0f, 1.0f);
    EXPECT_EQ(empty->gridCellCount, 0);
    // Reading a grid again over a loaded one replaces it rather than leaking or mixing.
    write("plane.cgd", collisionGridBytes(&source, 0));
    collisionGridRead(empty, 1.0f);
    EXPECT_EQ(empty->gridCellCount, source.gridCellCount);
    collisionGridRead(empty, 1.0f);
    EXPECT_EQ(empty->gridCellCount, source.gridCellCount);
    bodyDestroy(&source);
}

TEST_F(BodyGridTest, TheBuilderPutsBoundaryTrianglesInBothCells) {
    // A plane lying exactly on a cell boundary (y = 0 with the origin one cell below the
    // geometry) is listed in the cells above and below it, in ascending order.
    Body body = bodyTemplate;
    MeshBuilder mesh = stripMesh(2);
    meshBodyBuild(&body, &mesh, 1.0f, 3);
    EXPECT_FLOAT_EQ(body.gridOrigin.y, -1.0f);
    ASSERT_EQ(body.gridCountY, 2);
    int32_t nx = body.gridCountX, ny = body.gridCountY;
    // The first quad (triangles 0 and 1) spans z 0..1, the cells iz = 0 (touched at its far
    // face) to iz = 2 (touched at its near face); the second quad spans iz = 1 to 3.
    int32_t ix = (int32_t)((0.0f - body.gridOrigin.x) / 1.0f);
    for (int32_t iy = 0; iy < 2; iy++) {
        EXPECT_EQ(cellList(&body, ix + nx * (iy + ny * 0)), (std::vector<int32_t>{0, 1, -1})) << "iy " << iy;
        EXPECT_EQ(cellList(&body, ix + nx * (iy + ny * 1)), (std::vector<int32_t>{0, 1, 2, 3, -1}))
            << "iy " << iy;
        EXPECT_EQ(cellList(&body, ix + nx * (iy + ny * 3)), (std::vector<int32_t>{2, 3, -1})) << "iy " << iy;
    }
    bodyDestroy(&body);
}
