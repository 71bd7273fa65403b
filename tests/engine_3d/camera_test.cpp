// The camera table, aiming and turning, the body cast of camera placement, pixel viewports,
// frustum distances and the light setters, without a device.
#include <cmath>

#include "physics/mesh_builder.h"
#include "physics/pairs.h"
#include "tests/engine_3d/engine_3d_fixture.h"

namespace {

// Transforms +z as a row vector by the rotation alone, so the result is the matrix's third row and
// the camera's position plays no part.
Vector3 forwardOf(const Camera* camera) {
    const Vector3 z = {0, 0, 1};
    Vector3 out;
    D3DXVec3TransformNormal(&out, &z, &camera->rotationMatrix);
    return out;
}

// The tolerance is absolute and applies to each component; the label tells apart the cases of a
// table when one fails.
void expectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

} // namespace

using CameraTable = EngineTablesTest;

TEST_F(CameraTable, TheEleventhCameraIsRefusedAndTheFirstStaysTheListener) {
    Camera* first = iCameraCreate(60.0f, 2000.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(listenerCamera, first);
    // The field of view is given in degrees and stored in radians: 60 becomes about 1.0472.
    EXPECT_FLOAT_EQ(first->fieldOfView, 60.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(first->nearPlane, 0.2f);
    // Starts at 1 because the first camera already holds a place: nine more fill the table to ten.
    for (int i = 1; i < 10; i++)
        ASSERT_NE(iCameraCreate(45.0f, 100.0f), nullptr);
    // A refused camera returns null, leaves the count at ten and reports once through the message
    // box sink that the fixture switches on.
    EXPECT_EQ(iCameraCreate(45.0f, 100.0f), nullptr);
    EXPECT_EQ(cameraTable.count, 10u);
    EXPECT_EQ(listenerCamera, first);
    ASSERT_EQ(messageBoxSinkRecords().size(), 1u);
    EXPECT_EQ(messageBoxSinkRecords()[0].text, "iCameraCreate() error! Too many cameras defined!");
}

TEST_F(CameraTable, TheProjectionTakesTheBackBufferAspect) {
    Camera* camera = iCameraCreate(90.0f, 100.0f);
    // 200 x 100: y scale cot(45) = 1, x scale 1 / 2.
    EXPECT_NEAR(camera->projection._22, 1.0f, 1e-6f);
    EXPECT_NEAR(camera->projection._11, 0.5f, 1e-6f);
    // With near 0.2 and far 100 the depth terms are far / (far - near) and -near * far / (far -
    // near).
    EXPECT_NEAR(camera->projection._33, 100.0f / 99.8f, 1e-5f);
    EXPECT_NEAR(camera->projection._43, -0.2f * 100.0f / 99.8f, 1e-5f);
    iCameraSetFov(camera, 60.0f);
    // 0.5235988 is half of 60 degrees in radians, so the y scale becomes about 1.732. Setting the
    // field of view has to rebuild the projection at once.
    EXPECT_NEAR(camera->projection._22, 1.0f / tanf(0.5235988f), 1e-5f);
}

TEST_F(CameraTable, ViewportsArePercentsOfTheBackBufferInWholePixels) {
    struct Case {
        int32_t x, y, w, h;
        UINT width, height;
        DWORD px, py, pw, ph;
    };
    // Each edge is percent * size / 100 in integers, rounded down on its own. For 99 x 99 pixels,
    // 1 percent gives 0 and 99 percent gives 98.
    const Case cases[] = {
        {0, 0, 100, 100, 1024, 768, 0, 0, 1024, 768},
        {50, 50, 50, 50, 1024, 768, 512, 384, 512, 384},
        {33, 10, 33, 15, 1000, 333, 330, 33, 330, 49}, // 4995 / 100 truncates to 49
        {1, 1, 99, 99, 99, 99, 0, 0, 98, 98},
    };
    Camera* camera = iCameraCreate(60.0f, 100.0f);
    for (const Case& c : cases) {
        // The sizes go straight into the global parameters that the viewport is worked out from;
        // the fixture's SetUp puts 200 x 100 back for the next test.
        presentParams.BackBufferWidth = c.width;
        presentParams.BackBufferHeight = c.height;
        camera->viewportX = c.x, camera->viewportY = c.y, camera->viewportWidth = c.w,
        camera->viewportHeight = c.h;
        cameraViewportUpdate(camera);
        EXPECT_EQ(camera->pixelViewport.X, c.px);
        EXPECT_EQ(camera->pixelViewport.Y, c.py);
        EXPECT_EQ(camera->pixelViewport.Width, c.pw);
        EXPECT_EQ(camera->pixelViewport.Height, c.ph);
        EXPECT_EQ(camera->pixelViewport.MaxZ, 1.0f);
    }
}

TEST_F(CameraTable, LookAtAndRotationOrders) {
    Camera* camera = iCameraCreate(60.0f, 100.0f);
    Vector3 position = {1, 2, 3};
    iCameraSetPosition(camera, nullptr, &position);
    const Vector3 target = {1, 2, 13};
    iCameraLookAt(camera, &target);
    expectNear(forwardOf(camera), {0, 0, 1}, "look along +z");
    const Vector3 side = {11, 2, 3};
    iCameraLookAt(camera, &side);
    expectNear(forwardOf(camera), {1, 0, 0}, "look along +x");

    // The order string has to be a writable array: the call lowers its letters in place, which a
    // string literal would not allow.
    char axes[] = "XYZ";
    iCameraSetRotation(camera, 0.0f, 90.0f, 0.0f, axes);
    EXPECT_STREQ(axes, "xyz");
    expectNear(forwardOf(camera), {1, 0, 0}, "a quarter about y");
    // With all angles zero the order cannot matter, so each spelling has to give the identity.
    for (const char* order : {"xyz", "zyx", "yxz"}) {
        char text[4];
        strcpy(text, order);
        iCameraSetRotation(camera, 0, 0, 0, text);
        EXPECT_TRUE(D3DXMatrixIsIdentity(&camera->rotationMatrix)) << order;
    }
    // A quarter about x then a quarter about y, against the other order: in row-vector form the
    // first letter's turn applies first.
    char xy[] = "xyz", yx[] = "yxz";
    // The x turn takes +z to -y, and the y turn then leaves that axis where it is. In the other
    // order +z first goes to +x, which the x turn leaves alone.
    iCameraSetRotation(camera, 90.0f, 90.0f, 0.0f, xy);
    expectNear(forwardOf(camera), {0, -1, 0}, "x then y");
    iCameraSetRotation(camera, 90.0f, 90.0f, 0.0f, yx);
    expectNear(forwardOf(camera), {1, 0, 0}, "y then x");
}

TEST_F(CameraTable, PlacementOnABodyStaysAboveItsSurfaceAndIsWrittenBack) {
    MeshBuilder floor;
    // A 10 x 10 floor in the plane y = 0. The expected heights show a clearance of 1.1 above it,
    // and x = 20 lies outside its -5..5 span.
    meshAddQuad(&floor, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, 0, {0, 1, 0});
    Body* body = new Body(bodyTemplate);
    meshBodyBuild(body, &floor, 1.0f, 1);
    gridQueryCacheInvalidate();
    Camera* camera = iCameraCreate(60.0f, 100.0f);
    struct Case {
        const char* what;
        Vector3 in, out;
    };
    const Case cases[] = {
        {"below the surface", {1, -3, 2}, {1, 1.1f, 2}},
        {"too close above it", {1, 0.5f, 2}, {1, 1.1f, 2}},
        {"high enough", {1, 4, 2}, {1, 4, 2}},
        {"beside the body", {20, -3, 2}, {20, -3, 2}},
    };
    for (const Case& c : cases) {
        // A copy, because the call writes the corrected place back through the pointer. The
        // caller's vector and the camera must both end up with it.
        Vector3 position = c.in;
        iCameraSetPosition(camera, body, &position);
        expectNear(position, c.out, c.what);
        expectNear(camera->position, c.out, c.what);
    }
    bodyFree(body);
}

TEST_F(CameraTable, FrustumDistancesAndCulling) {
    Camera* camera = iCameraCreate(90.0f, 10.0f);
    // A square viewport with a 90 degree field of view puts the side faces at x = ±z and y = ±z,
    // which keeps the expected distances easy to work out.
    camera->pixelViewport.Width = 100, camera->pixelViewport.Height = 100;
    viewFrustumSet(camera);
    struct Case {
        Vector3 point;
        float distanceSquared;
    };
    // The nearest point may lie on a face, an edge or a corner. From (0, 12, 5) it is (0, 8.5,
    // 8.5), still short of the far face at 10. From (-20, 20, 5) the side edge would be met at
    // depth 15, past that face, so the corner counts: 100 + 100 + 25 = 225.
    const Case cases[] = {
        {{0, 0, 5}, 0.0f},           // inside
        {{0, 0, -1}, 1.44f},         // behind the apex: to the near face at 0.2
        {{0, 0, 12}, 4.0f},          // beyond the far face
        {{0, 12, 5}, 24.5f},         // above: the side face y = z, (12 - 5)^2 / 2
        {{-20, 20, 5}, 225.0f},      // off a side edge: the far corner (-10, 10, 10)
        {{0.1f, -0.1f, 0.2f}, 0.0f}, // on the near face's corner
    };
    for (const Case& c : cases) {
        float d = frustumDistanceSquared(&c.point, &viewFrustum);
        EXPECT_NEAR(d, c.distanceSquared, 1e-3f) << c.point.x << " " << c.point.y << " " << c.point.z;
    }
    // Culling is tested from the position and bounding radius set below, so no mesh file is
    // needed.
    Mesh* touching = iMeshCreate("none.lha", 0);
    Mesh* outside = iMeshCreate("none.lha", 0);
    // The far face is at 10. At 11 a radius of 1 just reaches it and the mesh is kept; at 11.01 it
    // falls short by 0.01 and is culled.
    touching->position = {0, 0, 11};
    touching->boundRadius = 1.0f;
    outside->position = {0, 0, 11.01f};
    outside->boundRadius = 1.0f;
    meshesCull(camera);
    EXPECT_EQ(outside->culled, 0) << "culling stays off";
    cullingEnabled = 1;
    meshesCull(camera);
    // The switch is a global that the fixture does not reset, so it goes back to off before the
    // checks.
    cullingEnabled = 0;
    EXPECT_EQ(touching->culled, 0);
    EXPECT_EQ(outside->culled, 1);
}

TEST_F(CameraTable, LightSettersNormaliseAndMarkTheirValues) {
    const Vector3 down = {0, -2, 0};
    const ColourValue colour = {0.5f, 0.25f, 1.0f, 0.5f};
    // Cleared first, so that a set flag can only come from the setter.
    directionalLight.changed = 0;
    iLightSetDirectional(&down, &colour);
    expectNear(directionalLight.direction, {0, -1, 0}, "direction");
    EXPECT_FLOAT_EQ(directionalLight.colour.a, 1.0f);
    // For the directional light the alpha passed in is a strength: 0.25 * 0.5 = 0.125 for green,
    // while the stored colour takes alpha 1.
    EXPECT_FLOAT_EQ(directionalLight.scaledColour.g, 0.125f);
    EXPECT_EQ(directionalLight.changed, 1);
    // For a point light the fourth value is the range instead: 12 goes to range[1] and the stored
    // alpha becomes 1.
    const ColourValue grey = {0.5f, 0.5f, 0.5f, 12.0f};
    pointLights[1].colourChanged = 0;
    iLightSetColor(1, &grey);
    EXPECT_FLOAT_EQ(pointLights[1].colour.a, 1.0f);
    EXPECT_FLOAT_EQ(pointLights[1].range[0], 0.0f);
    EXPECT_FLOAT_EQ(pointLights[1].range[1], 12.0f);
    EXPECT_EQ(pointLights[1].colourChanged, 1);
    EXPECT_FLOAT_EQ(pointLights[2].colour.b, 1.0f) << "light 2 keeps its blue default";
}
