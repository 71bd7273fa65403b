/*
 * Loads sound files into static DirectSound buffers held in one table, and starts, stops and
 * adjusts them. audioCreate makes the device, the listener and the table, and the two creators
 * turn a file into samples that soundFromSamples copies into a buffer. iSoundPlay merely leaves a
 * request in the record; audioUpdate places the listener at the camera and then carries out the
 * waiting requests. A null directSound marks audio as unavailable, and the playback calls test it
 * before they touch the table. audioSetHost has to come before audioCreate, which asks the host
 * for its window.
 */
#include "engine/sound.h"

#include "core/files.h"
#include "platform/base/msgbox.h"

#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstring>

Sound** soundTable;
int32_t soundCount;
IDirectSound8* directSound;
IDirectSoundBuffer8* primaryBuffer;
IDirectSound3DListener8* soundListener;
DS3DLISTENER listenerParameters;
// Indexed like soundTable; holds the volumes between soundsPause and soundsResume.
int32_t savedVolumes[SOUND_TABLE_SIZE];
Camera* listenerCamera;

namespace {

// Both function pointers are null until audioSetHost runs, so each use tests its pointer first.
SoundHost soundHost;
CameraPlacementReader cameraReader;

// Stands for silence: soundVolume3D gives -10000 at this level, and it keeps the minimum distance
// set by iSoundSetVolume above zero.
constexpr float LEVEL_MINIMUM = 0.00001f;
// Bounds the retries in soundOggDecode, so a stream that reports gap after gap cannot hold the
// loop forever.
constexpr int OGG_HOLES_MAX = 4096;

void messagePumpOnce(void) {
    if (soundHost.messagePump)
        soundHost.messagePump();
}

void tooManySounds(void) {
    MessageBoxA(nullptr, "iSoundCreate() error! Too many sounds defined!", nullptr, MB_OK | MB_ICONERROR);
}

// Assembles little-endian bytes one at a time, so the pointer needs no alignment: 0x44, 0xAC gives
// 0xAC44, which is 44100.
uint16_t readU16(const uint8_t* p) {
    return (uint16_t)(p[0] | (p[1] << 8));
}
// Each byte is widened to unsigned before its shift; a top byte of 0x80 or more would otherwise be
// shifted into the sign bit of an int.
uint32_t readU32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

// The common end of both creators: the static buffer with the samples, rewound, its 3-D side set
// head-relative, appended to the table.
Sound* soundFromSamples(const WAVEFORMATEX& format, const uint8_t* samples, uint32_t bytes, int threeD) {
    // Appends without a capacity check, so both creators test soundCount against SOUND_TABLE_SIZE
    // before they come here. The samples are copied, and the caller still owns and frees its
    // array.
    DSBUFFERDESC description;
    memset(&description, 0, sizeof description);
    description.dwSize = sizeof description;
    // DirectSound refuses SetFrequency, SetVolume or the 3-D interface on a buffer created without
    // the matching flag.
    description.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLVOLUME | (threeD ? DSBCAPS_CTRL3D : 0);
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = &format;
    description.guid3DAlgorithm = threeD ? DS3DALG_HRTF_LIGHT : DS3DALG_DEFAULT;
    IDirectSoundBuffer8* buffer = nullptr;
    // A buffer that cannot be made would leave a record that no call can use.
    if (FAILED(directSound->CreateSoundBuffer(&description, &buffer, nullptr)) || !buffer)
        return nullptr;
    void* locked = nullptr;
    DWORD lockedBytes = 0;
    if (SUCCEEDED(buffer->Lock(0, bytes, &locked, &lockedBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER))) {
        // Copies the smaller of the two sizes, so neither the locked region nor the sample array
        // is overrun.
        memcpy(locked, samples, lockedBytes < bytes ? lockedBytes : bytes);
        buffer->Unlock(locked, lockedBytes, nullptr, 0);
    }
    buffer->SetCurrentPosition(0);
    Sound* sound = new Sound();
    sound->buffer = buffer;
    sound->buffer3D = nullptr;
    memset(&sound->parameters3D, 0, sizeof sound->parameters3D);
    if (threeD) {
        void* face = nullptr;
        if (SUCCEEDED(buffer->QueryInterface(IID_IDirectSound3DBuffer, &face))) {
            sound->buffer3D = (IDirectSound3DBuffer8*)face;
            // DirectSound checks dwSize, so it is set before the read. Reading all parameters
            // first lets the write below change the mode and keep the other defaults.
            sound->parameters3D.dwSize = sizeof(DS3DBUFFER);
            sound->buffer3D->GetAllParameters(&sound->parameters3D);
            sound->parameters3D.dwMode = DS3DMODE_HEADRELATIVE;
            sound->buffer3D->SetAllParameters(&sound->parameters3D, DS3D_IMMEDIATE);
        }
    }
    // The value-initialised record holds 0 here, which audioUpdate would take as a request to play
    // once.
    sound->startRequest = -1;
    soundTable[soundCount++] = sound;
    messagePumpOnce();
    return sound;
}

} // namespace

