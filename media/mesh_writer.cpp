// The mesh-file writer and its shape helpers.
#include "media/mesh_writer.h"

#include <cmath>
#include <cstring>

namespace {

// Shifting rather than copying memory puts the low byte first on every host: 0x01020304 goes out
// as 04 03 02 01.
void put32(std::vector<uint8_t>* out, uint32_t value) {
    for (int i = 0; i < 4; i++)
        out->push_back((uint8_t)(value >> (8 * i)));
}

void putFloat(std::vector<uint8_t>* out, float value) {
    uint32_t bits;
    // Copying the bytes reads the float's bit pattern without breaking the aliasing rules; 1.0f
    // becomes 0x3F800000 and is stored as 00 00 80 3F.
    memcpy(&bits, &value, 4);
    put32(out, bits);
}

} // namespace

uint16_t meshVertexAdd(MeshWriter* mesh, float x, float y, float z, float nx, float ny, float nz, float u,
                       float v) {
    mesh->vertices.push_back({x, y, z, nx, ny, nz, u, v});
    // Indices are 16 bits wide, so a mesh can address 65,536 vertices, 0 to 65535; one more would
    // wrap to index 0. The caller has to keep the mesh within that.
    return (uint16_t)(mesh->vertices.size() - 1);
}

// The order of a, b and c is the winding and so decides which side is the front. The indices are
// stored unchecked and must name vertices of this mesh.
void meshTriangleAdd(MeshWriter* mesh, uint16_t a, uint16_t b, uint16_t c) {
    mesh->indices.push_back(a);
    mesh->indices.push_back(b);
    mesh->indices.push_back(c);
}

// Raising boundsGiven makes meshFileBytes write these values as they are, even when vertices are
// added later, so the sphere must cover the finished mesh.
void meshBoundsSet(MeshWriter* mesh, float x, float y, float z, float radius) {
    mesh->boundsGiven = true;
    mesh->boundCentre[0] = x, mesh->boundCentre[1] = y, mesh->boundCentre[2] = z;
    mesh->boundRadius = radius;
}

// Expects x0 < x1 and z0 < z1: swapping one pair reverses the winding while the normals still
// point up. The u coordinate grows with x, and v grows from z1 towards z0.
void meshFloorAdd(MeshWriter* mesh, float x0, float z0, float x1, float z1, float y, float uScale,
                  float vScale) {
    uint16_t a = meshVertexAdd(mesh, x0, y, z1, 0, 1, 0, 0, 0);
    uint16_t b = meshVertexAdd(mesh, x1, y, z1, 0, 1, 0, uScale, 0);
    uint16_t c = meshVertexAdd(mesh, x1, y, z0, 0, 1, 0, uScale, vScale);
    uint16_t d = meshVertexAdd(mesh, x0, y, z0, 0, 1, 0, 0, vScale);
    // Clockwise seen from above: the front in the device's left-handed convention.
    meshTriangleAdd(mesh, a, b, c);
    meshTriangleAdd(mesh, a, c, d);
}

namespace {

// The six faces of a box: normal and the two in-face axes, ordered so that corners run clockwise
// seen from outside.
struct BoxFace {
    // In every row u x v equals -n. Negating a single axis breaks this and turns the face inside
    // out.
    float n[3], u[3], v[3];
};
const BoxFace boxFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

// The signs of a face's four corners along its two axes, clockwise seen from outside.
const float cornerU[4] = {-1, -1, 1, 1}, cornerV[4] = {-1, 1, 1, -1};

// Corner k of face f on the box from -1 to 1 on each axis.
void unitCorner(const BoxFace& f, int k, float p[3]) {
    // The three axes are perpendicular unit vectors, so each component takes its value from
    // exactly one term and ends at -1 or 1. For the first face, corner 0 is (-1, -1, -1) and
    // corner 1 is (-1, 1, -1).
    for (int i = 0; i < 3; i++)
        p[i] = f.n[i] + f.u[i] * cornerU[k] + f.v[i] * cornerV[k];
}

} // namespace

// Adds 24 vertices and 12 triangles. The half sizes must be positive, since a negative one mirrors
// the box and reverses its winding.
void meshBoxAdd(MeshWriter* mesh, float cx, float cy, float cz, float hx, float hy, float hz) {
    const float h[3] = {hx, hy, hz}, c[3] = {cx, cy, cz};
    for (const BoxFace& f : boxFaces) {
        uint16_t corner[4];
        for (int k = 0; k < 4; k++) {
            float p[3];
            unitCorner(f, k, p);
            for (int i = 0; i < 3; i++)
                p[i] = c[i] + p[i] * h[i];
            // Texture v runs against the face's v axis, so corners 0 to 3 get uv (0,1), (0,0),
            // (1,0) and (1,1).
            corner[k] = meshVertexAdd(mesh, p[0], p[1], p[2], f.n[0], f.n[1], f.n[2],
                                      cornerU[k] > 0 ? 1.0f : 0.0f, cornerV[k] > 0 ? 0.0f : 1.0f);
        }
        meshTriangleAdd(mesh, corner[0], corner[1], corner[2]);
        meshTriangleAdd(mesh, corner[0], corner[2], corner[3]);
    }
}

