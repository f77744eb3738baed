#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Valmora::Ostrel::EQS {

/// Collects the first problem in the settings of a query part (generator, trace mode, test):
/// the field's name and what was expected of it. Each check returns true when the value is
/// acceptable, so checks chain with `&&` and stop at the first problem.
class SettingsCheck {
public:
    [[nodiscard]] bool Finite(float value, const char* name);
    [[nodiscard]] bool Finite(const Engine::Vector2& value, const char* name);
    [[nodiscard]] bool Finite(const Engine::Vector3& value, const char* name);
    /// Finite and greater than 0.
    [[nodiscard]] bool Positive(float value, const char* name);
    [[nodiscard]] bool AtLeast(std::int32_t value, std::int32_t least, const char* name);
    /// Records a problem of another kind; returns false.
    bool Fail(std::string name, std::string expectation);

    /// The field at fault, relative to the part ("radius", "lineA.toKeyName").
    [[nodiscard]] const std::string& Field() const { return field; }
    [[nodiscard]] const std::string& Problem() const { return problem; }

private:
    std::string field;
    std::string problem;
};

}  // namespace Valmora::Ostrel::EQS
