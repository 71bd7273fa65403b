// Inline vector helpers for the hot paths of the step. Each keeps the operation order of its
// counterpart in the math library, so results match those functions bit for bit.
#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "core/vector_math.h"

inline Vector3 v3(float x, float y, float z) {
    return {x, y, z};
}
inline Vector3 v3Add(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 v3Sub(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 v3Scale(const Vector3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline float v3Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float v3Length(const Vector3& a) {
    return sqrtf(v3Dot(a, a));
}
inline Vector3 v3Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline bool v3IsZero(const Vector3& a) {
    return a.x == 0.0f && a.y == 0.0f && a.z == 0.0f;
}
inline bool v3Equal(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Unit vector; zero stays zero, a vector already of unit length is kept as it is.
inline Vector3 v3Normalize(const Vector3& v) {
    float lengthSq = v3Dot(v, v);
    if (lengthSq <= FLT_MIN)
        return {0.0f, 0.0f, 0.0f};
    if (fabsf(lengthSq - 1.0f) <= FLT_EPSILON)
        return v;
    float inv = 1.0f / sqrtf(lengthSq);
    return {v.x * inv, v.y * inv, v.z * inv};
}

// Row vector times the upper 3 x 3 of m.
inline Vector3 v3Turn(const Vector3& v, const Matrix4& m) {
    return {v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
            v.x * m._13 + v.y * m._23 + v.z * m._33};
}

// Row vector times the transpose of the upper 3 x 3 of m: the inverse turn of a rotation.
inline Vector3 v3TurnBack(const Vector3& v, const Matrix4& m) {
    return {v.x * m._11 + v.y * m._12 + v.z * m._13, v.x * m._21 + v.y * m._22 + v.z * m._23,
            v.x * m._31 + v.y * m._32 + v.z * m._33};
}

// The body's position at a sphere's touch, axis by axis: where the sphere's centre moved from c0
// to c1 along that axis, the body moved from prev to now in the same proportion as the centre
// got to at; elsewhere it stays at prev.
inline Vector3 touchPosition(const Vector3& prev, const Vector3& now, const Vector3& c0, const Vector3& c1,
                             const Vector3& at) {
    return {c1.x != c0.x ? prev.x + (at.x - c0.x) / (c1.x - c0.x) * (now.x - prev.x) : prev.x,
            c1.y != c0.y ? prev.y + (at.y - c0.y) / (c1.y - c0.y) * (now.y - prev.y) : prev.y,
            c1.z != c0.z ? prev.z + (at.z - c0.z) / (c1.z - c0.z) * (now.z - prev.z) : prev.z};
}

// (x, y, z, 1) x m divided by w unless w is 1 within FLT_EPSILON, as a point transform.
inline Vector3 v3TransformCoord(const Vector3& v, const Matrix4& m) {
    float x = v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41;
    float y = v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42;
    float z = v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43;
    float w = v.x * m._14 + v.y * m._24 + v.z * m._34 + m._44;
    if (fabsf(w - 1.0f) <= FLT_EPSILON)
        return {x, y, z};
    return {x / w, y / w, z / w};
}
