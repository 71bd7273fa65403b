// Ogg Vorbis file images made with libvorbisenc at fixed settings, for the generator's music and the
// tests' sound files.
#pragma once
#include <cstdint>
#include <vector>

// Interleaved float frames in -1..1 (channels per frame) to a whole Ogg Vorbis file at the given
// rate and quality (-0.1 to 1); empty when the encoder refuses the settings.
std::vector<uint8_t> vorbisEncode(const std::vector<float>& frames, int channels, int rate, float quality);
