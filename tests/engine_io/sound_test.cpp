/*
 * Tests the sound engine from files on disk to the events and settings its output receives. Most
 * tests use the recording backend, which logs each buffer operation; others use OpenAL Soft's null
 * device, no device at all, or the decoder alone. A test calls start, creates sounds, asks for
 * changes, and runs audioUpdate where requests or deferred 3-D settings must take effect. The
 * sound table, backend choice, event log and listener camera are global, so the fixture resets
 * what a test could inherit.
 */
#include "core/files.h"
#include "engine/sound.h"
#include "ogg_fixture.h"
#include "platform/base/msgbox.h"
#include "tests/temporary_folder.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// A stand-in for the cameras area's record.
struct Camera {
    Vector3 position;
    Matrix4 rotation;
};

namespace {

// Registered with audioSetCameraReader, this is how the sound code obtains the listener's position
// and rotation.
void readCamera(const Camera* camera, Vector3* position, Matrix4* rotation) {
    *position = camera->position;
    *rotation = camera->rotation;
}

// Writes an 18-byte little-endian format header and then sampleBytes of filler. The count is not
// rounded to whole frames, so a case can end in the middle of one. With 4 bits and one channel the
// integer division makes the block align 0.
std::vector<uint8_t> lhbImage(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                              uint32_t sampleBytes) {
    uint16_t align = (uint16_t)(channels * bits / 8);
    uint32_t average = rate * align;
    std::vector<uint8_t> bytes;
    auto u16 = [&](uint16_t v) {
        bytes.push_back((uint8_t)v);
        bytes.push_back((uint8_t)(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16((uint16_t)v);
        u16((uint16_t)(v >> 16));
    };
    u16(tag);
    u16(channels);
    u32(rate);
    u32(average);
    u16(align);
    u16(bits);
    u16(0);
    for (uint32_t i = 0; i < sampleBytes; i++)
        bytes.push_back((uint8_t)(i * 7));
    return bytes;
}

// The backend is not chosen in SetUp: each test that needs audio calls start with the kind it
// wants. TearDown releases the audio, so sounds left over from a test need no clean-up there.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder / "Sounds");
        baseFolderInit();
        messageBoxSinkEnable(true);
        messageBoxSinkClear();
        dsoundRecordClear();
        // Without a camera reader the listener cannot be placed, so each test starts with 3-D
        // settings uncommitted.
        audioSetCameraReader(nullptr);
        // The tests ask for this file as sounds\click.lhb and SOUNDS\CLICK.LHB, so opening it also
        // exercises the handling of backslashes and letter case.
        write("Sounds/Click.lhb", lhbImage(1, 1, 22050, 16, 2000));
    }
    // Releases the audio while the test's own backend is still selected, and only then puts the
    // OpenAL one back for the next test.
    void TearDown() override {
        audioRelease();
        dsoundSetBackend(DSOUND_BACKEND_OPENAL);
    }
    // The backend must be chosen before audioCreate opens it. Clearing the log afterwards leaves
    // out the events of the creation itself.
    void start(DsoundBackendKind kind) {
        dsoundSetBackend(kind);
        audioCreate();
        dsoundRecordClear();
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    }
    // Matches events to a sound by its buffer's source; a null sound takes events of that kind
    // from any source.
    static std::vector<DsoundEvent> events(DsoundEventKind kind, const Sound* sound) {
        std::vector<DsoundEvent> found;
        for (const DsoundEvent& e : dsoundRecordedEvents())
            if (e.kind == kind && (!sound || e.source == dsoundBufferSource(sound->buffer)))
                found.push_back(e);
        return found;
    }
    static LONG volume(const Sound* sound) {
        // DirectSound volumes are never above 0, so a result of 1 shows that GetVolume stored
        // nothing.
        LONG v = 1;
        sound->buffer->GetVolume(&v);
        return v;
    }
    TemporaryCurrentFolder scratch{"engine_sound"};
    fs::path folder = scratch.path;
};

TEST(SoundVolume, LevelsToMillibels) {
    struct Case {
        float level;
        int32_t flat, spatial;
    } cases[] = {
        {0.0f, -9999, -10000}, {-3.0f, -9999, -10000}, {0.00001f, -9999, -10000},
        {0.05f, -9500, -5000}, {0.1f, -9000, 0},       {0.5f, -5000, 0},
        {1.0f, 0, 0},          {2.5f, 0, 0},           {0.02f, -9800, -8000},
        {NAN, -9999, -10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(soundVolume2D(c.level), c.flat) << c.level;
        EXPECT_EQ(soundVolume3D(c.level), c.spatial) << c.level;
    }
}

TEST_F(SoundTest, VolumeAndFrequencyReachTheBuffer) {
    start(DSOUND_BACKEND_RECORDING);
    Sound* flat = iSoundCreate("sounds\\click.lhb", 0);
    Sound* spatial = iSoundCreate("SOUNDS\\CLICK.LHB", 1);
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(spatial, nullptr);
    iSoundSetVolume(flat, 0.5f);
    EXPECT_EQ(volume(flat), -5000);
    iSoundSetVolume(spatial, 0.05f);
    EXPECT_EQ(volume(spatial), -5000);
    ASSERT_EQ(events(DSOUND_EVENT_GAIN, flat).size(), 1u);
    // -5000 hundredths of a decibel are -50 dB, and 10^(-50/20) is 10^-2.5, about 0.00316.
    EXPECT_NEAR(events(DSOUND_EVENT_GAIN, flat)[0].value, std::pow(10.0f, -2.5f), 1e-6f);

    struct Case {
        int asked;
        DWORD set;
    } cases[] = {{50, 100}, {200000, 100000}, {11025, 11025}, {-5, 100}, {100000, 100000}};
    // Frequencies are held between 100 and 100000 Hz. The pitch is relative to the file's own
    // 22050 Hz, so 11025 is sent as 0.5.
    for (const Case& c : cases) {
        dsoundRecordClear();
        iSoundSetFrequency(flat, c.asked);
        DWORD frequency = 0;
        flat->buffer->GetFrequency(&frequency);
        EXPECT_EQ(frequency, c.set) << c.asked;
        ASSERT_EQ(events(DSOUND_EVENT_PITCH, flat).size(), 1u);
        EXPECT_FLOAT_EQ(events(DSOUND_EVENT_PITCH, flat)[0].value, (float)c.set / 22050.0f);
    }
    // Null sounds must be ignored; these calls pass by returning.
    iSoundSetVolume(nullptr, 1.0f);
    iSoundSetFrequency(nullptr, 1000);
}

// The level of a spatial sound also becomes its minimum distance, but as a deferred setting: it
// stays at 1 until audioUpdate commits, and that needs a listener camera. A flat sound has no 3-D
// buffer at all.
TEST_F(SoundTest, SpatialSoundsAreHeadRelativeWithADeferredMinimumDistance) {
    start(DSOUND_BACKEND_RECORDING);
    Sound* sound = iSoundCreate("sounds\\click.lhb", 1);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->buffer3D, nullptr);
    EXPECT_EQ(sound->parameters3D.dwMode, DS3DMODE_HEADRELATIVE);
    EXPECT_EQ(sound->parameters3D.vPosition.x, 0.0f);
    DS3DBUFFER now;
    // DirectSound structures carry their own size, which the caller fills in before the call.
    now.dwSize = sizeof now;
    sound->buffer3D->GetAllParameters(&now);
    EXPECT_EQ(now.dwMode, DS3DMODE_HEADRELATIVE);
    EXPECT_EQ(iSoundCreate("sounds\\click.lhb", 0)->buffer3D, nullptr);

    iSoundSetVolume(sound, 0.05f);
    float distance = 0.0f;
    sound->buffer3D->GetMinDistance(&distance);
    EXPECT_FLOAT_EQ(distance, 1.0f) << "deferred until the commit";
    audioUpdate();
    sound->buffer3D->GetMinDistance(&distance);
    EXPECT_FLOAT_EQ(distance, 1.0f) << "no listener camera, no commit";

    Camera camera;
    camera.position = {1.0f, 2.0f, 3.0f};
    // A quarter turn about y takes the forward axis +z to +x, which the front vector below must
    // show.
    D3DXMatrixRotationY(&camera.rotation, 1.5707963f);
    audioSetCameraReader(readCamera);
    listenerCamera = &camera;
    dsoundRecordClear();
    audioUpdate();
    sound->buffer3D->GetMinDistance(&distance);
    EXPECT_FLOAT_EQ(distance, 0.05f);
    std::vector<DsoundEvent> placed = events(DSOUND_EVENT_LISTENER, nullptr);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FLOAT_EQ(placed[0].vectors[0].z, 3.0f);
    EXPECT_NEAR(placed[0].vectors[1].x, 1.0f, 1e-6f); // front: +z turned to +x
    EXPECT_NEAR(placed[0].vectors[1].z, 0.0f, 1e-6f);
    EXPECT_NEAR(placed[0].vectors[2].y, 1.0f, 1e-6f); // top stays up
    // The global points at a local of this test, so it is cleared before that local goes away.
    listenerCamera = nullptr;
}

// iSoundPlay and iSoundStop only change a sound's pending request, with the last call deciding;
// audioUpdate then starts it at most once. The steps share one sound and build on each other: the
// restart step needs the loop started two steps earlier to be still playing.
TEST_F(SoundTest, PlayRequestsAreCarriedOutOncePerStep) {
    start(DSOUND_BACKEND_RECORDING);
    Sound* a = iSoundCreate("sounds\\click.lhb", 0);
    Sound* b = iSoundCreate("sounds\\click.lhb", 0);
    ASSERT_NE(b, nullptr);
    dsoundRecordClear();

    struct Step {
        const char* name;
        std::vector<int> plays; // loop flags of the iSoundPlay calls; -1 stands for iSoundStop
        int starts;
        int looping;
    } steps[] = {
        {"play then stop plays nothing", {0, -1}, 0, 0},
        {"three plays start once with the last flag", {0, 1, 0}, 1, 0},
        {"the last flag wins", {0, 0, 1}, 1, 1},
        {"no request, nothing", {}, 0, 0},
        {"a playing sound restarts from the beginning", {0}, 1, 0},
        {"stop then play plays", {-1, 1}, 1, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (int flag : step.plays) {
            if (flag < 0)
                iSoundStop(a);
            else
                EXPECT_EQ(iSoundPlay(a, flag), a);
        }
        // Drops the events of iSoundStop itself, so that what follows counts audioUpdate's work
        // alone.
        dsoundRecordClear();
        audioUpdate();
        std::vector<DsoundEvent> started = events(DSOUND_EVENT_PLAY, a);
        ASSERT_EQ((int)started.size(), step.starts);
        if (step.starts) {
            EXPECT_EQ(started[0].a, step.looping);
            std::vector<DsoundEvent> all = dsoundRecordedEvents();
            // A start is three events in this order: stop, rewind to 0, play. The stop and rewind
            // make a sound that is already playing begin again.
            ASSERT_EQ(all.size(), 3u);
            EXPECT_EQ(all[0].kind, DSOUND_EVENT_STOP);
            EXPECT_EQ(all[1].kind, DSOUND_EVENT_POSITION);
            EXPECT_EQ(all[1].a, 0);
        }
        // -1 means no request; the update has used it up, so the next one does not start the sound
        // again.
        EXPECT_EQ(a->startRequest, -1);
        EXPECT_TRUE(events(DSOUND_EVENT_PLAY, b).empty());
    }
    // Stop with none stops every sound and cancels every request.
    iSoundPlay(a, 1);
    iSoundPlay(b, 1);
    dsoundRecordClear();
    iSoundStop(nullptr);
    // Both sounds are stopped and rewound, including b, which has not played yet.
    EXPECT_EQ(events(DSOUND_EVENT_STOP, nullptr).size(), 2u);
    EXPECT_EQ(events(DSOUND_EVENT_POSITION, nullptr).size(), 2u);
    audioUpdate();
    EXPECT_TRUE(events(DSOUND_EVENT_PLAY, nullptr).empty());
    EXPECT_EQ(iSoundPlay(nullptr, 0), nullptr);
}

// Pausing only drops the buffers to the lowest volume, so playback runs on and the loop status
// stays set. Resuming works the volumes out from the levels set earlier: 0.25 flat returns as
// -7500 and 0.02 spatial as -8000.
TEST_F(SoundTest, PauseSilencesAndResumeRestoresTheVolumes) {
    start(DSOUND_BACKEND_RECORDING);
    Sound* a = iSoundCreate("sounds\\click.lhb", 0);
    Sound* b = iSoundCreate("sounds\\click.lhb", 1);
    iSoundSetVolume(a, 0.25f);
    iSoundSetVolume(b, 0.02f);
    iSoundPlay(a, 1);
    audioUpdate();
    dsoundRecordClear();
    soundsPause();
    EXPECT_EQ(volume(a), -10000);
    EXPECT_EQ(volume(b), -10000);
    EXPECT_TRUE(events(DSOUND_EVENT_STOP, nullptr).empty()) << "the sounds keep playing";
    DWORD status = 0;
    a->buffer->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    soundsResume();
    EXPECT_EQ(volume(a), -7500);
    EXPECT_EQ(volume(b), -8000);
}

TEST_F(SoundTest, TheSixtyFifthSoundIsRefused) {
    start(DSOUND_BACKEND_RECORDING);
    // A valid Ogg file, so its refusal below can only come from the full table.
    write("Sounds/tone.ogg", oggEncode(1, 22050, 2000, false));
    // Flat and spatial sounds alternate, as both kinds take entries from the same table.
    for (int i = 0; i < SOUND_TABLE_SIZE; i++)
        ASSERT_NE(iSoundCreate("sounds\\click.lhb", i & 1), nullptr) << i;
    EXPECT_TRUE(messageBoxSinkRecords().empty());
    EXPECT_EQ(iSoundCreate("sounds\\click.lhb", 0), nullptr);
    EXPECT_EQ(iSoundCreateOgg("sounds\\tone.ogg", 0, 0), nullptr);
    ASSERT_EQ(messageBoxSinkRecords().size(), 2u);
    for (const MessageBoxRecord& r : messageBoxSinkRecords()) {
        EXPECT_EQ(r.text, "iSoundCreate() error! Too many sounds defined!");
        EXPECT_EQ(r.type, MB_OK | MB_ICONERROR);
    }
    EXPECT_EQ(soundCount, SOUND_TABLE_SIZE);
}

// Only PCM with one or two channels and at least one whole frame makes a sound. In partial.lhb a
// frame is 2 x 16 bits = 4 bytes, so 4 of the 7 sample bytes are uploaded. The other refusals are
// an 11-byte header, a header without samples, tag 2, six channels and an empty file.
TEST_F(SoundTest, RawSoundFiles) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool made;
        int64_t uploaded, channels, bits, rate;
    } cases[] = {
        {"mono16.lhb", lhbImage(1, 1, 22050, 16, 2000), true, 2000, 1, 16, 22050},
        {"stereo8.lhb", lhbImage(1, 2, 11025, 8, 64), true, 64, 2, 8, 11025},
        {"partial.lhb", lhbImage(1, 2, 44100, 16, 7), true, 4, 2, 16, 44100}, // whole frames only
        {"header.lhb", lhbImage(1, 1, 22050, 16, 0), false, 0, 0, 0, 0},
        {"short.lhb", {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC}, false, 0, 0, 0, 0},
        {"adpcm.lhb", lhbImage(2, 1, 22050, 4, 100), false, 0, 0, 0, 0},
        {"surround.lhb", lhbImage(1, 6, 22050, 16, 1200), false, 0, 0, 0, 0},
        {"empty.lhb", {}, false, 0, 0, 0, 0},
    };
    start(DSOUND_BACKEND_RECORDING);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(std::string("Sounds/") + c.name, c.bytes);
        dsoundRecordClear();
        // A refused file must not use up a table entry, so the count grows only when a sound is
        // made.
        int before = soundCount;
        Sound* sound = iSoundCreate((std::string("sounds\\") + c.name).c_str(), 0);
        EXPECT_EQ(sound != nullptr, c.made);
        EXPECT_EQ(soundCount, before + (c.made ? 1 : 0));
        if (!sound)
            continue;
        std::vector<DsoundEvent> data = events(DSOUND_EVENT_DATA, sound);
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(data[0].a, c.uploaded);
        EXPECT_EQ(data[0].b, c.channels);
        EXPECT_EQ(data[0].c, c.bits);
        EXPECT_EQ(data[0].d, c.rate);
        EXPECT_EQ(sound->startRequest, -1);
    }
    EXPECT_EQ(iSoundCreate("sounds\\missing.lhb", 0), nullptr);
    // An unusable or missing file is refused quietly, unlike a full table, which reports an error.
    EXPECT_TRUE(messageBoxSinkRecords().empty());
}

