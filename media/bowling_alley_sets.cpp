// The circuit's alleys, Tenvale_res/AlleysMap/02 to 05: each its own wood, walls, gutters, masking
// front and pin stripes, drawn at the sizes of the alley 00 pictures the meshes name (the lane
// 256 x 2048 over x -0.527..0.527 m and z -3..18.9 m from the foul line, top row first).
#include "media/bowling_pictures.h"
#include "media/mediagen.h"
#include "media/scenery_colour.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr float LANE_HALF = 0.527f;
constexpr float APPROACH = -3.0f;
constexpr float PIT_EDGE = 18.9f;
constexpr int BOARDS = 39;
constexpr int LANE_W = 256, LANE_H = 2048;

struct Theme {
    float wood[3];   // the lane's boards
    float seam;      // darkening between boards
    float wall[3];   // the side walls
    float accent[3]; // wall panels, masking stripe, pin stripes, arrows
    float floor[3];  // gutters and floor
};

const Theme THEMES[4] = {
    // 02: cherry boards, forest-green walls with brass.
    {{200, 128, 92}, 0.78f, {34, 78, 52}, {200, 160, 70}, {52, 48, 46}},
    // 03: pale ash boards, burgundy walls with silver.
    {{236, 222, 192}, 0.84f, {110, 28, 44}, {196, 200, 210}, {70, 66, 72}},
    // 04: dark walnut boards, royal-blue walls with gold.
    {{132, 88, 56}, 0.74f, {28, 44, 120}, {230, 190, 60}, {30, 32, 40}},
    // 05: smoked grey-oak boards, violet walls with lime.
    {{150, 142, 132}, 0.8f, {72, 30, 104}, {150, 230, 60}, {24, 22, 30}},
};

uint32_t scaled(const float c[3], float s) {
    return rgb(c[0] * s, c[1] * s, c[2] * s);
}

uint32_t laneColour(const Theme& t, uint32_t seed, int px, int py) {
    float x = -LANE_HALF + 2.0f * LANE_HALF * ((float)px + 0.5f) / LANE_W;
    float z = APPROACH + (PIT_EDGE - APPROACH) * ((float)py + 0.5f) / LANE_H;
    float boardWidth = 2.0f * LANE_HALF / BOARDS;
    int board = (int)((x + LANE_HALF) / boardWidth);
    float inBoard = (x + LANE_HALF) / boardWidth - (float)board;
    float tint = noise01((uint32_t)board, 7, seed) * 0.14f - 0.07f;
    float grain = sinf((float)py * 0.09f + noise01((uint32_t)board, 3, seed) * 40.0f +
                       sinf((float)py * 0.013f + (float)board) * 3.0f) *
                  0.04f;
    float shade = 1.0f + tint + grain + (noise01((uint32_t)px, (uint32_t)py, seed) - 0.5f) * 0.04f;
    if (z < 0.0f)
        shade *= 0.88f;
    if (inBoard < 0.07f || inBoard > 0.95f)
        shade *= t.seam;
    if (fabsf(z) < 0.02f)
        return rgb(20, 18, 18);
    // Seven target arrows in a chevron near 4.6 m, the accent colour.
    for (int k = 0; k < 7; k++) {
        int boardOf = 5 + 5 * k;
        float cx = ((float)boardOf + 0.5f) * boardWidth - LANE_HALF;
        float tipZ = 4.3f + 0.3f * fabsf((float)k - 3.0f);
        float dz = z - tipZ, dx = fabsf(x - cx);
        if (dz > 0.0f && dz < 0.22f && dx < 0.012f + dz * 0.06f)
            return scaled(t.accent, 0.85f);
    }
    // Approach dots.
    for (int k : {3, 5, 8, 11, 14})
        for (int side : {0, 1}) {
            float cx = ((float)(side ? BOARDS - k : k) + 0.5f) * boardWidth - LANE_HALF;
            for (float cz : {-0.6f, -2.4f})
                if ((x - cx) * (x - cx) + (z - cz) * (z - cz) < 0.012f * 0.012f)
                    return rgb(30, 24, 20);
        }
    return scaled(t.wood, shade);
}

uint32_t floorColour(const Theme& t, uint32_t seed, int x, int y) {
    float n = noise01((uint32_t)x, (uint32_t)y, seed) * 0.1f;
    float groove = 0.9f + 0.1f * sinf((float)x * 0.2f);
    return scaled(t.floor, groove + n);
}

uint32_t maskingColour(const Theme& t, int x, int y) {
    // The masking unit's front: a dark face with an accent band and a stripe of lights.
    if (y < 8)
        return scaled(t.accent, 1.0f);
    if (y > 28 && y < 34 && (x / 4) % 2 == 0)
        return rgb(250, 246, 220);
    return scaled(t.wall, 0.6f + 0.1f * (float)((x / 16) % 2));
}

uint32_t wallColour(const Theme& t, uint32_t seed, int x, int y) {
    // Panels with accent frames and a soft vertical light falloff.
    int px = x % 64, py = y % 128;
    float light = 0.75f + 0.35f * (1.0f - (float)y / 256.0f);
    if (px < 3 || py < 3)
        return scaled(t.accent, 0.9f);
    float n = noise01((uint32_t)x, (uint32_t)y, seed) * 0.06f;
    return scaled(t.wall, light + n);
}

uint32_t pinColour(const Theme& t, int x, int y) {
    float v = ((float)y + 0.5f) / 256.0f;
    float h = 0.381f * (1.0f - v);
    float n = noise01((uint32_t)x, (uint32_t)y, 41) * 6.0f;
    if ((h > 0.262f && h < 0.272f) || (h > 0.243f && h < 0.253f))
        return rgb(t.accent[0] * 0.9f + n, t.accent[1] * 0.9f + n, t.accent[2] * 0.9f + n);
    return rgb(244 + n, 242 + n, 236 + n);
}

bool bowlingAlleySetsWrite(const MediaContext& context) {
    bool ok = true;
    for (int a = 0; a < 4; a++) {
        const Theme& t = THEMES[a];
        const uint32_t seed = 100 + (uint32_t)a;
        char folder[64];
        snprintf(folder, sizeof folder, "Tenvale_res/AlleysMap/%02d/", a + 2);
        const std::string f = folder;
        ok = mediaWrite(
                 context, f + "Lane.jpg",
                 jpegPicture(LANE_W, LANE_H, [&](int x, int y) { return laneColour(t, seed, x, y); })) &&
             ok;
        ok = mediaWrite(context, f + "bottom1.JPG",
                        jpegPicture(256, 256, [&](int x, int y) { return floorColour(t, seed, x, y); })) &&
             ok;
        ok = mediaWrite(context, f + "bottom2.JPG",
                        jpegPicture(64, 64, [&](int x, int y) { return maskingColour(t, x, y); })) &&
             ok;
        ok = mediaWrite(context, f + "sidewalls.JPG",
                        jpegPicture(256, 256, [&](int x, int y) { return wallColour(t, seed, x, y); })) &&
             ok;
        ok = mediaWrite(context, f + "pin.JPG",
                        jpegPicture(128, 256, [&](int x, int y) { return pinColour(t, x, y); })) &&
             ok;
    }
    return ok;
}

} // namespace

MEDIA_FAMILY("tenvale", bowling_alley_sets, bowlingAlleySetsWrite);
