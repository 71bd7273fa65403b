// The demonstration scene placed in the engine: two lit textured objects on frozen bodies with
// shadow casters over a floor with a mirror strip, a directional and a point light, one camera.
// The test game, the frame benchmark and the renderer's tests create it the same way.
#pragma once
#include "core/vector_math.h"

struct Body;
struct Camera;
struct Mesh;

struct DemoScene {
    Camera* camera;
    Mesh* floor;
    Mesh* mirror;
    Mesh* cube;
    Mesh* ball;
    Mesh* cubeCaster;
    Mesh* ballCaster;
    Body* cubeBody;
    Body* ballBody;
};

// Where the objects and the camera stand (world units; the mirror is the plane y = 0).
constexpr Vector3 DEMO_CUBE_POSITION = {-0.8f, 0.7f, 4.0f};
constexpr Vector3 DEMO_BALL_POSITION = {0.9f, 0.6f, 4.6f};
constexpr Vector3 DEMO_CAMERA_POSITION = {0.0f, 1.8f, -2.5f};
constexpr Vector3 DEMO_CAMERA_TARGET = {0.0f, 0.3f, 4.0f};
constexpr Vector3 DEMO_LIGHT_DIRECTION = {0.4f, -1.0f, -0.5f};
// The casters' volumes reach well past the floor under the objects.
constexpr float DEMO_EXTRUSION = 1.5f;

// Needs the engine tables (and the device for drawing); bodies come from Tenvale_res\ball_.lha,
// frozen in place. With bodies false the visuals follow bodies made here in memory instead, so
// that no physics table is needed.
void demoSceneCreate(DemoScene* scene, bool fileBodies);
// Frees the in-memory bodies of a scene created without file bodies.
void demoSceneBodiesFree(DemoScene* scene);
