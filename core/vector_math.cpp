/*
 * Vector, matrix, plane and quaternion arithmetic under the D3DX names, for row vectors: a point
 * is multiplied from the left, row 4 of a matrix holds the translation, and in a product the left
 * matrix acts first. Quaternion products keep the same order. Most functions fill out and return
 * it, so calls can be nested. Results are formed completely before they are stored wherever out
 * has the type of an input, which lets a caller pass the same object for both. Angles are in
 * radians.
 */
#include "core/vector_math.h"

#include <xmmintrin.h>

#include <cfloat>
#include <cmath>

float D3DXVec3Dot(const Vector3* a, const Vector3* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z;
}
float D3DXVec3LengthSq(const Vector3* v) {
    return D3DXVec3Dot(v, v);
}
float D3DXVec3Length(const Vector3* v) {
    return sqrtf(D3DXVec3LengthSq(v));
}

// The order of the operands sets the sign: x cross y is z, y cross x is -z.
Vector3* D3DXVec3Cross(Vector3* out, const Vector3* a, const Vector3* b) {
    Vector3 r = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
    *out = r;
    return out;
}

Vector3* D3DXVec3Add(Vector3* out, const Vector3* a, const Vector3* b) {
    *out = {a->x + b->x, a->y + b->y, a->z + b->z};
    return out;
}

Vector3* D3DXVec3Subtract(Vector3* out, const Vector3* a, const Vector3* b) {
    *out = {a->x - b->x, a->y - b->y, a->z - b->z};
    return out;
}

Vector3* D3DXVec3Scale(Vector3* out, const Vector3* v, float s) {
    *out = {v->x * s, v->y * s, v->z * s};
    return out;
}

// A vector too short to divide by becomes zero, not a unit vector, and callers such as
// D3DXMatrixLookAtLH pass that on. One whose squared length is 1 within rounding is copied
// unchanged. Otherwise (3, 0, 4) has squared length 25 and gives (0.6, 0, 0.8).
Vector3* D3DXVec3Normalize(Vector3* out, const Vector3* v) {
    float lengthSq = D3DXVec3LengthSq(v);
    if (lengthSq <= FLT_MIN) {
        *out = {0.0f, 0.0f, 0.0f};
    } else if (fabsf(lengthSq - 1.0f) <= FLT_EPSILON) {
        *out = *v;
    } else {
        float inv = 1.0f / sqrtf(lengthSq);
        *out = {v->x * inv, v->y * inv, v->z * inv};
    }
    return out;
}

// v is taken as (x, y, z, 1), so row 4 is added in full. No division by w takes place here.
Vector4* D3DXVec3Transform(Vector4* out, const Vector3* v, const Matrix4* m) {
    Vector4 r;
    r.x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
    r.y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
    r.z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
    r.w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
    *out = r;
    return out;
}

// Divides by w, which brings a point back from a projection. For rotation, scaling and translation
// matrices w is 1 and the division is skipped. A w of 0, a point in the eye plane of a perspective
// matrix, has no finite result.
Vector3* D3DXVec3TransformCoord(Vector3* out, const Vector3* v, const Matrix4* m) {
    Vector4 r;
    D3DXVec3Transform(&r, v, m);
    if (fabsf(r.w - 1.0f) <= FLT_EPSILON) {
        *out = {r.x, r.y, r.z};
    } else {
        *out = {r.x / r.w, r.y / r.w, r.z / r.w};
    }
    return out;
}

// Leaves out row 4, so directions turn and scale but do not move. The result is not normalized,
// and a surface normal under uneven scaling needs the inverse transpose as m.
Vector3* D3DXVec3TransformNormal(Vector3* out, const Vector3* v, const Matrix4* m) {
    Vector3 r;
    r.x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31;
    r.y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32;
    r.z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33;
    *out = r;
    return out;
}

Matrix4* D3DXMatrixIdentity(Matrix4* out) {
    *out = Matrix4{
        {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}}};
    return out;
}

// The comparison is exact: a matrix that is off by rounding does not count as the identity.
bool D3DXMatrixIsIdentity(const Matrix4* m) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            if (m->m[r][c] != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}