// The last argument limits the decoded bytes, and 0 chooses the limit from the file size. The
// short tone fits whole, as 11025 frames x 2 bytes = 22050.
TEST_F(SoundTest, OggSoundsAreDecodedWhole) {
    std::vector<uint8_t> tone = oggEncode(1, 22050, 11025, false);
    std::vector<uint8_t> silence = oggEncode(2, 44100, 441000, true);
    write("Sounds/tone.ogg", tone);
    write("Sounds/silence.ogg", silence);
    write("Sounds/notogg.ogg", lhbImage(1, 1, 22050, 16, 500));
    start(DSOUND_BACKEND_RECORDING);

    Sound* whole = iSoundCreateOgg("sounds\\tone.ogg", 0, 0);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(events(DSOUND_EVENT_DATA, whole).size(), 1u);
    EXPECT_EQ(events(DSOUND_EVENT_DATA, whole)[0].a, 22050) << "every frame, 16 bits each";
    WAVEFORMATEX format;
    whole->buffer->GetFormat(&format);
    EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format.nChannels, 1);
    EXPECT_EQ(format.nSamplesPerSec, 22050u);
    EXPECT_EQ(format.nAvgBytesPerSec, 44100u);
    EXPECT_EQ(format.nBlockAlign, 2);
    EXPECT_EQ(format.wBitsPerSample, 16);
    EXPECT_EQ(format.cbSize, 18);

    dsoundRecordClear();
    Sound* cut = iSoundCreateOgg("sounds\\tone.ogg", 1, 1000);
    ASSERT_NE(cut, nullptr);
    // An explicit limit cuts the sound there: 1000 bytes are 500 mono frames.
    EXPECT_EQ(events(DSOUND_EVENT_DATA, cut)[0].a, 1000);
    EXPECT_NE(cut->buffer3D, nullptr);

    // Automatic size: 15 times the file, in whole stereo frames.
    dsoundRecordClear();
    Sound* automatic = iSoundCreateOgg("sounds\\silence.ogg", 0, 0);
    ASSERT_NE(automatic, nullptr);
    int64_t room = 15 * (int64_t)silence.size();
    // Silence packs so tightly that 15 times its file is less than the 441000 x 4 decoded bytes.
    // This makes sure the limit really cuts the sound, rather than the stream ending first.
    ASSERT_LT(room, 441000 * 4);
    EXPECT_EQ(events(DSOUND_EVENT_DATA, automatic)[0].a, room - room % 4);

    int before = soundCount;
    EXPECT_EQ(iSoundCreateOgg("sounds\\notogg.ogg", 0, 0), nullptr);
    EXPECT_EQ(iSoundCreateOgg("sounds\\missing.ogg", 0, 0), nullptr);
    EXPECT_EQ(soundCount, before);
}

