// The readers of body files (.lha) and collision grids (.cgd). Every count in a file is checked
// against the bytes that are really there before anything is allocated or copied: a damaged file
// is a failed load (body file) or no grid (grid file), never a read or write outside a buffer.
#include "physics/body_layout.h"
#include "physics/physics.h"

#include <cstring>

namespace {

uint32_t littleEndianWord(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// Reads 4-byte little-endian words in order; past the end it gives 0 and clears ok.
struct WordReader {
    const uint8_t* bytes;
    size_t size;
    size_t at;
    bool ok;

    void operator()(uint32_t& word) {
        if (at > size || size - at < 4) {
            ok = false;
            word = 0;
            return;
        }
        word = littleEndianWord(bytes + at);
        at += 4;
    }
    uint32_t next() {
        uint32_t word;
        (*this)(word);
        return word;
    }
    size_t left() const { return at <= size ? size - at : 0; }
};

// count records of recordSize bytes fit in what is left, with reserve bytes still to follow.
bool fits(const WordReader& in, uint32_t count, size_t recordSize, size_t reserve) {
    size_t left = in.left();
    if (left < reserve)
        return false;
    return (uint64_t)count <= (left - reserve) / recordSize;
}

// Reads the header fields and the spheres into body; null spheres for a count of 0. False when the
// file is too short for what it announces; body is then unchanged.
bool headerAndSpheresRead(WordReader& in, Body* parsed, Sphere** spheres, size_t reserveAfter) {
    *spheres = nullptr;
    headerWords(*parsed, in);
    uint32_t count = in.next();
    if (!in.ok || !fits(in, count, BODY_FILE_SPHERE_SIZE, reserveAfter))
        return false;
    parsed->sphereCount = (int32_t)count;
    if (count) {
        *spheres = new Sphere[count]();
        for (uint32_t i = 0; i < count; i++)
            sphereWords((*spheres)[i], in);
    }
    return in.ok;
}

// Reads a whole file; null and 0 when it is missing or empty.
uint32_t wholeFileRead(uint8_t** bytes, const char* path) {
    return fileReadAll(bytes, path);
}

// Reads the body's .lha file with one of the parsers; false when it is missing or damaged.
bool bodyFileLoad(Body* body, bool (*parse)(Body*, const uint8_t*, size_t)) {
    char path[PATH_SIZE];
    pathWithExtension(path, body->path, ".lha");
    uint8_t* bytes = nullptr;
    uint32_t size = wholeFileRead(&bytes, path);
    bool loaded = parse(body, bytes, size);
    delete[] bytes;
    return loaded;
}

} // namespace

bool bodyFileParse(Body* body, const uint8_t* bytes, size_t size) {
    if (!bytes || size < BODY_FILE_FIXED_SIZE)
        return false;
    WordReader in{bytes, size, 0, true};
    Body parsed = *body;
    const size_t tail = BODY_FILE_FIXED_SIZE - BODY_FILE_HEADER_SIZE;
    Sphere* spheres = nullptr;
    Vector3* vertices = nullptr;
    Triangle* triangles = nullptr;
    TriangleData* triangleData = nullptr;
    bool ok = headerAndSpheresRead(in, &parsed, &spheres, tail);

    uint32_t vertexCount = ok ? in.next() : 0;
    ok = ok && fits(in, vertexCount, BODY_FILE_VERTEX_SIZE, tail - 4);
    if (ok && vertexCount) {
        vertices = new Vector3[vertexCount]();
        for (uint32_t i = 0; i < vertexCount; i++)
            vectorWords(vertices[i], in);
    }
    uint32_t triangleCount = ok ? in.next() : 0;
    ok = ok && fits(in, triangleCount, BODY_FILE_TRIANGLE_SIZE, tail - 8);
    if (ok && triangleCount) {
        triangles = new Triangle[triangleCount]();
        triangleData = new TriangleData[triangleCount]();
        for (uint32_t i = 0; i < triangleCount; i++)
            for (uint32_t& index : triangles[i].v) {
                index = in.next();
                // A triangle naming a vertex that is not there would send detection outside the array.
                ok = ok && index < vertexCount;
            }
        for (uint32_t i = 0; i < triangleCount; i++)
            triangleDataWords(triangleData[i], in);
    }
    if (ok)
        tailWords(parsed, in);
    if (!ok || !in.ok) {
        delete[] spheres;
        delete[] vertices;
        delete[] triangles;
        delete[] triangleData;
        return false;
    }
    bodyDestroy(body);
    parsed.spheres = spheres;
    parsed.vertices = vertices;
    parsed.vertexCount = (int32_t)vertexCount;
    parsed.triangles = triangles;
    parsed.triangleData = triangleData;
    parsed.triangleCount = (int32_t)triangleCount;
    parsed.gridCells = nullptr;
    parsed.gridCellCount = 0;
    parsed.gridCountX = parsed.gridCountY = parsed.gridCountZ = 0;
    *body = parsed;
    return true;
}

bool bodySpheresParse(Body* body, const uint8_t* bytes, size_t size) {
    if (!bytes || size < BODY_FILE_HEADER_SIZE)
        return false;
    WordReader in{bytes, size, 0, true};
    Body parsed = *body;
    Sphere* spheres = nullptr;
    if (!headerAndSpheresRead(in, &parsed, &spheres, 0)) {
        delete[] spheres;
        return false;
    }
    delete[] body->spheres;
    parsed.spheres = spheres;
    *body = parsed;
    return true;
}

void collisionGridFree(Body* body) {
    if (body->gridCells) {
        for (int32_t i = 0; i < body->gridCellCount; i++)
            delete[] body->gridCells[i];
        delete[] body->gridCells;
    }
    body->gridCells = nullptr;
    body->gridCellCount = 0;
    body->gridCountX = body->gridCountY = body->gridCountZ = 0;
}

bool collisionGridParse(Body* body, const uint8_t* bytes, size_t size, float cellSize, bool modelPresent,
                        uint32_t modelChecksum) {
    collisionGridFree(body);
    // The header and at least one word, before any field is looked at.
    if (!bytes || size < GRID_FILE_HEADER_SIZE + 4)
        return false;
    WordReader in{bytes, size, 0, true};
    uint32_t sourceChecksum = in.next();
    uint32_t cellBits = in.next();
    uint32_t nx = in.next(), ny = in.next(), nz = in.next();
    if (modelPresent) {
        uint32_t expectedBits;
        memcpy(&expectedBits, &cellSize, 4);
        if (sourceChecksum != modelChecksum || cellBits != expectedBits)
            return false;
    }
    // Every cell takes at least its closing word, which also keeps the product far from overflow.
    uint64_t cells = (uint64_t)nx * ny * nz;
    size_t words = (size - GRID_FILE_HEADER_SIZE) / 4;
    if (cells == 0 || cells > words)
        return false;

    // First pass: the length of every run; exactly one run per cell, every index a triangle.
    int32_t* counts = new int32_t[cells]();
    uint64_t cell = 0;
    int32_t run = 0;
    bool ok = true;
    for (size_t i = 0; i < words && ok; i++) {
        int32_t index = (int32_t)in.next();
        if (index == -1) {
            if (cell >= cells)
                ok = false;
            else
                counts[cell++] = run;
            run = 0;
        } else if (index < 0 || index >= body->triangleCount) {
            ok = false;
        } else {
            run++;
        }
    }
    if (!ok || cell != cells || run != 0) {
        delete[] counts;
        return false;
    }

    // Second pass: copy each run into its own list; empty cells stay null.
    int32_t** lists = new int32_t*[cells]();
    for (uint64_t c = 0; c < cells; c++)
        if (counts[c] > 0)
            lists[c] = new int32_t[counts[c] + 1];
    in.at = GRID_FILE_HEADER_SIZE;
    cell = 0;
    run = 0;
    for (size_t i = 0; i < words; i++) {
        int32_t index = (int32_t)in.next();
        if (index == -1) {
            if (lists[cell])
                lists[cell][run] = -1;
            cell++;
            run = 0;
        } else {
            lists[cell][run++] = index;
        }
    }
    delete[] counts;

    float fileCellSize;
    memcpy(&fileCellSize, &cellBits, 4);
    body->gridCells = lists;
    body->gridCellCount = (int32_t)cells;
    body->gridCellSize = fileCellSize;
    body->gridCountX = (int32_t)nx;
    body->gridCountY = (int32_t)ny;
    body->gridCountZ = (int32_t)nz;
    return true;
}

void collisionGridRead(Body* body, float cellSize) {
    char relative[PATH_SIZE], gridPath[PATH_SIZE], absolute[PATH_SIZE], modelPath[PATH_SIZE];
    pathChangeExtension(relative, body->path, ".cgd");
    iPathMakeAbsolute(gridPath, relative);
    uint8_t* bytes = nullptr;
    uint32_t size = wholeFileRead(&bytes, gridPath);
    if (!bytes || size == 0) {
        delete[] bytes;
        collisionGridFree(body);
        return;
    }
    iPathMakeAbsolute(absolute, body->path);
    pathChangeExtension(modelPath, absolute, ".x");
    bool modelPresent = fileExists(modelPath) != 0;
    uint32_t modelChecksum = modelPresent ? fileCrc32(modelPath, 0) : 0;
    collisionGridParse(body, bytes, size, cellSize, modelPresent, modelChecksum);
    delete[] bytes;
}

void bodyFileRead(Body* body) {
    if (!bodyFileLoad(body, bodyFileParse))
        return;
    // The file gives the inverse inertia in body axes; the impulse code reads the world one, which
    // an immovable body never gets from the integrator.
    bodyWorldInverseInertiaUpdate(body);
    collisionGridRead(body, body->gridCellSize);
}

void bodySpheresFileRead(Body* body, float density) {
    if (bodyFileLoad(body, bodySpheresParse))
        iBodySetDensity(body, density);
}
