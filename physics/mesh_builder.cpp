// Building mesh and sphere bodies in memory and writing their files.
#include "physics/mesh_builder.h"
#include "physics/body_layout.h"
#include "physics/physics.h"

#include "core/smallmath.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

Vector3 cross(const Vector3& a, const Vector3& b) {
    Vector3 out;
    D3DXVec3Cross(&out, &a, &b);
    return out;
}

// Nothing is shared between triangles: each call appends a new vertex, even where an equal one
// exists, and returns its index.
uint32_t vertexAdd(MeshBuilder* mesh, const Vector3& v) {
    mesh->vertices.push_back(v);
    return (uint32_t)mesh->vertices.size() - 1;
}

} // namespace

// The winding is settled before anything is stored, so a rejected triangle leaves no vertices
// behind. Triangles and materials grow together, which keeps the material of triangle i at
// materials[i], where meshBodyBuild looks for it.
void meshAddTriangle(MeshBuilder* mesh, Vector3 a, Vector3 b, Vector3 c, int32_t material, Vector3 front) {
    Vector3 e0 = vec3Sub(&b, &a), e1 = vec3Sub(&c, &a);
    Vector3 normal = cross(e0, e1);
    float area = D3DXVec3Length(&normal);
    // The length of the cross product is twice the triangle's area. Written as a negated
    // comparison, the test also turns away NaN coordinates.
    if (!(area > 1e-9f))
        return;
    // Exchanging b and c negates the normal. With a = (0,0,0), b = (1,0,0), c = (0,0,1) the normal
    // is (0,-1,0); for front = (0,1,0) the dot product is -1, so the swap makes it (0,1,0). A
    // front lying in the triangle's plane gives 0 and keeps the order as passed.
    if (D3DXVec3Dot(&normal, &front) < 0.0f) {
        Vector3 swap = b;
        b = c;
        c = swap;
    }
    Triangle t;
    t.v[0] = vertexAdd(mesh, a);
    t.v[1] = vertexAdd(mesh, b);
    t.v[2] = vertexAdd(mesh, c);
    mesh->triangles.push_back(t);
    mesh->materials.push_back(material);
}

// The quad is split along a-c and each half is turned and tested for area on its own, so a quad
// with one collapsed half still adds the other. A full quad adds six vertices.
void meshAddQuad(MeshBuilder* mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, int32_t material,
                 Vector3 front) {
    meshAddTriangle(mesh, a, b, c, material, front);
    meshAddTriangle(mesh, a, c, d, material, front);
}

// The triangle must have area, because its cross product's length is a divisor here;
// meshAddTriangle lets no other kind into a builder.
TriangleData triangleDataFrom(const Vector3* v0, const Vector3* v1, const Vector3* v2, int32_t material) {
    TriangleData t;
    memset(&t, 0, sizeof t);
    Vector3 e0 = vec3Sub(v1, v0), e1 = vec3Sub(v2, v0);
    Vector3 n = cross(e0, e1);
    float area = D3DXVec3Length(&n);
    D3DXVec3Scale(&t.faceNormal, &n, 1.0f / area);
    Vector3 axis = cross(e1, t.faceNormal);
    // Dotted with a point's offset from v0, this axis gives the share of e0 in it: 1 for e0, 0 for
    // e1. With e0 = (2,0,0) and e1 = (0,2,0), area is 4, faceNormal (0,0,1) and insideAxis
    // (0.5,0,0).
    D3DXVec3Scale(&t.insideAxis, &axis, 1.0f / area);
    Vector3 back = cross(e1, e0);
    // back is the opposite of n, so the result is negative: -1 / area, or -0.25 for a cross
    // product of length 4.
    t.insideScale = 1.0f / D3DXVec3Dot(&t.faceNormal, &back);
    t.minX = fminf(fminf(v0->x, v1->x), v2->x);
    t.maxX = fmaxf(fmaxf(v0->x, v1->x), v2->x);
    t.minY = fminf(fminf(v0->y, v1->y), v2->y);
    t.maxY = fmaxf(fmaxf(v0->y, v1->y), v2->y);
    t.minZ = fminf(fminf(v0->z, v1->z), v2->z);
    t.maxZ = fmaxf(fmaxf(v0->z, v1->z), v2->z);
    t.material = material;
    return t;
}

