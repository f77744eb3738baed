#pragma once

#include <stdexcept>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {

/// A 4x4 matrix of 32-bit floats acting on column vectors (p' = M·p), stored column-major like the
/// engines: `elements[col * 4 + row]`. A plain aggregate; `Matrix4x4{}` is all zeros, use
/// `Identity()` for the identity. Translation lives in column 3; `TRS` composes
/// translate · rotate · scale, so scale applies first.
struct Matrix4x4 {
    float elements[16] = {};

    [[nodiscard]] static constexpr Matrix4x4 Zero() { return {}; }
    [[nodiscard]] static constexpr Matrix4x4 Identity() {
        Matrix4x4 m;
        m.elements[0] = m.elements[5] = m.elements[10] = m.elements[15] = 1.0f;
        return m;
    }

    /// Translation to `position`, then (before it) rotation by `rotation`, then (first) scaling
    /// by `scale`: M·p == position + rotation * Scale(scale, p). `rotation` should be unit.
    [[nodiscard]] static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// Pure translation.
    [[nodiscard]] static constexpr Matrix4x4 Translate(Vector3 v) {
        Matrix4x4 m = Identity();
        m(0, 3) = v.x;
        m(1, 3) = v.y;
        m(2, 3) = v.z;
        return m;
    }
    /// Pure rotation (the rotation matrix of q; q should be unit).
    [[nodiscard]] static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::Zero(), q, Vector3::One()); }
    /// Pure scaling along the axes.
    [[nodiscard]] static constexpr Matrix4x4 Scale(Vector3 v) {
        Matrix4x4 m;
        m(0, 0) = v.x;
        m(1, 1) = v.y;
        m(2, 2) = v.z;
        m(3, 3) = 1.0f;
        return m;
    }

    /// Element at `row`, `col` (each 0..3); throws std::out_of_range otherwise.
    [[nodiscard]] constexpr float& operator()(int row, int col) {
        if (row < 0 || row > 3 || col < 0 || col > 3) throw std::out_of_range("Invalid matrix index!");
        return elements[col * 4 + row];
    }
    [[nodiscard]] constexpr float operator()(int row, int col) const {
        if (row < 0 || row > 3 || col < 0 || col > 3) throw std::out_of_range("Invalid matrix index!");
        return elements[col * 4 + row];
    }
    /// Element by column-major index 0..15 (index = col * 4 + row); throws std::out_of_range otherwise.
    [[nodiscard]] constexpr float& operator[](int index) {
        if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
        return elements[index];
    }
    [[nodiscard]] constexpr float operator[](int index) const {
        if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
        return elements[index];
    }

    /// The inverse (computed in double); the zero matrix when this matrix is singular.
    [[nodiscard]] Matrix4x4 Inverse() const;
    /// Rows and columns swapped.
    [[nodiscard]] constexpr Matrix4x4 Transpose() const {
        Matrix4x4 t;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) t.elements[row * 4 + col] = elements[col * 4 + row];
        return t;
    }
    /// Determinant (computed in double, rounded to float).
    [[nodiscard]] float Determinant() const;

    /// Transforms a point with the full matrix, dividing by the resulting w (projections).
    [[nodiscard]] constexpr Vector3 MultiplyPoint(Vector3 p) const {
        const Vector3 r = MultiplyPoint3x4(p);
        float w = elements[3] * p.x + elements[7] * p.y + elements[11] * p.z + elements[15];
        w = 1.0f / w;
        return {r.x * w, r.y * w, r.z * w};
    }
    /// Transforms a point by the upper 3x4 part (rotation, scale, translation; no projection).
    [[nodiscard]] constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {elements[0] * p.x + elements[4] * p.y + elements[8] * p.z + elements[12],
                elements[1] * p.x + elements[5] * p.y + elements[9] * p.z + elements[13],
                elements[2] * p.x + elements[6] * p.y + elements[10] * p.z + elements[14]};
    }
    /// Transforms a direction by the upper 3x3 part (no translation).
    [[nodiscard]] constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {elements[0] * v.x + elements[4] * v.y + elements[8] * v.z,
                elements[1] * v.x + elements[5] * v.y + elements[9] * v.z,
                elements[2] * v.x + elements[6] * v.y + elements[10] * v.z};
    }

    /// The translation part, column 3.
    [[nodiscard]] constexpr Vector3 GetPosition() const { return {elements[12], elements[13], elements[14]}; }
    /// The rotation of a TRS matrix: its normalised first three columns as a rotation (x column
    /// negated when the determinant is negative). The identity when a column is (near) zero.
    /// Shear is not removed.
    [[nodiscard]] Quaternion GetRotation() const;
    /// The scale of a TRS matrix: the lengths of its first three columns, x negative when the
    /// determinant is negative (a mirrored matrix).
    [[nodiscard]] Vector3 GetLossyScale() const;

    /// Bit-for-bit element equality.
    [[nodiscard]] constexpr bool ExactlyEquals(const Matrix4x4& other) const {
        for (int i = 0; i < 16; ++i)
            if (elements[i] != other.elements[i]) return false;
        return true;
    }
};

/// Matrix product a·b: applies b first, then a.
[[nodiscard]] Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

/// Approximate, like the engines: each column's squared difference is below 9.99999944e-11.
[[nodiscard]] constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int col = 0; col < 4; ++col) {
        float sum = 0.0f;
        for (int row = 0; row < 4; ++row) {
            const float d = a.elements[col * 4 + row] - b.elements[col * 4 + row];
            sum += d * d;
        }
        if (!(sum < Vector3::kEqualSqrDistance)) return false;
    }
    return true;
}
[[nodiscard]] constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace Engine