// Calls the decoder directly, without a backend. The 100000-byte limit is well above the 4410 x 2
// = 8820 bytes expected, so nothing is cut.
TEST_F(SoundTest, DecodedSamplesFollowTheTone) {
    std::vector<uint8_t> tone = oggEncode(1, 22050, 4410, false);
    FILE* file = fmemopen(tone.data(), tone.size(), "rb");
    ASSERT_NE(file, nullptr);
    WAVEFORMATEX format;
    uint8_t* pcm = nullptr;
    uint32_t bytes = 0;
    ASSERT_TRUE(soundOggDecode(file, 100000, &format, &pcm, &bytes));
    ASSERT_EQ(bytes, 8820u);
    double error = 0.0;
    for (int i = 0; i < 4410; i++) {
        int16_t sample = (int16_t)(pcm[2 * i] | (pcm[2 * i + 1] << 8));
        // Compares each sample, scaled to -1..1, with the half-amplitude sine that oggEncode
        // wrote. Vorbis is lossy, so the average error is limited instead of asking for equal
        // samples.
        error += std::fabs(sample / 32768.0 - 0.5 * std::sin(2.0 * M_PI * 440.0 * i / 22050.0));
    }
    EXPECT_LT(error / 4410, 0.05);
    // The decoder allocates the samples with new[] and the caller owns them.
    delete[] pcm;
}

