// The OpenAL Soft mixer: the default device at 22050 Hz.
#include "platform/dsound/dsound_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Each sound is one OpenAL source with one buffer of its own, kept together in pairs. A successful
// open makes the context current, and the al calls in the other methods work on that current
// context.
class OpenALBackend : public SoundBackend {
  public:
    bool open(void) override {
        // With no device the sound libraries write a screenful of errors that read as a failure
        // of the program; while the device opens they go nowhere, and one line says what it means.
        int terminal = dup(STDERR_FILENO);
        // The leading :: reaches the system call; a plain open here would name this class's own
        // method.
        int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // The redirect needs both descriptors: without the saved copy in terminal, stderr could
        // not be put back afterwards. It covers the whole process while it lasts.
        if (terminal >= 0 && nowhere >= 0)
            dup2(nowhere, STDERR_FILENO);
        bool opened = deviceOpen();
        if (terminal >= 0 && nowhere >= 0)
            dup2(terminal, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
        if (terminal >= 0)
            ::close(terminal);
        // Printed only after stderr is restored, or this line would vanish as well.
        if (!opened)
            fprintf(stderr, "no sound device: running silent\n");
        return opened;
    }

    // Runs from the inside out: sources go before the buffers attached to them, both while the
    // context is still current, then the context, then the device. The pointers end up null, so a
    // second call does nothing. deviceOpen also uses it to undo a half-finished opening.
    void close(void) override {
        for (const Pair& pair : pairs) {
            alDeleteSources(1, &pair.source);
            alDeleteBuffers(1, &pair.buffer);
        }
        pairs.clear();
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }

    uint32_t sourceCreate(bool threeD) override {
        // OpenAL keeps an error until it is read, so an old one is cleared first; otherwise it
        // would be taken for a failure of alGenSources.
        alGetError();
        Pair pair = {0, 0};
        alGenSources(1, &pair.source);
        if (alGetError() != AL_NO_ERROR)
            return 0;
        alGenBuffers(1, &pair.buffer);
        if (alGetError() != AL_NO_ERROR) {
            // The pair is not in the list yet, so close would not find this source; it has to be
            // deleted here.
            alDeleteSources(1, &pair.source);
            return 0;
        }
        // A relative position is measured from the listener, so zero places the sound at the
        // listener wherever that moves.
        alSourcei(pair.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(pair.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        pairs.push_back(pair);
        return pair.source;
    }

    void sourceDelete(uint32_t source) override {
        for (size_t i = 0; i < pairs.size(); i++)
            if (pairs[i].source == source) {
                alSourceStop(source);
                // The source goes first because OpenAL refuses to delete a buffer that is still
                // attached to one. An unknown source number falls through the loop without effect.
                alDeleteSources(1, &pairs[i].source);
                alDeleteBuffers(1, &pairs[i].buffer);
                pairs.erase(pairs.begin() + (long)i);
                return;
            }
    }

    bool sourceData(uint32_t source, const WAVEFORMATEX& format, const void* data, uint32_t bytes) override {
        // Stays 0 for channel counts other than 1 and 2, which the check below turns into a
        // failure.
        ALenum alFormat = 0;
        if (format.nChannels == 1)
            alFormat = format.wBitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
        else if (format.nChannels == 2)
            alFormat = format.wBitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
        ALuint buffer = bufferOf(source);
        if (!alFormat || !buffer)
            return false;
        alGetError();
        // A buffer attached to a source cannot take new data.
        alSourceRewind(source);
        // Detaching is allowed only on a source that is not playing or paused, hence the rewind
        // before it. The rewind also ends playback, so sourcePlay is needed to hear the new data.
        alSourcei(source, AL_BUFFER, 0);
        alBufferData(buffer, alFormat, data, (ALsizei)bytes, (ALsizei)format.nSamplesPerSec);
        // Read before the buffer is attached again, so the result speaks for the upload and not
        // for the attachment.
        bool stored = alGetError() == AL_NO_ERROR;
        alSourcei(source, AL_BUFFER, (ALint)buffer);
        return stored;
    }

    void sourcePlay(uint32_t source, bool looping) override {
        alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
    }

    // Pauses instead of stopping, because a stopped OpenAL source starts over while a paused one
    // resumes where it was. Sources that are not playing are left as they are.
    void sourceStop(uint32_t source) override {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            alSourcePause(source);
    }

    void sourcePosition(uint32_t source, uint32_t byteOffset) override {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Rewinding takes a paused source back to its initial state, so the next sourcePlay begins
        // at the first sample. A playing source is moved by its offset instead, since a rewind
        // would silence it.
        if (byteOffset == 0 && state != AL_PLAYING)
            alSourceRewind(source);
        else
            alSourcei(source, AL_BYTE_OFFSET, (ALint)byteOffset);
    }

    // A paused source counts as not playing, which fits sourceStop.
    bool sourcePlaying(uint32_t source) override {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void sourceGain(uint32_t source, float gain) override { alSourcef(source, AL_GAIN, gain); }
    void sourcePitch(uint32_t source, float pitch) override { alSourcef(source, AL_PITCH, pitch); }
    void sourceReferenceDistance(uint32_t source, float distance) override {
        alSourcef(source, AL_REFERENCE_DISTANCE, distance);
    }

    // OpenAL's axes are right-handed: z is turned around.
    void listener(const D3DVECTOR& position, const D3DVECTOR& front, const D3DVECTOR& top) override {
        alListener3f(AL_POSITION, position.x, position.y, -position.z);
        // Six numbers, the front vector and then the top. A front of (0, 0, 1) becomes (0, 0, -1),
        // the direction an OpenAL listener faces by default.
        const ALfloat orientation[6] = {front.x, front.y, -front.z, top.x, top.y, -top.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

  private:
    bool deviceOpen(void) {
        device = alcOpenDevice(nullptr);
        if (!device)
            return false;
        // Name and value pairs, ended by the 0.
        const ALCint attributes[] = {ALC_FREQUENCY, 22050, 0};
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) {
            close();
            return false;
        }
        return true;
    }

    struct Pair {
        ALuint source, buffer;
    };

    // Gives 0 for a source that is not in the list, which sourceData takes as a failure.
    ALuint bufferOf(uint32_t source) const {
        for (const Pair& pair : pairs)
            if (pair.source == source)
                return pair.buffer;
        return 0;
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Pair> pairs;
};

} // namespace

// Returns an unopened back end; the caller opens it, and closes and deletes it when done.
SoundBackend* soundBackendOpenAL(void) {
    return new OpenALBackend();
}
