/*
 * Implements the DirectSound device, buffer, 3-D buffer and listener interfaces on top of a
 * replaceable SoundBackend. DirectSoundCreate8 opens the back end, and CreateSoundBuffer gives
 * every secondary buffer a back-end source and a block of sample memory. The caller fills that
 * memory between Lock and Unlock, Unlock uploads it, and Play, Stop and the setters pass through
 * to the source. The interface objects are members of the structures they serve and point back to
 * them. Each buffer holds a reference to its device, so the back end outlives its sources. The
 * recording back end writes its calls to one global list instead of making sound.
 */
#include "platform/dsound/dsound.h"

#include "platform/dsound/dsound_backend.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Whole-program tests choose the back end by environment, as they do the message-box sink.
DsoundBackendKind backendFromEnvironment(void) {
    // An unset variable or an unknown name ends in OpenAL.
    const char* name = getenv("PLATFORM_DSOUND_BACKEND");
    if (name && strcmp(name, "recording") == 0)
        return DSOUND_BACKEND_RECORDING;
    if (name && strcmp(name, "none") == 0)
        return DSOUND_BACKEND_NONE;
    return DSOUND_BACKEND_OPENAL;
}

// The environment is read once, during static initialisation; later changes to the variable have
// no effect, but dsoundSetBackend can still replace the choice.
DsoundBackendKind backendKind = backendFromEnvironment();
// Shared by all recording back ends; it outlives devices and is emptied only by dsoundRecordClear.
std::vector<DsoundEvent> recordedEvents;

void record(DsoundEventKind kind, uint32_t source, int64_t a = 0, int64_t b = 0, int64_t c = 0, int64_t d = 0,
            float value = 0.0f) {
    DsoundEvent event;
    // Fields without an argument, the vectors among them, read as zero.
    memset(&event, 0, sizeof event);
    event.kind = kind;
    event.source = source;
    event.a = a;
    event.b = b;
    event.c = c;
    event.d = d;
    event.value = value;
    recordedEvents.push_back(event);
}

// Records every source operation instead of mixing; a started source plays until stopped.
class RecordingBackend : public SoundBackend {
  public:
    bool open(void) override { return true; }
    void close(void) override {}
    uint32_t sourceCreate(bool threeD) override {
        // Numbers start at 1 because CreateSoundBuffer takes 0 as a failed creation. They are not
        // reused after a delete, so within one back end a number in the recording means a single
        // source.
        uint32_t source = ++lastSource;
        record(DSOUND_EVENT_CREATE, source, threeD ? 1 : 0);
        // Indexed directly by source number: source 1 makes two entries, and entry 0 stays unused.
        playing.resize(source + 1, false);
        return source;
    }
    void sourceDelete(uint32_t source) override { record(DSOUND_EVENT_DELETE, source); }
    bool sourceData(uint32_t source, const WAVEFORMATEX& format, const void* data, uint32_t bytes) override {
        // Only the size and the format are kept, in the order bytes, channels, bits, rate; the
        // samples themselves are not recorded.
        record(DSOUND_EVENT_DATA, source, bytes, format.nChannels, format.wBitsPerSample,
               format.nSamplesPerSec);
        return true;
    }
    void sourcePlay(uint32_t source, bool looping) override {
        record(DSOUND_EVENT_PLAY, source, looping ? 1 : 0);
        playing[source] = true;
    }
    void sourceStop(uint32_t source) override {
        record(DSOUND_EVENT_STOP, source);
        playing[source] = false;
    }
    void sourcePosition(uint32_t source, uint32_t byteOffset) override {
        record(DSOUND_EVENT_POSITION, source, byteOffset);
    }
    bool sourcePlaying(uint32_t source) override { return playing[source]; }
    void sourceGain(uint32_t source, float gain) override {
        record(DSOUND_EVENT_GAIN, source, 0, 0, 0, 0, gain);
    }
    void sourcePitch(uint32_t source, float pitch) override {
        record(DSOUND_EVENT_PITCH, source, 0, 0, 0, 0, pitch);
    }
    void sourceReferenceDistance(uint32_t source, float distance) override {
        record(DSOUND_EVENT_DISTANCE, source, 0, 0, 0, 0, distance);
    }
    void listener(const D3DVECTOR& position, const D3DVECTOR& front, const D3DVECTOR& top) override {
        record(DSOUND_EVENT_LISTENER, 0);
        // record has just appended the event, so back() is the listener event and its vectors can
        // be filled in place.
        recordedEvents.back().vectors[0] = position;
        recordedEvents.back().vectors[1] = front;
        recordedEvents.back().vectors[2] = top;
    }

