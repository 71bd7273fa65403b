/*
 * Checks the whole layout before it allocates anything, so a refused one leaves no arrays to free.
 * Each offset is built from the count read before it, then the arrays are copied out for the
 * caller, who later passes the result to spriteLayoutFree.
 */
#include "engine/sprite_file.h"

#include <cstring>

namespace {

// Built from single bytes, so p needs no alignment.
uint32_t wordAt(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

} // namespace

bool spriteLayoutParse(const uint8_t* bytes, size_t size, SpriteLayout* out, size_t* bytesUsed) {
    *out = SpriteLayout{};
    if (bytesUsed)
        *bytesUsed = 0;
    if (!bytes || size < 8)
        return false;
    uint32_t key = wordAt(bytes);
    uint32_t vertexCount = wordAt(bytes + 4);
    // Sizes are worked out in 64 bits: a lying count must not wrap round to a small one.
    uint64_t at = 8 + (uint64_t)vertexCount * sizeof(SpriteVertex);
    // The 4 covers the triangle count itself: 3 vertices put it at 8 + 3 * 32 = 104, so fewer than
    // 108 bytes are refused before the read.
    if (at + 4 > size)
        return false;
    uint32_t triangleCount = wordAt(bytes + at);
    uint64_t trianglesAt = at + 4;
    uint64_t nameAt = trianglesAt + (uint64_t)triangleCount * 6;
    // Equality passes and gives an empty name.
    if (nameAt > size)
        return false;
    const uint8_t* triangleBytes = bytes + trianglesAt;
    for (uint64_t i = 0; i < (uint64_t)triangleCount * 3; i++) {
        uint16_t index = (uint16_t)(triangleBytes[i * 2] | triangleBytes[i * 2 + 1] << 8);
        if (index >= vertexCount)
            return false;
    }
    out->textureKey = key;
    out->vertexCount = vertexCount;
    out->triangleCount = triangleCount;
    if (vertexCount) {
        out->vertices = new SpriteVertex[vertexCount];
        memcpy(out->vertices, bytes + 8, (size_t)vertexCount * sizeof(SpriteVertex));
    }
    if (triangleCount) {
        out->triangles = new uint16_t[(size_t)triangleCount * 3];
        memcpy(out->triangles, triangleBytes, (size_t)triangleCount * 6);
    }
    size_t nameBytes = size - (size_t)nameAt;
    if (nameBytes > SPRITE_TEXTURE_NAME_SIZE)
        nameBytes = SPRITE_TEXTURE_NAME_SIZE;
    size_t length = strnlen((const char*)bytes + nameAt, nameBytes);
    if (length > SPRITE_TEXTURE_NAME_SIZE - 1)
        length = SPRITE_TEXTURE_NAME_SIZE - 1;
    memcpy(out->textureName, bytes + nameAt, length);
    out->textureName[length] = 0;
    // Counts the name field, up to 20 bytes, and not the shorter string inside it.
    if (bytesUsed)
        *bytesUsed = (size_t)nameAt + nameBytes;
    return true;
}

void spriteLayoutFree(SpriteLayout* layout) {
    delete[] layout->vertices;
    delete[] layout->triangles;
    *layout = SpriteLayout{};
}
