/*
 * Checks the checksums and the random generator against known values and an independent reference.
 * The generator is tested in two ways: its raw draws are compared with std::mt19937 started from
 * the same state, and the range functions are fed a scripted list of draws in place of the real
 * source. The draw source is global, so a test that replaces it sets it back to nullptr at the
 * end, or later tests would draw from the script.
 */
#include "core/files.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

// The expected values are the complement of the common CRC-32: 0xCBF43926 for "123456789" becomes
// 0x340BC6D9. An empty or negative length gives 0.
TEST(Crc32, KnownValues) {
    struct Case {
        const char* bytes;
        int32_t length;
        uint32_t expected;
    } cases[] = {
        {"123456789", 9, 0x340BC6D9u},
        {"abc", 3, 0xCADBBE3Du},
        {"", 0, 0u},
        {"abc", -1, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crc32(c.bytes, c.length), c.expected) << c.bytes;
}

TEST(Crc32, GeometryChecksumIsTheWrappingSum) {
    float vertices[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    uint16_t triangles[3] = {0, 1, 0};
    // Two vertices cover 64 bytes, so a vertex is 8 floats, and one triangle is three 16-bit
    // indices, 6 bytes. The unsigned sum wraps at 32 bits.
    uint32_t expected = crc32(vertices, 64) + crc32(triangles, 6);
    EXPECT_EQ(geometryChecksum(vertices, 2, triangles, 1), expected);
    EXPECT_EQ(geometryChecksum(vertices, 0, triangles, 0), 0u);
}

namespace {
// The state right after seeding and before the first twist, computed from the seeding rule.
std::string seededStateText(uint32_t seed) {
    std::ostringstream text;
    uint32_t s = seed;
    for (int i = 0; i < 624; i++) {
        text << ((s & 0xFFFF0000u) | ((69069u * s) >> 16)) << ' ';
        // Two steps of s = 69069 * s + 1 in one, since each state word uses two 16-bit halves.
        s = 69069u * 69069u * s + 69070u;
    }
    // The number after the words is the read position; 624 marks the block as used up, so the
    // first draw twists.
    text << 624;
    return text.str();
}

std::vector<uint32_t> scriptedDraws;
size_t scriptedIndex;
// The index also counts the draws taken, which the integer test checks.
uint32_t scriptedDraw() {
    return scriptedDraws[scriptedIndex++];
}
} // namespace

TEST(Random, MatchesTheStandardTwisterFromTheSameState) {
    for (uint32_t seed : {1000u, 1u, 0xDEADBEEFu}) {
        std::mt19937 reference;
        std::istringstream(seededStateText(seed)) >> reference;
        randomSeedWith(seed);
        for (int i = 0; i < 2000; i++)
            ASSERT_EQ(randomDraw(), reference()) << "seed " << seed << " draw " << i;
    }
}

TEST(Random, DefaultSeedIsRepeatable) {
    randomSeedDefault();
    uint32_t first[4];
    for (uint32_t& v : first)
        v = randomDraw();
    randomSeedDefault();
    for (uint32_t v : first)
        EXPECT_EQ(randomDraw(), v);
}

// For 0..4 the mask is 7: 5, 6 and 7 are rejected and 0xFFFFFFF3 & 7 = 3 is taken, four draws in
// all. Equal bounds still use up one draw.
TEST(Random, IntegersUseTheMaskAndRejectOutOfRange) {
    struct Case {
        uint32_t low, high;
        std::vector<uint32_t> draws;
        uint32_t expected;
        size_t drawsUsed;
    } cases[] = {
        {5, 5, {0xFFFFFFFFu}, 5, 1},
        {0, 4, {5, 6, 7, 0xFFFFFFF3u}, 3, 4},
        {0, 1, {2}, 0, 1},
        {10, 12, {0xFFu, 0x2u}, 12, 2},
        {0, 0xFFFFFFFFu, {0xFFFFFFFFu}, 0xFFFFFFFFu, 1},
    };
    for (const Case& c : cases) {
        scriptedDraws = c.draws;
        scriptedIndex = 0;
        randomDrawSourceSet(scriptedDraw);
        EXPECT_EQ(iRandomInt(c.low, c.high), c.expected) << c.low << ".." << c.high;
        EXPECT_EQ(scriptedIndex, c.drawsUsed);
    }
    randomDrawSourceSet(nullptr);
}

TEST(Random, FloatsReachBothEnds) {
    struct Case {
        uint32_t draw;
        float a, b, expected;
    } cases[] = {{0, 2, 5, 2}, {0xFFFFFFFFu, 2, 5, 5}, {0xFFFFFFFFu, -1, 1, 1}, {0x80000000u, 0, 2, 1}};
    for (const Case& c : cases) {
        scriptedDraws = {c.draw};
        scriptedIndex = 0;
        randomDrawSourceSet(scriptedDraw);
        EXPECT_FLOAT_EQ(iRandomFloat(c.a, c.b), c.expected);
    }
    randomDrawSourceSet(nullptr);
}

TEST(Random, SmallRangesAreFair) {
    randomSeedDefault();
    int counts[2] = {0, 0};
    for (int i = 0; i < 20000; i++)
        counts[iRandomInt(0, 1)]++;
    // The standard deviation is about 71, so 400 leaves a wide margin.
    EXPECT_NEAR(counts[0], 10000, 400);
    for (int i = 0; i < 1000; i++) {
        uint32_t v = iRandomInt(3, 7);
        ASSERT_GE(v, 3u);
        ASSERT_LE(v, 7u);
    }
}
