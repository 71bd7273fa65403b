// The frame on a real device: the shader selection table, the render-key skip, the stencil
// shadow volumes, the mirror reflection, a device reset in mid-scene and the screenshot.
#include <cstring>

#include "engine/shaders.h"
#include "platform/d3dx/d3dx_image.h"
#include "tests/colour_near.h"
#include "tests/engine_3d/demo_scene.h"
#include "tests/engine_3d/engine_3d_fixture.h"

// Adds a camera, a plain white picture in the test's folder and an empty scene to the device
// fixture. Tests either fill the scene or write small meshes of their own.
class Frame : public EngineDeviceTest {
  public:
    void SetUp() override {
        EngineDeviceTest::SetUp();
        // A skipped or failed base SetUp leaves no usable device, and a return inside it does not
        // stop this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        bytesFile("white.bmp", plainBmp(0xFFFFFF));
        camera = iCameraCreate(60.0f, 100.0f);
    }
    void TearDown() override {
        // Runs after skipped tests and those that never made the scene too: its body pointers are
        // then null and deleting them does nothing.
        demoSceneBodiesFree(&scene);
        EngineDeviceTest::TearDown();
    }
    // A translucent white mirror over the rectangle x0..x1, z0..z1 of the plane y = 0, a red 0.3 m cube
    // at cubeAt, and the camera at the demonstration scene's place; returns the mirror.
    Mesh* mirrorAndCube(float x0, float z0, float x1, float z1, const Vector3& cubeAt) {
        MeshWriter floor;
        floor.textureName = "white.bmp";
        // The two meshes carry different texture keys because their pictures differ.
        floor.textureKey = 1;
        floor.alpha = 0.3f;
        meshFloorAdd(&floor, x0, z0, x1, z1, 0.0f, 1, 1);
        MeshWriter cube;
        cube.textureName = "red.bmp";
        cube.textureKey = 2;
        // The sizes are half extents: the cube reaches 0.3 to each side of its centre.
        meshBoxAdd(&cube, 0, 0, 0, 0.3f, 0.3f, 0.3f);
        // Both pictures have to be on disk before the meshes that name them are created.
        bytesFile("red.bmp", plainBmp(0xFF0000));
        Mesh* mirror = iMeshCreate(meshFile("mirror.lha", floor).c_str(), 0);
        Mesh* object = iMeshCreate(meshFile("cube.lha", cube).c_str(), 0);
        iMeshSetReflective(mirror, 1);
        iMeshSetColor(object, 1, 1, 1, 1);
        iMeshSetPosition(object, &cubeAt);
        Vector3 eye = DEMO_CAMERA_POSITION;
        iCameraSetPosition(camera, nullptr, &eye);
        iCameraLookAt(camera, &DEMO_CAMERA_TARGET);
        return mirror;
    }
    Camera* camera = nullptr;
    // Zeroed, so that TearDown can free the bodies whether or not a test made them.
    DemoScene scene{};
};

