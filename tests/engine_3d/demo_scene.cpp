/*
 * Builds a fixed scene through the engine's own creation calls and fills in a DemoScene with the
 * results. Bodies come first, because the visible objects and their shadow casters are attached to
 * them; the lights and the camera follow. The meshes and the camera stay in the engine's tables,
 * while bodies made in memory belong to the scene and are deleted separately.
 */
#include "tests/engine_3d/demo_scene.h"

#include "engine/camera.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "physics/physics.h"

namespace {

Body* sceneBody(bool fromFile, const Vector3& position) {
    Body* body = nullptr;
    // A body that fails to load is returned as null, unfrozen and unplaced.
    if (fromFile) {
        body = iBodyCreate("Tenvale_res\\ball_.lha", 1.0f);
        if (body) {
            iBodyFreeze(body);
            iBodySetPosition(body, &position);
        }
        return body;
    }
    body = new Body();
    // The quaternion and the matrix describe the same turn, so both start as the identity.
    D3DXQuaternionIdentity(&body->orientation);
    D3DXMatrixIdentity(&body->rotation);
    body->position = position;
    return body;
}

} // namespace

void demoSceneCreate(DemoScene* scene, bool fileBodies) {
    *scene = DemoScene{};
    scene->cubeBody = sceneBody(fileBodies, DEMO_CUBE_POSITION);
    scene->ballBody = sceneBody(fileBodies, DEMO_BALL_POSITION);

    scene->floor = iMeshCreate("Tenvale_res\\demo\\floor.lha", 0);
    scene->mirror = iMeshCreate("Tenvale_res\\demo\\mirror.lha", 0);
    iMeshSetReflective(scene->mirror, 1);
    iMeshSetPointLit(scene->mirror, 1);
    scene->cube = iBodyVisualCreate("Tenvale_res\\demo\\cube.lha", scene->cubeBody, 0);
    scene->ball = iBodyVisualCreate("Tenvale_res\\demo\\ball.lha", scene->ballBody, 0);
    iMeshSetPointLit(scene->ball, 1);
    // Each caster shares the body of its visible object, so that the shadow moves with it.
    scene->cubeCaster =
        iBodyVisualShadowCasterCreate("Tenvale_res\\demo\\cubecast.lha", scene->cubeBody, DEMO_EXTRUSION, 0);
    scene->ballCaster =
        iBodyVisualShadowCasterCreate("Tenvale_res\\demo\\ballcast.lha", scene->ballBody, DEMO_EXTRUSION, 0);

    // The fourth value scales the directional light; for the lamp below it is the range.
    const ColourValue white = {1.0f, 1.0f, 1.0f, 0.3f};
    iLightSetDirectional(&DEMO_LIGHT_DIRECTION, &white);
    const Vector3 lamp = {0.0f, 1.5f, 3.0f};
    const ColourValue warm = {1.0f, 0.8f, 0.5f, 4.0f};
    iLightSetPosition(0, &lamp);
    iLightSetColor(0, &warm);

    scene->camera = iCameraCreate(60.0f, 100.0f);
    // The camera is null when the table is full.
    if (scene->camera) {
        Vector3 position = DEMO_CAMERA_POSITION;
        iCameraSetPosition(scene->camera, nullptr, &position);
        iCameraLookAt(scene->camera, &DEMO_CAMERA_TARGET);
    }
}

// Draw no frame after this, since the visuals were attached to these bodies. Nulling the pointers
// makes a second call harmless, as it is for a scene never created.
void demoSceneBodiesFree(DemoScene* scene) {
    delete scene->cubeBody;
    delete scene->ballBody;
    scene->cubeBody = scene->ballBody = nullptr;
}
