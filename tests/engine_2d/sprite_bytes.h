// Sprite file bytes for the tests.
#pragma once
#include <cstdint>
#include <cstring>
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
