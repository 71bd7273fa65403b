// The sprite file's layout, read from bytes in memory: texture key, vertices, 16-bit triangles and
// the 20-byte texture name. Mesh files carry the same layout after their own header. Needs no
// device, so the fuzz target and the mesh reader can use it.
#pragma once
#include <cstddef>
#include <cstdint>

// The vertex of sprite files, mesh files and every sprite and mesh vertex buffer.
struct SpriteVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
static_assert(sizeof(SpriteVertex) == 32);

constexpr size_t SPRITE_TEXTURE_NAME_SIZE = 20;

// What one layout holds; the arrays are new[]-allocated and belong to the caller (null when the
// count is 0).
struct SpriteLayout {
    uint32_t textureKey;
    uint32_t vertexCount;
    SpriteVertex* vertices;
    uint32_t triangleCount;
    uint16_t* triangles; // three indices per triangle
    char textureName[SPRITE_TEXTURE_NAME_SIZE];
};

// Reads the layout at the start of the bytes. A layout whose counts run past the end, or whose
// indices name vertices it lacks, is refused: false, and out is left empty (no arrays, key 0, no
// name). A name that reaches the end of the bytes or fills all 20 bytes without its terminator is
// cut to what fits in 19 characters. Returns true with out filled otherwise. bytesUsed (may be
// null) receives the size of the layout up to the end of its name field.
bool spriteLayoutParse(const uint8_t* bytes, size_t size, SpriteLayout* out, size_t* bytesUsed);
// Frees the arrays of a parsed layout and empties it.
void spriteLayoutFree(SpriteLayout* layout);