// Row i of the product, four columns side by side: each lane forms the same four products and
// adds them left to right, as the sum a[i][0] b[0][j] + a[i][1] b[1][j] + ... written out would.
static inline __m128 productRow(__m128 row, __m128 b0, __m128 b1, __m128 b2, __m128 b3) {
    // The shuffle copies one element of the row into all four lanes, so element k scales the whole
    // row k of b. Changing the order of the additions would change the rounding.
    __m128 sum = _mm_mul_ps(_mm_shuffle_ps(row, row, _MM_SHUFFLE(0, 0, 0, 0)), b0);
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(row, row, _MM_SHUFFLE(1, 1, 1, 1)), b1));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(row, row, _MM_SHUFFLE(2, 2, 2, 2)), b2));
    return _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(row, row, _MM_SHUFFLE(3, 3, 3, 3)), b3));
}

// With row vectors a acts first and b second: a scaling times a translation scales about the
// origin and then moves. The unaligned loads and stores put no 16-byte alignment demand on the
// matrices.
Matrix4* D3DXMatrixMultiply(Matrix4* out, const Matrix4* a, const Matrix4* b) {
    const __m128 b0 = _mm_loadu_ps(b->m[0]), b1 = _mm_loadu_ps(b->m[1]);
    const __m128 b2 = _mm_loadu_ps(b->m[2]), b3 = _mm_loadu_ps(b->m[3]);
    // Every row is formed before any is stored: out may be a or b.
    const __m128 r0 = productRow(_mm_loadu_ps(a->m[0]), b0, b1, b2, b3);
    const __m128 r1 = productRow(_mm_loadu_ps(a->m[1]), b0, b1, b2, b3);
    const __m128 r2 = productRow(_mm_loadu_ps(a->m[2]), b0, b1, b2, b3);
    const __m128 r3 = productRow(_mm_loadu_ps(a->m[3]), b0, b1, b2, b3);
    _mm_storeu_ps(out->m[0], r0);
    _mm_storeu_ps(out->m[1], r1);
    _mm_storeu_ps(out->m[2], r2);
    _mm_storeu_ps(out->m[3], r3);
    return out;
}

Matrix4* D3DXMatrixTranspose(Matrix4* out, const Matrix4* m) {
    __m128 r0 = _mm_loadu_ps(m->m[0]), r1 = _mm_loadu_ps(m->m[1]);
    __m128 r2 = _mm_loadu_ps(m->m[2]), r3 = _mm_loadu_ps(m->m[3]);
    // The macro swaps rows and columns in the four registers, all loaded beforehand, so out may be
    // m.
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    _mm_storeu_ps(out->m[0], r0);
    _mm_storeu_ps(out->m[1], r1);
    _mm_storeu_ps(out->m[2], r2);
    _mm_storeu_ps(out->m[3], r3);
    return out;
}

Matrix4* D3DXMatrixMultiplyTranspose(Matrix4* out, const Matrix4* a, const Matrix4* b) {
    Matrix4 product;
    D3DXMatrixMultiply(&product, a, b);
    return D3DXMatrixTranspose(out, &product);
}

