/*
 * Fills an interleaved float buffer, with the same half-amplitude sine in each channel or left at
 * zero for silence, and encodes it for the sound tests.
 */
#include "ogg_fixture.h"

#include <cmath>

#include "media/vorbis_writer.h"

std::vector<uint8_t> oggEncode(int channels, int rate, int frames, bool silent) {
    std::vector<float> samples((size_t)frames * (size_t)channels, 0.0f);
    if (!silent)
        for (int i = 0; i < frames; i++)
            for (int c = 0; c < channels; c++)
                samples[(size_t)i * (size_t)channels + (size_t)c] =
                    0.5f * (float)sin(2.0 * M_PI * 440.0 * i / rate);
    return vorbisEncode(samples, channels, rate, 0.3f);
}
