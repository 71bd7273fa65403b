// The engine's 31 shader files: scrambling, token packing, loading into the device.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "platform/base/constants.h"

class IDirect3DDevice8;

// The engine and its shader files agree on this value.
constexpr uint32_t shaderScrambleValue = 0x7A3C91E5u;
constexpr int SHADER_FILE_COUNT = 31;
// default01 to default08 are pixel shaders, default09 to default31 vertex shaders.
constexpr int SHADER_LAST_PIXEL = 8;

// Handle of shader file n (1..31) in shaderHandles[n]; 0 when the shader does not exist.
extern DWORD shaderHandles[SHADER_FILE_COUNT + 1];

// The three vertex declarations on stream 0.
extern const DWORD declarationA[]; // v0 position, v3 normal, v7 texture coordinates (32 bytes)
extern const DWORD declarationB[]; // v0, v1 float3, v2 float2 (32 bytes)
extern const DWORD declarationC[]; // v0, v1 float3, v2 float2, v3, v4 float4 (64 bytes)

// The little-endian word at p; the word stored at p.
inline uint32_t shaderWordLoad(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
inline void shaderWordStore(uint8_t* p, uint32_t word) {
    p[0] = (uint8_t)word, p[1] = (uint8_t)(word >> 8);
    p[2] = (uint8_t)(word >> 16), p[3] = (uint8_t)(word >> 24);
}

// Unscrambles the whole little-endian words of a file in place; a tail of 1 to 3 bytes stays.
inline void shaderUnscramble(uint8_t* bytes, size_t size) {
    uint32_t running = shaderScrambleValue;
    for (size_t i = 0; i + 4 <= size; i += 4) {
        running ^= shaderWordLoad(bytes + i);
        shaderWordStore(bytes + i, running);
    }
}

// The inverse: stored word 0 is the value XOR token 0, stored word i is token i-1 XOR token i.
inline void shaderScramble(uint8_t* bytes, size_t size) {
    uint32_t previous = shaderScrambleValue;
    for (size_t i = 0; i + 4 <= size; i += 4) {
        uint32_t token = shaderWordLoad(bytes + i);
        shaderWordStore(bytes + i, previous ^ token);
        previous = token;
    }
}

// A token stream carrying GLSL: the version token, comments tagged "GLSL" holding the source
// (NUL-padded to whole words, at most 32767 words each), the end token; little-endian bytes.
inline std::vector<uint8_t> shaderPack(bool pixelShader, const std::string& source) {
    std::vector<uint32_t> tokens;
    tokens.push_back(pixelShader ? D3DPS_VERSION(1, 1) : D3DVS_VERSION(1, 1));
    const size_t chunk = (32767 - 1) * 4;
    for (size_t start = 0; start < source.size(); start += chunk) {
        size_t length = source.size() - start < chunk ? source.size() - start : chunk;
        size_t words = 1 + (length + 3) / 4;
        tokens.push_back((uint32_t)(D3DSIO_COMMENT | (words << D3DSI_COMMENTSIZE_SHIFT)));
        size_t first = tokens.size();
        tokens.resize(first + words, 0);
        memcpy(&tokens[first], "GLSL", 4);
        memcpy(&tokens[first + 1], source.data() + start, length);
    }
    tokens.push_back(D3DSIO_END);
    std::vector<uint8_t> bytes(tokens.size() * 4);
    for (size_t i = 0; i < tokens.size(); i++)
        shaderWordStore(&bytes[i * 4], tokens[i]);
    return bytes;
}

// Loads and creates every shader (default01 to default31) from the system folder. behaviour is
// the device's vertex-processing flags: software and mixed processing create with the
// software-processing usage. The caller then sets the device constants and stage defaults.
void shadersCreate(IDirect3DDevice8* device, DWORD behaviour);
// Deletes every shader whose handle is not 0 and sets the handle to 0.
void shadersRelease(IDirect3DDevice8* device);
// One file into one handle; a missing or empty file leaves the handle unchanged.
void pixelShaderLoad(IDirect3DDevice8* device, const char* path, DWORD* handle);
void vertexShaderLoad(IDirect3DDevice8* device, const char* path, const DWORD* declaration, DWORD* handle,
                      DWORD behaviour);
