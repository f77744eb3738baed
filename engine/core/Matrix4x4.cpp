/*
 * Builds, multiplies, inverts and takes apart 4x4 transforms whose elements lie column after
 * column: 0-2, 4-6 and 8-10 are the axis columns, 12-14 the translation. TRS writes those columns,
 * and GetRotation and GetLossyScale read them back. The two readers must treat a mirrored matrix
 * alike, since the rotation fits the scale only if both put the flip on the same axis. Inverse and
 * Determinant share one cofactor expansion done in double.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>

namespace Engine {
namespace {

// Cofactors of the column-major matrix `m` into `inv` (the adjugate) and the determinant
// (the Mesa/GLU expansion; column-major or row-major does not matter for an inverse).
double Adjugate(const float* mf, double* inv) {
    // Working in double keeps rounding small and the range wide: four floats near 1e38 multiply to
    // about 1e152, which would overflow a float but fits here.
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = mf[i];
    // Each entry is a signed 3x3 determinant of what remains after one row and one column are
    // struck out. The results are stored already transposed: inv[4] leaves out column 0 and row 1,
    // so it is the cofactor of m[1]. Inverse can therefore divide entry by entry without swapping
    // anything.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first column, pairing m[0..3] with their cofactors at inv[0], inv[4],
    // inv[8] and inv[12]. For a diagonal of 2, 3, 4, 1, inv[0] is 12 and the determinant 24, so
    // the inverse starts with 12 / 24 = 0.5.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

// Determinant of the upper-left 3x3 block: negative for a mirrored TRS matrix.
float Determinant3x3(const Matrix4x4& m) {
    const float* e = m.elements;
    return e[0] * (e[5] * e[10] - e[9] * e[6]) - e[4] * (e[1] * e[10] - e[9] * e[2]) +
           e[8] * (e[1] * e[6] - e[5] * e[2]);
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Quaternion& q = rotation;
    // The same products, in the same order, as Quaternion * Vector3, so MultiplyVector of a
    // rotation matrix agrees with rotating by the quaternion bit for bit.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    // Each scale factor multiplies a whole column, which is what makes the scale apply before the
    // rotation. A quarter turn about z has zz = 1 and wz = 1, so with scale.x = 2 the first column
    // becomes (0, 2, 0): x turns into y and doubles.
    m.elements[0] = (1.0f - (yy + zz)) * scale.x;
    m.elements[1] = (xy + wz) * scale.x;
    m.elements[2] = (xz - wy) * scale.x;
    m.elements[4] = (xy - wz) * scale.y;
    m.elements[5] = (1.0f - (xx + zz)) * scale.y;
    m.elements[6] = (yz + wx) * scale.y;
    m.elements[8] = (xz + wy) * scale.z;
    m.elements[9] = (yz - wx) * scale.z;
    m.elements[10] = (1.0f - (xx + yy)) * scale.z;
    // Elements 3, 7 and 11 are not written and keep the zeros a new matrix starts with, so the
    // bottom row is 0, 0, 0, 1.
    m.elements[12] = position.x;
    m.elements[13] = position.y;
    m.elements[14] = position.z;
    m.elements[15] = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Inverse() const {
    double inv[16];
    const double det = Adjugate(elements, inv);
    // Only an exact zero counts as singular; a tiny determinant is still divided by. The finite
    // test catches infinite or NaN elements, which would otherwise spread through the whole
    // result.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) result.elements[i] = static_cast<float>(inv[i] / det);
    return result;
}

float Matrix4x4::Determinant() const {
    double inv[16];
    // The result is narrowed to float, so it can be 0 where Inverse still succeeds: a uniform
    // scale of 1e-16 has the determinant 1e-48, below the float range but not the double's.
    return static_cast<float>(Adjugate(elements, inv));
}

Quaternion Matrix4x4::GetRotation() const {
    Vector3 right{elements[0], elements[1], elements[2]};
    const Vector3 up{elements[4], elements[5], elements[6]};
    const Vector3 forward{elements[8], elements[9], elements[10]};
    const float rx = right.Magnitude(), ry = up.Magnitude(), rz = forward.Magnitude();
    // The lengths are divisors below, so a collapsed axis has to be turned away first.
    if (rx < 1e-8f || ry < 1e-8f || rz < 1e-8f) return Quaternion::Identity();
    // A rotation cannot mirror, so the flip is taken out of the x column; negating it leaves rx
    // valid. An unrotated scale of (1, -2, 1) gives the axes (-1, 0, 0), (0, -1, 0), (0, 0, 1), a
    // half turn about z, which goes with the (-1, 2, 1) that GetLossyScale reports.
    if (Determinant3x3(*this) < 0.0f) right = -right;
    return Quaternion::FromBasis(right / rx, up / ry, forward / rz);
}

Vector3 Matrix4x4::GetLossyScale() const {
    const Vector3 right{elements[0], elements[1], elements[2]};
    const Vector3 up{elements[4], elements[5], elements[6]};
    const Vector3 forward{elements[8], elements[9], elements[10]};
    Vector3 scale{right.Magnitude(), up.Magnitude(), forward.Magnitude()};
    // Lengths carry no sign, so the determinant supplies the only one. Two negative factors cancel
    // in it and come back as positive scales, with GetRotation holding the matching half turn.
    if (Determinant3x3(*this) < 0.0f) scale.x = -scale.x;
    return scale;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (std::size_t col = 0; col < 4; ++col) {
        for (std::size_t row = 0; row < 4; ++row) {
            // Column `col` of the result is `a` applied to that column of `b`. With a translation
            // by 5 along x times a scale of 2, r[0] is 2 and r[12] is 5, so x = 1 lands on 7.
            // Writing to a separate `r` lets both operands be the same matrix.
            r.elements[col * 4 + row] = a.elements[row] * b.elements[col * 4] +
                                        a.elements[4 + row] * b.elements[col * 4 + 1] +
                                        a.elements[8 + row] * b.elements[col * 4 + 2] +
                                        a.elements[12 + row] * b.elements[col * 4 + 3];
        }
    }
    return r;
}

}  // namespace Engine
