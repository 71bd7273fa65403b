/*
 * Checks the D3DX-style vector, matrix and quaternion functions against values worked out by hand.
 * The expected numbers fix the conventions callers rely on: vectors are rows multiplied from the
 * left, translation sits in the last row, the left operand of a product acts first, and the axes
 * are left-handed. Most results are compared within a tolerance. The last test instead demands the
 * exact bits of the product and the transpose, also when the result overwrites an operand.
 */
#include "core/vector_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {
const float pi = 3.14159265358979f;

void expectVector(const Vector3& v, float x, float y, float z, float tolerance = 1e-6f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// The expected numbers are listed row by row, so a translation shows up in elements 12 to 14.
void expectMatrix(const Matrix4& m, const float (&expected)[16], float tolerance = 1e-5f) {
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(m.m[i / 4][i % 4], expected[i], tolerance) << "element " << i;
}

// Rotates by way of a matrix, so the quaternion tests also depend on D3DXMatrixRotationQuaternion
// being right.
Vector3 apply(const Vector3& v, const Quaternion& q) {
    Matrix4 m;
    D3DXMatrixRotationQuaternion(&m, &q);
    Vector3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return out;
}

uint32_t bitsOf(float f) {
    uint32_t u;
    // Copying the bits tells -0 from +0, which == treats as equal, and avoids reading a float
    // through a pointer of another type.
    memcpy(&u, &f, sizeof u);
    return u;
}

// The product element by element, each sum written out left to right.
Matrix4 productWrittenOut(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    // Float addition is not associative, so the order of these four terms is part of the expected
    // result. Summing in another order, or fusing a multiply with an add, can change the last bit.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

void expectSameBits(const Matrix4& m, const Matrix4& expected, const char* what) {
    for (int i = 0; i < 16; i++) {
        float got = m.m[i / 4][i % 4], want = expected.m[i / 4][i % 4];
        // A NaN's payload depends on which operand the processor kept; any NaN is a NaN.
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got)) << what << " element " << i;
        else
            EXPECT_EQ(bitsOf(got), bitsOf(want)) << what << " element " << i << ": " << got << " vs " << want;
    }
}
} // namespace

// A vector whose squared length is too small comes back as zero: 1e-20 squared is 1e-40, below the
// smallest normal float. These cases are compared exactly, since a tolerance would hide a tiny
// remainder.
TEST(Math, NormaliseRules) {
    struct Case {
        Vector3 in;
        Vector3 expected;
        bool exact;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true},
        {{1e-20f, 0, 0}, {0, 0, 0}, true},
        {{3, 0, 4}, {0.6f, 0, 0.8f}, false},
    };
    for (const Case& c : cases) {
        Vector3 out;
        D3DXVec3Normalize(&out, &c.in);
        if (c.exact) {
            EXPECT_EQ(out.x, c.expected.x);
            EXPECT_EQ(out.y, c.expected.y);
            EXPECT_EQ(out.z, c.expected.z);
        } else {
            expectVector(out, c.expected.x, c.expected.y, c.expected.z);
        }
    }
    // Squared length within FLT_EPSILON of 1 but not 1: returned as it is, not rescaled.
    Vector3 nearUnit = {0.0125f, 0.99992186f, 0.0f}, kept;
    float lengthSq = nearUnit.x * nearUnit.x + nearUnit.y * nearUnit.y;
    // These two asserts check the sample itself: it must really fall in the narrow band next to 1,
    // or the comparison below would prove nothing.
    ASSERT_NE(lengthSq, 1.0f);
    ASSERT_LE(fabsf(lengthSq - 1.0f), FLT_EPSILON);
    D3DXVec3Normalize(&kept, &nearUnit);
    EXPECT_EQ(kept.x, nearUnit.x);
    EXPECT_EQ(kept.y, nearUnit.y);

    Quaternion zero = {0, 0, 0, 0}, q = {0, 0, 3, 4}, out;
    D3DXQuaternionNormalize(&out, &zero);
    // A zero quaternion stays zero and does not turn into the identity, whose w would be 1.
    EXPECT_EQ(out.w, 0.0f);
    D3DXQuaternionNormalize(&out, &q);
    EXPECT_NEAR(out.z, 0.6f, 1e-6f);
    EXPECT_NEAR(out.w, 0.8f, 1e-6f);
}