TEST_F(Frame, EachRowOfTheShaderTableBindsItsShadersWithOrWithoutPixelShaders) {
    std::string path = meshFile("wall.lha", wall(5, "white.bmp", 1));
    IDirect3DTexture8* second = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &second), D3D_OK);
    struct Row {
        const char* what;
        float colourUse, lightScale, environment;
        bool second, fog;
        int pointLit;
        int vertexShader, pixelShader;
    };
    // The rows set extra flags on purpose to fix the precedence. Colour wins over everything;
    // otherwise the environment map beats the second texture, and fog beats point lighting. Point
    // lighting picks its own vertex shader only when none of those three is present. The pixel
    // shader depends only on the surface: 1 to 3 unlit, and the same plus 4 when lit.
    const Row rows[] = {
        {"colour", 1, 1, 1, true, true, 1, 18, 4},
        {"unlit env", 0, 0, 1, true, false, 1, 17, 3},
        {"unlit env fog", 0, 0, 1, false, true, 0, 11, 3},
        {"unlit second", 0, 0, 0, true, false, 1, 16, 2},
        {"unlit second fog", 0, 0, 0, true, true, 0, 10, 2},
        {"unlit fog", 0, 0, 0, false, true, 1, 9, 1},
        {"unlit point-lit", 0, 0, 0, false, false, 1, 30, 1},
        {"unlit", 0, 0, 0, false, false, 0, 15, 1},
        {"lit env", 0, 1, 1, false, false, 1, 23, 7},
        {"lit env fog", 0, 1, 1, true, true, 0, 14, 7},
        {"lit second", 0, 1, 0, true, false, 0, 22, 6},
        {"lit second fog", 0, 1, 0, true, true, 1, 13, 6},
        {"lit fog", 0, 1, 0, false, true, 1, 12, 5},
        {"lit point-lit", 0, 1, 0, false, false, 1, 31, 5},
        {"lit", 0, 1, 0, false, false, 0, 21, 5},
    };
    Mesh* mesh = iMeshCreate(path.c_str(), 0);
    // meshesDraw is called directly below, without a whole frame around it, so the matrices a
    // frame would prepare are made here once.
    meshMatricesUpdate();
    meshesViewUpdate(camera);
    // Builds the start of a recorded call from two numbers and counts the calls that begin with
    // it.
    auto count = [](const std::vector<std::string>& calls, const char* format, unsigned a, unsigned b) {
        char text[64];
        snprintf(text, sizeof text, format, a, b);
        return countStarting(calls, text);
    };
    // Without pixel shaders the same vertex shaders run, no pixel shader is bound and the
    // fixed-function stages stand in: specular for lit rows, stage 1 for the second texture or the
    // environment map, the texture factor for the second texture.
    for (int usable : {1, 0}) {
        pixelShadersUsable = usable;
        for (const Row& row : rows) {
            // The fields are written directly, so that each row controls exactly the inputs of the
            // shader choice.
            mesh->colourUse = row.colourUse;
            mesh->lightScale = row.lightScale;
            mesh->environmentStrength = row.environment;
            // The mesh owns one reference to its second texture. The previous row's is released
            // before the pointer is replaced, and a new one is added when the row uses the
            // texture.
            if (mesh->secondTexture)
                mesh->secondTexture->Release();
            mesh->secondTexture = row.second ? second : nullptr;
            if (row.second)
                second->AddRef();
            mesh->fog[3] = row.fog ? 1.0f : 0.0f;
            mesh->pointLit = row.pointLit;
            // Static, so that the lambda can use it without a capture.
            static Camera* drawCamera;
            drawCamera = camera;
            std::vector<std::string> calls = recorded([] { meshesDraw(drawCamera, 0); });
            // The box is twelve triangles in one indexed draw. The record ends with the bound
            // shader handles, where 0 stands for no pixel shader.
            EXPECT_EQ(count(calls, "DRAWI 4 12 %u %u", shaderHandles[row.vertexShader],
                            usable ? shaderHandles[row.pixelShader] : 0u),
                      1)
                << row.what << " pixel shaders " << usable;
            // A shader that was never created would have handle 0 and could still match the record
            // above.
            EXPECT_NE(shaderHandles[row.vertexShader], 0u) << row.what;
            const bool env = row.environment != 0, colour = row.colourUse != 0;
            // The colour row also has an environment map and a second texture, yet stage 1 must
            // stay unused there.
            const bool stageOne = !usable && !colour && (env || row.second);
            // Stage 1 is switched on once and off once, so that it cannot leak into the next mesh.
            EXPECT_EQ(count(calls, "TSS 1 %u %u", D3DTSS_COLOROP, D3DTOP_MODULATE), stageOne ? 1 : 0)
                << row.what;
            EXPECT_EQ(count(calls, "TSS 1 %u %u", D3DTSS_COLOROP, D3DTOP_DISABLE), stageOne ? 1 : 0)
                << row.what;
            // This constant follows the environment map or second texture alone, so it is expected
            // in the colour row too.
            EXPECT_EQ(count(calls, "PSC %u %u", 1, 1), usable && (env || row.second) ? 1 : 0) << row.what;
            // The environment map takes stage 1 when both are present, and then the second
            // texture's colour is not needed.
            EXPECT_EQ(count(calls, "RS %u %u", D3DRS_TEXTUREFACTOR, mesh->secondTextureColour),
                      !usable && !env && row.second ? 1 : 0)
                << row.what;
            // The colour path leaves specular alone; the others set it on for lit rows and off for
            // unlit ones.
            const bool specularSet = !usable && !colour;
            EXPECT_EQ(count(calls, "RS %u %u", D3DRS_SPECULARENABLE, row.lightScale != 0 ? TRUE : FALSE),
                      specularSet ? 1 : 0)
                << row.what << " pixel shaders " << usable;
        }
    }
    // Drops the test's own reference. The last row has no second texture, so the mesh holds none
    // by now.
    second->Release();
}

