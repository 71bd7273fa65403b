// Sprite files and pictures for the 2-D tests and the sprite benchmark.
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// The bytes of a sprite file: one quad from (x0, y0) to (x1, y1) covering the whole picture.
inline std::vector<uint8_t> quadSpriteBytes(uint32_t key, float x0, float y0, float x1, float y1,
                                            const std::string& textureName) {
    std::vector<uint8_t> out;
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; i++)
            out.push_back((uint8_t)(v >> (8 * i)));
    };
    auto number = [&](float f) {
        uint32_t v;
        memcpy(&v, &f, 4);
        word(v);
    };
    word(key);
    word(4);
    const float corners[4][4] = {{x0, y1, 0, 0}, {x1, y1, 1, 0}, {x1, y0, 1, 1}, {x0, y0, 0, 1}};
    for (const auto& c : corners) {
        for (float f : {c[0], c[1], 0.0f, 0.0f, 0.0f, -1.0f, c[2], c[3]})
            number(f);
    }
    word(2);
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) {
        out.push_back((uint8_t)i);
        out.push_back((uint8_t)(i >> 8));
    }
    char name[20] = {};
    memcpy(name, textureName.data(), textureName.size() < 19 ? textureName.size() : 19);
    out.insert(out.end(), name, name + 20);
    return out;
}

inline void bytesWrite(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

// A picture file in one of the formats the loader reads: an uncompressed 32-bit DDS.
inline void ddsWrite(const std::string& path, int width, int height, uint32_t argb) {
    std::vector<uint32_t> words(32, 0);
    words[0] = 0x20534444; // "DDS "
    words[1] = 124;
    words[2] = 0x100F;
    words[3] = (uint32_t)height;
    words[4] = (uint32_t)width;
    words[5] = (uint32_t)width * 4;
    words[19] = 32;
    words[20] = 0x41;
    words[22] = 32;
    words[23] = 0x00FF0000, words[24] = 0x0000FF00, words[25] = 0x000000FF, words[26] = 0xFF000000;
    words[27] = 0x1000;
    words.insert(words.end(), (size_t)width * height, argb);
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)words.data(), (std::streamsize)(words.size() * 4));
}
