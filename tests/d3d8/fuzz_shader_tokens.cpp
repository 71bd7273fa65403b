// Feeds arbitrary shader files to the unscrambling and the token stream check.
#include <cstring>
#include <vector>
#include "engine/shaders.h"
#include "platform/d3d8/d3d8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    shaderUnscramble(bytes.data(), bytes.size());
    std::vector<DWORD> words(bytes.size() / 4);
    if (!words.empty()) {
        memcpy(words.data(), bytes.data(), words.size() * 4);
    }
    d3d8CheckShaderTokens(words.data(), words.size(), true);
    d3d8CheckShaderTokens(words.data(), words.size(), false);
    return 0;
}