TEST(Math, TransformCoordDividesByWUnlessItIsOne) {
    Matrix4 translate;
    D3DXMatrixTranslation(&translate, 1, 2, 3);
    Vector3 p = {1, 1, 1}, out;
    D3DXVec3TransformCoord(&out, &p, &translate);
    expectVector(out, 2, 3, 4);

    Matrix4 projective;
    D3DXMatrixIdentity(&projective);
    // With _44 = 2 the point gets w = 2, so each coordinate of 1 is divided down to 0.5.
    projective._44 = 2.0f;
    D3DXVec3TransformCoord(&out, &p, &projective);
    expectVector(out, 0.5f, 0.5f, 0.5f);

    // The four-component transform leaves the division to the caller and hands w back; the normal
    // transform below ignores the translation row.
    Vector4 w;
    D3DXVec3Transform(&w, &p, &projective);
    EXPECT_EQ(w.w, 2.0f);
    D3DXVec3TransformNormal(&out, &p, &translate);
    expectVector(out, 1, 1, 1);
}

TEST(Math, InverseAndSingular) {
    Matrix4 a, inv, product, rotation, translation;
    D3DXMatrixRotationZ(&rotation, 0.7f);
    D3DXMatrixTranslation(&translation, 4, -2, 9);
    D3DXMatrixMultiply(&a, &rotation, &translation);
    // The return value is the only sign of success, so it is asserted before the inverse is used.
    ASSERT_NE(D3DXMatrixInverse(&inv, nullptr, &a), nullptr);
    D3DXMatrixMultiply(&product, &a, &inv);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    expectMatrix(product, identity);

    Matrix4 singular;
    // A zero scale on y flattens space, which makes the determinant 0.
    D3DXMatrixScaling(&singular, 1, 0, 1);
    Matrix4 untouched;
    // The output is filled with the identity beforehand, so the last check can show that a failed
    // inversion writes the determinant but leaves the output matrix alone.
    D3DXMatrixIdentity(&untouched);
    float det = 5;
    EXPECT_EQ(D3DXMatrixInverse(&untouched, &det, &singular), nullptr);
    EXPECT_EQ(det, 0.0f);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&untouched));
}

TEST(Math, RotationsAndMultiplyOrder) {
    Matrix4 ry, rz, both, t;
    // A quarter turn about y takes +z to +x, which fixes the direction of positive angles.
    D3DXMatrixRotationY(&ry, pi / 2);
    Vector3 forward = {0, 0, 1}, out;
    D3DXVec3TransformCoord(&out, &forward, &ry);
    expectVector(out, 1, 0, 0);

    // M1 x M2 applies M1 first: rotate about z, then translate.
    Vector3 x = {1, 0, 0};
    D3DXMatrixRotationZ(&rz, pi / 2);
    D3DXMatrixTranslation(&t, 10, 0, 0);
    // (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 1, 0). The other order would give (0,
    // 11, 0).
    D3DXMatrixMultiply(&both, &rz, &t);
    D3DXVec3TransformCoord(&out, &x, &both);
    expectVector(out, 10, 1, 0);

    Matrix4 transposed, mt;
    D3DXMatrixTranspose(&transposed, &both);
    // Must equal the transpose of the plain product, with no tolerance.
    D3DXMatrixMultiplyTranspose(&mt, &rz, &t);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(mt.m[i / 4][i % 4], transposed.m[i / 4][i % 4]);
}