  private:
    uint32_t lastSource = 0;
    std::vector<bool> playing;
};

// The block size must agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4. Unlock and
// SetCurrentPosition divide by it, so a zero must not get past here. The average byte rate is not
// checked.
bool formatSupported(const WAVEFORMATEX& format) {
    return format.wFormatTag == WAVE_FORMAT_PCM && (format.nChannels == 1 || format.nChannels == 2) &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
           format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8 &&
           format.nSamplesPerSec >= DSBFREQUENCY_MIN && format.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

} // namespace

// refs counts the caller's references plus one for each living buffer. The buffers list does not
// own its entries; CommitDeferredSettings walks it to find waiting distances.
struct DsoundDevice {
    int refs;
    SoundBackend* backend;
    std::vector<DsoundBuffer*> buffers;
    IDirectSound8 face;
};

// One structure serves primary and secondary buffers. A primary one has no samples and source 0,
// and carries the listener; a secondary one has both and carries the 3-D parameters. All three
// faces share refs and die with the structure.
struct DsoundBuffer {
    int refs;
    DsoundDevice* device;
    int primary;
    DWORD flags;
    WAVEFORMATEX format;
    // Sized once at creation and not resized, so the pointer given out by Lock stays valid until
    // the buffer is destroyed.
    std::vector<uint8_t> data;
    uint32_t source;
    LONG volume;
    DWORD frequency;
    int locked;
    int looping;
    DS3DBUFFER parameters;
    // Holds a deferred distance until CommitDeferredSettings; it means something only while
    // minDistancePending is set.
    float pendingMinDistance;
    int minDistancePending;
    DS3DLISTENER listener;
    int listenerPending;
    IDirectSoundBuffer8 face;
    IDirectSound3DBuffer8 face3D;
    IDirectSound3DListener8 faceListener;
};

// Volume is in hundredths of a decibel, so the amplitude is 10 to the power volume / 2000: 0 gives
// 1.0 and -2000 gives 0.1. The minimum is made true silence, where the formula would leave a tiny
// remainder.
float dsoundGainOfVolume(LONG volume) {
    if (volume <= DSBVOLUME_MIN)
        return 0.0f;
    return (float)pow(10.0, (double)volume / 2000.0);
}

// Takes effect at the next DirectSoundCreate8; existing devices keep the back end they were made
// with.
void dsoundSetBackend(DsoundBackendKind kind) {
    backendKind = kind;
}
// This is the live list, not a copy: further recording can move its elements, so references to
// single events should not be held across calls.
const std::vector<DsoundEvent>& dsoundRecordedEvents(void) {
    return recordedEvents;
}
void dsoundRecordClear(void) {
    recordedEvents.clear();
}
// Gives 0 for a null pointer and for a primary buffer.
uint32_t dsoundBufferSource(IDirectSoundBuffer8* buffer) {
    return buffer ? buffer->buffer->source : 0;
}

// ---- IDirectSound8 ----

HRESULT DirectSoundCreate8(const void* deviceGuid, IDirectSound8** out, void* outer) {
    if (!out)
        return DSERR_INVALIDPARAM;
    *out = nullptr;
    // The "none" choice leaves the pointer null and is reported as a missing driver, the same
    // result as a back end that fails to open.
    SoundBackend* backend = backendKind == DSOUND_BACKEND_OPENAL      ? soundBackendOpenAL()
                            : backendKind == DSOUND_BACKEND_RECORDING ? soundBackendRecording()
                                                                      : nullptr;
    if (!backend)
        return DSERR_NODRIVER;
    if (!backend->open()) {
        delete backend;
        return DSERR_NODRIVER;
    }
    DsoundDevice* device = new DsoundDevice();
    // This first reference belongs to the caller.
    device->refs = 1;
    device->backend = backend;
    device->face.device = device;
    *out = &device->face;
    return DS_OK;
}