namespace {
// Cofactor expansion in double precision; returns the determinant and the adjugate.
double adjugate(const Matrix4* m, double adj[4][4]) {
    double a[16];
    for (int i = 0; i < 16; i++)
        a[i] = m->m[i / 4][i % 4];
    double inv[16];
    // a is the matrix row by row, a[4 * row + column]. inv already holds the cofactors transposed:
    // inv[4], in row 1 and column 0, belongs to a[1], in row 0 and column 1. Keep that in mind
    // when checking a term or a sign.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    for (int i = 0; i < 16; i++)
        adj[i / 4][i % 4] = inv[i];
    // Expansion along the first row, whose cofactors stand in the first column of the adjugate.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}
} // namespace

float D3DXMatrixDeterminant(const Matrix4* m) {
    double adj[4][4];
    return (float)adjugate(m, adj);
}

// The inverse is the adjugate divided by the determinant: scaling by 2 on all three axes has
// determinant 8 and first adjugate entry 4, which gives 0.5. det may be null.
Matrix4* D3DXMatrixInverse(Matrix4* out, float* det, const Matrix4* m) {
    double adj[4][4];
    double d = adjugate(m, adj);
    if (det)
        *det = (float)d;
    // A singular matrix returns null and leaves out untouched, though det has been written. Only a
    // determinant of exactly 0 counts as singular, so a nearly singular matrix still yields very
    // large entries.
    if (d == 0.0 || !std::isfinite(d))
        return nullptr;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            out->m[i][j] = (float)(adj[i][j] / d);
    return out;
}

Matrix4* D3DXMatrixScaling(Matrix4* out, float sx, float sy, float sz) {
    D3DXMatrixIdentity(out);
    out->_11 = sx;
    out->_22 = sy;
    out->_33 = sz;
    return out;
}

Matrix4* D3DXMatrixTranslation(Matrix4* out, float x, float y, float z) {
    D3DXMatrixIdentity(out);
    out->_41 = x;
    out->_42 = y;
    out->_43 = z;
    return out;
}

// Turns y towards z: at a quarter turn row 2 is (0, 0, 1), the image of the y axis.
Matrix4* D3DXMatrixRotationX(Matrix4* out, float angle) {
    float s = sinf(angle), c = cosf(angle);
    D3DXMatrixIdentity(out);
    out->_22 = c;
    out->_23 = s;
    out->_32 = -s;
    out->_33 = c;
    return out;
}

// Turns z towards x, which is why the minus sign sits in row 1 here and below the diagonal in the
// other two rotations.
Matrix4* D3DXMatrixRotationY(Matrix4* out, float angle) {
    float s = sinf(angle), c = cosf(angle);
    D3DXMatrixIdentity(out);
    out->_11 = c;
    out->_13 = -s;
    out->_31 = s;
    out->_33 = c;
    return out;
}

// Turns x towards y: at a quarter turn row 1 is (0, 1, 0), the image of the x axis.
Matrix4* D3DXMatrixRotationZ(Matrix4* out, float angle) {
    float s = sinf(angle), c = cosf(angle);
    D3DXMatrixIdentity(out);
    out->_11 = c;
    out->_12 = s;
    out->_21 = -s;
    out->_22 = c;
    return out;
}

// q must have unit length, or the matrix also scales and shears. For (0, 0, 0.7071, 0.7071) _11 is
// 0 and _12 is 1, the same as D3DXMatrixRotationZ at a quarter turn.
Matrix4* D3DXMatrixRotationQuaternion(Matrix4* out, const Quaternion* q) {
    float x = q->x, y = q->y, z = q->z, w = q->w;
    // Written whole, the fourth row and column those of the identity.
    *out = Matrix4{{{1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w), 0.0f,
                     2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w), 0.0f,
                     2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (x * x + y * y), 0.0f,
                     0.0f, 0.0f, 0.0f, 1.0f}}};
    return out;
}

Matrix4* D3DXMatrixLookAtLH(Matrix4* out, const Vector3* eye, const Vector3* at, const Vector3* up) {
    Vector3 xAxis, yAxis, zAxis, diff;
    // The view direction becomes z, and x is perpendicular to it and to up. eye and at must differ
    // and up must not be parallel to the view; otherwise axes come out as zero and the matrix
    // cannot be inverted.
    D3DXVec3Subtract(&diff, at, eye);
    D3DXVec3Normalize(&zAxis, &diff);
    D3DXVec3Cross(&xAxis, up, &zAxis);
    D3DXVec3Normalize(&xAxis, &xAxis);
    // Both factors are unit vectors at right angles, so yAxis needs no normalizing.
    D3DXVec3Cross(&yAxis, &zAxis, &xAxis);
    D3DXMatrixIdentity(out);
    // The axes go into the columns, which makes this the inverse of the camera's own rotation.
    out->_11 = xAxis.x;
    out->_21 = xAxis.y;
    out->_31 = xAxis.z;
    out->_12 = yAxis.x;
    out->_22 = yAxis.y;
    out->_32 = yAxis.z;
    out->_13 = zAxis.x;
    out->_23 = zAxis.y;
    out->_33 = zAxis.z;
    // Moves the eye to the origin. With the eye at (0, 0, -5) looking at the origin _43 is 5, so
    // the origin lies at depth 5.
    out->_41 = -D3DXVec3Dot(&xAxis, eye);
    out->_42 = -D3DXVec3Dot(&yAxis, eye);
    out->_43 = -D3DXVec3Dot(&zAxis, eye);
    return out;
}

