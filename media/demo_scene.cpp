// The demonstration scene of the engine's tests and the frame benchmark: a floor with a mirror
// strip across it, a lit cube and a point-lit ball (each with a closed shadow caster) and their
// textures, written below Tenvale_res/demo/. Where the scene's objects stand is the business of
// whoever creates it (tests/engine_3d/demo_scene.cpp).
#include <cmath>
#include <cstring>

#include "media/mediagen.h"
#include "media/mesh_writer.h"

namespace {

constexpr float FLOOR_HALF_WIDTH = 4.0f;
constexpr float FLOOR_NEAR = -2.0f;
constexpr float FLOOR_FAR = 10.0f;
constexpr float MIRROR_NEAR = 0.5f;
constexpr float MIRROR_FAR = 3.0f;
constexpr float CUBE_HALF = 0.3f;
constexpr float BALL_RADIUS = 0.35f;

// A 24-bit bottom-up BMP of w x h pixels from a colour function (0xRRGGBB).
template <class Colour> std::vector<uint8_t> bmpBytes(int w, int h, Colour colour) {
    int row = (w * 3 + 3) & ~3;
    uint32_t size = 54 + (uint32_t)(row * h);
    std::vector<uint8_t> out(size, 0);
    auto put = [&](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; i++)
            out[at + i] = (uint8_t)(value >> (8 * i));
    };
    out[0] = 'B', out[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, (uint32_t)w, 4);
    put(22, (uint32_t)h, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, (uint32_t)(row * h), 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            uint32_t rgb = colour(x, h - 1 - y);
            size_t at = 54 + (size_t)y * row + (size_t)x * 3;
            out[at] = (uint8_t)rgb, out[at + 1] = (uint8_t)(rgb >> 8), out[at + 2] = (uint8_t)(rgb >> 16);
        }
    }
    return out;
}

bool meshWrite(const MediaContext& context, const char* name, const MeshWriter& mesh) {
    return mediaWrite(context, std::string("Tenvale_res/demo/") + name, meshFileBytes(mesh));
}

bool demoSceneWrite(const MediaContext& context) {
    bool ok = true;
    MeshWriter floor;
    floor.textureName = "floor.bmp";
    floor.textureKey = 9001;
    // The floor leaves the mirror strip open: the reflection is seen only through the mirror.
    meshFloorAdd(&floor, -FLOOR_HALF_WIDTH, FLOOR_NEAR, FLOOR_HALF_WIDTH, MIRROR_NEAR, 0.0f, 8.0f, 2.5f);
    meshFloorAdd(&floor, -FLOOR_HALF_WIDTH, MIRROR_FAR, FLOOR_HALF_WIDTH, FLOOR_FAR, 0.0f, 8.0f, 7.0f);
    ok = meshWrite(context, "floor.lha", floor) && ok;

    MeshWriter mirror;
    mirror.textureName = "mirror.bmp";
    mirror.textureKey = 9002;
    mirror.alpha = 0.35f; // the mirror's own colour over 65 % of the reflection
    meshFloorAdd(&mirror, -FLOOR_HALF_WIDTH, MIRROR_NEAR, FLOOR_HALF_WIDTH, MIRROR_FAR, 0.0f, 1.0f, 1.0f);
    ok = meshWrite(context, "mirror.lha", mirror) && ok;

    MeshWriter cube;
    cube.textureName = "cube.bmp";
    cube.textureKey = 9003;
    meshBoxAdd(&cube, 0.0f, 0.0f, 0.0f, CUBE_HALF, CUBE_HALF, CUBE_HALF);
    ok = meshWrite(context, "cube.lha", cube) && ok;

    MeshWriter cubeCast;
    cubeCast.lightScale = 0.0f;
    meshClosedBoxAdd(&cubeCast, 0.0f, 0.0f, 0.0f, CUBE_HALF, CUBE_HALF, CUBE_HALF);
    ok = meshWrite(context, "cubecast.lha", cubeCast) && ok;

    MeshWriter ball;
    ball.textureName = "ball.bmp";
    ball.textureKey = 9004;
    meshSphereAdd(&ball, 0.0f, 0.0f, 0.0f, BALL_RADIUS, 16, 24, false);
    ok = meshWrite(context, "ball.lha", ball) && ok;

    MeshWriter ballCast;
    ballCast.lightScale = 0.0f;
    meshSphereAdd(&ballCast, 0.0f, 0.0f, 0.0f, BALL_RADIUS, 6, 10, true);
    ok = meshWrite(context, "ballcast.lha", ballCast) && ok;

    ok = mediaWrite(
             context, "Tenvale_res/demo/floor.bmp",
             bmpBytes(64, 64,
                      [](int x, int y) { return ((x / 32) ^ (y / 32)) & 1 ? 0xB4B4B4u : 0x8C8C8Cu; })) &&
         ok;
    ok = mediaWrite(context, "Tenvale_res/demo/mirror.bmp",
                    bmpBytes(8, 8, [](int, int) { return 0xC8DCFFu; })) &&
         ok;
    ok = mediaWrite(context, "Tenvale_res/demo/cube.bmp",
                    bmpBytes(32, 32,
                             [](int x, int y) {
                                 return x < 3 || y < 3 || x > 28 || y > 28 ? 0xFFFFFFu : 0xD02020u;
                             })) &&
         ok;
    ok = mediaWrite(context, "Tenvale_res/demo/ball.bmp",
                    bmpBytes(64, 32, [](int x, int) { return (x / 8) & 1 ? 0x20B040u : 0xF0D020u; })) &&
         ok;
    return ok;
}

} // namespace

MEDIA_FAMILY("tenvale", demo_scene, demoSceneWrite);
