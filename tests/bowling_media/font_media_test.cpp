// The game font's atlas: every glyph is white inside a dark rim thick enough to read over the
// brightest parts of the lane scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int CELL = 64, COLUMNS = 16, FIRST_CODE = 33, LAST_CODE = 126;
constexpr size_t DDS_HEADER = 128;

std::vector<uint8_t> atlasBytes() {
    const char* root = getenv("RUN_ROOT");
    std::string path = (root ? std::string(root) + "/tenvale" : std::string(TENVALE_RUN_DIR)) +
                       "/Tenvale_res/fonts2/fontatlas.dds";
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

uint32_t readU32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | (uint32_t)bytes[at + 3] << 24;
}

TEST(FontAtlas, EveryGlyphKeepsADarkRimOverWhite) {
    std::vector<uint8_t> bytes = atlasBytes();
    ASSERT_GT(bytes.size(), DDS_HEADER);
    const int height = (int)readU32(bytes, 12), width = (int)readU32(bytes, 16);
    ASSERT_GE(bytes.size(), DDS_HEADER + (size_t)width * height * 4);
    // The atlas laid over white, as "r g b a" bytes of A8R8G8B8: the grey a viewer sees there.
    auto overWhite = [&](int x, int y) {
        const uint8_t* p = &bytes[DDS_HEADER + ((size_t)y * width + x) * 4];
        return (p[1] * p[3] + 255 * (255 - p[3])) / 255;
    };
    // Any glyph coverage at all: the rim itself is black.
    auto touched = [&](int x, int y) {
        const uint8_t* p = &bytes[DDS_HEADER + ((size_t)y * width + x) * 4];
        return p[3] > 0 && p[1] > 40;
    };
    // A rim of three texels is about half a pixel of a small caption at 1024 x 768.
    const int rim = 3;
    for (int code = FIRST_CODE; code <= LAST_CODE; code++) {
        const int cell = code - FIRST_CODE, x0 = (cell % COLUMNS) * CELL, y0 = (cell / COLUMNS) * CELL;
        int edges = 0, rimmed = 0;
        for (int y = y0; y < y0 + CELL; y++)
            for (int x = x0 + rim + 1; x < x0 + CELL; x++) {
                // The left end of each run of glyph on a row with room for a rim before it (the
                // narrow gaps inside a glyph have none).
                if (!touched(x, y) || touched(x - 1, y))
                    continue;
                bool room = true;
                for (int d = 1; d <= rim + 1; d++)
                    room = room && !touched(x - d, y);
                if (!room)
                    continue;
                edges++;
                int dark = 0;
                for (int d = 1; d <= rim + 1; d++)
                    dark += overWhite(x - d, y) < 100 ? 1 : 0;
                rimmed += dark >= rim ? 1 : 0;
            }
        ASSERT_GT(edges, 0) << "no ink for '" << (char)code << "'";
        EXPECT_GE(rimmed * 10, edges * 9)
            << "'" << (char)code << "': " << rimmed << " of " << edges << " edges have a dark rim";
    }
}

} // namespace
