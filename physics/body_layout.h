// The stored order of the body file's records, walked field by field by the reader and by the
// tools' writer, so that both follow one description of the format.
#pragma once
#include "physics/body.h"

#include <cstring>

// Fixed sizes of the body file (little-endian, no gaps).
constexpr size_t BODY_FILE_HEADER_SIZE = 56;
constexpr size_t BODY_FILE_SPHERE_SIZE = 176;
constexpr size_t BODY_FILE_VERTEX_SIZE = 12;
constexpr size_t BODY_FILE_TRIANGLE_SIZE = 12 + 64;
// The vertex count, the triangle count and the tail of kind, class, cell size, masses and tensors.
constexpr size_t BODY_FILE_FIXED_SIZE = BODY_FILE_HEADER_SIZE + 4 + 4 + 4 * 5 + 64 * 2;
constexpr size_t GRID_FILE_HEADER_SIZE = 20;

// Calls word(uint32_t&) for each 4-byte field in stored order. Floats and signed words are
// passed through their bit patterns.
template <class Word> void floatWord(float& f, Word&& word) {
    uint32_t bits;
    memcpy(&bits, &f, 4);
    word(bits);
    memcpy(&f, &bits, 4);
}

template <class Word> void vectorWords(Vector3& v, Word&& word) {
    floatWord(v.x, word);
    floatWord(v.y, word);
    floatWord(v.z, word);
}

template <class Word> void intWord(int32_t& i, Word&& word) {
    uint32_t bits = (uint32_t)i;
    word(bits);
    i = (int32_t)bits;
}

template <class Word> void matrixWords(Matrix4& m, Word&& word) {
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++)
            floatWord(m.m[row][column], word);
}

template <class Word> void sphereWords(Sphere& s, Word&& word) {
    vectorWords(s.centre, word);
    vectorWords(s.localCentre, word);
    floatWord(s.radius, word);
    word(s.reserved28);
    floatWord(s.density, word);
    floatWord(s.mass, word);
    intWord(s.penetrating, word);
    floatWord(s.impactStrength, word);
    vectorWords(s.impactPoint, word);
    vectorWords(s.frictionImpulse, word);
    vectorWords(s.restingPoint, word);
    vectorWords(s.contactNormal, word);
    intWord(s.restingFriction, word);
    floatWord(s.skinFactor, word);
    for (uint32_t& reserved : s.reserved104)
        word(reserved);
    vectorWords(s.spinAxis, word);
    floatWord(s.spin, word);
    floatWord(s.spinAngle, word);
    floatWord(s.rollingFactor, word);
    floatWord(s.slidingFactor, word);
    floatWord(s.spinThreshold, word);
    floatWord(s.spinContactFactor, word);
    floatWord(s.lastFriction, word);
    intWord(s.spinContact, word);
}

template <class Word> void triangleDataWords(TriangleData& t, Word&& word) {
    vectorWords(t.faceNormal, word);
    vectorWords(t.insideAxis, word);
    word(t.reserved24);
    floatWord(t.insideScale, word);
    floatWord(t.minX, word);
    floatWord(t.maxX, word);
    floatWord(t.minY, word);
    floatWord(t.maxY, word);
    floatWord(t.minZ, word);
    floatWord(t.maxZ, word);
    intWord(t.material, word);
    word(t.reserved60);
}

// The header's fields after which the sphere count follows.
template <class Word> void headerWords(Body& b, Word&& word) {
    vectorWords(b.comOffset, word);
    vectorWords(b.boundCentre, word);
    floatWord(b.boundRadius, word);
    vectorWords(b.gridOrigin, word);
    vectorWords(b.gridFarCorner, word);
}

// The fields after the triangle data.
template <class Word> void tailWords(Body& b, Word&& word) {
    intWord(b.kind, word);
    floatWord(b.densityClass, word);
    floatWord(b.gridCellSize, word);
    floatWord(b.mass, word);
    floatWord(b.inverseMass, word);
    matrixWords(b.inertia, word);
    matrixWords(b.inverseInertia, word);
}
