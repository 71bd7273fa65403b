// Raw sound files: the header reader and the buffer the samples go into.
#include "engine/sound.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the whole process; the recording backend must be
    // chosen before the device is created.
    static IDirectSound8* device = [] {
        dsoundSetBackend(DSOUND_BACKEND_RECORDING);
        IDirectSound8* created = nullptr;
        DirectSoundCreate8(nullptr, &created, nullptr);
        return created;
    }();
    // The device is shared by all runs, so the record is emptied to keep one input's calls from
    // piling up on the next.
    dsoundRecordClear();
    WAVEFORMATEX format;
    uint32_t sampleBytes = 0;
    if (!soundLhbParse(data, (uint32_t)size, &format, &sampleBytes))
        return 0;
    DSBUFFERDESC description;
    memset(&description, 0, sizeof description);
    description.dwSize = sizeof description;
    description.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRL3D;
    description.dwBufferBytes = sampleBytes;
    description.lpwfxFormat = &format;
    IDirectSoundBuffer8* buffer = nullptr;
    if (FAILED(device->CreateSoundBuffer(&description, &buffer, nullptr)))
        return 0;
    void* locked = nullptr;
    DWORD lockedBytes = 0;
    if (SUCCEEDED(
            buffer->Lock(0, sampleBytes, &locked, &lockedBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER))) {
        // The copy counts on soundLhbParse reporting no more sample bytes than follow the header.
        memcpy(locked, data + WAVEFORMATEX_FILE_SIZE, lockedBytes);
        buffer->Unlock(locked, lockedBytes, nullptr, 0);
    }
    // Position and frequency come from the parsed values, so odd and tiny ones reach the buffer
    // too: 1 sample byte gives position 0.
    buffer->SetCurrentPosition(sampleBytes / 2);
    buffer->SetFrequency(format.nSamplesPerSec / 2);
    buffer->Release();
    return 0;
}
