// The noise and colour helpers the bowling scenery's pictures are painted with.
#pragma once
#include <cstdint>

// A well-mixed 32-bit hash of a pixel and a seed, and its low 16 bits as a value in 0..1.
uint32_t hashNoise(uint32_t x, uint32_t y, uint32_t seed);
float noise01(uint32_t x, uint32_t y, uint32_t seed);
// 0xRRGGBB from channels in 0..255, each clamped there.
uint32_t rgb(float r, float g, float b);