TEST_F(Frame, WithoutPixelShadersTheSceneStillDrawsLitAndTextured) {
    // A lit wall that fills the view: its picture's left half red, its right half green.
    bytesFile("halves.bmp", bmp4x4([](int x, int) { return x < 2 ? 0xD02020u : 0x20D020u; }));
    MeshWriter halves;
    halves.textureName = "halves.bmp";
    halves.textureKey = 5;
    // At distance 5 a 60 degree view is about 2.89 high and 3.85 wide on each side of the centre,
    // so half extents of 4 and 3 just cover it.
    meshBoxAdd(&halves, 0, 0, 5, 4, 3, 0.01f);
    Mesh* lit = iMeshCreate(meshFile("halves.lha", halves).c_str(), 0);
    // An unlit wall would look the same under both light directions and the comparison below would
    // mean nothing.
    ASSERT_NE(lit->lightScale, 0.0f);
    const ColourValue white = {1, 1, 1, 1};
    const Vector3 towardsTheWall = {0, 0, 1}, awayFromIt = {0, 0, -1};
    // Two points in each half of the wall, at different heights and away from the seam between the
    // colours.
    const int probes[][2] = {{W / 4, H / 2}, {3 * W / 4, H / 2}, {W / 4, H / 4}, {3 * W / 4, 3 * H / 4}};
    // Indexed by the pixel shader switch: 1 holds the reference pictures, 0 the fixed-function
    // ones.
    struct Picture {
        std::vector<uint32_t> facing, turnedAway;
    } pictures[2];
    for (int usable : {1, 0}) {
        pixelShadersUsable = usable;
        iLightSetDirectional(&towardsTheWall, &white);
        pictures[usable].facing = frame();
        iLightSetDirectional(&awayFromIt, &white);
        pictures[usable].turnedAway = frame();
    }
    const Picture& fixed = pictures[0];
    for (const auto& p : probes) {
        // The two paths may round differently, so a small difference in a channel is allowed.
        EXPECT_TRUE(colourNear(at(fixed.facing, p[0], p[1]), at(pictures[1].facing, p[0], p[1]), 6))
            << "lit at " << p[0] << ", " << p[1];
        EXPECT_TRUE(colourNear(at(fixed.turnedAway, p[0], p[1]), at(pictures[1].turnedAway, p[0], p[1]), 6))
            << "in the ambient light at " << p[0] << ", " << p[1];
        int facing = brightnessOf(at(fixed.facing, p[0], p[1]));
        int away = brightnessOf(at(fixed.turnedAway, p[0], p[1]));
        // In whole numbers: the wall facing the light must be more than 1.2 times as bright as in
        // ambient light alone.
        EXPECT_GT(facing * 10, away * 12) << "the light on the wall shows: " << facing << " against " << away;
    }
    // The picture: one half red, the other green.
    uint32_t left = at(fixed.facing, W / 4, H / 2), right = at(fixed.facing, 3 * W / 4, H / 2);
    // The pictures' channels differ by 0xD0 - 0x20 = 176 before lighting. The absolute difference
    // leaves open which half lands on the left.
    EXPECT_GT(std::abs(colourChannel(left, 16) - colourChannel(right, 16)), 100);
    EXPECT_GT(std::abs(colourChannel(left, 8) - colourChannel(right, 8)), 100);
}

