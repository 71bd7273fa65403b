// Sound effects and music: up to 64 static sounds from raw .lhb files or decoded Ogg Vorbis files,
// started once per update step by audioUpdate.
#pragma once
#include "core/vector_math.h"
#include "platform/dsound/dsound.h"

#include <cstdint>
#include <cstdio>

constexpr int SOUND_TABLE_SIZE = 64;

struct Sound {
    IDirectSoundBuffer8* buffer;
    IDirectSound3DBuffer8* buffer3D; // only for 3-D sounds
    DS3DBUFFER parameters3D;
    int32_t startRequest; // -1 none, 0 play once, 1 play looping
};

extern Sound** soundTable;
extern int32_t soundCount;
extern IDirectSound8* directSound;
extern IDirectSoundBuffer8* primaryBuffer;
extern IDirectSound3DListener8* soundListener;
extern DS3DLISTENER listenerParameters;
extern int32_t savedVolumes[SOUND_TABLE_SIZE];

// The first camera created carries the listener. The cameras area sets it and provides the
// reader of its placement.
struct Camera;
extern Camera* listenerCamera;
typedef void (*CameraPlacementReader)(const Camera* camera, Vector3* position, Matrix4* rotation);
void audioSetCameraReader(CameraPlacementReader reader);

// What sound takes from the device framework and the run loop; the engine shell fills it in.
struct SoundHost {
    HWND (*focusWindow)(void);
    int (*messagePump)(void);
};
void audioSetHost(const SoundHost& host);

void audioCreate(void);
void audioRelease(void);
void audioUpdate(void);
void soundTableCreate(void);
void soundTableFree(void);

int iSoundAvailable(void);
Sound* iSoundCreate(const char* path, int threeD);
Sound* iSoundCreateOgg(const char* path, int threeD, int byteCount);
Sound* iSoundPlay(Sound* sound, int loop);
void iSoundStop(Sound* sound);
void iSoundSetFrequency(Sound* sound, int frequency);
void iSoundSetVolume(Sound* sound, float level);
void soundsPause(void);
void soundsResume(void);

// The DirectSound volume of a level, for 2-D and for 3-D sounds.
int32_t soundVolume2D(float level);
int32_t soundVolume3D(float level);

// Reads a raw sound file image: the 18-byte wave format, then the samples to the end.
// False when the image is shorter than the format.
bool soundLhbParse(const uint8_t* bytes, uint32_t size, WAVEFORMATEX* format, uint32_t* sampleBytes);
// Decodes an Ogg Vorbis stream into 16-bit PCM of at most bufferSize bytes; the file is closed
// whatever happens. On success *pcm is a new[] buffer of *pcmBytes bytes (possibly 0).
bool soundOggDecode(FILE* file, uint32_t bufferSize, WAVEFORMATEX* format, uint8_t** pcm, uint32_t* pcmBytes);
