// The sprite file's layout: whatever the bytes, a read stays inside them, and an accepted layout's
// indices all name its vertices and its name is terminated.
#include "engine/sprite_file.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SpriteLayout layout;
    size_t used = 0;
    if (spriteLayoutParse(data, size, &layout, &used)) {
        if (used > size || strnlen(layout.textureName, SPRITE_TEXTURE_NAME_SIZE) >= SPRITE_TEXTURE_NAME_SIZE)
            __builtin_trap();
        for (size_t i = 0; i < (size_t)layout.triangleCount * 3; i++)
            if (layout.triangles[i] >= layout.vertexCount)
                __builtin_trap();
    } else if (layout.vertices || layout.triangles || layout.vertexCount || layout.triangleCount) {
        __builtin_trap();
    }
    spriteLayoutFree(&layout);
    return 0;
}