TEST_F(Frame, MeshesWithEqualRenderKeysKeepThePreviousMaterial) {
    std::string path = meshFile("wall.lha", wall(5, "white.bmp", 1));
    Mesh* red = iMeshCreate(path.c_str(), 0);
    Mesh* green = iMeshCreate(path.c_str(), 0);
    iMeshSetColor(red, 1, 1, 0, 0);
    iMeshSetColor(green, 1, 0, 1, 0);
    // The colour is not part of the render key, so two meshes from one file stay equal after being
    // coloured differently.
    ASSERT_EQ(red->renderKey, green->renderKey);
    EXPECT_EQ(red->vertexBuffer, green->vertexBuffer);
    EXPECT_EQ(red->texture, green->texture);
    std::vector<std::string> calls;
    // Recording is switched by hand because the pixels are needed as well, and recorded() returns
    // only the calls.
    d3d8Recording = &calls;
    std::vector<uint32_t> pixels = frame();
    d3d8Recording = nullptr;
    // One upload of the material constants serves two draws, which shows that the second mesh
    // skipped its own.
    EXPECT_EQ(countStarting(calls, "VSC 27 "), 1);
    EXPECT_EQ(countStarting(calls, "DRAWI "), 2);
    uint32_t centre = at(pixels, W / 2, H / 2);
    EXPECT_GT(colourChannel(centre, 16), 200);
    EXPECT_LT(colourChannel(centre, 8), 30) << "the second wall is drawn with the first one's colour";

    // A different key (a mirror flag) sets the second mesh's own colour.
    iMeshSetPointLit(green, 1);
    // Both walls lie at the same depth. The later one still passes the less-or-equal depth test,
    // so its colour is what shows.
    pixels = frame();
    EXPECT_GT(colourChannel(at(pixels, W / 2, H / 2), 8), 200);
}

TEST_F(Frame, ACastersShadowDarkensTheFloorUnderItAndNothingElse) {
    demoSceneCreate(&scene, false);
    Camera* view = scene.camera;
    std::vector<uint32_t> shadowed = frame();
    // Where the light through the cube's centre meets the floor, and open floor at the same depth.
    const Vector3 d = DEMO_LIGHT_DIRECTION;
    // The light falls 1 unit per step, so t = 0.7 / 1 = 0.7 and the shadow's centre lies at x =
    // -0.8 + 0.28 = -0.52, z = 4 - 0.35 = 3.65.
    const float t = DEMO_CUBE_POSITION.y / -d.y;
    Vector3 shadowPoint = {DEMO_CUBE_POSITION.x + d.x * t, 0, DEMO_CUBE_POSITION.z + d.z * t};
    Vector3 openPoint = {-2.6f, 0, shadowPoint.z};
    int sx, sy, ox, oy;
    // project() uses the view matrix left by the last frame, so a frame has to be drawn first.
    project(view, shadowPoint, &sx, &sy);
    project(view, openPoint, &ox, &oy);
    int shadow = brightnessOf(at(shadowed, sx, sy)), open = brightnessOf(at(shadowed, ox, oy));
    // The shadow must be darker than 60 percent of the open floor.
    EXPECT_LT(shadow * 10, open * 6) << "shadow " << shadow << " open floor " << open;

    iMeshHide(scene.cubeCaster);
    iMeshHide(scene.ballCaster);
    std::vector<uint32_t> plain = frame();
    int lit = brightnessOf(at(plain, sx, sy));
    // Unshadowed, the same spot must come above five sixths of the open floor; the two points are
    // not lit exactly alike.
    EXPECT_GT(lit * 6, open * 5) << "a hidden caster casts nothing: " << lit;
    EXPECT_NEAR(brightnessOf(at(plain, ox, oy)), open, 2) << "the open floor is unchanged by the shadows";

    // A culled caster still casts.
    iMeshShow(scene.cubeCaster);
    // An object outside the view can still throw its shadow into it, so the shadow pass must not
    // go by this flag.
    scene.cubeCaster->culled = 1;
    std::vector<uint32_t> culled = frame();
    EXPECT_EQ(brightnessOf(at(culled, sx, sy)), shadow);
}