SoundBackend* soundBackendRecording(void) {
    return new RecordingBackend();
}

ULONG IDirectSound8::AddRef(void) {
    return (ULONG)++device->refs;
}

// Living buffers hold references, so by the time the count reaches zero their sources are already
// gone and the back end can be closed. The face is part of the device, so nothing of this object
// may be touched after the last delete.
ULONG IDirectSound8::Release(void) {
    int refs = --device->refs;
    if (refs > 0)
        return (ULONG)refs;
    device->backend->close();
    delete device->backend;
    delete device;
    return 0;
}

// Only the range of the level is checked; neither argument is stored.
HRESULT IDirectSound8::SetCooperativeLevel(HWND window, DWORD level) {
    return level >= DSSCL_NORMAL && level <= DSSCL_WRITEPRIMARY ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT IDirectSound8::CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer8** out,
                                         void* outer) {
    if (!out || !description || description->dwSize != sizeof(DSBUFFERDESC))
        return DSERR_INVALIDPARAM;
    *out = nullptr;
    bool primary = description->dwFlags & DSBCAPS_PRIMARYBUFFER;
    // The primary buffer's starting format, 16-bit stereo: 4 bytes a frame and 22050 * 4 = 88200
    // bytes a second. A secondary buffer replaces it with the caller's format.
    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
    if (!primary) {
        if (!description->lpwfxFormat)
            return DSERR_INVALIDPARAM;
        format = *description->lpwfxFormat;
        if (!formatSupported(format))
            return DSERR_BADFORMAT;
        if (description->dwBufferBytes < DSBSIZE_MIN || description->dwBufferBytes > DSBSIZE_MAX)
            return DSERR_INVALIDPARAM;
    }
    uint32_t source = 0;
    if (!primary) {
        // Made before the buffer structure, so a failure here leaves nothing to undo.
        source = device->backend->sourceCreate(description->dwFlags & DSBCAPS_CTRL3D);
        if (!source)
            return DSERR_OUTOFMEMORY;
    }
    // The parentheses zero the plain fields, so a new buffer starts unlocked, at volume 0 (full),
    // and with nothing pending.
    DsoundBuffer* buffer = new DsoundBuffer();
    buffer->refs = 1;
    buffer->device = device;
    buffer->primary = primary;
    buffer->flags = description->dwFlags;
    buffer->format = format;
    buffer->source = source;
    buffer->frequency = format.nSamplesPerSec;
    // Silence is the middle value 0x80 in unsigned 8-bit samples and 0 in signed 16-bit ones. The
    // back end receives no data until the first Unlock.
    if (!primary)
        buffer->data.assign(description->dwBufferBytes, format.wBitsPerSample == 8 ? 0x80 : 0);
    DS3DBUFFER& parameters = buffer->parameters;
    parameters.dwSize = sizeof(DS3DBUFFER);
    parameters.dwInsideConeAngle = DS3D_DEFAULTCONEANGLE;
    parameters.dwOutsideConeAngle = DS3D_DEFAULTCONEANGLE;
    parameters.vConeOrientation = {0.0f, 0.0f, 1.0f};
    parameters.flMinDistance = DS3D_DEFAULTMINDISTANCE;
    parameters.flMaxDistance = DS3D_DEFAULTMAXDISTANCE;
    parameters.dwMode = DS3DMODE_NORMAL;
    DS3DLISTENER& listener = buffer->listener;
    listener.dwSize = sizeof(DS3DLISTENER);
    listener.flDistanceFactor = DS3D_DEFAULTDISTANCEFACTOR;
    listener.flRolloffFactor = DS3D_DEFAULTROLLOFFFACTOR;
    listener.flDopplerFactor = DS3D_DEFAULTDOPPLERFACTOR;
    listener.vOrientFront = {0.0f, 0.0f, 1.0f};
    listener.vOrientTop = {0.0f, 1.0f, 0.0f};
    buffer->face.buffer = buffer;
    buffer->face3D.buffer = buffer;
    buffer->faceListener.buffer = buffer;
    // The buffer's own reference to the device, given back at the end of the buffer's Release.
    device->refs++;
    device->buffers.push_back(buffer);
    *out = &buffer->face;
    return DS_OK;
}

