// The sprite layout and the widths file, from bytes: what is accepted, refused or cut.
#include "engine/font.h"
#include "engine/sprite_file.h"
#include "tests/engine_2d/sprite_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>

// Feeds the sprite layout parser and the font widths parser hand-made bytes and checks what they
// hand back, with no device needed. The sprite test derives its damaged inputs from one good
// 172-byte file: key at 0, vertex count at 4, four 32-byte vertices from 8, triangle count at 136,
// six 16-bit indices from 140 and a 20-byte name from 152. The widths test reads a text through a
// memory stream.
TEST(SpriteLayoutTest, DamagedLayoutsAreRefusedOrCutInsideTheirBytes) {
    std::vector<uint8_t> good = quadSpriteBytes(9, 0, 0, 1, 1, "pic.dds");
    // Returns a copy of the good file with the four bytes at the offset replaced, low byte first,
    // so the cases stay independent.
    auto with = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 4; i++)
            b[at + i] = (uint8_t)(value >> (8 * i));
        return b;
    };
    std::vector<uint8_t> badIndex = good;
    badIndex[8 + 4 * 32 + 4 + 10] = 4; // the last index names a fifth vertex
    std::vector<uint8_t> unterminated = good;
    for (size_t i = good.size() - 20; i < good.size(); i++)
        unterminated[i] = 'x';
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
        const char* name;
    };
    const Case cases[] = {
        {"whole", good, true, "pic.dds"},
        {"name cut at the end of the file", std::vector<uint8_t>(good.begin(), good.end() - 16), true,
         "pic."},
        {"no name at all", std::vector<uint8_t>(good.begin(), good.end() - 20), true, ""},
        {"name without its terminator", unterminated, true, "xxxxxxxxxxxxxxxxxxx"},
        {"vertex count past the end", with(4, 6), false, ""},
        {"vertex count that wraps in 32 bits", with(4, 0x08000000u), false, ""},
        {"triangle count past the end", with(8 + 4 * 32, 3), false, ""},
        {"index past the vertices", badIndex, false, ""},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 6), false, ""},
        {"empty", {}, false, ""},
    };
    for (const Case& c : cases) {
        SpriteLayout layout;
        size_t used = 0;
        EXPECT_EQ(spriteLayoutParse(c.bytes.data(), c.bytes.size(), &layout, &used), c.accepted) << c.what;
        // Read after a refusal too: the parser must leave an empty name then, not an unset one.
        EXPECT_STREQ(layout.textureName, c.name) << c.what;
        EXPECT_LE(used, c.bytes.size()) << c.what;
        if (c.accepted) {
            EXPECT_EQ(layout.textureKey, 9u) << c.what;
            EXPECT_EQ(layout.vertexCount, 4u) << c.what;
            EXPECT_EQ(layout.triangleCount, 2u) << c.what;
            EXPECT_EQ(layout.triangles[5], 3u) << c.what;
            EXPECT_EQ(layout.vertices[2].x, 1.0f) << c.what;
        } else {
            EXPECT_EQ(layout.vertices, nullptr) << c.what;
            EXPECT_EQ(layout.vertexCount, 0u) << c.what;
        }
        spriteLayoutFree(&layout);
    }
}

TEST(FontWidthsTest, LinesGiveWidthsAndMissingLinesGiveZero) {
    float widths[256];
    // A null file gives 1 for every width; these ones also prove that the zeros expected further
    // down were written by the second parse.
    fontWidthsParse(nullptr, widths);
    for (float w : widths)
        ASSERT_EQ(w, 1.0f);
    // CR and CR LF end lines; a line that is not a number gives 0; lines past the end give 0.
    const char text[] = "0.5\r\n2\rjunk\r\n\r\n1.25";
    // The size leaves out the literal's closing zero byte, so the stream ends right after "1.25".
    FILE* file = fmemopen((void*)text, sizeof(text) - 1, "rb");
    fontWidthsParse(file, widths);
    fclose(file);
    const float expected[] = {0.5f, 2.0f, 0.0f, 0.0f, 1.25f, 0.0f};
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(widths[k], expected[k]) << k;
    EXPECT_EQ(widths[255], 0.0f);
}
