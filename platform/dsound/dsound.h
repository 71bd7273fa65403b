// A DirectSound-8-shaped sound layer: static secondary buffers, 3-D buffers and the listener,
// mixed by OpenAL Soft. A recording back end stands in for the device in tests.
// It includes only platform/base/ and OpenAL Soft.
#pragma once
#include "platform/base/constants_dsound.h"
#include "platform/base/wintypes.h"

#include <cstdint>
#include <string>
#include <vector>

// A point or direction in the listener's and buffers' world axes.
struct D3DVECTOR {
    float x, y, z;
};

// The wave format as the programs use it; 18 bytes in files, read field by field.
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
constexpr int WAVEFORMATEX_FILE_SIZE = 18;

struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    const WAVEFORMATEX* lpwfxFormat;
    int guid3DAlgorithm; // DS3DALG_*
};

struct DS3DBUFFER {
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    DWORD dwInsideConeAngle;
    DWORD dwOutsideConeAngle;
    D3DVECTOR vConeOrientation;
    LONG lConeOutsideVolume;
    float flMinDistance;
    float flMaxDistance;
    DWORD dwMode;
};
static_assert(sizeof(DS3DBUFFER) == 64);

struct DS3DLISTENER {
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    float flDistanceFactor;
    float flRolloffFactor;
    float flDopplerFactor;
    D3DVECTOR vOrientFront;
    D3DVECTOR vOrientTop;
};
static_assert(sizeof(DS3DLISTENER) == 64);

enum DsoundInterface { IID_IDirectSound3DBuffer = 1, IID_IDirectSound3DListener = 2 };

struct DsoundDevice;
struct DsoundBuffer;

class IDirectSound3DBuffer8 {
  public:
    ULONG AddRef(void);
    ULONG Release(void);
    HRESULT GetAllParameters(DS3DBUFFER* parameters);
    HRESULT SetAllParameters(const DS3DBUFFER* parameters, DWORD apply);
    HRESULT SetMinDistance(float distance, DWORD apply);
    HRESULT GetMinDistance(float* distance);

    DsoundBuffer* buffer;
};

class IDirectSound3DListener8 {
  public:
    ULONG AddRef(void);
    ULONG Release(void);
    HRESULT GetAllParameters(DS3DLISTENER* parameters);
    HRESULT SetAllParameters(const DS3DLISTENER* parameters, DWORD apply);
    HRESULT CommitDeferredSettings(void);

    DsoundBuffer* buffer;
};

class IDirectSoundBuffer8 {
  public:
    ULONG AddRef(void);
    ULONG Release(void);
    HRESULT QueryInterface(DsoundInterface id, void** out);
    HRESULT SetFormat(const WAVEFORMATEX* format);
    HRESULT GetFormat(WAVEFORMATEX* format);
    HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                 DWORD flags);
    HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2);
    HRESULT SetCurrentPosition(DWORD position);
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
    HRESULT Stop(void);
    HRESULT GetStatus(DWORD* status);
    HRESULT SetFrequency(DWORD frequency);
    HRESULT GetFrequency(DWORD* frequency);
    HRESULT SetVolume(LONG volume);
    HRESULT GetVolume(LONG* volume);

    DsoundBuffer* buffer;
};

class IDirectSound8 {
  public:
    ULONG AddRef(void);
    ULONG Release(void);
    HRESULT SetCooperativeLevel(HWND window, DWORD level);
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer8** out, void* outer);

    DsoundDevice* device;
};

// The default device: DSERR_NODRIVER when the back end finds none.
HRESULT DirectSoundCreate8(const void* deviceGuid, IDirectSound8** out, void* outer);

// OpenAL gain of a DirectSound volume: silent at -10000, else 10^(mB / 2000).
float dsoundGainOfVolume(LONG volume);

// ---- Back ends ----

enum DsoundBackendKind {
    DSOUND_BACKEND_OPENAL,    // the default device of OpenAL Soft
    DSOUND_BACKEND_RECORDING, // no sound; every source operation is recorded
    DSOUND_BACKEND_NONE,      // no device at all
};
// Chooses the back end for the next DirectSoundCreate8. The default is OpenAL Soft, or what the
// environment variable PLATFORM_DSOUND_BACKEND names ("recording" or "none").
void dsoundSetBackend(DsoundBackendKind kind);

enum DsoundEventKind {
    DSOUND_EVENT_CREATE,   // a: 1 for a 3-D source
    DSOUND_EVENT_DATA,     // a: bytes, b: channels, c: bits, d: rate
    DSOUND_EVENT_PLAY,     // a: 1 looping
    DSOUND_EVENT_STOP,     // paused where it is
    DSOUND_EVENT_POSITION, // a: byte offset
    DSOUND_EVENT_GAIN,     // value
    DSOUND_EVENT_PITCH,    // value
    DSOUND_EVENT_DISTANCE, // value: reference distance
    DSOUND_EVENT_LISTENER, // vectors: position, front, top
    DSOUND_EVENT_DELETE,
};

struct DsoundEvent {
    DsoundEventKind kind;
    uint32_t source;
    int64_t a, b, c, d;
    float value;
    D3DVECTOR vectors[3];
};

// What the recording back end saw since the last clear.
const std::vector<DsoundEvent>& dsoundRecordedEvents(void);
void dsoundRecordClear(void);
// The OpenAL source behind a buffer (0 for primary buffers or other back ends), for tests.
uint32_t dsoundBufferSource(IDirectSoundBuffer8* buffer);
