// The shadow-volume builder. Quadratic in the triangle count: casters are low-poly closed meshes.
#include "engine/shadow_volume.h"

#include <cmath>

#include "engine/mesh.h"

int positionsNear(const Vector3* a, const Vector3* b) {
    const float tolerance = 0.001f;
    // The tolerance applies per axis in model units, so points 0.001 apart on all three axes can
    // still match.
    return fabsf(a->x - b->x) <= tolerance && fabsf(a->y - b->y) <= tolerance &&
                   fabsf(a->z - b->z) <= tolerance
               ? 1
               : 0;
}

namespace {

Vector3 vertexPosition(const SpriteVertex& v) {
    return {v.x, v.y, v.z};
}

void triangleSet(uint16_t* triangles, uint32_t index, uint16_t a, uint16_t b, uint16_t c) {
    triangles[3 * index] = a, triangles[3 * index + 1] = b, triangles[3 * index + 2] = c;
}

} // namespace

// Gives each source triangle its own three vertices carrying the face normal, then joins
// neighbouring faces along shared edges with two triangles of practically no area. These open into
// a quad when the faces' vertices are moved apart. An early return leaves the mesh as it was.
void shadowVolumeBuild(Mesh* mesh) {
    const uint32_t t = mesh->triangleCount;
    // Every triangle's own three vertices must stay within 16-bit indices.
    if (t == 0 || !mesh->vertices || !mesh->triangles || t > 65536 / 3)
        return;
    // In a closed mesh t triangles share 3t/2 edges, and two joining triangles per edge make 3t on
    // top of the t faces. A cube has 12 triangles and 18 edges: 12 + 36 = 48.
    const uint32_t capacity = 4 * t;
    SpriteVertex* vertices = new SpriteVertex[3 * t];
    uint16_t* triangles = new uint16_t[3 * capacity];
    for (uint32_t i = 0; i < t; i++) {
        for (int k = 0; k < 3; k++) {
            vertices[3 * i + k] = mesh->vertices[mesh->triangles[3 * i + k]];
            triangles[3 * i + k] = (uint16_t)(3 * i + k);
        }
        Vector3 p0 = vertexPosition(vertices[3 * i]), p1 = vertexPosition(vertices[3 * i + 1]),
                p2 = vertexPosition(vertices[3 * i + 2]);
        Vector3 e1, e2, cross, normal;
        D3DXVec3Subtract(&e1, &p1, &p0);
        D3DXVec3Subtract(&e2, &p2, &p0);
        D3DXVec3Cross(&cross, &e1, &e2);
        // A degenerate triangle keeps the zero normal.
        D3DXVec3Normalize(&normal, &cross);
        if (!std::isfinite(normal.x) || !std::isfinite(normal.y) || !std::isfinite(normal.z))
            normal = {0.0f, 0.0f, 0.0f};
        for (int k = 0; k < 3; k++) {
            vertices[3 * i + k].nx = normal.x;
            vertices[3 * i + k].ny = normal.y;
            vertices[3 * i + k].nz = normal.z;
        }
    }
    uint32_t count = t;
    for (uint32_t i = 0; i < t && count < capacity; i++) {
        const SpriteVertex& ni = vertices[3 * i];
        const uint16_t own[3] = {(uint16_t)(3 * i), (uint16_t)(3 * i + 1), (uint16_t)(3 * i + 2)};
        for (uint32_t j = i + 1; j < t && count < capacity; j++) {
            const SpriteVertex& nj = vertices[3 * j];
            // Faces with exactly equal normals, such as the two halves of a flat square, need no
            // join between them.
            if (ni.nx == nj.nx && ni.ny == nj.ny && ni.nz == nj.nz)
                continue;
            const uint16_t j0 = (uint16_t)(3 * j), j1 = (uint16_t)(3 * j + 1), j2 = (uint16_t)(3 * j + 2);
            // Neighbours with consistent winding run along a shared edge in opposite directions,
            // so the match below pairs their start q with our end y, and their end r with our
            // start x.
            const uint16_t theirs[3][2] = {{j2, j0}, {j0, j1}, {j1, j2}};
            for (int e = 0; e < 3 && count < capacity; e++) {
                uint16_t x = own[e], y = own[(e + 1) % 3];
                Vector3 px = vertexPosition(vertices[x]), py = vertexPosition(vertices[y]);
                for (const auto& edge : theirs) {
                    uint16_t q = edge[0], r = edge[1];
                    Vector3 pq = vertexPosition(vertices[q]), pr = vertexPosition(vertices[r]);
                    if (positionsNear(&pq, &py) && positionsNear(&pr, &px)) {
                        // With x = 0, y = 1, q = 3 and r = 4 the pair is (0, 3, 1) and (0, 4, 3),
                        // which runs the edge from 1 back to 0, against the face's own direction.
                        triangleSet(triangles, count++, x, q, y);
                        if (count < capacity)
                            triangleSet(triangles, count++, x, r, q);
                        break;
                    }
                }
            }
        }
    }
    // The old arrays were the source of the copies above, so they go last; they must have come
    // from new[]. The joins reuse existing vertices, so the vertex count stays 3t while the
    // triangle count grows.
    delete[] mesh->vertices;
    delete[] mesh->triangles;
    mesh->vertices = vertices;
    mesh->triangles = triangles;
    mesh->vertexCount = 3 * t;
    mesh->triangleCount = count;
}
