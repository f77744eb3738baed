#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

/// Text forms of the math types, as the engines' default ToString writes them. Values that round
/// to zero print without a sign ("0.00", never "-0.00"). Digits are those of the exact float
/// value rounded half to even by fmt (1.005f, really 1.00499999523, prints "1.00").
namespace Engine {

/// "(1.00, 2.00)": two decimals.
[[nodiscard]] std::string ToString(const Vector2& v);
/// "(1.00, 2.00, 3.00)": two decimals.
[[nodiscard]] std::string ToString(const Vector3& v);
/// "(0.00, 0.00, 0.00, 1.00)": x, y, z, w with two decimals.
[[nodiscard]] std::string ToString(const Quaternion& q);
/// "RGBA(1.000, 0.000, 0.000, 1.000)": three decimals.
[[nodiscard]] std::string ToString(const Color& c);
/// Four lines, one per row, "1.00000\t0.00000\t0.00000\t0.00000\n" (five decimals, tab-separated).
[[nodiscard]] std::string ToString(const Matrix4x4& m);

/// The shortest text that reads back as the same float: "0.1", "100", "0.33333334", "-2.5",
/// "1e+20", "inf", "nan". For JSON output and logs.
[[nodiscard]] std::string FloatToString(float f);

}  // namespace Engine
