// The mesh file reader: a 24-byte header (bound sphere, light scale, alpha), then the sprite
// layout. Damaged files give no geometry.
#include <cstring>

#include "core/files.h"
#include "engine/mesh.h"
#include "engine/sprite_file.h"

bool meshFileParse(Mesh* mesh, const uint8_t* bytes, size_t size) {
    if (size < MESH_FILE_HEADER_SIZE)
        return false;
    float header[6];
    memcpy(header, bytes, sizeof header);
    SpriteLayout layout;
    if (!spriteLayoutParse(bytes + MESH_FILE_HEADER_SIZE, size - MESH_FILE_HEADER_SIZE, &layout, nullptr))
        return false;
    mesh->boundCentre = {header[0], header[1], header[2]};
    mesh->boundRadius = header[3];
    mesh->lightScale = header[4];
    mesh->alpha = header[5];
    mesh->textureKey = layout.textureKey;
    // A mesh with vertices but no triangles (or the reverse) draws nothing and keeps no arrays.
    if (layout.vertexCount > 0 && layout.triangleCount > 0) {
        mesh->vertices = layout.vertices;
        mesh->triangles = layout.triangles;
        mesh->vertexCount = layout.vertexCount;
        mesh->triangleCount = layout.triangleCount;
        layout.vertices = nullptr;
        layout.triangles = nullptr;
    }
    pathFolder(mesh->texturePath, mesh->path);
    size_t used = strlen(mesh->texturePath);
    size_t name = strnlen(layout.textureName, PATH_SIZE - 1 - used);
    memcpy(mesh->texturePath + used, layout.textureName, name);
    mesh->texturePath[used + name] = 0;
    mesh->geometryChecksum = geometryChecksum(mesh->vertices, (int32_t)mesh->vertexCount, mesh->triangles,
                                              (int32_t)mesh->triangleCount);
    spriteLayoutFree(&layout);
    return true;
}

void meshFileRead(Mesh* mesh) {
    uint8_t* bytes = nullptr;
    uint32_t size = fileReadAll(&bytes, mesh->path);
    if (bytes)
        meshFileParse(mesh, bytes, size);
    delete[] bytes;
    mesh->renderPass = 0;
    mesh->colour[0] = mesh->colour[1] = mesh->colour[2] = 1.0f;
    mesh->colourUse = 0.0f;
}
