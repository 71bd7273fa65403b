// The bowling lane's 3-D visuals and their pictures: the lane at three tessellations with its
// maple boards, foul line, dots and pin spots; the oil mirror and its four oil maps; gutters,
// pit, kickbacks and capping; the light fixtures and their cones; the targeting arrows; the
// sweep bar and the pin deck; pins and balls at three detail levels with their skins; and the
// closed shadow casters. Lane axes: x across (0 on the centre line), y up, z from the foul line.
#include "media/bowling_pictures.h"
#include "media/lane_geometry.h"
#include "media/mediagen.h"
#include "media/mesh_writer.h"
#include "media/scenery_colour.h"

#include <cmath>
#include <string>

namespace {

constexpr float PI = 3.14159265f;
constexpr float PIN_HEIGHT = 0.381f;
constexpr float BALL_RADIUS = 0.108f;
constexpr int BOARDS = 39;
constexpr int SKIN_COUNT = 8;

// Texture keys, one per distinct picture.
enum : uint32_t {
    KEY_LANE = 19001,
    KEY_OIL,
    KEY_BOTTOM,
    KEY_SIDEWALLS,
    KEY_LIGHTS,
    KEY_CONE,
    KEY_ARROWS,
    KEY_BAR,
    KEY_DECK,
    KEY_PIN,
    KEY_CASTER,
    KEY_BALL0 = 19101,
    KEY_BALL1 = 19102,
};

// Smooth value noise over a grid of the given cell size.
float smoothNoise(float x, float y, float cell, uint32_t seed) {
    float gx = x / cell, gy = y / cell;
    int ix = (int)floorf(gx), iy = (int)floorf(gy);
    float fx = gx - (float)ix, fy = gy - (float)iy;
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    float a = noise01((uint32_t)ix, (uint32_t)iy, seed), b = noise01((uint32_t)ix + 1, (uint32_t)iy, seed);
    float c = noise01((uint32_t)ix, (uint32_t)iy + 1, seed),
          d = noise01((uint32_t)ix + 1, (uint32_t)iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// ---- pictures -----------------------------------------------------------------------------

constexpr int LANE_W = 256, LANE_H = 2048;

// The lane picture covers x -LANE_HALF_WIDTH..LANE_HALF_WIDTH (u) and z APPROACH_START..PIT_EDGE (v, top row
// at the approach end).
uint32_t laneColour(int px, int py) {
    float x = -LANE_HALF_WIDTH + 2.0f * LANE_HALF_WIDTH * ((float)px + 0.5f) / LANE_W;
    float z = APPROACH_START + (PIT_EDGE - APPROACH_START) * ((float)py + 0.5f) / LANE_H;
    float boardWidth = 2.0f * LANE_HALF_WIDTH / BOARDS;
    int board = (int)((x + LANE_HALF_WIDTH) / boardWidth);
    float inBoard = (x + LANE_HALF_WIDTH) / boardWidth - (float)board;
    // Maple: honey tones that differ board by board, a fine grain running down the lane.
    float tint = noise01((uint32_t)board, 7, 3) * 0.12f - 0.06f;
    float grain = smoothNoise((float)px * 6.0f, (float)py * 0.25f, 4.0f, (uint32_t)board + 11) * 0.5f +
                  smoothNoise((float)px * 10.0f, (float)py * 0.6f, 3.0f, 5) * 0.3f;
    float shade = 1.0f + tint + (grain - 0.4f) * 0.16f;
    // Boards of the approach are pine, darker; the pin deck is a little lighter.
    if (z < 0.0f)
        shade *= 0.86f;
    if (z > 17.6f)
        shade *= 1.04f;
    float r = 226.0f * shade, g = 190.0f * shade, b = 140.0f * shade;
    // Seams between boards.
    if (inBoard < 0.08f || inBoard > 0.94f)
        r *= 0.8f, g *= 0.78f, b *= 0.75f;
    // The foul line.
    if (fabsf(z) < 0.02f)
        return rgb(25, 20, 20);
    auto dot = [&](float cx, float cz, float radius) {
        return (x - cx) * (x - cx) + (z - cz) * (z - cz) < radius * radius;
    };
    // Approach dots and the lane's range-finder dots at 2.1 m.
    for (int k : {3, 5, 8, 11, 14}) {
        for (float side : {-1.0f, 1.0f}) {
            float cx = side * ((float)k - 0.5f) * boardWidth + side * 0.0f;
            cx = (float)(side > 0 ? BOARDS - k : k) * boardWidth - LANE_HALF_WIDTH + 0.5f * boardWidth;
            if (dot(cx, -0.6f, 0.012f) || dot(cx, -2.4f, 0.012f) || (k >= 8 && dot(cx, 2.1f, 0.01f)))
                return rgb(40, 30, 25);
        }
    }
    // The pin spots on the deck.
    const float spotX[10] = {0, -0.152f, 0.152f, -0.304f, 0, 0.304f, -0.456f, -0.152f, 0.152f, 0.456f};
    const float spotDepth[10] = {0, 0.263f, 0.263f, 0.526f, 0.526f, 0.526f, 0.789f, 0.789f, 0.789f, 0.789f};
    for (int i = 0; i < 10; i++)
        if (dot(spotX[i], 18.0f + spotDepth[i], 0.028f) && !dot(spotX[i], 18.0f + spotDepth[i], 0.018f))
            return rgb(70, 55, 45);
    return rgb(r, g, b);
}

uint32_t bottomColour(int x, int y) {
    float n = smoothNoise((float)x, (float)y, 6.0f, 21) * 0.6f + noise01((uint32_t)x, (uint32_t)y, 22) * 0.4f;
    float v = 42.0f + n * 18.0f;
    return rgb(v, v * 0.98f, v * 1.05f);
}

uint32_t sidewallColour(int x, int y) {
    float n = smoothNoise((float)x * 0.5f, (float)y * 3.0f, 5.0f, 31);
    float v = 0.6f + 0.4f * n;
    // A dark laminate with a blue band along the top.
    if (y < 40)
        return rgb(30 * v + 10, 60 * v + 20, 140 * v + 30);
    return rgb(70 * v, 48 * v, 36 * v);
}

uint32_t pinColour(int x, int y) {
    // v runs from the crown (top row) to the base; two red stripes round the neck.
    float v = ((float)y + 0.5f) / 256.0f;
    float h = PIN_HEIGHT * (1.0f - v);
    float n = noise01((uint32_t)x, (uint32_t)y, 41) * 6.0f;
    if ((h > 0.262f && h < 0.272f) || (h > 0.243f && h < 0.253f))
        return rgb(200 + n, 20 + n, 28 + n);
    return rgb(244 + n, 242 + n, 236 + n);
}

// A marbled, polished resin skin; three finger holes near the top of the picture.
uint32_t ballColour(int skin, int x, int y) {
    const float base[SKIN_COUNT][3] = {{30, 60, 170},  {170, 30, 40}, {30, 140, 70},  {120, 40, 160},
                                       {230, 140, 20}, {20, 20, 24},  {20, 150, 170}, {200, 200, 210}};
    const float* c = base[(skin - 1) % SKIN_COUNT];
    float u = (float)x / 256.0f, v = (float)y / 128.0f;
    float swirl =
        sinf(u * 2.0f * PI * 3.0f + smoothNoise((float)x, (float)y, 16.0f, (uint32_t)skin) * 6.0f + v * 9.0f);
    float m = 0.75f + 0.25f * swirl;
    float r = c[0] * m + 40.0f * (1.0f - m), g = c[1] * m + 40.0f * (1.0f - m),
          b = c[2] * m + 40.0f * (1.0f - m);
    // The holes: two fingers and the thumb, on the upper cap.
    const float holes[3][2] = {{0.23f, 0.2f}, {0.27f, 0.2f}, {0.25f, 0.32f}};
    for (const auto& hole : holes) {
        float du = (u - hole[0]) * 4.0f, dv = v - hole[1];
        float d = sqrtf(du * du + dv * dv);
        if (d < 0.035f)
            return rgb(12, 12, 14);
        if (d < 0.045f)
            return rgb(r * 0.6f, g * 0.6f, b * 0.6f);
    }
    // A soft highlight band that reads as gloss.
    float gloss = expf(-powf((v - 0.35f) * 6.0f, 2.0f)) * 50.0f;
    return rgb(r + gloss, g + gloss, b + gloss);
}

// The oil maps: u across the lane, v along it from the foul line (top) to the pit edge; the
// oiled regions shine bluish, the dry ones stay almost clear.
uint32_t oilColour(int pattern, int px, int py) {
    float x = -LANE_HALF_WIDTH + 2.0f * LANE_HALF_WIDTH * ((float)px + 0.5f) / 64.0f;
    float z = PIT_EDGE * ((float)py + 0.5f) / 256.0f;
    bool dry = false;
    if (pattern == 1)
        dry = z > 11.66f || fabsf(x) > 0.0868f * (11.66f - z);
    else if (pattern == 2)
        dry = z > 11.0f || fabsf(x) < 0.305f;
    else if (pattern == 3)
        dry = z > 11.0f || fabsf(x) > 0.305f;
    else
        dry = z > 11.0f;
    uint32_t alpha = dry ? 26 : 80;
    return (alpha << 24) | 0xC8D8F0;
}

// ---- meshes -------------------------------------------------------------------------------

uint16_t vertex(MeshWriter* m, float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    return meshVertexAdd(m, x, y, z, nx, ny, nz, u, v);
}

// A quad a-b-c-d wound clockwise seen from its front, with one normal.
void quad(MeshWriter* m, const float a[3], const float b[3], const float c[3], const float d[3],
          const float n[3], float u0, float v0, float u1, float v1) {
    uint16_t i0 = vertex(m, a[0], a[1], a[2], n[0], n[1], n[2], u0, v0);
    uint16_t i1 = vertex(m, b[0], b[1], b[2], n[0], n[1], n[2], u1, v0);
    uint16_t i2 = vertex(m, c[0], c[1], c[2], n[0], n[1], n[2], u1, v1);
    uint16_t i3 = vertex(m, d[0], d[1], d[2], n[0], n[1], n[2], u0, v1);
    meshTriangleAdd(m, i0, i1, i2);
    meshTriangleAdd(m, i0, i2, i3);
}

// The lane surface split into segments along z (more for finer per-vertex light).
MeshWriter laneMesh(int segments, float alpha) {
    MeshWriter m;
    m.textureName = "Lane.jpg";
    m.textureKey = KEY_LANE;
    m.alpha = alpha;
    const float length = PIT_EDGE - APPROACH_START;
    for (int s = 0; s < segments; s++) {
        float z0 = APPROACH_START + length * (float)s / segments,
              z1 = APPROACH_START + length * (float)(s + 1) / segments;
        float v0 = (z0 - APPROACH_START) / length, v1 = (z1 - APPROACH_START) / length;
        uint16_t a = vertex(&m, -LANE_HALF_WIDTH, 0, z1, 0, 1, 0, 0, v1);
        uint16_t b = vertex(&m, LANE_HALF_WIDTH, 0, z1, 0, 1, 0, 1, v1);
        uint16_t c = vertex(&m, LANE_HALF_WIDTH, 0, z0, 0, 1, 0, 1, v0);
        uint16_t d = vertex(&m, -LANE_HALF_WIDTH, 0, z0, 0, 1, 0, 0, v0);
        meshTriangleAdd(&m, a, b, c);
        meshTriangleAdd(&m, a, c, d);
    }
    return m;
}

MeshWriter mirrorMesh() {
    MeshWriter m;
    m.textureName = "RefWdFlat.dds";
    m.textureKey = KEY_OIL;
    m.alpha = 0.5f;
    m.lightScale = 0.0f;
    meshFloorAdd(&m, -LANE_HALF_WIDTH, 0.0f, LANE_HALF_WIDTH, PIT_EDGE, 0.001f, 1.0f, 1.0f);
    // meshFloorAdd puts v 0 at the far end; the oil maps run from the foul line.
    for (MeshWriterVertex& v : m.vertices)
        v.v = v.z / PIT_EDGE;
    return m;
}

// Gutters along both sides, in the physics body's rounded profile, and the floor under the pit.
MeshWriter gutterMesh(int profileSegments) {
    MeshWriter m;
    m.textureName = "bottom1.JPG";
    m.textureKey = KEY_BOTTOM;
    const float width = GUTTER_OUTER - LANE_HALF_WIDTH;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < profileSegments; i++) {
            auto at = [&](int k, float* x, float* y, float* nx, float* ny) {
                float u = (float)k / profileSegments;
                *x = side * (LANE_HALF_WIDTH + width * u);
                *y = -GUTTER_DEPTH * (1.0f - cosf(2.0f * PI * u)) * 0.5f;
                float slope = -GUTTER_DEPTH * PI * sinf(2.0f * PI * u) / width * side;
                float length = sqrtf(1.0f + slope * slope);
                *nx = -slope / length, *ny = 1.0f / length;
            };
            float xa, ya, nxa, nya, xb, yb, nxb, nyb;
            at(side > 0 ? i : i + 1, &xa, &ya, &nxa, &nya);
            at(side > 0 ? i + 1 : i, &xb, &yb, &nxb, &nyb);
            for (int s = 0; s < 4; s++) {
                float z0 = APPROACH_START + (PIT_EDGE - APPROACH_START) * (float)s / 4,
                      z1 = APPROACH_START + (PIT_EDGE - APPROACH_START) * (float)(s + 1) / 4;
                uint16_t a = vertex(&m, xa, ya, z1, nxa, nya, 0, 0, z1);
                uint16_t b = vertex(&m, xb, yb, z1, nxb, nyb, 0, 0.2f, z1);
                uint16_t c = vertex(&m, xb, yb, z0, nxb, nyb, 0, 0.2f, z0);
                uint16_t d = vertex(&m, xa, ya, z0, nxa, nya, 0, 0, z0);
                meshTriangleAdd(&m, a, b, c);
                meshTriangleAdd(&m, a, c, d);
            }
        }
    }
    return m;
}

// The pit: its floor, the front wall under the deck edge and the back cushion.
MeshWriter pitMesh() {
    MeshWriter m;
    m.textureName = "bottom1.JPG";
    m.textureKey = KEY_BOTTOM;
    meshFloorAdd(&m, -GUTTER_OUTER, PIT_EDGE, GUTTER_OUTER, CUSHION, PIT_FLOOR, 2.0f, 1.5f);
    const float front[3] = {0, 0, 1}, back[3] = {0, 0, -1};
    const float a[3] = {-GUTTER_OUTER, PIT_FLOOR, PIT_EDGE}, b[3] = {GUTTER_OUTER, PIT_FLOOR, PIT_EDGE};
    const float c[3] = {GUTTER_OUTER, 0, PIT_EDGE}, d[3] = {-GUTTER_OUTER, 0, PIT_EDGE};
    quad(&m, a, d, c, b, front, 0, 0, 2, 0.5f);
    const float e[3] = {-GUTTER_OUTER, PIT_FLOOR, CUSHION}, f[3] = {GUTTER_OUTER, PIT_FLOOR, CUSHION};
    const float g[3] = {GUTTER_OUTER, WALL_TOP, CUSHION}, h[3] = {-GUTTER_OUTER, WALL_TOP, CUSHION};
    quad(&m, h, g, f, e, back, 0, 0, 2, 1);
    return m;
}

// Kickbacks beside the deck and the pit, capping along the gutters, masking above the pit.
MeshWriter sidewallsMesh() {
    MeshWriter m;
    m.textureName = "sidewalls.JPG";
    m.textureKey = KEY_SIDEWALLS;
    for (float side : {-1.0f, 1.0f}) {
        float x = side * GUTTER_OUTER;
        const float inward[3] = {-side, 0, 0};
        auto wall = [&](float z0, float z1, float y0, float y1) {
            float a[3] = {x, y1, z0}, b[3] = {x, y1, z1}, c[3] = {x, y0, z1}, d[3] = {x, y0, z0};
            if (side < 0)
                quad(&m, b, a, d, c, inward, 0, 0, (z1 - z0) * 0.5f, 1);
            else
                quad(&m, a, b, c, d, inward, 0, 0, (z1 - z0) * 0.5f, 1);
        };
        wall(APPROACH_START, KICKBACK_START, 0.0f, CAPPING_TOP);
        wall(KICKBACK_START, CUSHION, PIT_FLOOR, WALL_TOP);
        // The capping's top.
        float outer = side * (GUTTER_OUTER + 0.06f);
        float top0[3] = {fminf(x, outer), CAPPING_TOP, KICKBACK_START},
              top1[3] = {fmaxf(x, outer), CAPPING_TOP, KICKBACK_START};
        float top2[3] = {fmaxf(x, outer), CAPPING_TOP, APPROACH_START},
              top3[3] = {fminf(x, outer), CAPPING_TOP, APPROACH_START};
        const float up[3] = {0, 1, 0};
        quad(&m, top0, top1, top2, top3, up, 0, 0, 0.1f, 1);
    }
    // The masking panel over the pit, facing the bowler.
    const float toward[3] = {0, 0, -1};
    float a[3] = {-1.2f, 1.6f, 18.7f}, b[3] = {1.2f, 1.6f, 18.7f}, c[3] = {1.2f, 0.75f, 18.7f},
          d[3] = {-1.2f, 0.75f, 18.7f};
    quad(&m, a, b, c, d, toward, 0, 0, 2, 1);
    return m;
}

MeshWriter lightsMesh(bool detailed) {
    MeshWriter m;
    m.textureName = "lights.jpg";
    m.textureKey = KEY_LIGHTS;
    m.lightScale = 0.0f;
    // Fixtures hung along the lane, then the bright strip under the masking panel.
    int count = detailed ? 6 : 3;
    for (int k = 0; k < count; k++) {
        float z = 2.0f + 15.0f * (float)k / (float)(count - 1);
        meshBoxAdd(&m, 0.0f, 2.6f, z, 0.7f, 0.04f, 0.12f);
    }
    meshBoxAdd(&m, 0.0f, 0.72f, 18.66f, 1.1f, 0.03f, 0.05f);
    return m;
}

// Translucent cones from the deck light down onto the pins.
MeshWriter coneLightsMesh() {
    MeshWriter m;
    m.textureName = "cone.jpg";
    m.textureKey = KEY_CONE;
    m.lightScale = 0.0f;
    m.alpha = 0.07f;
    const int segments = 16;
    const float top[3] = {0.0f, 0.72f, 18.6f};
    for (float cx : {-0.35f, 0.0f, 0.35f}) {
        for (int s = 0; s < segments; s++) {
            float a0 = 2 * PI * s / segments, a1 = 2 * PI * (s + 1) / segments;
            uint16_t apex = vertex(&m, top[0] + cx * 0.3f, top[1], top[2], 0, 1, 0, 0.5f, 0);
            uint16_t b = vertex(&m, cx + 0.12f * cosf(a1), 0.0f, 18.4f + 0.12f * sinf(a1), cosf(a1), 0,
                                sinf(a1), 0, 1);
            uint16_t c = vertex(&m, cx + 0.12f * cosf(a0), 0.0f, 18.4f + 0.12f * sinf(a0), cosf(a0), 0,
                                sinf(a0), 1, 1);
            meshTriangleAdd(&m, apex, b, c);
        }
    }
    return m;
}

// Seven arrows over boards 5 to 35 (from the right) in a V that points down the lane.
MeshWriter arrowsMesh() {
    MeshWriter m;
    m.textureName = "arrows.jpg";
    m.textureKey = KEY_ARROWS;
    const float boardWidth = 2.0f * LANE_HALF_WIDTH / BOARDS;
    for (int k = 1; k <= 7; k++) {
        float x = LANE_HALF_WIDTH - (float)(5 * k) * boardWidth + 0.5f * boardWidth;
        float zTip = 4.9f - 0.3f * fabsf((float)k - 4.0f);
        uint16_t tip = vertex(&m, x, 0.002f, zTip, 0, 1, 0, 0.5f, 0);
        uint16_t left = vertex(&m, x - 0.013f, 0.002f, zTip - 0.18f, 0, 1, 0, 0, 1);
        uint16_t right = vertex(&m, x + 0.013f, 0.002f, zTip - 0.18f, 0, 1, 0, 1, 1);
        meshTriangleAdd(&m, left, tip, right);
    }
    return m;
}

// The sweep bar in its body's frame: a board across the deck.
MeshWriter sweepBarMesh() {
    MeshWriter m;
    m.textureName = "bottom2.JPG";
    m.textureKey = KEY_BAR;
    meshBoxAdd(&m, 0.0f, 0.02f, 0.0f, 0.57f, 0.06f, 0.012f);
    return m;
}

// The pin-setting table over the deck, in lane coordinates; its underside at pin-top height.
MeshWriter deckMesh() {
    MeshWriter m;
    m.textureName = "deck.jpg";
    m.textureKey = KEY_DECK;
    meshBoxAdd(&m, 0.0f, 0.43f, 18.33f, 0.55f, 0.035f, 0.62f);
    return m;
}

// The pin's profile from the crown down to the base: (radius, height).
const float PIN_PROFILE[][2] = {{0.0f, 0.381f},   {0.018f, 0.378f}, {0.026f, 0.368f}, {0.031f, 0.350f},
                                {0.032f, 0.330f}, {0.028f, 0.300f}, {0.023f, 0.265f}, {0.022f, 0.245f},
                                {0.030f, 0.215f}, {0.045f, 0.180f}, {0.057f, 0.140f}, {0.060f, 0.110f},
                                {0.057f, 0.075f}, {0.048f, 0.035f}, {0.040f, 0.0f},   {0.0f, 0.0f}};
constexpr int PIN_PROFILE_POINTS = sizeof PIN_PROFILE / sizeof PIN_PROFILE[0];

// A lathe of the profile: closed (shared seam, one vertex at each pole) for casters.
MeshWriter pinMesh(int segments, bool closed) {
    MeshWriter m;
    m.textureName = closed ? "pin.JPG" : "pin.JPG";
    m.textureKey = KEY_PIN;
    const int rings = PIN_PROFILE_POINTS;
    const int columns = closed ? segments : segments + 1;
    uint16_t first = (uint16_t)m.vertices.size();
    std::vector<int> ringStart(rings);
    for (int r = 0; r < rings; r++) {
        float radius = PIN_PROFILE[r][0], y = PIN_PROFILE[r][1];
        int prev = r > 0 ? r - 1 : r, next = r < rings - 1 ? r + 1 : r;
        float tr = PIN_PROFILE[next][0] - PIN_PROFILE[prev][0],
              ty = PIN_PROFILE[next][1] - PIN_PROFILE[prev][1];
        float nr = -ty, ny = tr, length = sqrtf(nr * nr + ny * ny);
        if (length > 0)
            nr /= length, ny /= length;
        ringStart[r] = (int)m.vertices.size() - first;
        bool pole = closed && radius == 0.0f;
        int count = pole ? 1 : columns;
        for (int s = 0; s < count; s++) {
            float phi = 2.0f * PI * (float)s / (float)segments;
            vertex(&m, radius * cosf(phi), y, radius * sinf(phi), nr * cosf(phi),
                   pole ? (y > 0.1f ? 1.0f : -1.0f) : ny, nr * sinf(phi), (float)s / (float)segments,
                   1.0f - y / PIN_HEIGHT);
        }
    }
    auto index = [&](int r, int s) -> uint16_t {
        bool pole = closed && PIN_PROFILE[r][0] == 0.0f;
        if (pole)
            return (uint16_t)(first + ringStart[r]);
        return (uint16_t)(first + ringStart[r] + (closed ? s % segments : s));
    };
    for (int r = 0; r + 1 < rings; r++)
        for (int s = 0; s < segments; s++) {
            uint16_t a = index(r, s), b = index(r, s + 1), c = index(r + 1, s + 1), d = index(r + 1, s);
            if (a != b)
                meshTriangleAdd(&m, a, b, c);
            if (c != d)
                meshTriangleAdd(&m, a, c, d);
        }
    return m;
}

MeshWriter ballMesh(int ball, int rings, int segments) {
    MeshWriter m;
    m.textureName = ball == 0 ? "BallMp01.jpg" : "BallMp02.jpg";
    m.textureKey = ball == 0 ? KEY_BALL0 : KEY_BALL1;
    meshSphereAdd(&m, 0, 0, 0, BALL_RADIUS, rings, segments, false);
    return m;
}

// The detail levels that use the "good" meshes light them with a dimmer directional light plus
// the point lights; their light scale makes up for it.
constexpr float POINT_LIT_SCALE = 1.8f;

MeshWriter brighter(MeshWriter mesh) {
    mesh.lightScale = POINT_LIT_SCALE;
    return mesh;
}

bool write(const MediaContext& context, const std::string& path, const MeshWriter& mesh) {
    return mediaWrite(context, "Tenvale_res/" + path, meshFileBytes(mesh));
}

bool bowlingSceneryWrite(const MediaContext& context) {
    bool ok = true;
    const std::string alley = "AlleysMap/00/";
    // Above level 2 the lane lets the mirror's reflection show through.
    ok = write(context, alley + "lanebad.lha", laneMesh(1, 1.0f)) && ok;
    ok = write(context, alley + "lanemid.lha", laneMesh(10, 1.0f)) && ok;
    ok = write(context, alley + "lanegood.lha", brighter(laneMesh(44, 0.82f))) && ok;
    ok = write(context, alley + "RefWdFlat2.lha", mirrorMesh()) && ok;
    ok = write(context, alley + "bottom1Low.lha", gutterMesh(4)) && ok;
    ok = write(context, alley + "bottom1.lha", brighter(gutterMesh(8))) && ok;
    ok = write(context, alley + "bottom2Low.lha", pitMesh()) && ok;
    ok = write(context, alley + "bottom2.lha", brighter(pitMesh())) && ok;
    ok = write(context, alley + "sidewallsLow.lha", sidewallsMesh()) && ok;
    ok = write(context, alley + "sidewalls.lha", brighter(sidewallsMesh())) && ok;
    ok = write(context, alley + "pinsetter.lha", sweepBarMesh()) && ok;
    ok = write(context, alley + "pinbad.lha", pinMesh(8, false)) && ok;
    ok = write(context, alley + "pinmid.lha", pinMesh(14, false)) && ok;
    ok = write(context, alley + "pingood.lha", brighter(pinMesh(24, false))) && ok;
    ok = write(context, "lightsbad.lha", lightsMesh(false)) && ok;
    ok = write(context, "lightsgood.lha", lightsMesh(true)) && ok;
    ok = write(context, "ConeLights.lha", coneLightsMesh()) && ok;
    ok = write(context, "arrows.lha", arrowsMesh()) && ok;
    ok = write(context, "Pinsetter2.lha", deckMesh()) && ok;
    const int detail[3][2] = {{8, 12}, {12, 20}, {18, 32}};
    const char* levels[3] = {"bad", "mid", "good"};
    for (int b = 0; b < 2; b++)
        for (int l = 0; l < 3; l++)
            ok = write(context, "BallsMap/ball" + std::to_string(b) + levels[l] + ".lha",
                       l == 2 ? brighter(ballMesh(b, detail[l][0], detail[l][1]))
                              : ballMesh(b, detail[l][0], detail[l][1])) &&
                 ok;
    // Shadow casters: closed, a few hundred triangles at most.
    MeshWriter ballCaster;
    ballCaster.textureKey = KEY_CASTER;
    meshSphereAdd(&ballCaster, 0, 0, 0, BALL_RADIUS * 0.9f, 6, 10, true);
    ok = write(context, "BallCast.lha", ballCaster) && ok;
    // The casters sit a little inside their visuals, so a coarser silhouette never shadows the
    // visual's own lit side; the pin's base cap is lifted off the visual's base, which it would
    // otherwise fight in the stencil test (a fallen pin's base then shows speckled shadow).
    MeshWriter pinCaster = pinMesh(8, true);
    for (MeshWriterVertex& v : pinCaster.vertices)
        v.x *= 0.88f, v.z *= 0.88f, v.y = 0.004f + v.y * 0.97f;
    pinCaster.textureKey = KEY_CASTER;
    pinCaster.textureName.clear();
    ok = write(context, "pinCast.lha", pinCaster) && ok;
    MeshWriter barCaster;
    barCaster.textureKey = KEY_CASTER;
    meshClosedBoxAdd(&barCaster, 0.0f, 0.02f, 0.0f, 0.57f, 0.06f, 0.012f);
    ok = write(context, "PinsetterCast.lha", barCaster) && ok;

    // Pictures.
    ok = mediaWrite(context, "Tenvale_res/" + alley + "Lane.jpg", jpegPicture(LANE_W, LANE_H, laneColour)) &&
         ok;
    ok = mediaWrite(context, "Tenvale_res/" + alley + "bottom1.JPG", jpegPicture(256, 256, bottomColour)) &&
         ok;
    ok = mediaWrite(context, "Tenvale_res/" + alley + "bottom2.JPG",
                    jpegPicture(
                        64, 64,
                        [](int x, int y) { return y < 8 ? rgb(200, 30, 30) : rgb(90 + (x % 8), 92, 98); })) &&
         ok;
    ok = mediaWrite(context, "Tenvale_res/" + alley + "sidewalls.JPG",
                    jpegPicture(256, 256, sidewallColour)) &&
         ok;
    ok = mediaWrite(context, "Tenvale_res/" + alley + "pin.JPG", jpegPicture(128, 256, pinColour)) && ok;
    const char* oilMaps[4] = {"RefWdFlat.dds", "RefWdCrTr.dds", "RefWdRvBlk.dds", "RefWdBlock.dds"};
    for (int p = 0; p < 4; p++)
        ok = mediaWrite(context, "Tenvale_res/" + alley + oilMaps[p],
                        ddsPicture(64, 256, [p](int x, int y) { return oilColour(p, x, y); })) &&
             ok;
    ok = mediaWrite(context, "Tenvale_res/lights.jpg",
                    jpegPicture(64, 64, [](int, int) { return rgb(255, 250, 235); })) &&
         ok;
    ok = mediaWrite(context, "Tenvale_res/cone.jpg",
                    jpegPicture(64, 64,
                                [](int, int y) {
                                    float v = 1.0f - (float)y / 64.0f;
                                    return rgb(90 + 120 * v, 88 + 115 * v, 80 + 100 * v);
                                })) &&
         ok;
    ok = mediaWrite(context, "Tenvale_res/arrows.jpg",
                    jpegPicture(32, 32, [](int, int) { return rgb(60, 30, 20); })) &&
         ok;
    ok = mediaWrite(
             context, "Tenvale_res/deck.jpg",
             jpegPicture(64, 64, [](int x, int y) { return rgb(70 + (float)((x + y) % 16), 74, 80); })) &&
         ok;
    for (int skin = 1; skin <= SKIN_COUNT; skin++) {
        char name[64];
        snprintf(name, sizeof name, "Tenvale_res/BallsMap/BallMp%02d.jpg", skin);
        ok = mediaWrite(context, name,
                        jpegPicture(256, 128, [skin](int x, int y) { return ballColour(skin, x, y); })) &&
             ok;
    }
    return ok;
}

} // namespace

MEDIA_FAMILY("tenvale", bowling_scenery, bowlingSceneryWrite);