// ---- IDirectSoundBuffer8 ----

ULONG IDirectSoundBuffer8::AddRef(void) {
    return (ULONG)++buffer->refs;
}

ULONG IDirectSoundBuffer8::Release(void) {
    int refs = --buffer->refs;
    if (refs > 0)
        return (ULONG)refs;
    // Copied out because it is still needed after the buffer is deleted.
    DsoundDevice* device = buffer->device;
    // Must come before the device is released below, which may close and delete the back end.
    // Primary buffers have no source to delete.
    if (buffer->source)
        device->backend->sourceDelete(buffer->source);
    for (size_t i = 0; i < device->buffers.size(); i++)
        if (device->buffers[i] == buffer) {
            device->buffers.erase(device->buffers.begin() + (long)i);
            break;
        }
    delete buffer;
    // Comes last: if the program has already let go of the device, this drops the final reference
    // and destroys it.
    device->face.Release();
    return 0;
}

HRESULT IDirectSoundBuffer8::QueryInterface(DsoundInterface id, void** out) {
    if (!out)
        return DSERR_INVALIDPARAM;
    *out = nullptr;
    // Both extra interfaces need the 3-D flag from creation. The 3-D buffer is offered on
    // secondary buffers only and the listener on the primary only.
    if (!(buffer->flags & DSBCAPS_CTRL3D))
        return DSERR_NOINTERFACE;
    if (id == IID_IDirectSound3DBuffer && !buffer->primary)
        *out = &buffer->face3D;
    else if (id == IID_IDirectSound3DListener && buffer->primary)
        *out = &buffer->faceListener;
    else
        return DSERR_NOINTERFACE;
    // The new pointer counts as one more reference to the same buffer and needs a Release of its
    // own.
    buffer->refs++;
    return DS_OK;
}

// The format is only remembered for GetFormat; the back end is not told.
HRESULT IDirectSoundBuffer8::SetFormat(const WAVEFORMATEX* format) {
    if (!buffer->primary)
        return DSERR_INVALIDCALL;
    if (!format || !formatSupported(*format))
        return DSERR_BADFORMAT;
    buffer->format = *format;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::GetFormat(WAVEFORMATEX* format) {
    if (!format)
        return DSERR_INVALIDPARAM;
    *format = buffer->format;
    return DS_OK;
}

// Only whole-buffer locks are offered: the buffers are static.
HRESULT IDirectSoundBuffer8::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                                  DWORD* bytes2, DWORD flags) {
    // A second Lock fails until Unlock has been called.
    if (buffer->primary || !part1 || !bytes1 || buffer->locked)
        return DSERR_INVALIDPARAM;
    DWORD size = (DWORD)buffer->data.size();
    // Without the entire-buffer flag the range must still cover everything: for 1000 bytes, offset
    // 0 with 1000 passes and offset 0 with 500 does not. With the flag, offset and bytes are
    // ignored.
    if (!(flags & DSBLOCK_ENTIREBUFFER) && (offset != 0 || bytes != size))
        return DSERR_INVALIDPARAM;
    *part1 = buffer->data.data();
    *bytes1 = size;
    // A whole-buffer lock never wraps around the end, so the second part is always empty.
    if (part2)
        *part2 = nullptr;
    if (bytes2)
        *bytes2 = 0;
    buffer->locked = 1;
    return DS_OK;
}