TEST(Math, QuaternionRules) {
    // The y axis has length 2 on purpose: the rotation must normalise it, or the component checked
    // below would be twice sin(pi / 4).
    Vector3 yAxis = {0, 2, 0}, zAxis = {0, 0, 1}, x = {1, 0, 0};
    Quaternion aboutY, aboutZ, q;
    D3DXQuaternionRotationAxis(&aboutY, &yAxis, pi / 2);
    D3DXQuaternionRotationAxis(&aboutZ, &zAxis, pi / 2);
    EXPECT_NEAR(aboutY.y, sinf(pi / 4), 1e-6f);

    // q1 followed by q2: x about z gives y, then y about y stays y.
    D3DXQuaternionMultiply(&q, &aboutZ, &aboutY);
    Vector3 v = apply(x, q);
    expectVector(v, 0, 1, 0);
    // The other order: x about y gives -z, then about z stays -z.
    D3DXQuaternionMultiply(&q, &aboutY, &aboutZ);
    v = apply(x, q);
    expectVector(v, 0, 0, -1);

    // Yaw, pitch, roll: roll first, then pitch, then yaw.
    Quaternion ypr;
    // The roll takes x to y, and the yaw about y then leaves it there. Yaw first would have ended
    // at -z.
    D3DXQuaternionRotationYawPitchRoll(&ypr, pi / 2, 0, pi / 2);
    v = apply(x, ypr);
    expectVector(v, 0, 1, 0);
    D3DXQuaternionRotationYawPitchRoll(&ypr, pi / 2, 0, 0);
    Vector3 forward = {0, 0, 1};
    v = apply(forward, ypr);
    expectVector(v, 1, 0, 0);

    // Matrix and quaternion agree both ways.
    Quaternion general, back;
    Vector3 axis = {1, 2, 3};
    D3DXQuaternionRotationAxis(&general, &axis, 2.5f);
    Matrix4 m;
    D3DXMatrixRotationQuaternion(&m, &general);
    D3DXQuaternionRotationMatrix(&back, &m);
    // q and -q are the same rotation, and the conversion from a matrix may return either, so the
    // signs are lined up before the components are compared.
    float sign = back.w * general.w < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(back.x * sign, general.x, 1e-5f);
    EXPECT_NEAR(back.y * sign, general.y, 1e-5f);
    EXPECT_NEAR(back.z * sign, general.z, 1e-5f);
    EXPECT_NEAR(back.w * sign, general.w, 1e-5f);
}

TEST(Math, SlerpShortWayAndLinearFallback) {
    Quaternion identity = {0, 0, 0, 1}, turned, negated, out;
    Vector3 zAxis = {0, 0, 1};
    D3DXQuaternionRotationAxis(&turned, &zAxis, pi / 2);
    negated = {-turned.x, -turned.y, -turned.z, -turned.w};
    D3DXQuaternionSlerp(&out, &identity, &turned, 0.5f);
    // Halfway through a quarter turn is 45 degrees, and a quaternion stores half the angle, hence
    // pi / 8.
    EXPECT_NEAR(out.z, sinf(pi / 8), 1e-6f);
    EXPECT_NEAR(out.w, cosf(pi / 8), 1e-6f);
    // The same rotation written negated takes the same short way.
    D3DXQuaternionSlerp(&out, &identity, &negated, 0.5f);
    EXPECT_NEAR(out.z, sinf(pi / 8), 1e-6f);
    EXPECT_NEAR(out.w, cosf(pi / 8), 1e-6f);
    // Nearly equal inputs: linear weights, no division by a vanishing sine.
    Quaternion a = {0, 0, 0, 1}, b = {0, 0, 1e-4f, 1};
    D3DXQuaternionSlerp(&out, &a, &b, 0.25f);
    // The weights are 0.75 and 0.25, so z is a quarter of 1e-4.
    EXPECT_FLOAT_EQ(out.z, 0.25e-4f);
    EXPECT_FLOAT_EQ(out.w, 1.0f);
}