void meshClosedBoxAdd(MeshWriter* mesh, float cx, float cy, float cz, float hx, float hy, float hz) {
    // Vertices already in the mesh shift the indices of the new ones, so the box can be appended
    // to other shapes.
    uint16_t first = (uint16_t)mesh->vertices.size();
    for (int i = 0; i < 8; i++) {
        // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives (+, -, +).
        float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f, sz = (i & 4) ? 1.0f : -1.0f;
        // The length of (±1, ±1, ±1). The normals thus follow the unit cube's diagonals whatever
        // the half sizes are.
        float length = sqrtf(3.0f);
        meshVertexAdd(mesh, cx + sx * hx, cy + sy * hy, cz + sz * hz, sx / length, sy / length, sz / length,
                      0, 0);
    }
    // Inverts the bit layout of the vertex loop above, so both must change together: (1, -1, 1)
    // gives 1 | 4 = 5. It takes unit corners, before centre and half sizes are applied, because it
    // tests signs.
    auto cornerOf = [&](const float p[3]) {
        int index = (p[0] > 0 ? 1 : 0) | (p[1] > 0 ? 2 : 0) | (p[2] > 0 ? 4 : 0);
        return (uint16_t)(first + index);
    };
    for (const BoxFace& f : boxFaces) {
        uint16_t corner[4];
        for (int k = 0; k < 4; k++) {
            float p[3];
            unitCorner(f, k, p);
            corner[k] = cornerOf(p);
        }
        meshTriangleAdd(mesh, corner[0], corner[1], corner[2]);
        meshTriangleAdd(mesh, corner[0], corner[2], corner[3]);
    }
}

// With 8 rings and 12 segments the open form has 9 * 13 = 117 vertices and the closed one 7 * 12 +
// 2 = 86. Both give 2 * segments * (rings - 1) triangles, so a single ring yields none.
void meshSphereAdd(MeshWriter* mesh, float cx, float cy, float cz, float radius, int rings, int segments,
                   bool closed) {
    const float pi = 3.14159265f;
    uint16_t first = (uint16_t)mesh->vertices.size();
    int columns = closed ? segments : segments + 1;
    // Closed spheres share one vertex at each pole and the seam column.
    auto index = [&](int ring, int segment) -> uint16_t {
        if (closed) {
            if (ring == 0)
                return first;
            if (ring == rings)
                return (uint16_t)(first + 1 + (rings - 1) * segments);
            // The modulo sends column `segments` back to column 0, which closes the seam. The 1
            // skips the top pole's single vertex.
            return (uint16_t)(first + 1 + (ring - 1) * segments + segment % segments);
        }
        return (uint16_t)(first + ring * columns + segment);
    };
    // Vertices must be added in the order that index() assumes: ring by ring from the +y pole,
    // segment by segment within a ring.
    for (int ring = 0; ring <= rings; ring++) {
        float theta = pi * (float)ring / (float)rings;
        int count = closed && (ring == 0 || ring == rings) ? 1 : columns;
        for (int segment = 0; segment < count; segment++) {
            float phi = 2.0f * pi * (float)segment / (float)segments;
            float nx = sinf(theta) * cosf(phi), ny = cosf(theta), nz = sinf(theta) * sinf(phi);
            meshVertexAdd(mesh, cx + radius * nx, cy + radius * ny, cz + radius * nz, nx, ny, nz,
                          (float)segment / (float)segments, (float)ring / (float)rings);
        }
    }
    for (int ring = 0; ring < rings; ring++) {
        for (int segment = 0; segment < segments; segment++) {
            uint16_t a = index(ring, segment), b = index(ring, segment + 1), c = index(ring + 1, segment + 1),
                     d = index(ring + 1, segment);
            // Seen from outside, a (upper ring) -> b -> c runs clockwise; the pole rows keep
            // only the triangle with area.
            if (ring != 0)
                meshTriangleAdd(mesh, a, b, c);
            if (ring != rings - 1)
                meshTriangleAdd(mesh, a, c, d);
        }
    }
}

std::vector<uint8_t> meshFileBytes(const MeshWriter& mesh) {
    float centre[3] = {mesh.boundCentre[0], mesh.boundCentre[1], mesh.boundCentre[2]};
    float radius = mesh.boundRadius;
    // An empty mesh without given bounds keeps centre and radius zero.
    if (!mesh.boundsGiven && !mesh.vertices.empty()) {
        float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
        for (const MeshWriterVertex& v : mesh.vertices) {
            const float p[3] = {v.x, v.y, v.z};
            for (int i = 0; i < 3; i++)
                low[i] = p[i] < low[i] ? p[i] : low[i], high[i] = p[i] > high[i] ? p[i] : high[i];
        }
        // The centre is the middle of the bounding box and the radius reaches the farthest vertex,
        // so the sphere holds every vertex but need not be the smallest one.
        for (int i = 0; i < 3; i++)
            centre[i] = (low[i] + high[i]) * 0.5f;
        radius = 0.0f;
        for (const MeshWriterVertex& v : mesh.vertices) {
            float dx = v.x - centre[0], dy = v.y - centre[1], dz = v.z - centre[2];
            float d = sqrtf(dx * dx + dy * dy + dz * dz);
            radius = d > radius ? d : radius;
        }
    }
    std::vector<uint8_t> out;
    for (float value : {centre[0], centre[1], centre[2], radius, mesh.lightScale, mesh.alpha})
        putFloat(&out, value);
    put32(&out, mesh.textureKey);
    put32(&out, (uint32_t)mesh.vertices.size());
    for (const MeshWriterVertex& v : mesh.vertices)
        for (float value : {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v})
            putFloat(&out, value);
    // The index list must hold whole triangles, so that this count agrees with the indices written
    // after it.
    put32(&out, (uint32_t)(mesh.indices.size() / 3));
    for (uint16_t index : mesh.indices) {
        out.push_back((uint8_t)index);
        out.push_back((uint8_t)(index >> 8));
    }
    // Copying at most 19 characters into a zeroed buffer keeps the last byte zero; a longer name
    // is cut.
    char name[20] = {};
    strncpy(name, mesh.textureName.c_str(), sizeof name - 1);
    out.insert(out.end(), name, name + sizeof name);
    return out;
}
