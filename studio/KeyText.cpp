/*
 * Turns text into a value of a key's own class and writes it through SetValue. SetKeyFromText
 * tries one key class after another with dynamic_cast and takes the first that fits, reading the
 * text with the helpers here. No branch writes before its text has been accepted, so a refused
 * text leaves the key as it was and comes back as a message, while an empty result means the key
 * was set.
 */
#include "studio/KeyText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "blackboard/Keys.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::Studio {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The whole trimmed text must be the number: "12x", "+5" and an empty text fail. A number beyond
// T's range fails as well instead of wrapping, so 40000 is refused for a short key.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    text = Trim(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

/// Exactly `count` comma-separated finite numbers, optionally in parentheses.
std::optional<std::vector<float>> ParseNumbers(std::string_view text, std::size_t count) {
    text = Trim(text);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    std::vector<float> values;
    while (true) {
        const std::size_t comma = text.find(',');
        // strtof needs a terminated string, which a view into the middle of the text is not. An
        // empty part ends the reading, so "1,,2" and "1,2," are refused.
        const std::string part(Trim(text.substr(0, comma)));
        if (part.empty()) return std::nullopt;
        char* end = nullptr;
        const float value = std::strtof(part.c_str(), &end);
        // Rejects left-over characters as in "1.5m", and also "inf", "nan" and numbers too large
        // for a float, such as 1e99.
        if (end != part.c_str() + part.size() || !std::isfinite(value)) return std::nullopt;
        values.push_back(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

}  // namespace

std::string SetKeyFromText(Key& key, std::string_view text, const TransformFinder& find) {
    const std::string bad =
        fmt::format("\"{}\" is not a value for the {} {}", text, key.GetType().Name(), key.GetName());
    if (auto* flag = dynamic_cast<BoolKey*>(&key)) {
        const std::string_view word = Trim(text);
        if (word != "true" && word != "false" && word != "1" && word != "0") return bad;
        flag->SetValue(word == "true" || word == "1");
    } else if (auto* integer = dynamic_cast<IntKey*>(&key)) {
        std::int32_t value = 0;
        if (!ParseWhole(text, value)) return bad;
        integer->SetValue(value);
    } else if (auto* wide = dynamic_cast<LongKey*>(&key)) {
        std::int64_t value = 0;
        if (!ParseWhole(text, value)) return bad;
        wide->SetValue(value);
    } else if (auto* narrow = dynamic_cast<ShortKey*>(&key)) {
        std::int16_t value = 0;
        if (!ParseWhole(text, value)) return bad;
        narrow->SetValue(value);
    } else if (auto* real = dynamic_cast<FloatKey*>(&key)) {
        const auto v = ParseNumbers(text, 1);
        if (!v) return bad;
        real->SetValue((*v)[0]);
    } else if (auto* string = dynamic_cast<StringKey*>(&key)) {
        // Not trimmed: spaces at either end are part of the value.
        string->SetValue(std::string(text));
    } else if (auto* vector2 = dynamic_cast<Vector2Key*>(&key)) {
        const auto v = ParseNumbers(text, 2);
        if (!v) return bad;
        vector2->SetValue(Engine::Vector2((*v)[0], (*v)[1]));
    } else if (auto* vector3 = dynamic_cast<Vector3Key*>(&key)) {
        const auto v = ParseNumbers(text, 3);
        if (!v) return bad;
        vector3->SetValue(Engine::Vector3((*v)[0], (*v)[1], (*v)[2]));
    } else if (auto* rotation = dynamic_cast<QuaternionKey*>(&key)) {
        const auto v = ParseNumbers(text, 4);
        if (!v) return bad;
        rotation->SetValue(Engine::Quaternion((*v)[0], (*v)[1], (*v)[2], (*v)[3]));
    } else if (auto* transform = dynamic_cast<TransformKey*>(&key)) {
        const std::string_view name = Trim(text);
        // Tested before the lookup, so an object named none cannot be picked by name.
        if (name == "none") {
            transform->SetValue(Engine::Handle<Engine::Transform>());
        } else {
            // An empty finder counts as finding nothing.
            Engine::Transform* found = find ? find(name) : nullptr;
            if (!found) return "no scene object is named \"" + std::string(name) + "\" (none clears the key)";
            transform->SetValue(Engine::Handle<Engine::Transform>(found));
        }
    } else {
        return "keys of class " + key.GetType().Name() + " cannot be set from text";
    }
    return std::string();
}

}  // namespace Valmora::Ostrel::Studio