Matrix4* D3DXMatrixPerspectiveFovLH(Matrix4* out, float fovY, float aspect, float zNear, float zFar) {
    // fovY is the full vertical angle; a quarter turn gives a yScale of 1. aspect is width over
    // height.
    float yScale = 1.0f / tanf(fovY * 0.5f);
    float xScale = yScale / aspect;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            out->m[r][c] = 0.0f;
    out->_11 = xScale;
    out->_22 = yScale;
    // After the division by w depth runs from 0 at zNear to 1 at zFar. With 1 and 101, _33 is 1.01
    // and _43 is -1.01: z = 1 gives 0 and z = 101 gives 101 / 101.
    out->_33 = zFar / (zFar - zNear);
    // Copies the view depth into w, so the later division makes distant things smaller.
    out->_34 = 1.0f;
    out->_43 = -zNear * zFar / (zFar - zNear);
    return out;
}

// w stays 1, so size does not depend on depth. With width 200 x = 100 maps to 1, and depth runs
// from 0 at zNear to 1 at zFar, which must differ.
Matrix4* D3DXMatrixOrthoLH(Matrix4* out, float width, float height, float zNear, float zFar) {
    D3DXMatrixIdentity(out);
    out->_11 = 2.0f / width;
    out->_22 = 2.0f / height;
    out->_33 = 1.0f / (zFar - zNear);
    out->_43 = zNear / (zNear - zFar);
    return out;
}

Matrix4* D3DXMatrixReflect(Matrix4* out, const Plane* plane) {
    float length = sqrtf(plane->a * plane->a + plane->b * plane->b + plane->c * plane->c);
    Plane p = *plane;
    // d is divided along with the normal, or the plane would shift. A zero normal is left alone
    // and ends in the identity.
    if (length > 0.0f) {
        p.a /= length;
        p.b /= length;
        p.c /= length;
        p.d /= length;
    }
    D3DXMatrixIdentity(out);
    // Each point moves by twice its distance from the plane, against the normal. For the plane y =
    // 1, (0, 1, 0, -1), _22 is -1 and _42 is 2, so y = 3 goes to -1. A reflection reverses the
    // winding of triangles.
    out->_11 = 1.0f - 2.0f * p.a * p.a;
    out->_12 = -2.0f * p.b * p.a;
    out->_13 = -2.0f * p.c * p.a;
    out->_21 = -2.0f * p.a * p.b;
    out->_22 = 1.0f - 2.0f * p.b * p.b;
    out->_23 = -2.0f * p.c * p.b;
    out->_31 = -2.0f * p.a * p.c;
    out->_32 = -2.0f * p.b * p.c;
    out->_33 = 1.0f - 2.0f * p.c * p.c;
    out->_41 = -2.0f * p.a * p.d;
    out->_42 = -2.0f * p.b * p.d;
    out->_43 = -2.0f * p.c * p.d;
    return out;
}

Plane* D3DXPlaneFromPointNormal(Plane* out, const Vector3* point, const Vector3* normal) {
    out->a = normal->x;
    out->b = normal->y;
    out->c = normal->z;
    // Makes a x + b y + c z + d zero at the point. That sum is a true distance elsewhere only if
    // the normal has unit length.
    out->d = -D3DXVec3Dot(point, normal);
    return out;
}

Quaternion* D3DXQuaternionIdentity(Quaternion* out) {
    *out = {0.0f, 0.0f, 0.0f, 1.0f};
    return out;
}

float D3DXQuaternionDot(const Quaternion* a, const Quaternion* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}

// The axis may have any length except near zero, where the vector part vanishes and the result is
// no unit quaternion. Half the angle is used because a rotation applies the quaternion on both
// sides.
Quaternion* D3DXQuaternionRotationAxis(Quaternion* out, const Vector3* axis, float angle) {
    Vector3 unit;
    D3DXVec3Normalize(&unit, axis);
    float s = sinf(angle * 0.5f);
    *out = {unit.x * s, unit.y * s, unit.z * s, cosf(angle * 0.5f)};
    return out;
}

Quaternion* D3DXQuaternionRotationYawPitchRoll(Quaternion* out, float yaw, float pitch, float roll) {
    Quaternion qRoll = {0.0f, 0.0f, sinf(roll * 0.5f), cosf(roll * 0.5f)};
    Quaternion qPitch = {sinf(pitch * 0.5f), 0.0f, 0.0f, cosf(pitch * 0.5f)};
    Quaternion qYaw = {0.0f, sinf(yaw * 0.5f), 0.0f, cosf(yaw * 0.5f)};
    Quaternion rollPitch;
    // D3DXQuaternionMultiply applies its first operand first, so the order is roll about z, pitch
    // about x, then yaw about y.
    D3DXQuaternionMultiply(&rollPitch, &qRoll, &qPitch);
    return D3DXQuaternionMultiply(out, &rollPitch, &qYaw);
}

