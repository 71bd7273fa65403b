// What OpenAL Soft actually mixes, captured by its wave-file driver.
#include "core/files.h"
#include "engine/sound.h"
#include "tests/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A square wave at full scale, mono 16-bit, 22050 Hz.
std::vector<uint8_t> loudLhb(uint32_t frames) {
    // Little-endian format header: tag 1 (PCM), one channel, 0x5622 = 22050 Hz, 0xAC44 = 44100
    // bytes per second, 2 bytes per frame, 16 bits, no extra bytes.
    const uint8_t header[18] = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 0, 0};
    std::vector<uint8_t> bytes(header, header + 18);
    for (uint32_t i = 0; i < frames; i++) {
        int16_t v = (i / 25) % 2 ? 20000 : -20000;
        bytes.push_back((uint8_t)v);
        bytes.push_back((uint8_t)((uint16_t)v >> 8));
    }
    return bytes;
}

// Peak magnitude of the 16-bit samples of the data chunk.
int peak(const std::string& wave) {
    // Samples begin 8 bytes after the chunk name, past its 4 letters and 4-byte size. Without a
    // data chunk the result is -1, which would pass an upper limit, so callers check the file size
    // first.
    size_t data = wave.find("data");
    if (data == std::string::npos)
        return -1;
    int highest = 0;
    for (size_t i = data + 8; i + 1 < wave.size(); i += 2) {
        int v = (int16_t)((uint8_t)wave[i] | ((uint8_t)wave[i + 1] << 8));
        highest = std::max(highest, std::abs(v));
    }
    return highest;
}

TEST(SoundOutput, PlayedSoundsAreHeardAndPausedOnesAreNot) {
    TemporaryCurrentFolder scratch("engine_sound_output");
    fs::path folder = scratch.path;
    baseFolderInit();
    {
        // The enclosing block closes both streams, so the files are complete before the sound code
        // reads them.
        std::ofstream config(folder / "alsoft.conf");
        config << "[general]\ndrivers = wave\nsample-type = int16\n[wave]\nfile = "
               << (folder / "out.wav").string() << "\n";
        std::ofstream sound(folder / "loud.lhb", std::ios::binary);
        std::vector<uint8_t> bytes = loudLhb(22050);
        sound.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    }
    // Set before audioCreate, because OpenAL Soft reads its configuration when it is first used.
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    dsoundSetBackend(DSOUND_BACKEND_OPENAL);

    // Each run creates and releases the audio, and out.wav is read only after audioRelease, once
    // the driver has finished with it. iSoundPlay only files a request, which audioUpdate carries
    // out; the sleep gives the mixer time to write.
    auto capture = [&](bool paused) {
        audioCreate();
        EXPECT_EQ(iSoundAvailable(), 1);
        Sound* sound = iSoundCreate("loud.lhb", 0);
        EXPECT_NE(sound, nullptr);
        if (paused)
            soundsPause();
        iSoundPlay(sound, 1);
        audioUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        audioRelease();
        std::ifstream in(folder / "out.wav", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::string heard = capture(false);
    std::string silent = capture(true);

    // More than a plain 44-byte wave header, so samples were written; otherwise the silent run
    // could pass on an empty file.
    ASSERT_GT(heard.size(), 44u + 2000u) << "the wave driver wrote nothing";
    EXPECT_GT(peak(heard), 10000);
    ASSERT_GT(silent.size(), 44u + 2000u);
    EXPECT_LE(peak(silent), 4) << "dither only";
}

} // namespace
