/*
 * Turns vectors, quaternions, colors and matrices into fixed-point text, with each component going
 * through `AppendFixed` so that the sign rule for zero is the same everywhere. `FloatToString`
 * bypasses it.
 */
#include "engine/core/MathText.h"

#include <iterator>

#include <fmt/format.h>

namespace Engine {
namespace {

// Fixed-point text with `decimals` digits; a value that rounds to zero loses its minus sign.
void AppendFixed(std::string& out, float value, int decimals) {
    // `out` may already hold earlier components, so the sign test must look only at what this call
    // appends.
    const std::size_t start = out.size();
    fmt::format_to(std::back_inserter(out), "{:.{}f}", value, decimals);
    // "-0.00" has nothing but zeros and a point after the sign and becomes "0.00"; "-0.01" and
    // "-inf" contain another character and keep theirs.
    if (out[start] == '-' && out.find_first_not_of("0.", start + 1) == std::string::npos) out.erase(start, 1);
}

std::string Tuple(const float* values, int count, int decimals, const char* prefix) {
    std::string out = prefix;
    out += '(';
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        AppendFixed(out, values[i], decimals);
    }
    out += ')';
    return out;
}

}  // namespace

std::string ToString(const Vector2& v) {
    const float values[] = {v.x, v.y};
    return Tuple(values, 2, 2, "");
}

std::string ToString(const Vector3& v) {
    const float values[] = {v.x, v.y, v.z};
    return Tuple(values, 3, 2, "");
}

std::string ToString(const Quaternion& q) {
    const float values[] = {q.x, q.y, q.z, q.w};
    return Tuple(values, 4, 2, "");
}

std::string ToString(const Color& c) {
    const float values[] = {c.r, c.g, c.b, c.a};
    return Tuple(values, 4, 3, "RGBA");
}

std::string ToString(const Matrix4x4& m) {
    std::string out;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (col > 0) out += '\t';
            AppendFixed(out, m(row, col), 5);
        }
        out += '\n';
    }
    return out;
}

std::string FloatToString(float f) {
    // Without a precision, fmt picks the shortest round-trip digits; negative zero stays "-0".
    return fmt::format("{}", f);
}

}  // namespace Engine
