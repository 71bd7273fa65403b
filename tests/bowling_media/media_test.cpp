// The generated sounds, music and data files of the bowling game read back as the game reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bowling/data_files.h"
#include "bowling/game_state.h"
#include "bowling/guided_path.h"
#include "bowling/intro_timeline.h"
#include "engine/sound.h"

namespace {

std::string resourceFolder() {
    // RUN_ROOT, when set, takes precedence over the folder compiled in. The result ends in a
    // slash, so file names can be appended directly.
    const char* root = getenv("RUN_ROOT");
    return (root ? std::string(root) + "/tenvale" : std::string(TENVALE_RUN_DIR)) + "/Tenvale_res/";
}

std::vector<uint8_t> fileBytes(const std::string& name) {
    // A file that cannot be opened yields an empty vector, not an error, so callers have to check
    // for emptiness.
    std::ifstream file(resourceFolder() + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The rate is the one the file must declare; loop selects which check is made on its two ends.
struct EffectCase {
    const char* name;
    uint32_t rate;
    bool loop;
};

const EffectCase effects[] = {
    {"Pinhrt.lhb", 11025, false},   {"InBox.lhb", 8000, false},       {"outlane.lhb", 8000, false},
    {"rollbkgnd.lhb", 11025, true}, {"rolloutlane.lhb", 11025, true}, {"Rollball.lhb", 11025, false},
    {"launch.lhb", 11025, false},   {"Motor.lhb", 11025, true},
};

class EffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectTest, DecodesAsPcmAndStartsAndEndsWithoutAClick) {
    const EffectCase& c = GetParam();
    std::vector<uint8_t> bytes = fileBytes(c.name);
    ASSERT_FALSE(bytes.empty()) << c.name << " is missing";
    WAVEFORMATEX format;
    uint32_t sampleBytes = 0;
    ASSERT_TRUE(soundLhbParse(bytes.data(), (uint32_t)bytes.size(), &format, &sampleBytes));
    EXPECT_EQ(format.wFormatTag, 1);
    EXPECT_EQ(format.nChannels, 1);
    EXPECT_EQ(format.wBitsPerSample, 16);
    EXPECT_EQ(format.nSamplesPerSec, c.rate);
    // Samples are two bytes each, so an odd count would mean a truncated file.
    ASSERT_EQ(sampleBytes % 2, 0u);
    size_t n = sampleBytes / 2;
    // Besides rejecting a stub, this guarantees that s[0] and s[n - 1] exist.
    ASSERT_GT(n, 500u);
    std::vector<int> s(n);
    int largest = 0, largestStep = 0;
    for (size_t i = 0; i < n; i++) {
        // Samples follow an 18-byte header, low byte first. The cast restores the sign: two bytes
        // of 255 combine to 65535 and become -1.
        s[i] = (int16_t)(bytes[18 + 2 * i] | (bytes[19 + 2 * i] << 8));
        largest = std::max(largest, std::abs(s[i]));
        if (i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_GT(largest, 16000) << "the sound is nearly silent";
    if (c.loop) {
        // The step from the last sample back to the first is no larger than the steps inside.
        EXPECT_LE(std::abs(s[0] - s[n - 1]), largestStep);
    } else {
        // A sound played once must begin and end near silence; 300 is under one percent of full
        // scale.
        EXPECT_LT(std::abs(s[0]), 300);
        EXPECT_LT(std::abs(s[n - 1]), 300);
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, EffectTest, ::testing::ValuesIn(effects),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                             std::string name = info.param.name;
                             // Cuts the name at the dot, which GoogleTest does not allow in a test
                             // name: "Motor.lhb" becomes "Motor".
                             return name.substr(0, name.find('.'));
                         });

TEST(OggPieces, DecodeWithinTheirBuffers) {
    struct Piece {
        const char* name;
        uint32_t cap;
        uint32_t atLeast;
    };
    // Both limits are in decoded bytes: the cap is the most a piece may fill, and the lower bound
    // catches one that was cut short.
    const Piece pieces[] = {{"Peee.ogg", 270000, 40000}, {"Music.ogg", 4900000, 1000000}};
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        FILE* file = fopen((resourceFolder() + piece.name).c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // Decoded into a larger buffer, so a piece longer than its cap would show.
        WAVEFORMATEX format;
        uint8_t* pcm = nullptr;
        uint32_t size = 0;
        ASSERT_TRUE(soundOggDecode(file, 2 * piece.cap, &format, &pcm, &size));
        EXPECT_LE(size, piece.cap);
        EXPECT_GE(size, piece.atLeast);
        EXPECT_EQ(format.wBitsPerSample, 16);
        // The decoded samples belong to the caller and are released with delete[].
        delete[] pcm;
    }
}

TEST(DataFiles, FitTheBufferAndParse) {
    for (const char* name : {"PlayersListPure.txt", "StrikeDirection.txt", "Shots.txt"}) {
        std::vector<uint8_t> bytes = fileBytes(std::string("GameSaves/") + name);
        EXPECT_FALSE(bytes.empty()) << name;
        // Each file has to fit whole into the data file buffer.
        EXPECT_LE(bytes.size(), DATA_FILE_CAPACITY) << name;
    }
    std::vector<uint8_t> players = fileBytes("GameSaves/PlayersListPure.txt");
    PlayerRecord list[PLAYER_LIST_COUNT] = {};
    ASSERT_TRUE(playersListParse(players.data(), players.size(), list));
    // The list holds sixteen players with levels 0 to 11, followed by four whose levels count up
    // from HUMAN_LEVEL, so entry 17 has HUMAN_LEVEL + 1.
    for (int i = 0; i < 16; i++) {
        EXPECT_GE(list[i].level, 0);
        EXPECT_LE(list[i].level, 11);
    }
    for (int i = 16; i < 20; i++)
        EXPECT_EQ(list[i].level, HUMAN_LEVEL + i - 16);

    std::vector<uint8_t> shots = fileBytes("GameSaves/Shots.txt");
    float values[SHOT_VALUE_COUNT];
    // The return value is the number of values read, so a file that is too short fails here.
    EXPECT_EQ(shotsParse(shots.data(), shots.size(), values, SHOT_VALUE_COUNT), SHOT_VALUE_COUNT);
}

TEST(DataFiles, GuidedPathSwingsOutAndComesBackToThePocket) {
    std::vector<uint8_t> bytes = fileBytes("GameSaves/StrikeDirection.txt");
    float s[STRIKE_DIRECTION_COUNT];
    ASSERT_TRUE(strikeDirectionParse(bytes.data(), bytes.size(), s));
    // The path has to leave from the centre, without a sideways jump at the start.
    EXPECT_NEAR(s[0], 0.0f, 0.01f);
    float widest = 0.0f;
    // Steps of 0.05 are half the table's spacing, so points between the stations are checked as
    // well.
    for (float z = 0.1f; z < GUIDED_END_Z; z += 0.05f) {
        // The computer's hook: from the centre to 0.008 at the end of guidance.
        float x = guidedLateral(z, 0.0f, 0.008f, 1.0f, s);
        ASSERT_LT(fabsf(x), 0.49f) << z;
        // The swing goes toward negative x, so the widest point is the minimum.
        widest = fminf(widest, x);
    }
    EXPECT_LT(widest, -0.25f);
    // Sampled just before guidance ends at 17.7. The blend contributes almost the full 0.008, so
    // the table's own last offset must lie roughly between -0.108 and -0.038: most of the way
    // back, but still on the side of the swing.
    float end = guidedLateral(17.69f, 0.0f, 0.008f, 1.0f, s);
    EXPECT_GT(end, -0.1f);
    EXPECT_LT(end, -0.03f);
}

} // namespace