// Uploads the whole buffer whatever bytes1 says. This is the only place where samples reach the
// back end, so writes to the memory after Unlock are not heard until the next Lock and Unlock.
HRESULT IDirectSoundBuffer8::Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) {
    if (!buffer->locked || part1 != buffer->data.data())
        return DSERR_INVALIDPARAM;
    // Cleared before the upload, so the buffer can be locked again even if the upload fails.
    buffer->locked = 0;
    // Cuts off an incomplete last frame: 1003 bytes at 4 bytes a frame are 250 frames, so 1000
    // bytes are sent.
    DWORD frames = (DWORD)buffer->data.size() / buffer->format.nBlockAlign;
    DWORD bytes = frames * buffer->format.nBlockAlign;
    if (!bytes)
        return DS_OK;
    if (!buffer->device->backend->sourceData(buffer->source, buffer->format, buffer->data.data(), bytes))
        return DSERR_GENERIC;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::SetCurrentPosition(DWORD position) {
    if (buffer->primary)
        return DSERR_INVALIDCALL;
    if (position >= buffer->data.size())
        return DSERR_INVALIDPARAM;
    // Rounds down to the start of a frame, so playback cannot begin in the middle of a sample:
    // with 4-byte frames, 10 becomes 8.
    position -= position % buffer->format.nBlockAlign;
    buffer->device->backend->sourcePosition(buffer->source, position);
    return DS_OK;
}

// On a primary buffer this succeeds without doing anything, since it has no source to start.
HRESULT IDirectSoundBuffer8::Play(DWORD reserved, DWORD priority, DWORD flags) {
    if (buffer->primary)
        return DS_OK;
    buffer->device->backend->sourcePlay(buffer->source, flags & DSBPLAY_LOOPING);
    // Kept here because GetStatus reports it and the back end is only asked whether the source
    // plays.
    buffer->looping = (flags & DSBPLAY_LOOPING) ? 1 : 0;
    return DS_OK;
}

// The position is not reset here; a caller that wants to start over sets it to 0 with
// SetCurrentPosition.
HRESULT IDirectSoundBuffer8::Stop(void) {
    if (!buffer->primary)
        buffer->device->backend->sourceStop(buffer->source);
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::GetStatus(DWORD* status) {
    if (!status)
        return DSERR_INVALIDPARAM;
    *status = 0;
    // The back end is asked each time, so a sound that ran to its end is noticed without any
    // callback. The looping flag is reported only while the source plays.
    if (!buffer->primary && buffer->device->backend->sourcePlaying(buffer->source))
        *status = DSBSTATUS_PLAYING | (buffer->looping ? DSBSTATUS_LOOPING : 0);
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::SetFrequency(DWORD frequency) {
    if (buffer->primary || !(buffer->flags & DSBCAPS_CTRLFREQUENCY))
        return DSERR_CONTROLUNAVAIL;
    // Replaced before the range check, because the constant is a marker and not a real rate.
    if (frequency == DSBFREQUENCY_ORIGINAL)
        frequency = buffer->format.nSamplesPerSec;
    if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)
        return DSERR_INVALIDPARAM;
    buffer->frequency = frequency;
    // The back end takes a ratio to the recorded rate: 44100 on a 22050 Hz buffer gives 2.0, twice
    // as fast and an octave higher.
    buffer->device->backend->sourcePitch(buffer->source,
                                         (float)frequency / (float)buffer->format.nSamplesPerSec);
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::GetFrequency(DWORD* frequency) {
    if (!frequency)
        return DSERR_INVALIDPARAM;
    *frequency = buffer->frequency;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::SetVolume(LONG volume) {
    // As with the frequency, the control has to be requested in the creation flags.
    if (!(buffer->flags & DSBCAPS_CTRLVOLUME))
        return DSERR_CONTROLUNAVAIL;
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX)
        return DSERR_INVALIDPARAM;
    buffer->volume = volume;
    if (!buffer->primary)
        buffer->device->backend->sourceGain(buffer->source, dsoundGainOfVolume(volume));
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::GetVolume(LONG* volume) {
    if (!volume)
        return DSERR_INVALIDPARAM;
    *volume = buffer->volume;
    return DS_OK;
}

// ---- 3-D buffer: the interfaces share the buffer's reference count ----

ULONG IDirectSound3DBuffer8::AddRef(void) {
    return buffer->face.AddRef();
}
// The last reference may be dropped through any of the faces; that destroys the buffer and this
// object with it.
ULONG IDirectSound3DBuffer8::Release(void) {
    return buffer->face.Release();
}

HRESULT IDirectSound3DBuffer8::GetAllParameters(DS3DBUFFER* parameters) {
    // The caller fills in dwSize before the call, for reading as well as for writing.
    if (!parameters || parameters->dwSize != sizeof(DS3DBUFFER))
        return DSERR_INVALIDPARAM;
    *parameters = buffer->parameters;
    return DS_OK;
}

HRESULT IDirectSound3DBuffer8::SetAllParameters(const DS3DBUFFER* parameters, DWORD apply) {
    // The distance test is written as a negation so that NaN is refused along with zero and
    // negative values.
    if (!parameters || parameters->dwSize != sizeof(DS3DBUFFER) || parameters->dwMode > DS3DMODE_DISABLE ||
        !(parameters->flMinDistance > 0.0f))
        return DSERR_INVALIDPARAM;
    buffer->parameters = *parameters;
    // Of all these parameters only the minimum distance goes on to the back end; the others are
    // kept for GetAllParameters.
    return SetMinDistance(parameters->flMinDistance, apply);
}

HRESULT IDirectSound3DBuffer8::SetMinDistance(float distance, DWORD apply) {
    if (!(distance > 0.0f))
        return DSERR_INVALIDPARAM;
    if (apply == DS3D_DEFERRED) {
        // A later deferred call overwrites an earlier one, so only the last distance is applied at
        // the commit.
        buffer->pendingMinDistance = distance;
        buffer->minDistancePending = 1;
        return DS_OK;
    }
    buffer->parameters.flMinDistance = distance;
    // An immediate distance cancels a waiting one; otherwise the next commit would bring the older
    // value back.
    buffer->minDistancePending = 0;
    buffer->device->backend->sourceReferenceDistance(buffer->source, distance);
    return DS_OK;
}

HRESULT IDirectSound3DBuffer8::GetMinDistance(float* distance) {
    if (!distance)
        return DSERR_INVALIDPARAM;
    *distance = buffer->parameters.flMinDistance;
    return DS_OK;
}

// ---- Listener ----

ULONG IDirectSound3DListener8::AddRef(void) {
    return buffer->face.AddRef();
}
ULONG IDirectSound3DListener8::Release(void) {
    return buffer->face.Release();
}

HRESULT IDirectSound3DListener8::GetAllParameters(DS3DLISTENER* parameters) {
    if (!parameters || parameters->dwSize != sizeof(DS3DLISTENER))
        return DSERR_INVALIDPARAM;
    *parameters = buffer->listener;
    return DS_OK;
}

HRESULT IDirectSound3DListener8::SetAllParameters(const DS3DLISTENER* parameters, DWORD apply) {
    if (!parameters || parameters->dwSize != sizeof(DS3DLISTENER))
        return DSERR_INVALIDPARAM;
    buffer->listener = *parameters;
    buffer->listenerPending = 1;
    // An immediate change uses the same path as a commit, so it also applies the deferred
    // distances of the device's buffers.
    return apply == DS3D_DEFERRED ? DS_OK : CommitDeferredSettings();
}

// Sends the listener only if it was set since the last commit, then applies the waiting distances
// of all buffers on the device, not just this one. With nothing pending it does nothing and
// succeeds.
HRESULT IDirectSound3DListener8::CommitDeferredSettings(void) {
    DsoundDevice* device = buffer->device;
    if (buffer->listenerPending) {
        const DS3DLISTENER& listener = buffer->listener;
        device->backend->listener(listener.vPosition, listener.vOrientFront, listener.vOrientTop);
        buffer->listenerPending = 0;
    }
    for (DsoundBuffer* other : device->buffers)
        if (other->minDistancePending)
            other->face3D.SetMinDistance(other->pendingMinDistance, DS3D_IMMEDIATE);
    return DS_OK;
}