TEST_F(Frame, WithoutAShownCasterTheShadowPassChangesNothing) {
    demoSceneCreate(&scene, false);
    // The mirror is turned off too, because a reflective mesh alone makes the pass issue a call.
    iMeshSetReflective(scene.mirror, 0);
    iMeshHide(scene.cubeCaster);
    iMeshHide(scene.ballCaster);
    EXPECT_TRUE(recorded(shadowVolumesDraw).empty());
    // With a mirror the pass only clears the stencil the mirror marked.
    iMeshSetReflective(scene.mirror, 1);
    std::vector<std::string> calls = recorded(shadowVolumesDraw);
    ASSERT_EQ(calls.size(), 1u);
    // 4 is the stencil flag of Clear: colour and depth must not be touched.
    EXPECT_EQ(calls[0].rfind("CLEAR 4 ", 0), 0u) << calls[0];
    // With a caster, every state the pass changes is set back.
    iMeshShow(scene.cubeCaster);
    calls = recorded(shadowVolumesDraw);
    // Only the cube's caster is shown, so these draws are the whole cost of one caster.
    EXPECT_EQ(countStarting(calls, "DRAWI "), 3);
    // Stage -1 reads render states. Later passes draw with these values without setting them
    // again, so a state left changed would spoil them.
    statesExpect(-1, {
                         {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                         {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                         {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
                         {D3DRS_CULLMODE, D3DCULL_CCW},
                         {D3DRS_ZWRITEENABLE, TRUE},
                         {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
                         {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
                         {D3DRS_COLORWRITEENABLE, 15},
                     });
}

TEST_F(Frame, TheReflectionShowsOnlyInsideTheMirrorAtTheMirroredPlace) {
    const Vector3 cubeAt = {0, 0.7f, 4};
    // Seen from (0, 1.8, -2.5), the line to the mirrored centre (0, -0.7, 4) crosses y = 0 after
    // 0.72 of its length, at z = 2.18, inside the strip's 1 to 3.
    Mesh* mirror = mirrorAndCube(-0.1f, 1.0f, 0.1f, 3.0f, cubeAt); // a narrow strip
    std::vector<uint32_t> pixels = frame();
    int x, y;
    project(camera, {0, -0.7f, 4}, &x, &y);
    uint32_t inside = at(pixels, x, y);
    // The translucent white mirror is blended with the reflection, so red has to dominate but need
    // not be pure.
    EXPECT_GT(colourChannel(inside, 16), 120) << "the mirrored cube centre shows red";
    EXPECT_LT(colourChannel(inside, 8), colourChannel(inside, 16) - 60);
    // The mirrored cube's edge is seen beside the narrow strip: nothing is drawn there.
    project(camera, {0.25f, -0.7f, 4}, &x, &y);
    // This point is within the mirrored cube's half width of 0.3, but its line of sight crosses
    // the plane at x = 0.18, outside the strip's 0.1. Only the stencil mask keeps it dark.
    EXPECT_LT(brightnessOf(at(pixels, x, y)), 5);
    // The cube itself, above the mirror.
    project(camera, cubeAt, &x, &y);
    EXPECT_GT(colourChannel(at(pixels, x, y), 16), 200);

    // Without the mirror flag nothing is reflected.
    iMeshSetReflective(mirror, 0);
    // The strip is still drawn as a translucent floor, so the spot is not black but must lack the
    // strong red.
    pixels = frame();
    project(camera, {0, -0.7f, 4}, &x, &y);
    EXPECT_LT(colourChannel(at(pixels, x, y), 16), 120);
}

TEST_F(Frame, AnObjectStandingOnTheMirrorMeetsItsReflectionAtThePlane) {
    mirrorAndCube(-1.0f, 0.5f, 1.0f, 6.0f, {0, 0.3f, 4}); // the cube's bottom face lies on the plane
    std::vector<uint32_t> pixels = frame();
    // Down the front face's centre line: the face above the plane, its mirror image right below
    // it with no strip of bare mirror between them.
    const float heights[] = {0.05f, 0.01f, -0.01f, -0.03f, -0.1f, -0.3f};
    // The front face stands at z = 4 - 0.3 = 3.7. Positive heights are on the cube, negative ones
    // on its image, with the closest pair 0.01 either side of the plane.
    for (float height : heights) {
        int x, y;
        project(camera, {0, height, 3.7f}, &x, &y);
        uint32_t pixel = at(pixels, x, y);
        EXPECT_GT(colourChannel(pixel, 16), colourChannel(pixel, 8) + 60) << "red at height " << height;
    }
    // Past the mirrored face's lower edge only the bare mirror shows.
    int x, y;
    // The mirrored face reaches down to -0.6, so -0.7 just misses it.
    project(camera, {0, -0.7f, 3.7f}, &x, &y);
    uint32_t bare = at(pixels, x, y);
    // The bare mirror is white, so red and green come out nearly equal.
    EXPECT_LT(colourChannel(bare, 16), colourChannel(bare, 8) + 20);
}

TEST_F(Frame, ADeviceResetInMidSceneRestoresEveryMeshAndCamera) {
    demoSceneCreate(&scene, false);
    Mesh* pins[10];
    for (Mesh*& pin : pins)
        pin = iMeshCreate("Tenvale_res\\demo\\cube.lha", 1);
    for (Mesh* pin : pins) {
        // Meshes made from the same file share one vertex buffer and one texture instead of
        // loading copies.
        EXPECT_EQ(pin->vertexBuffer, scene.cube->vertexBuffer);
        EXPECT_EQ(pin->texture, scene.cube->texture);
    }
    std::vector<uint32_t> before = frame();
    deviceObjectsInvalidate();
    for (uint32_t i = 0; i < meshTable.count; i++)
        EXPECT_EQ(meshTable.items[i]->vertexBuffer, nullptr);
    // Direct3D 8 refuses a Reset while resources in the default pool are still held, so the
    // counters must be down to zero first.
    EXPECT_EQ(d3d8Counters.vertexBuffers, 0);
    EXPECT_EQ(d3d8Counters.textures, 0);
    EXPECT_EQ(d3d8Counters.vertexShaders, 0);
    presentParams.BackBufferWidth = W;
    presentParams.BackBufferHeight = H;
    ASSERT_EQ(device->Reset(&presentParams), D3D_OK);
    // The back buffer's description is refreshed between the reset and the restore, so that
    // nothing is rebuilt from the old size.
    backBufferRead();
    deviceObjectsRestore();
    // The restore has to bring back the sharing too, not give each mesh a buffer of its own.
    for (Mesh* pin : pins)
        EXPECT_EQ(pin->vertexBuffer, scene.cube->vertexBuffer);
    EXPECT_NE(scene.cubeCaster->vertexBuffer, scene.cube->vertexBuffer);
    EXPECT_NE(scene.floor->texture, nullptr);
    std::vector<uint32_t> after = frame();
    int differing = 0;
    for (size_t i = 0; i < before.size(); i++)
        differing += before[i] != after[i] ? 1 : 0;
    // No tolerance: the scene has not changed, so every pixel has to come back the same.
    EXPECT_EQ(differing, 0);

    // A reset to another size gives every camera the new aspect and pixel viewport.
    deviceObjectsInvalidate();
    presentParams.BackBufferWidth = 2 * W;
    ASSERT_EQ(device->Reset(&presentParams), D3D_OK);
    backBufferRead();
    deviceObjectsRestore();
    EXPECT_EQ(scene.camera->pixelViewport.Width, 2 * W);
    // The x scale times the aspect equals the y scale; the aspect is now 320 / 120.
    EXPECT_NEAR(scene.camera->projection._11 * 2.0f * W / H, scene.camera->projection._22, 1e-4f);
    // Back to the fixture's size, going through the same invalidate, reset and restore order.
    presentParams.BackBufferWidth = W;
    deviceObjectsInvalidate();
    ASSERT_EQ(device->Reset(&presentParams), D3D_OK);
    backBufferRead();
    deviceObjectsRestore();
}

TEST_F(Frame, TheScreenshotHoldsThePresentedFrame) {
    demoSceneCreate(&scene, false);
    std::vector<uint32_t> drawn = frame();
    // The screenshot is taken from what has been presented, so the frame is shown first.
    device->Present(nullptr, nullptr, nullptr, nullptr);
    std::string path = folder + "/shot.bmp";
    // The engine takes a drive letter and backslashes, while the test opens the same file by its
    // plain path.
    std::string programPath = "c:" + path;
    for (char& c : programPath)
        c = c == '/' ? '\\' : c;
    iScreenshotSave(programPath.c_str());
    FILE* file = fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Room for 4 MB, then cut to the number of bytes read.
    std::vector<uint8_t> bytes(1 << 22);
    bytes.resize(fread(bytes.data(), 1, bytes.size(), file));
    fclose(file);
    EXPECT_EQ(bytes[28], 24) << "24 bits a pixel";
    D3DXDecodedImage image;
    ASSERT_TRUE(d3dxImageDecode(bytes.data(), bytes.size(), &image));
    D3DDISPLAYMODE mode;
    device->GetDisplayMode(&mode);
    // The picture has the size of the display mode, not of the back buffer; the loop below
    // compares the W x H pixels from its top left corner.
    ASSERT_EQ(image.width, mode.Width);
    ASSERT_EQ(image.height, mode.Height);
    int differing = 0;
    for (UINT y = 0; y < H; y++)
        for (UINT x = 0; x < W; x++)
            differing += (image.pixels[(size_t)y * image.width + x] & 0xFFFFFF) !=
                         (drawn[(size_t)y * W + x] & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

TEST_F(Frame, AScreenshotThatCannotBeWrittenLeavesNoFile) {
    // The folder does not exist, so the file cannot be opened. The call has to return without
    // creating anything.
    iScreenshotSave("c:\\no\\such\\folder\\shot.bmp");
    EXPECT_FALSE(std::filesystem::exists("/no/such/folder/shot.bmp"));
}

TEST_F(Frame, PassTwoAddsItsColourAndLeavesTheDepthAlone) {
    std::string nearWall = meshFile("near.lha", wall(4, "white.bmp", 1));
    std::string farWall = meshFile("far.lha", wall(5, "white.bmp", 1));
    Mesh* red = iMeshCreate(nearWall.c_str(), 0);
    Mesh* blue = iMeshCreate(farWall.c_str(), 0);
    iMeshSetColor(red, 1, 1, 0, 0);
    iMeshSetColor(blue, 1, 0, 0, 1);
    // Both walls go to the pass that adds colours: red plus blue has to show both channels at full
    // strength.
    iMeshSetRenderMode(red, 2);
    iMeshSetRenderMode(blue, 2);
    // The nearer wall comes first: with depth writes on, the farther one would be hidden.
    uint32_t centre = at(frame(), W / 2, H / 2);
    EXPECT_GT(colourChannel(centre, 16), 200);
    EXPECT_GT(colourChannel(centre, 0), 200);
    EXPECT_LT(colourChannel(centre, 8), 30);
    DWORD value = 0;
    // The pass changes blending and depth writing, and must set both back for what is drawn next.
    device->GetRenderState(D3DRS_DESTBLEND, &value);
    EXPECT_EQ(value, (DWORD)D3DBLEND_INVSRCALPHA);
    device->GetRenderState(D3DRS_ZWRITEENABLE, &value);
    EXPECT_EQ(value, (DWORD)TRUE);
}

TEST_F(Frame, TwoCamerasDrawIntoTheirViewportsWithinOnePresentedFrame) {
    Mesh* red = iMeshCreate(meshFile("wall.lha", wall(5, "white.bmp", 1)).c_str(), 0);
    iMeshSetColor(red, 1, 1, 0, 0);
    camera->viewportWidth = 50;
    Camera* second = iCameraCreate(60.0f, 100.0f);
    second->viewportX = 50;
    second->viewportWidth = 50;
    // The percentages were written straight into the cameras, so the pixel viewports have to be
    // worked out again: 50 percent of 160 is 80.
    cameraViewportUpdate(camera);
    cameraViewportUpdate(second);
    std::vector<std::string> calls;
    d3d8Recording = &calls;
    // The real frame is needed here, because frame() leaves out the Present that is counted below.
    frameRender();
    d3d8Recording = nullptr;
    EXPECT_EQ(countStarting(calls, "PRESENT"), 1);
    // One scene per camera, but a single Present after both.
    EXPECT_EQ(countStarting(calls, "BEGIN"), 2);
    EXPECT_EQ(countStarting(calls, "VIEWPORT 80 0 80 120"), 1);
    std::vector<uint32_t> pixels = backBuffer();
    // x = 40 lies in the first camera's half and x = 120 in the second's. Clear is limited to the
    // current viewport, which is why the first picture survives.
    EXPECT_GT(colourChannel(at(pixels, W / 4, H / 2), 16), 200) << "the second clear left the first view";
    EXPECT_GT(colourChannel(at(pixels, 3 * W / 4, H / 2), 16), 200);
}