namespace {

// Cell of a coordinate along one axis, kept inside the grid.
int32_t cellOf(float coordinate, float origin, float cellSize, int32_t count) {
    int32_t cell = (int32_t)floorf((coordinate - origin) / cellSize);
    // The clamp keeps the result a valid index when the enlarged bounds or rounding reach past the
    // grid; count must be at least 1.
    if (cell < 0)
        cell = 0;
    if (cell > count - 1)
        cell = count - 1;
    return cell;
}

// A part cell at the end counts as a whole one, so that the cells reach high: from -1 to 3.5 with
// cells of 1 gives 4.5, hence 5.
int32_t cellsAlong(float low, float high, float cellSize) {
    return (int32_t)ceilf((high - low) / cellSize);
}

} // namespace

// Reads the body's vertices and the bounds in triangleData, so both must be filled in first. The
// old grid goes before the input is checked: a body without triangles, or a cell size that is not
// positive, gets no new one.
void meshGridBuild(Body* body, float cellSize) {
    collisionGridFree(body);
    if (body->triangleCount <= 0 || !(cellSize > 0.0f))
        return;
    Vector3 low = {FLT_MAX, FLT_MAX, FLT_MAX}, high = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int32_t i = 0; i < body->vertexCount; i++) {
        const Vector3& v = body->vertices[i];
        low = {fminf(low.x, v.x), fminf(low.y, v.y), fminf(low.z, v.z)};
        high = {fmaxf(high.x, v.x), fmaxf(high.y, v.y), fmaxf(high.z, v.z)};
    }
    // One empty cell of margin on every side.
    body->gridOrigin = {low.x - cellSize, low.y - cellSize, low.z - cellSize};
    int32_t nx = cellsAlong(body->gridOrigin.x, high.x + cellSize, cellSize);
    int32_t ny = cellsAlong(body->gridOrigin.y, high.y + cellSize, cellSize);
    int32_t nz = cellsAlong(body->gridOrigin.z, high.z + cellSize, cellSize);
    // Measured in whole cells from the origin, so this corner can lie beyond high + cellSize.
    body->gridFarCorner = {body->gridOrigin.x + (float)nx * cellSize,
                           body->gridOrigin.y + (float)ny * cellSize,
                           body->gridOrigin.z + (float)nz * cellSize};
    int32_t cells = nx * ny * nz;
    std::vector<std::vector<int32_t>> lists((size_t)cells);
    // Triangles on a cell boundary go into both neighbours.
    float margin = 1e-4f * cellSize;
    const Vector3& o = body->gridOrigin;
    for (int32_t t = 0; t < body->triangleCount; t++) {
        const TriangleData& d = body->triangleData[t];
        int32_t x0 = cellOf(d.minX - margin, o.x, cellSize, nx),
                x1 = cellOf(d.maxX + margin, o.x, cellSize, nx);
        int32_t y0 = cellOf(d.minY - margin, o.y, cellSize, ny),
                y1 = cellOf(d.maxY + margin, o.y, cellSize, ny);
        int32_t z0 = cellOf(d.minZ - margin, o.z, cellSize, nz),
                z1 = cellOf(d.maxZ + margin, o.z, cellSize, nz);
        // Cells are numbered with x running fastest, then y, then z: with nx = 4 and ny = 3, cell
        // (1,2,1) is 1 + 4 * (2 + 3 * 1) = 21.
        for (int32_t iz = z0; iz <= z1; iz++)
            for (int32_t iy = y0; iy <= y1; iy++)
                for (int32_t ix = x0; ix <= x1; ix++)
                    lists[(size_t)(ix + nx * (iy + ny * iz))].push_back(t);
    }
    // The pointers start as null, and a cell without triangles stays null. Every other cell owns
    // an array ended by -1, the mark collisionGridBytes stops at.
    body->gridCells = new int32_t*[cells]();
    for (int32_t c = 0; c < cells; c++) {
        if (lists[c].empty())
            continue;
        body->gridCells[c] = new int32_t[lists[c].size() + 1];
        memcpy(body->gridCells[c], lists[c].data(), lists[c].size() * sizeof(int32_t));
        body->gridCells[c][lists[c].size()] = -1;
    }
    body->gridCellCount = cells;
    body->gridCountX = nx;
    body->gridCountY = ny;
    body->gridCountZ = nz;
    body->gridCellSize = cellSize;
}