Quaternion* D3DXQuaternionRotationMatrix(Quaternion* out, const Matrix4* m) {
    float trace = m->_11 + m->_22 + m->_33;
    Quaternion q;
    // m must be a pure rotation without scaling. In each branch s is four times the component set
    // to 0.25 s; choosing a large component keeps the divisor away from 0. The identity has trace
    // 3, so s = 4 and w = 1. A half turn about x has trace -1 and takes the next branch, with x =
    // 1 and w = 0.
    if (trace > 0.0f) {
        float s = sqrtf(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m->_23 - m->_32) / s;
        q.y = (m->_31 - m->_13) / s;
        q.z = (m->_12 - m->_21) / s;
    } else if (m->_11 > m->_22 && m->_11 > m->_33) {
        float s = sqrtf(1.0f + m->_11 - m->_22 - m->_33) * 2.0f;
        q.w = (m->_23 - m->_32) / s;
        q.x = 0.25f * s;
        q.y = (m->_12 + m->_21) / s;
        q.z = (m->_13 + m->_31) / s;
    } else if (m->_22 > m->_33) {
        float s = sqrtf(1.0f + m->_22 - m->_11 - m->_33) * 2.0f;
        q.w = (m->_31 - m->_13) / s;
        q.x = (m->_12 + m->_21) / s;
        q.y = 0.25f * s;
        q.z = (m->_23 + m->_32) / s;
    } else {
        float s = sqrtf(1.0f + m->_33 - m->_11 - m->_22) * 2.0f;
        q.w = (m->_12 - m->_21) / s;
        q.x = (m->_13 + m->_31) / s;
        q.y = (m->_23 + m->_32) / s;
        q.z = 0.25f * s;
    }
    *out = q;
    return out;
}

// The result rotates by q1 first and then by q2.
Quaternion* D3DXQuaternionMultiply(Quaternion* out, const Quaternion* q1, const Quaternion* q2) {
    // Hamilton product a b with a = q2 and b = q1.
    const Quaternion& a = *q2;
    const Quaternion& b = *q1;
    Quaternion r;
    r.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    r.x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    r.y = a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x;
    r.z = a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w;
    *out = r;
    return out;
}

// A quaternion near zero becomes all zeros, not the identity.
Quaternion* D3DXQuaternionNormalize(Quaternion* out, const Quaternion* q) {
    float lengthSq = D3DXQuaternionDot(q, q);
    if (lengthSq <= FLT_MIN) {
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
    } else if (fabsf(lengthSq - 1.0f) <= FLT_EPSILON) {
        *out = *q;
    } else {
        float inv = 1.0f / sqrtf(lengthSq);
        *out = {q->x * inv, q->y * inv, q->z * inv, q->w * inv};
    }
    return out;
}

Quaternion* D3DXQuaternionSlerp(Quaternion* out, const Quaternion* q1, const Quaternion* q2, float t) {
    float cosAngle = D3DXQuaternionDot(q1, q2);
    float sign = 1.0f;
    // q and -q are the same rotation. Flipping the sign of the second takes the shorter way round,
    // so at t = 1 the result may be -q2.
    if (cosAngle < 0.0f) {
        cosAngle = -cosAngle;
        sign = -1.0f;
    }
    float w1, w2;
    // Nearly equal inputs would divide by a sine close to 0, so the weights become linear. A
    // cosine rounded above 1 also ends up here and never reaches acosf. Both inputs must be unit
    // quaternions.
    if (1.0f - cosAngle <= FLT_EPSILON) {
        w1 = 1.0f - t;
        w2 = t;
    } else {
        float angle = acosf(cosAngle);
        float s = sinf(angle);
        // With a cosine of 0.5 the angle is 60 degrees, and t = 0.5 gives both weights sin 30 /
        // sin 60, about 0.577.
        w1 = sinf((1.0f - t) * angle) / s;
        w2 = sinf(t * angle) / s;
    }
    w2 *= sign;
    Quaternion r = {w1 * q1->x + w2 * q2->x, w1 * q1->y + w2 * q2->y, w1 * q1->z + w2 * q2->z,
                    w1 * q1->w + w2 * q2->w};
    *out = r;
    return out;
}
