// Renders a scene with the engine's frame (shadow volumes, the mirror reflection, the overlay)
// at 1024 x 768 on an EGL surfaceless llvmpipe device, then issues the same draws through a bare
// OpenGL loop, and prints per scene:
//   fps=            frames per second of the engine's frame, GL work finished each frame
//   engine_cpu_ms=  this thread's CPU time per frame in our code: the engine's frame less the
//                   bare loop's (both include the driver's own work on this thread)
//   overhead_ratio= the engine's frame time over the bare loop's
// Usage: render_frame [scene name] [frames] [screenshot.bmp], the screenshot being the last scene's
// frame. A scene is a row of benchScenes: a function that
// creates its meshes, bodies, lights and camera through the engine interface, after the engine
// tables and the device exist, and one that forgets what the engine does not free itself.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "bowling/game_media.h"
#include "bowling/game_state.h"
#include "bowling/scene_bodies.h"
#include "bowling/throw_camera.h"
#include "engine/adapters.h"
#include "engine/camera.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/mesh.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/tables.h"
#include "physics/body.h"
#include "physics/physics.h"
#include "platform/base/msgbox.h"
#include "platform/d3d8/present_target.h"
#include "tests/engine_3d/demo_scene.h"
#include "tests/engine_device.h"

namespace {

constexpr UINT WIDTH = 1024, HEIGHT = 768;

DemoScene demoScene;

bool demoSceneSetUp(void) {
    demoSceneCreate(&demoScene, false);
    return demoScene.camera != nullptr;
}

void demoSceneForget(void) {
    demoSceneBodiesFree(&demoScene);
}

// The game's throw scene at its best detail (mirror and shadows), by the game's own start-up
// steps: lane, pinsetters, ten standing pins and the ball with their casters, the lights, and the
// throw's first camera with the ball in mid-lane.
constexpr float LANE_BALL_Z = 10.0f;

bool laneSceneSetUp(void) {
    visualPerformance = 4;
    sceneBodiesCreate();
    sceneVisualsCreate();
    spritesCreate();
    sceneBodiesPark();
    hideBallAndPins();
    lightingPreset(0.32f, 0.32f, 0.32f);
    pointLitMark();
    pinSpotsFill();
    respotPins();
    gameCameraCreate();
    showAlley();
    if (!ballBodies[0] || !gameCamera || !gameMeshes.lane)
        return false;
    // Resting on the lane: the ball is one sphere about its centre.
    const float radius = ballBodies[0]->sphereCount > 0 ? ballBodies[0]->spheres[0].radius : 0.11f;
    const Vector3 ballAt = {0.0f, radius, LANE_BALL_Z};
    iBodySetPosition(ballBodies[0], &ballAt);
    iMeshShow(gameMeshes.balls[0]);
    iMeshShow(gameMeshes.ballCasters[0]);
    iMeshShow(gameMeshes.pinsetterCaster);
    ThrowCameraView view = throwCameraView(0, ballAt.x, ballAt.z, ballAt.z);
    iCameraSetPosition(gameCamera, nullptr, &view.position);
    iCameraSetFov(gameCamera, view.fieldOfView);
    Vector3 aim = {0.0f, 0.0f, view.aimZ};
    iCameraLookAt(gameCamera, &aim);
    return true;
}

struct BenchScene {
    const char* name;
    bool (*create)(void);
    // Forgets what the scene holds outside the engine's tables, before they are freed.
    void (*forget)(void);
};

const BenchScene benchScenes[] = {
    {"demo", demoSceneSetUp, demoSceneForget},
    {"lane", laneSceneSetUp, gameMediaForget},
};

double secondsOf(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// The engine's frames: wall and thread CPU seconds for count frames, each finished.
void engineFrames(int count, double* wall, double* cpu) {
    double wallStart = secondsOf(CLOCK_MONOTONIC), cpuStart = secondsOf(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < count; i++) {
        frameRender();
        d3d8Finish(device);
    }
    *wall = secondsOf(CLOCK_MONOTONIC) - wallStart;
    *cpu = secondsOf(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
}

bool sceneMeasure(const BenchScene& scene, int frames, const char* screenshot) {
    bodyTemplateInit();
    spriteTemplateInit();
    engineTablesCreate();
    deviceObjectsRestore();
    if (!scene.create()) {
        printf("render_frame: scene %s could not be created\n", scene.name);
        return false;
    }
    for (int i = 0; i < 20; i++)
        frameRender();
    d3d8CaptureStart(device);
    frameRender();
    D3D8FrameCapture* capture = d3d8CaptureStop(device);
    d3d8Finish(device);
    // The two loops take turns, and the fastest round of each counts: the machine is shared.
    double bestWall = 1e30, bestCpu = 1e30, bareWall = 1e30, bareCpu = 1e30;
    for (int round = 0; round < 5; round++) {
        double wall, cpu;
        engineFrames(frames, &wall, &cpu);
        bestWall = wall < bestWall ? wall : bestWall;
        bestCpu = cpu < bestCpu ? cpu : bestCpu;
        if (d3d8CaptureReplay(device, capture, frames, &wall, &cpu)) {
            bareWall = wall < bareWall ? wall : bareWall;
            bareCpu = cpu < bareCpu ? cpu : bareCpu;
        }
    }
    // The bare loop draws the same picture.
    std::vector<uint32_t> engineImage((size_t)WIDTH * HEIGHT), bareImage((size_t)WIDTH * HEIGHT);
    frameRender();
    d3d8ReadBackBuffer(device, engineImage.data(), WIDTH, HEIGHT);
    if (screenshot)
        iScreenshotSave(screenshot);
    double wall, cpu;
    d3d8CaptureReplay(device, capture, 1, &wall, &cpu);
    d3d8ReadBackBuffer(device, bareImage.data(), WIDTH, HEIGHT);
    size_t differing = 0;
    for (size_t i = 0; i < engineImage.size(); i++)
        differing += engineImage[i] != bareImage[i] ? 1 : 0;
    printf("scene=%s\n", scene.name);
    printf("bare_pixels_differing=%zu\n", differing);
    printf("draws_per_frame=%d\n", d3d8CaptureDrawCount(capture));
    printf("bare_fps=%.1f\n", frames / bareWall);
    printf("fps=%.1f\n", frames / bestWall);
    printf("engine_cpu_ms=%.3f\n", (bestCpu - bareCpu) / frames * 1000.0);
    printf("overhead_ratio=%.3f\n", bestWall / bareWall);
    d3d8CaptureFree(capture);
    scene.forget();
    deviceObjectsInvalidate();
    deviceRecreating = 0;
    deviceObjectsDelete();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!d3d8EglAvailable()) {
        printf("render_frame: no EGL surfaceless context, nothing measured\n");
        return 0;
    }
    const char* only = argc > 1 ? argv[1] : nullptr;
    int frames = argc > 2 ? atoi(argv[2]) : 60;
    if (frames <= 0)
        frames = 60;
    if (chdir(TENVALE_RUN_DIR) != 0) {
        printf("render_frame: no run tree at %s\n", TENVALE_RUN_DIR);
        return 1;
    }
    baseFolderInit();
    messageBoxSinkEnable(true);
    IDirect3D8* d3d = engineEglDeviceCreate(WIDTH, HEIGHT);
    if (!d3d) {
        printf("render_frame: no device\n");
        return 1;
    }
    printf("render_frame (llvmpipe, %u x %u, %d frames a round)\n", WIDTH, HEIGHT, frames);
    for (const BenchScene& scene : benchScenes)
        if (!only || strcmp(only, scene.name) == 0)
            sceneMeasure(scene, frames, argc > 3 ? argv[3] : nullptr);
    device->Release();
    device = nullptr;
    d3d->Release();
    return 0;
}
