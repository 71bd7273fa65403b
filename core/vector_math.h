// Vector, matrix and quaternion arithmetic with the conventions of the Direct3D extension library:
// row vectors (a point p goes to world axes as p x M), row-major matrices with the translation in
// the fourth row, left-handed projections, and M1 x M2 applying M1 first.
// Part of core/, which the engine, the physics, the game and the tools share: its headers
// include only the C++ library, its sources platform/base (tick count, host paths) besides.
#pragma once

struct Vector3 {
    float x, y, z;
};

struct Vector4 {
    float x, y, z, w;
};

struct Quaternion {
    float x, y, z, w;
};

struct Plane {
    float a, b, c, d;
};

struct Matrix4 {
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };
};

static_assert(sizeof(Vector3) == 12 && sizeof(Quaternion) == 16 && sizeof(Matrix4) == 64);

// Small vector helpers.
float D3DXVec3Dot(const Vector3* a, const Vector3* b);
float D3DXVec3Length(const Vector3* v);
float D3DXVec3LengthSq(const Vector3* v);
Vector3* D3DXVec3Cross(Vector3* out, const Vector3* a, const Vector3* b);
Vector3* D3DXVec3Add(Vector3* out, const Vector3* a, const Vector3* b);
Vector3* D3DXVec3Subtract(Vector3* out, const Vector3* a, const Vector3* b);
Vector3* D3DXVec3Scale(Vector3* out, const Vector3* v, float s);

// Unit vector; the zero vector when the squared length is at most FLT_MIN; the input unchanged when
// its squared length is 1 within FLT_EPSILON.
Vector3* D3DXVec3Normalize(Vector3* out, const Vector3* v);
// (x, y, z, 1) x M divided by the resulting w, unless w is 1 within FLT_EPSILON.
Vector3* D3DXVec3TransformCoord(Vector3* out, const Vector3* v, const Matrix4* m);
// (x, y, z, 0) x M.
Vector3* D3DXVec3TransformNormal(Vector3* out, const Vector3* v, const Matrix4* m);
// (x, y, z, 1) x M as a 4-vector.
Vector4* D3DXVec3Transform(Vector4* out, const Vector3* v, const Matrix4* m);

Matrix4* D3DXMatrixIdentity(Matrix4* out);
bool D3DXMatrixIsIdentity(const Matrix4* m);
Matrix4* D3DXMatrixMultiply(Matrix4* out, const Matrix4* a, const Matrix4* b);
Matrix4* D3DXMatrixMultiplyTranspose(Matrix4* out, const Matrix4* a, const Matrix4* b);
Matrix4* D3DXMatrixTranspose(Matrix4* out, const Matrix4* m);
// General inverse; null (and out untouched) for a singular matrix. det may be null.
Matrix4* D3DXMatrixInverse(Matrix4* out, float* det, const Matrix4* m);
float D3DXMatrixDeterminant(const Matrix4* m);
Matrix4* D3DXMatrixScaling(Matrix4* out, float sx, float sy, float sz);
Matrix4* D3DXMatrixTranslation(Matrix4* out, float x, float y, float z);
Matrix4* D3DXMatrixRotationX(Matrix4* out, float angle);
Matrix4* D3DXMatrixRotationY(Matrix4* out, float angle);
Matrix4* D3DXMatrixRotationZ(Matrix4* out, float angle);
Matrix4* D3DXMatrixRotationQuaternion(Matrix4* out, const Quaternion* q);
Matrix4* D3DXMatrixLookAtLH(Matrix4* out, const Vector3* eye, const Vector3* at, const Vector3* up);
Matrix4* D3DXMatrixPerspectiveFovLH(Matrix4* out, float fovY, float aspect, float zNear, float zFar);
Matrix4* D3DXMatrixOrthoLH(Matrix4* out, float width, float height, float zNear, float zFar);
// Reflection about the plane, which is normalised first.
Matrix4* D3DXMatrixReflect(Matrix4* out, const Plane* plane);
Plane* D3DXPlaneFromPointNormal(Plane* out, const Vector3* point, const Vector3* normal);

Quaternion* D3DXQuaternionIdentity(Quaternion* out);
float D3DXQuaternionDot(const Quaternion* a, const Quaternion* b);
// Rotation about the axis (normalised here) by angle radians.
Quaternion* D3DXQuaternionRotationAxis(Quaternion* out, const Vector3* axis, float angle);
// Roll about z first, then pitch about x, then yaw about y.
Quaternion* D3DXQuaternionRotationYawPitchRoll(Quaternion* out, float yaw, float pitch, float roll);
Quaternion* D3DXQuaternionRotationMatrix(Quaternion* out, const Matrix4* m);
// The rotation q1 followed by q2 (the Hamilton product q2 q1).
Quaternion* D3DXQuaternionMultiply(Quaternion* out, const Quaternion* q1, const Quaternion* q2);
// Unit quaternion, with the zero and already-unit rules of D3DXVec3Normalize.
Quaternion* D3DXQuaternionNormalize(Quaternion* out, const Quaternion* q);
// Spherical interpolation the short way; linear weights when 1 - |cos| is at most FLT_EPSILON.
Quaternion* D3DXQuaternionSlerp(Quaternion* out, const Quaternion* q1, const Quaternion* q2, float t);