void audioSetCameraReader(CameraPlacementReader reader) {
    cameraReader = reader;
}
void audioSetHost(const SoundHost& host) {
    soundHost = host;
}

// Maps a level linearly onto hundredths of a decibel: 1 gives 0, 0.5 gives -5000, and the minimum
// level gives -9999 after truncation. Levels above 1 count as 1.
int32_t soundVolume2D(float level) {
    // Written as a negated comparison so that NaN, which fails every comparison, also becomes the
    // minimum.
    if (!(level >= LEVEL_MINIMUM))
        level = LEVEL_MINIMUM;
    if (level > 1.0f)
        level = 1.0f;
    return (int32_t)((1.0f - level) * -10000.0f);
}

// Fades just below 0.1: a level of 0.05 gives -10000 + 5000 = -5000, and 0.1 or more gives full
// volume. Above that the loudness of a 3-D sound comes from the minimum distance set in
// iSoundSetVolume.
int32_t soundVolume3D(float level) {
    if (!(level >= LEVEL_MINIMUM))
        level = LEVEL_MINIMUM;
    if (level <= LEVEL_MINIMUM)
        return -10000;
    if (level < 0.1f)
        return -10000 + (int32_t)(level * 100000.0f);
    return 0;
}

// Fields are read at fixed byte offsets, so the layout of WAVEFORMATEX in memory does not matter.
// An image of exactly 18 bytes succeeds with *sampleBytes at 0.
bool soundLhbParse(const uint8_t* bytes, uint32_t size, WAVEFORMATEX* format, uint32_t* sampleBytes) {
    if (!bytes || size < (uint32_t)WAVEFORMATEX_FILE_SIZE)
        return false;
    format->wFormatTag = readU16(bytes + 0);
    format->nChannels = readU16(bytes + 2);
    format->nSamplesPerSec = readU32(bytes + 4);
    format->nAvgBytesPerSec = readU32(bytes + 8);
    format->nBlockAlign = readU16(bytes + 12);
    format->wBitsPerSample = readU16(bytes + 14);
    format->cbSize = readU16(bytes + 16);
    *sampleBytes = size - (uint32_t)WAVEFORMATEX_FILE_SIZE;
    return true;
}

bool soundOggDecode(FILE* file, uint32_t bufferSize, WAVEFORMATEX* format, uint8_t** pcm,
                    uint32_t* pcmBytes) {
    *pcm = nullptr;
    *pcmBytes = 0;
    OggVorbis_File stream;
    // When ov_open fails the file still belongs to the caller and is closed here; once it
    // succeeds, ov_clear closes it. Closing it by hand on the later paths would close it twice.
    if (ov_open(file, &stream, nullptr, 0) < 0) {
        fclose(file);
        return false;
    }
    vorbis_info* info = ov_info(&stream, -1);
    // The upper channel limit keeps 2 * channels within the 16-bit nBlockAlign: 0x7FFF channels
    // give 65534.
    if (!info || info->channels < 1 || info->channels > 0x7FFF || info->rate <= 0) {
        ov_clear(&stream);
        return false;
    }
    format->wFormatTag = WAVE_FORMAT_PCM;
    format->nChannels = (WORD)info->channels;
    format->nSamplesPerSec = (DWORD)info->rate;
    // Two bytes per sample: stereo at 44100 gives 176400 bytes a second and a block of 4.
    format->nAvgBytesPerSec = (DWORD)(2 * info->channels * info->rate);
    format->nBlockAlign = (WORD)(2 * info->channels);
    format->wBitsPerSample = 16;
    format->cbSize = 18;
    uint8_t* buffer = new uint8_t[bufferSize ? bufferSize : 1];
    uint32_t fill = 0;
    int holes = 0;
    while (fill < bufferSize) {
        uint32_t room = bufferSize - fill;
        int bitstream = 0;
        // The arguments after the length ask for little-endian, two-byte, signed samples, matching
        // the format above. One call may return far less than the room left, hence the loop.
        long got =
            ov_read(&stream, (char*)buffer + fill, room > INT_MAX ? INT_MAX : (int)room, 0, 2, 1, &bitstream);
        if (got == 0)
            break;
        // A gap in the stream is skipped; any other error ends the sound where it is.
        if (got == OV_HOLE && ++holes < OGG_HOLES_MAX)
            continue;
        // The hole that reaches OGG_HOLES_MAX is negative too and ends up here. What was decoded
        // so far is kept and reported as success.
        if (got < 0 || (uint32_t)got > room)
            break;
        fill += (uint32_t)got;
    }
    ov_clear(&stream);
    *pcm = buffer;
    *pcmBytes = fill;
    return true;
}

