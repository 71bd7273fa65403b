// The mesh file reader: a 24-byte header (bound sphere, light scale, alpha), then the sprite
// layout. Everything is checked against the buffer's end; damaged files give no geometry.
#include <cstring>

#include "core/files.h"
#include "engine/mesh.h"

namespace {

struct ByteReader {
    const uint8_t* bytes;
    size_t size;
    size_t at;

    bool take(void* out, size_t count) {
        if (count > size - at)
            return false;
        memcpy(out, bytes + at, count);
        at += count;
        return true;
    }
};

} // namespace

bool meshFileParse(Mesh* mesh, const uint8_t* bytes, size_t size) {
    ByteReader reader = {bytes, size, 0};
    float header[6];
    uint32_t textureKey = 0, vertexCount = 0, triangleCount = 0;
    if (!reader.take(header, sizeof header) || !reader.take(&textureKey, 4) || !reader.take(&vertexCount, 4))
        return false;
    // Counts are bounded by what is left of the buffer before anything is allocated.
    if (vertexCount > (reader.size - reader.at) / sizeof(MeshVertex))
        return false;
    size_t vertexAt = reader.at;
    reader.at += (size_t)vertexCount * sizeof(MeshVertex);
    if (!reader.take(&triangleCount, 4) || triangleCount > (reader.size - reader.at) / sizeof(MeshTriangle))
        return false;
    size_t triangleAt = reader.at;
    reader.at += (size_t)triangleCount * sizeof(MeshTriangle);
    char name[MESH_TEXTURE_NAME_SIZE + 1] = {};
    if (!reader.take(name, MESH_TEXTURE_NAME_SIZE))
        return false;
    // A triangle naming a vertex past the array would make the device read past its buffer.
    for (uint32_t t = 0; t < triangleCount; t++) {
        MeshTriangle triangle;
        memcpy(&triangle, bytes + triangleAt + (size_t)t * sizeof(MeshTriangle), sizeof triangle);
        for (uint16_t index : triangle.index)
            if (index >= vertexCount)
                return false;
    }

    mesh->boundCentre = {header[0], header[1], header[2]};
    mesh->boundRadius = header[3];
    mesh->lightScale = header[4];
    mesh->alpha = header[5];
    mesh->textureKey = textureKey;
    if (vertexCount > 0 && triangleCount > 0) {
        mesh->vertices = new MeshVertex[vertexCount];
        memcpy(mesh->vertices, bytes + vertexAt, (size_t)vertexCount * sizeof(MeshVertex));
        mesh->triangles = new MeshTriangle[triangleCount];
        memcpy(mesh->triangles, bytes + triangleAt, (size_t)triangleCount * sizeof(MeshTriangle));
        mesh->vertexCount = vertexCount;
        mesh->triangleCount = triangleCount;
    }
    char folder[PATH_SIZE];
    pathFolder(folder, mesh->path);
    snprintf(mesh->texturePath, sizeof mesh->texturePath, "%s%s", folder, name);
    mesh->geometryChecksum = geometryChecksum(mesh->vertices, (int32_t)mesh->vertexCount, mesh->triangles,
                                              (int32_t)mesh->triangleCount);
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