// With no device, creation returns null even for a file that exists, and the remaining calls must
// do nothing, without an error box.
TEST_F(SoundTest, WithoutADeviceEverythingIsSilent) {
    start(DSOUND_BACKEND_NONE);
    EXPECT_EQ(iSoundAvailable(), 0);
    EXPECT_EQ(iSoundCreate("sounds\\click.lhb", 0), nullptr);
    EXPECT_EQ(iSoundCreateOgg("sounds\\click.lhb", 0, 0), nullptr);
    EXPECT_EQ(soundCount, 0);
    iSoundStop(nullptr);
    audioUpdate();
    soundsPause();
    soundsResume();
    EXPECT_TRUE(messageBoxSinkRecords().empty());
}

// OpenAL Soft's null device: a real mixer with no output (ALSOFT_DRIVERS=null).
TEST_F(SoundTest, OpenALNullDevicePlaysStopsAndLoops) {
    // OpenAL Soft reads its driver list when it is first used.
    setenv("ALSOFT_DRIVERS", "null", 1);
    start(DSOUND_BACKEND_OPENAL);
    ASSERT_EQ(iSoundAvailable(), 1);
    // 22050 frames x 4 bytes x 2 is two seconds of sound, long enough not to run out between the
    // checks.
    write("Sounds/long.lhb", lhbImage(1, 2, 22050, 16, 22050 * 4 * 2));
    Sound* sound = iSoundCreate("sounds\\long.lhb", 1);
    ASSERT_NE(sound, nullptr);
    // The source's own name lets the test ask OpenAL directly and compare that with what the
    // buffer reports.
    ALuint source = dsoundBufferSource(sound->buffer);
    ALint value = 0;
    alGetSourcei(source, AL_SOURCE_RELATIVE, &value);
    EXPECT_EQ(value, AL_TRUE);
    alGetSourcei(source, AL_BUFFER, &value);
    EXPECT_NE(value, 0);

    iSoundSetVolume(sound, 0.05f);
    ALfloat gain = 0.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    // A spatial level of 0.05 is -5000, or -50 dB, hence the same 10^-2.5 as for a flat 0.5.
    EXPECT_NEAR(gain, std::pow(10.0f, -2.5f), 1e-6f);
    iSoundSetFrequency(sound, 11025);
    ALfloat pitch = 0.0f;
    alGetSourcef(source, AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(pitch, 0.5f);

    iSoundPlay(sound, 1);
    alGetSourcei(source, AL_SOURCE_STATE, &value);
    EXPECT_NE(value, AL_PLAYING) << "only audioUpdate starts it";
    audioUpdate();
    alGetSourcei(source, AL_SOURCE_STATE, &value);
    EXPECT_EQ(value, AL_PLAYING);
    alGetSourcei(source, AL_LOOPING, &value);
    EXPECT_EQ(value, AL_TRUE);
    DWORD status = 0;
    sound->buffer->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

    soundsPause();
    alGetSourcef(source, AL_GAIN, &gain);
    // The lowest volume must become a gain of exactly 0, not the 10^-5 that -100 dB works out to.
    EXPECT_EQ(gain, 0.0f);
    soundsResume();
    alGetSourcef(source, AL_GAIN, &gain);
    EXPECT_NEAR(gain, std::pow(10.0f, -2.5f), 1e-6f);

    iSoundStop(sound);
    sound->buffer->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    alGetSourcei(source, AL_BYTE_OFFSET, &value);
    // Stopping also rewinds, so the next start begins at the first sample.
    EXPECT_EQ(value, 0);
    // The earlier play looped, so this one must also switch looping off on the same source.
    iSoundPlay(sound, 0);
    audioUpdate();
    alGetSourcei(source, AL_LOOPING, &value);
    EXPECT_EQ(value, AL_FALSE);
    // OpenAL holds an error until it is read, so this one check at the end can reveal a failure in
    // an earlier call.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

} // namespace
