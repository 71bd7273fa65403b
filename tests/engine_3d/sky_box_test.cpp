// Sky boxes on a real device: the faces seen in each direction around a camera wherever it
// stands, the box in place of the clear, the states it puts back, with and without pixel shaders.
#include "engine/shaders.h"
#include "tests/colour_near.h"
#include "tests/engine_3d/engine_3d_fixture.h"

namespace {

// One colour per face in the face order (+x, -x, +y, -y, +z, -z); the +z face has four quadrants.
constexpr uint32_t FACE_COLOURS[SKY_BOX_FACE_COUNT] = {0xFF0000, 0x00FF00, 0x0000FF,
                                                       0xFFFF00, 0xFF00FF, 0x00FFFF};
constexpr uint32_t QUADRANTS[4] = {0xFF00FF, 0xFFFFFF, 0x800080, 0x808080}; // TL, TR, BL, BR

} // namespace

class SkyBoxes : public EngineDeviceTest {
  public:
    void SetUp() override {
        EngineDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int f = 0; f < SKY_BOX_FACE_COUNT; f++) {
            char name[16];
            snprintf(name, sizeof name, "face%d.bmp", f);
            uint32_t colour = FACE_COLOURS[f];
            paths[f] =
                f == SKY_FACE_POSITIVE_Z
                    ? bytesFile(name, bmp4x4([](int x, int y) { return QUADRANTS[(y / 2) * 2 + x / 2]; }))
                    : bytesFile(name, plainBmp(colour));
        }
        for (int f = 0; f < SKY_BOX_FACE_COUNT; f++)
            pathTexts[f] = paths[f].c_str();
        camera = iCameraCreate(60.0f, 100.0f);
    }
    // The camera turned to look along a direction, or with its forward axis turned about x.
    void look(const Vector3& direction) {
        Vector3 target = {camera->position.x + direction.x, camera->position.y + direction.y,
                          camera->position.z + direction.z};
        iCameraLookAt(camera, &target);
    }
    void pitch(float degrees) {
        char axes[] = "x";
        iCameraSetRotation(camera, degrees, 0, 0, axes);
    }
    std::string paths[SKY_BOX_FACE_COUNT];
    const char* pathTexts[SKY_BOX_FACE_COUNT] = {};
    Camera* camera = nullptr;
};

TEST_F(SkyBoxes, EachDirectionShowsItsFaceWhereverTheCameraStandsWithOrWithoutPixelShaders) {
    const float white[4] = {1, 1, 1, 1};
    ASSERT_NE(skyBoxCreate(pathTexts, white, 0), nullptr);
    for (int usable : {1, 0}) {
        pixelShadersUsable = usable;
        for (Vector3 place : {Vector3{0, 0, 0}, Vector3{50, 3, -20}}) {
            camera->position = place;
            struct Case {
                const char* what;
                Vector3 direction; // or a pitch about x when zero
                float pitchDegrees;
                uint32_t centre;
            };
            const Case cases[] = {
                {"+x", {1, 0, 0}, 0, FACE_COLOURS[SKY_FACE_POSITIVE_X]},
                {"-x", {-1, 0, 0}, 0, FACE_COLOURS[SKY_FACE_NEGATIVE_X]},
                {"-z", {0, 0, -1}, 0, FACE_COLOURS[SKY_FACE_NEGATIVE_Z]},
                {"up", {0, 0, 0}, -90, FACE_COLOURS[SKY_FACE_POSITIVE_Y]},
                {"down", {0, 0, 0}, 90, FACE_COLOURS[SKY_FACE_NEGATIVE_Y]},
            };
            for (const Case& c : cases) {
                if (c.pitchDegrees != 0)
                    pitch(c.pitchDegrees);
                else
                    look(c.direction);
                EXPECT_TRUE(colourNear(at(frame(), W / 2, H / 2), c.centre, 4))
                    << c.what << " pixel shaders " << usable << " at x " << place.x;
            }
            // Straight along +z the whole view is that face, upright and unmirrored.
            look({0, 0, 1});
            std::vector<std::string> calls;
            d3d8Recording = &calls;
            std::vector<uint32_t> pixels = frame();
            d3d8Recording = nullptr;
            EXPECT_EQ(countStarting(calls, "CLEAR "), 0) << "the box stands in for the clear";
            char draw[64];
            snprintf(draw, sizeof draw, "DRAWI 4 2 %u %u", shaderHandles[18], usable ? shaderHandles[4] : 0u);
            EXPECT_EQ(countStarting(calls, draw), SKY_BOX_FACE_COUNT);
            const int probes[4][2] = {
                {10, 10}, {(int)W - 10, 10}, {10, (int)H - 10}, {(int)W - 10, (int)H - 10}};
            for (int q = 0; q < 4; q++)
                EXPECT_TRUE(colourNear(at(pixels, probes[q][0], probes[q][1]), QUADRANTS[q], 4))
                    << "quadrant " << q << " pixel shaders " << usable;
        }
    }
}

TEST_F(SkyBoxes, TheColourTintsTheFacesAndTheStatesAreSetBackForTheMeshes) {
    const float tint[4] = {0.5f, 1, 1, 1};
    skyBoxCreate(pathTexts, tint, 0);
    look({0, 0, 1});
    // A target left from an earlier frame: the box covers it, nothing clears it to black.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    std::vector<uint32_t> pixels = frame();
    EXPECT_TRUE(colourNear(at(pixels, 10, 10), 0x8000FF, 4));
    EXPECT_TRUE(colourNear(at(pixels, (int)W - 10, 10), 0x80FFFF, 4));

    // Two walls after the box, the nearer one first: the farther one fails the depth test.
    bytesFile("white.bmp", plainBmp(0xFFFFFF));
    Mesh* nearWall = iMeshCreate(meshFile("near.lha", wall(4, "white.bmp", 1)).c_str(), 0);
    Mesh* farWall = iMeshCreate(meshFile("far.lha", wall(5, "white.bmp", 1)).c_str(), 0);
    iMeshSetColor(nearWall, 1, 1, 0, 0);
    iMeshSetColor(farWall, 1, 0, 0, 1);
    EXPECT_TRUE(colourNear(at(frame(), W / 2, H / 2), 0xFF0000, 4));
    // The states straight after the pass (the overlay's own restore would hide some of them).
    device->BeginScene();
    skyBoxesDraw(camera);
    device->EndScene();
    statesExpect(-1, {{D3DRS_ZFUNC, D3DCMP_LESSEQUAL}, {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP}});
    statesExpect(0, {{D3DTSS_MIPFILTER, D3DTEXF_LINEAR},
                     {D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},
                     {D3DTSS_ADDRESSV, D3DTADDRESS_WRAP}});
}

TEST_F(SkyBoxes, AHiddenSkyBoxLeavesTheClear) {
    const float white[4] = {1, 1, 1, 1};
    skyBoxCreate(pathTexts, white, 1);
    look({0, 0, 1});
    std::vector<std::string> calls;
    d3d8Recording = &calls;
    std::vector<uint32_t> pixels = frame();
    d3d8Recording = nullptr;
    EXPECT_EQ(countStarting(calls, "CLEAR 7 00000000 1 0"), 1);
    EXPECT_EQ(countStarting(calls, "DRAWI "), 0);
    EXPECT_TRUE(colourNear(at(pixels, W / 2, H / 2), 0x000000, 0));
}