// The geometry is copied, so the builder is not needed afterwards. The grid is built only once
// vertices and triangleData are in place.
void meshBodyBuild(Body* body, const MeshBuilder* mesh, float cellSize, int32_t sphereCount) {
    bodyDestroy(body);
    body->kind = BODY_KIND_MESH;
    body->vertexCount = (int32_t)mesh->vertices.size();
    body->vertices = new Vector3[mesh->vertices.size()];
    memcpy(body->vertices, mesh->vertices.data(), mesh->vertices.size() * sizeof(Vector3));
    body->triangleCount = (int32_t)mesh->triangles.size();
    body->triangles = new Triangle[mesh->triangles.size()];
    body->triangleData = new TriangleData[mesh->triangles.size()];
    for (size_t i = 0; i < mesh->triangles.size(); i++) {
        const Triangle& t = mesh->triangles[i];
        body->triangles[i] = t;
        body->triangleData[i] = triangleDataFrom(&mesh->vertices[t.v[0]], &mesh->vertices[t.v[1]],
                                                 &mesh->vertices[t.v[2]], mesh->materials[i]);
    }
    // The coefficient matrix of a pair is indexed by material: no pass reads these spheres.
    body->sphereCount = sphereCount;
    body->spheres = sphereCount > 0 ? new Sphere[sphereCount]() : nullptr;
    for (int32_t i = 0; i < sphereCount; i++)
        body->spheres[i].density = 10.0f;

    body->densityClass = 10.0f;
    body->mass = FLT_MAX;
    // A zero inverse mass and zero inverse inertia are what make the body immovable: an impulse
    // multiplied by them changes no velocity.
    body->inverseMass = 0.0f;
    D3DXMatrixIdentity(&body->inertia);
    D3DXMatrixIdentity(&body->inverseInertia);
    body->inverseInertia._11 = body->inverseInertia._22 = body->inverseInertia._33 = 0.0f;
    body->comOffset = {0.0f, 0.0f, 0.0f};
    bodyWorldInverseInertiaUpdate(body);
    meshGridBuild(body, cellSize);

    Vector3 low = body->gridOrigin, high = body->gridFarCorner;
    if (body->vertexCount > 0) {
        // The bounding sphere is taken from the vertices themselves, since the grid's corners
        // include the empty margin and would make it too large.
        low = high = body->vertices[0];
        for (int32_t i = 1; i < body->vertexCount; i++) {
            const Vector3& v = body->vertices[i];
            low = {fminf(low.x, v.x), fminf(low.y, v.y), fminf(low.z, v.z)};
            high = {fmaxf(high.x, v.x), fmaxf(high.y, v.y), fmaxf(high.z, v.z)};
        }
    }
    body->boundCentre = {(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f};
    Vector3 half = vec3Sub(&high, &body->boundCentre);
    // Half the diagonal of the box reaches all its corners: a box from (0,0,0) to (2,4,4) has
    // centre (1,2,2) and radius 3.
    body->boundRadius = D3DXVec3Length(&half);
}

// densities must hold count entries; they replace whatever density the given spheres carry. Each
// sphere's density and mass are set before bodyMassUpdate runs.
void sphereBodyBuild(Body* body, const Sphere* spheres, int32_t count, const float* densities) {
    bodyDestroy(body);
    body->kind = BODY_KIND_SPHERES;
    body->sphereCount = count;
    body->spheres = count > 0 ? new Sphere[count] : nullptr;
    for (int32_t i = 0; i < count; i++) {
        body->spheres[i] = spheres[i];
        body->spheres[i].density = densities[i];
        body->spheres[i].mass = sphereMass(spheres[i].radius, densities[i]);
    }
    body->comOffset = {0.0f, 0.0f, 0.0f};
    bodyMassUpdate(body);
    // The pre-tests add the squares of the two radii, so the radius is widened by root 2 to
    // keep them from missing touching bodies.
    float reach = 0.0f;
    // The reach is the far side of the outermost sphere, measured from the local centres as they
    // stand after the mass update: centre (3,4,0) with radius 1 gives 6.
    for (int32_t i = 0; i < count; i++) {
        float r = D3DXVec3Length(&body->spheres[i].localCentre) + body->spheres[i].radius;
        reach = fmaxf(reach, r);
    }
    body->boundCentre = {0.0f, 0.0f, 0.0f};
    // Two bodies of reach 3 touch at distance 6, squared 36, while 9 + 9 is only 18; widened, the
    // squares add up to 18 + 18 = 36. For unequal radii the widened sum is larger than needed,
    // never smaller.
    body->boundRadius = reach * 1.4142135f;
}

namespace {

// Appends each word low byte first whatever the machine's own order: 0x11223344 becomes 44 33 22
// 11. It holds only a pointer, so copies of a writer add to the same vector, which must outlive
// them.
struct WordWriter {
    std::vector<uint8_t>* out;
    void operator()(uint32_t& word) {
        for (int i = 0; i < 4; i++)
            out->push_back((uint8_t)(word >> (8 * i)));
    }
    // Takes the word by value, for counts and constants that cannot bind to the reference above.
    void put(uint32_t word) { (*this)(word); }
};

} // namespace

std::vector<uint8_t> bodyFileBytes(const Body* source) {
    std::vector<uint8_t> bytes;
    WordWriter out{&bytes};
    // The writer takes words by non-const reference, so the fields are passed from local copies
    // and source stays unchanged.
    Body body = *source;
    headerWords(body, out);
    out.put((uint32_t)body.sphereCount);
    for (int32_t i = 0; i < body.sphereCount; i++) {
        Sphere s = body.spheres[i];
        sphereWords(s, out);
    }
    out.put((uint32_t)body.vertexCount);
    for (int32_t i = 0; i < body.vertexCount; i++) {
        Vector3 v = body.vertices[i];
        vectorWords(v, out);
    }
    out.put((uint32_t)body.triangleCount);
    for (int32_t i = 0; i < body.triangleCount; i++)
        for (uint32_t index : body.triangles[i].v)
            out.put(index);
    // The triangle data follows all the indices as a second run without a count of its own; a
    // reader must reuse the triangle count.
    for (int32_t i = 0; i < body.triangleCount; i++) {
        TriangleData t = body.triangleData[i];
        triangleDataWords(t, out);
    }
    tailWords(body, out);
    return bytes;
}

std::vector<uint8_t> collisionGridBytes(const Body* body, uint32_t sourceChecksum) {
    std::vector<uint8_t> bytes;
    WordWriter out{&bytes};
    float cellSize = body->gridCellSize;
    uint32_t cellBits;
    // Copies the float's bits, so the cell size is kept exactly instead of being converted to an
    // integer.
    memcpy(&cellBits, &cellSize, 4);
    out.put(sourceChecksum);
    out.put(cellBits);
    out.put((uint32_t)body->gridCountX);
    out.put((uint32_t)body->gridCountY);
    out.put((uint32_t)body->gridCountZ);
    for (int32_t c = 0; c < body->gridCellCount; c++) {
        if (body->gridCells && body->gridCells[c])
            for (const int32_t* p = body->gridCells[c]; *p != -1; p++)
                out.put((uint32_t)*p);
        // Each cell ends with this mark, even an empty one, so position alone tells which cell a
        // list belongs to. Cells {4, 7}, {} and {2} give 4, 7, mark, mark, 2, mark.
        out.put(0xFFFFFFFFu);
    }
    return bytes;
}