TEST(Math, ProjectionsViewAndReflect) {
    Matrix4 m;
    // A 90 degree field of view gives a y scale of 1, and the aspect of 2 halves it for x. Depth
    // maps near to 0 and far to 1: z = 1 gives 1.01 - 1.01 = 0, and z = 101 gives (102.01 - 1.01)
    // / 101 = 1.
    D3DXMatrixPerspectiveFovLH(&m, pi / 2, 2.0f, 1.0f, 101.0f);
    const float perspective[16] = {
        0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 101.0f / 100.0f, 1, 0, 0, -101.0f / 100.0f, 0};
    expectMatrix(m, perspective);

    // The sizes are full width and height, hence 2 / 32 and 2 / 24. Depth 1 maps to 0 and depth 10
    // to 1, with no division by w.
    D3DXMatrixOrthoLH(&m, 32, 24, 1, 10);
    const float ortho[16] = {2.0f / 32, 0, 0, 0, 0, 2.0f / 24, 0, 0, 0, 0, 1.0f / 9, 0, 0, 0, -1.0f / 9, 1};
    expectMatrix(m, ortho);

    Vector3 eye = {0, 0, -5}, at = {0, 0, 0}, up = {0, 1, 0};
    D3DXMatrixLookAtLH(&m, &eye, &at, &up);
    const float look[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
    expectMatrix(m, look);
    // Looking from +x towards the origin, the viewer's right is +z, so the point one unit along z
    // lands at x = 1, five units ahead.
    Vector3 eye2 = {5, 0, 0}, out, origin = {0, 0, 0};
    D3DXMatrixLookAtLH(&m, &eye2, &origin, &up);
    Vector3 px = {0, 0, 1};
    D3DXVec3TransformCoord(&out, &px, &m);
    expectVector(out, 1, 0, 5);

    // The normal has length 2, so the reflection must normalise the plane; taken as it is, the y
    // factor would be 1 - 2 * 4 = -7 instead of -1.
    Plane floor = {0, 2, 0, 0};
    D3DXMatrixReflect(&m, &floor);
    const float reflect[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    expectMatrix(m, reflect);

    Plane p;
    Vector3 point = {0, 3, 0}, normal = {0, 1, 0};
    D3DXPlaneFromPointNormal(&p, &point, &normal);
    // d is minus the dot product of normal and point. Reflecting in the plane y = 3 then takes a
    // height of 5 to 1.
    EXPECT_EQ(p.d, -3.0f);
    D3DXMatrixReflect(&m, &p);
    Vector3 above = {1, 5, 2};
    D3DXVec3TransformCoord(&out, &above, &m);
    expectVector(out, 1, 1, 2);
}

// The product and the transpose give every element bit for bit as the written-out sums and
// the swapped elements: rounding, signed zeros, infinities, NaNs and subnormals included, and
// with the result written over either operand.
TEST(Math, MultiplyAndTransposeKeepEveryBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = {0.0f,    -0.0f,  1.0f,    -1.0f,   inf,  -inf,  nan,     FLT_MAX,   -FLT_MAX,
                              FLT_MIN, 1e-40f, -1e-45f, 3.0e38f, 0.1f, 1e20f, -1e-20f, 0.333333f, 7.0f};
    const int specialCount = sizeof specials / sizeof specials[0];
    // The fixed seed makes a failing trial come back on the next run.
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> pick(0, specialCount - 1);
    std::uniform_int_distribution<int> scale(-40, 40);
    for (int trial = 0; trial < 4000; trial++) {
        Matrix4 a, b;
        // Plain values of many sizes; a share of the elements special from trial 1000 on, and
        // every element special from trial 3000 on.
        int specialShare = trial < 1000 ? 0 : trial < 3000 ? 4 : 16;
        for (int i = 0; i < 16; i++) {
            // A position within the share takes a special value only when a further draw is odd,
            // about half the time, and stays plain otherwise. With a share of 4 the candidates in
            // a are its first row.
            a.m[i / 4][i % 4] = (i % 16) < specialShare && pick(random) % 2
                                    ? specials[pick(random)]
                                    : ldexpf(unit(random), scale(random));
            // Multiplying by 7 spreads the candidates of b: with a share of 4 they are elements 0,
            // 5, 7 and 14, so they meet those of a in different sums.
            b.m[i / 4][i % 4] = (i * 7 % 16) < specialShare && pick(random) % 2
                                    ? specials[pick(random)]
                                    : ldexpf(unit(random), scale(random));
        }
        const Matrix4 expected = productWrittenOut(a, b);
        Matrix4 product;
        D3DXMatrixMultiply(&product, &a, &b);
        expectSameBits(product, expected, "product");
        // Here the output is also an input. A product that stored elements as it went would read
        // back its own results, so the operands have to be loaded before they are overwritten.
        Matrix4 overA = a, overB = b;
        D3DXMatrixMultiply(&overA, &overA, &b);
        expectSameBits(overA, expected, "product over a");
        D3DXMatrixMultiply(&overB, &a, &overB);
        expectSameBits(overB, expected, "product over b");
        Matrix4 square = a;
        D3DXMatrixMultiply(&square, &square, &square);
        expectSameBits(square, productWrittenOut(a, a), "square in place");

        Matrix4 transposed, swapped, inPlace = a;
        for (int i = 0; i < 16; i++)
            swapped.m[i % 4][i / 4] = a.m[i / 4][i % 4];
        D3DXMatrixTranspose(&transposed, &a);
        D3DXMatrixTranspose(&inPlace, &inPlace);
        // A transpose only moves elements, so plain memory comparison is right here, and even a
        // NaN must keep its payload.
        EXPECT_EQ(memcmp(&transposed, &swapped, sizeof swapped), 0);
        EXPECT_EQ(memcmp(&inPlace, &swapped, sizeof swapped), 0);
        // Stops at the first bad trial, since thousands more would only repeat the same messages.
        if (HasFailure())
            break;
    }
}
