// Ogg Vorbis files encoded in the test with libvorbisenc.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A stream of `frames` sample frames: a 440 Hz tone, or silence.
std::vector<uint8_t> oggEncode(int channels, int rate, int frames, bool silent);
