// The mixer behind the DirectSound-shaped objects: one source per secondary buffer.
#pragma once
#include "platform/dsound/dsound.h"

class SoundBackend {
  public:
    virtual ~SoundBackend() {}
    // False when there is no device.
    virtual bool open(void) = 0;
    virtual void close(void) = 0;
    // A new source, 0 on failure. Every source sits at the listener: no panning, no attenuation.
    virtual uint32_t sourceCreate(bool threeD) = 0;
    virtual void sourceDelete(uint32_t source) = 0;
    // Whole-buffer sample data; bytes are a whole number of sample frames.
    virtual bool sourceData(uint32_t source, const WAVEFORMATEX& format, const void* data,
                            uint32_t bytes) = 0;
    virtual void sourcePlay(uint32_t source, bool looping) = 0;
    // Pauses where it is, as a stopped DirectSound buffer keeps its position.
    virtual void sourceStop(uint32_t source) = 0;
    virtual void sourcePosition(uint32_t source, uint32_t byteOffset) = 0;
    virtual bool sourcePlaying(uint32_t source) = 0;
    virtual void sourceGain(uint32_t source, float gain) = 0;
    virtual void sourcePitch(uint32_t source, float pitch) = 0;
    virtual void sourceReferenceDistance(uint32_t source, float distance) = 0;
    virtual void listener(const D3DVECTOR& position, const D3DVECTOR& front, const D3DVECTOR& top) = 0;
};

SoundBackend* soundBackendOpenAL(void);
SoundBackend* soundBackendRecording(void);
