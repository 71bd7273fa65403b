// Picture files written by the generator: JPEG through libjpeg and 32-bit uncompressed DDS with
// alpha, from a colour function of (x, y).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// colour(x, y) gives 0xRRGGBB; y = 0 is the top row.
std::vector<uint8_t> jpegPicture(int width, int height, const std::function<uint32_t(int, int)>& colour,
                                 int quality = 90);
// colour(x, y) gives 0xAARRGGBB; y = 0 is the top row.
std::vector<uint8_t> ddsPicture(int width, int height, const std::function<uint32_t(int, int)>& colour);
