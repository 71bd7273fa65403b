// Feeds arbitrary bytes to the mesh file reader: it must never read past the buffer, and what it
// accepts must have every index inside the vertices.
#include <cstdlib>
#include <cstring>

#include "engine/mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Mesh mesh;
    mesh = Mesh{};
    strcpy(mesh.path, "c:\\fuzz\\mesh.lha");
    if (meshFileParse(&mesh, data, size)) {
        for (uint32_t t = 0; t < mesh.triangleCount; t++)
            for (int k = 0; k < 3; k++)
                if (mesh.triangles[3 * t + k] >= mesh.vertexCount)
                    abort();
    }
    delete[] mesh.vertices;
    delete[] mesh.triangles;
    return 0;
}
