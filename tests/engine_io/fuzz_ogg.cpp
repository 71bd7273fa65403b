// Ogg Vorbis sounds: the decoder, with the automatic buffer of 15 times the file size.
#include "engine/sound.h"

#include "fuzz_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = fuzzStream(data, size);
    if (!file)
        return 0;
    uint64_t room = 15ull * size;
    WAVEFORMATEX format;
    uint8_t* pcm = nullptr;
    uint32_t bytes = 0;
    if (soundOggDecode(file, room > (1u << 22) ? (1u << 22) : (uint32_t)room, &format, &pcm, &bytes)) {
        if (bytes > room)
            __builtin_trap();
        delete[] pcm;
    }
    return 0;
}