void soundTableCreate(void) {
    soundTable = new Sound*[SOUND_TABLE_SIZE];
    memset(soundTable, 0, sizeof(Sound*) * SOUND_TABLE_SIZE);
    soundCount = 0;
}

// Stops each sound and releases its 3-D interface before the buffer. A second call, or one without
// a table, does nothing.
void soundTableFree(void) {
    if (!soundTable)
        return;
    for (int32_t i = 0; i < soundCount; i++) {
        Sound* sound = soundTable[i];
        sound->buffer->Stop();
        if (sound->buffer3D)
            sound->buffer3D->Release();
        sound->buffer->Release();
        delete sound;
    }
    delete[] soundTable;
    soundTable = nullptr;
    soundCount = 0;
}

void audioCreate(void) {
    directSound = nullptr;
    primaryBuffer = nullptr;
    soundListener = nullptr;
    // On failure no table is made: soundTable stays as it was, and the null directSound turns the
    // other calls away.
    if (FAILED(DirectSoundCreate8(nullptr, &directSound, nullptr)) || !directSound) {
        directSound = nullptr;
        return;
    }
    // Priority level is what permits the SetFormat call on the primary buffer below.
    directSound->SetCooperativeLevel(soundHost.focusWindow ? soundHost.focusWindow() : nullptr,
                                     DSSCL_PRIORITY);
    DSBUFFERDESC description;
    memset(&description, 0, sizeof description);
    description.dwSize = sizeof description;
    description.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D | DSBCAPS_CTRLVOLUME;
    if (FAILED(directSound->CreateSoundBuffer(&description, &primaryBuffer, nullptr)))
        primaryBuffer = nullptr;
    if (primaryBuffer) {
        // 16-bit stereo at 22050: a block is 2 * 2 = 4 bytes, so a second takes 22050 * 4 = 88200.
        WAVEFORMATEX format = {WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
        primaryBuffer->SetFormat(&format);
        void* face = nullptr;
        if (SUCCEEDED(primaryBuffer->QueryInterface(IID_IDirectSound3DListener, &face)))
            soundListener = (IDirectSound3DListener8*)face;
    }
    memset(&listenerParameters, 0, sizeof listenerParameters);
    listenerParameters.dwSize = sizeof listenerParameters;
    // Fills in the listener's distance, rolloff and Doppler factors, which audioUpdate writes back
    // unchanged with each new placement.
    if (soundListener)
        soundListener->GetAllParameters(&listenerParameters);
    // Forgets an earlier camera, so a listener camera has to be assigned after audioCreate.
    listenerCamera = nullptr;
    soundTableCreate();
}

// Sounds go first and the device last, since the buffers and the listener were made from it.
void audioRelease(void) {
    soundTableFree();
    if (soundListener)
        soundListener->Release();
    if (primaryBuffer)
        primaryBuffer->Release();
    if (directSound)
        directSound->Release();
    soundListener = nullptr;
    primaryBuffer = nullptr;
    directSound = nullptr;
}

int iSoundAvailable(void) {
    return directSound ? 1 : 0;
}

Sound* iSoundCreate(const char* path, int threeD) {
    if (soundCount >= SOUND_TABLE_SIZE) {
        tooManySounds();
        return nullptr;
    }
    if (!directSound || !path)
        return nullptr;
    char absolute[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    uint8_t* bytes = nullptr;
    uint32_t size = fileReadAll(&bytes, absolute);
    WAVEFORMATEX format;
    uint32_t sampleBytes = 0;
    Sound* sound = nullptr;
    // A file that gave no bytes fails the parse, and deleting the null array below is harmless.
    if (soundLhbParse(bytes, size, &format, &sampleBytes))
        sound = soundFromSamples(format, bytes + WAVEFORMATEX_FILE_SIZE, sampleBytes, threeD);
    delete[] bytes;
    return sound;
}

Sound* iSoundCreateOgg(const char* path, int threeD, int byteCount) {
    if (!directSound || !path)
        return nullptr;
    if (soundCount >= SOUND_TABLE_SIZE) {
        tooManySounds();
        return nullptr;
    }
    char absolute[PATH_SIZE];
    iPathMakeAbsolute(absolute, path);
    // Without a byte count the decoded size is estimated at 15 times the file: 1,000,000 bytes
    // reserve 15,000,000. Longer audio is cut at that size. The 64-bit product is clamped before
    // it is narrowed, so it cannot wrap.
    uint64_t bufferSize = byteCount > 0 ? (uint64_t)byteCount : 15ull * fileSize(absolute);
    if (bufferSize > 0xFFFFFFFFull)
        bufferSize = 0xFFFFFFFFull;
    FILE* file = fileOpen(absolute, "rb");
    if (!file)
        return nullptr;
    WAVEFORMATEX format;
    uint8_t* pcm = nullptr;
    uint32_t pcmBytes = 0;
    if (!soundOggDecode(file, (uint32_t)bufferSize, &format, &pcm, &pcmBytes))
        return nullptr;
    Sound* sound = soundFromSamples(format, pcm, pcmBytes, threeD);
    delete[] pcm;
    return sound;
}

// Starts nothing by itself. Several requests before the next audioUpdate collapse into one start,
// and the last loop value wins.
Sound* iSoundPlay(Sound* sound, int loop) {
    if (!directSound || !sound)
        return nullptr;
    sound->startRequest = loop ? 1 : 0;
    return sound;
}

// Null stops every sound. Clearing the request also cancels a play that audioUpdate has not yet
// carried out.
void iSoundStop(Sound* sound) {
    if (!directSound)
        return;
    for (int32_t i = 0; i < soundCount; i++) {
        Sound* each = soundTable[i];
        if (sound && each != sound)
            continue;
        each->buffer->Stop();
        each->buffer->SetCurrentPosition(0);
        each->startRequest = -1;
    }
}

void iSoundSetFrequency(Sound* sound, int frequency) {
    if (!directSound || !sound)
        return;
    // DirectSound reads a frequency of 0 as the buffer's original rate; here 0 becomes 100
    // instead.
    if (frequency < 100)
        frequency = 100;
    if (frequency > 100000)
        frequency = 100000;
    sound->buffer->SetFrequency((DWORD)frequency);
}

void iSoundSetVolume(Sound* sound, float level) {
    if (!directSound || !sound)
        return;
    if (!(level >= LEVEL_MINIMUM))
        level = LEVEL_MINIMUM;
    if (!sound->buffer3D) {
        sound->buffer->SetVolume(soundVolume2D(level));
        return;
    }
    // The level serves as the distance within which the sound gets no louder, so a higher level
    // carries further. Being deferred, it waits for the commit in audioUpdate, while the volume
    // below changes at once.
    sound->buffer3D->SetMinDistance(level, DS3D_DEFERRED);
    sound->buffer->SetVolume(soundVolume3D(level));
}

void audioUpdate(void) {
    if (!directSound)
        return;
    if (listenerCamera && cameraReader && soundListener) {
        Vector3 position = {0.0f, 0.0f, 0.0f};
        Matrix4 rotation;
        D3DXMatrixIdentity(&rotation);
        cameraReader(listenerCamera, &position, &rotation);
        const Vector3 ahead = {0.0f, 0.0f, 1.0f}, up = {0.0f, 1.0f, 0.0f};
        Vector3 front, top;
        // TransformCoord also applies translation, so the reader must supply a pure rotation; an
        // offset in it would bend both directions.
        D3DXVec3TransformCoord(&front, &ahead, &rotation);
        D3DXVec3TransformCoord(&top, &up, &rotation);
        listenerParameters.vPosition = {position.x, position.y, position.z};
        listenerParameters.vOrientFront = {front.x, front.y, front.z};
        listenerParameters.vOrientTop = {top.x, top.y, top.z};
        soundListener->SetAllParameters(&listenerParameters, DS3D_DEFERRED);
        // Applies the listener's placement together with the minimum distances deferred by
        // iSoundSetVolume.
        soundListener->CommitDeferredSettings();
    }
    for (int32_t i = 0; i < soundCount; i++) {
        Sound* sound = soundTable[i];
        if (sound->startRequest != 0 && sound->startRequest != 1)
            continue;
        // Rewinds first, so a request for a sound already playing restarts it from the beginning.
        sound->buffer->Stop();
        sound->buffer->SetCurrentPosition(0);
        sound->buffer->Play(0, 0, sound->startRequest == 1 ? DSBPLAY_LOOPING : 0);
        sound->startRequest = -1;
    }
}

// Silences the buffers but lets them run on, so a looping sound resumes at a later point. Calls
// must alternate with soundsResume: a second pause would save -10000 as the volume to restore.
void soundsPause(void) {
    if (!directSound)
        return;
    for (int32_t i = 0; i < soundCount; i++) {
        LONG volume = 0;
        soundTable[i]->buffer->GetVolume(&volume);
        savedVolumes[i] = volume;
        soundTable[i]->buffer->SetVolume(-10000);
    }
}

void soundsResume(void) {
    if (!directSound)
        return;
    for (int32_t i = 0; i < soundCount; i++)
        soundTable[i]->buffer->SetVolume(savedVolumes[i]);
}
