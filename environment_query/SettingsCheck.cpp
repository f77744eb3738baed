/*
 * Tests single settings and words the message for a value that fails. Each check reaches Fail only
 * through the right side of its ||, so an accepted value formats nothing and leaves the stored
 * problem alone.
 */
#include "environment_query/SettingsCheck.h"

#include <cmath>

#include <fmt/format.h>

namespace Valmora::Ostrel::EQS {

// Overwrites what an earlier call stored, so the first problem survives only if the caller stops
// at the first false.
bool SettingsCheck::Fail(std::string name, std::string expectation) {
    field = std::move(name);
    problem = std::move(expectation);
    return false;
}

bool SettingsCheck::Finite(float value, const char* name) {
    return std::isfinite(value) || Fail(name, fmt::format("expected a finite number, found {}", value));
}

bool SettingsCheck::Finite(const Engine::Vector2& value, const char* name) {
    return (std::isfinite(value.x) && std::isfinite(value.y)) ||
           Fail(name, fmt::format("expected finite numbers, found [{}, {}]", value.x, value.y));
}

bool SettingsCheck::Finite(const Engine::Vector3& value, const char* name) {
    return (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) ||
           Fail(name, fmt::format("expected finite numbers, found [{}, {}, {}]", value.x, value.y, value.z));
}

bool SettingsCheck::Positive(float value, const char* name) {
    // Infinity passes the comparison with 0, so it needs the separate finite test.
    return (std::isfinite(value) && value > 0.0f) ||
           Fail(name, fmt::format("expected a finite number greater than 0, found {}", value));
}

bool SettingsCheck::AtLeast(std::int32_t value, std::int32_t least, const char* name) {
    return value >= least || Fail(name, fmt::format("expected at least {}, found {}", least, value));
}

}  // namespace Valmora::Ostrel::EQS
