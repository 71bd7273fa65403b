// The noise and colour helpers the bowling scenery's pictures are painted with.
#include "media/scenery_colour.h"

#include <cmath>

uint32_t hashNoise(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float noise01(uint32_t x, uint32_t y, uint32_t seed) {
    return (float)(hashNoise(x, y, seed) & 0xffff) / 65535.0f;
}

uint32_t rgb(float r, float g, float b) {
    auto c = [](float v) { return (uint32_t)fmaxf(0.0f, fminf(255.0f, v)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}
