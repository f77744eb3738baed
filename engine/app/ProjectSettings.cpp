#include "engine/app/ProjectSettings.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Debug.h"
#include "engine/core/NearestNames.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"

namespace Engine {
namespace {

using json = AssetReader::json;
using LayerNames = std::array<std::string, LayerMask::kLayerCount>;

struct Settings {
    LayerNames names;
    std::vector<std::pair<int, int>> ignoredPairs;
    bool queriesHitTriggers = true;
};

class SettingsReader {
public:
    explicit SettingsReader(std::string fileLabel) : file(std::move(fileLabel)) {
        for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
            settings.names[static_cast<std::size_t>(layer)] = std::string(LayerMask::BuiltInName(layer));
        }
    }

    Settings Read(const json& document) {
        if (!document.is_object())
            Fail("$",
                 "expected an object {\"layers\": [...], ...}, found " + AssetReader::Describe(document));
        // Names first: the collision pairs may name layers wherever they appear in the file.
        if (auto layers = document.find("layers"); layers != document.end())
            ReadLayerNames(*layers, "$.layers");
        for (auto it = document.begin(); it != document.end(); ++it) {
            const std::string path = AssetReader::Member("$", it.key());
            if (it.key() == "layers") continue;
            if (it.key() == "ignoreCollisions") {
                ReadIgnoredPairs(it.value(), path);
            } else if (it.key() == "queriesHitTriggers") {
                if (!it.value().is_boolean())
                    Fail(path, "expected true or false, found " + AssetReader::Describe(it.value()));
                settings.queriesHitTriggers = it.value().get<bool>();
            } else {
                constexpr std::string_view kMembers[] = {"layers", "ignoreCollisions", "queriesHitTriggers"};
                Fail(path, "unknown member \"" + it.key() + "\" of the project settings (known: " +
                               JoinNames(kMembers) + ")" + DidYouMean(it.key(), kMembers));
            }
        }
        return settings;
    }

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw AssetError(file, path, problem);
    }

    void ReadLayerNames(const json& list, const std::string& path) {
        if (!list.is_array() || list.size() > static_cast<std::size_t>(LayerMask::kLayerCount)) {
            Fail(path,
                 "expected an array of at most 32 layer names (index = layer, \"\" for unnamed), found " +
                     AssetReader::Describe(list));
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string itemPath = AssetReader::Index(path, i);
            if (!list[i].is_string())
                Fail(itemPath, "expected a layer name or \"\", found " + AssetReader::Describe(list[i]));
            const std::string& name = list[i].get_ref<const std::string&>();
            const std::string_view builtIn = LayerMask::BuiltInName(static_cast<int>(i));
            if (!builtIn.empty()) {
                // Engine code refers to these two layers by number; another name would lie about them.
                if (!name.empty() && name != builtIn) {
                    Fail(itemPath,
                         fmt::format("layer {} is the built-in \"{}\" and cannot be renamed", i, builtIn));
                }
                continue;
            }
            if (!name.empty() && std::string_view(name).find_first_not_of(' ') == std::string_view::npos) {
                Fail(itemPath, "expected a layer name with a visible character, found only spaces");
            }
            if (!name.empty() && Find(name) >= 0) {
                Fail(itemPath, fmt::format("the name \"{}\" is already layer {}", name, Find(name)));
            }
            settings.names[i] = name;
        }
    }

    void ReadIgnoredPairs(const json& list, const std::string& path) {
        if (!list.is_array())
            Fail(path, "expected an array of layer pairs [[\"Player\", \"PlayerShot\"], ...], found " +
                           AssetReader::Describe(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string itemPath = AssetReader::Index(path, i);
            const json& pair = list[i];
            if (!pair.is_array() || pair.size() != 2) {
                Fail(itemPath, "expected a pair of layers [a, b] (names or numbers), found " +
                                   AssetReader::Describe(pair));
            }
            settings.ignoredPairs.emplace_back(ReadLayer(pair[0], AssetReader::Index(itemPath, 0)),
                                               ReadLayer(pair[1], AssetReader::Index(itemPath, 1)));
        }
    }

    int ReadLayer(const json& value, const std::string& path) const {
        if (value.is_string()) {
            const int layer = Find(value.get_ref<const std::string&>());
            if (layer < 0)
                Fail(path, "unknown layer name \"" + value.get<std::string>() + "\" (not in $.layers)" +
                               DidYouMean(value.get<std::string>(), settings.names));
            return layer;
        }
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
            value.get<std::int64_t>() >= LayerMask::kLayerCount) {
            Fail(path,
                 "expected a layer name or a layer number in [0, 31], found " + AssetReader::Describe(value));
        }
        return value.get<int>();
    }

    // Against the names of this file, not the ones in force: the file replaces them all.
    [[nodiscard]] int Find(const std::string& name) const {
        for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
            if (!name.empty() && settings.names[static_cast<std::size_t>(layer)] == name) return layer;
        }
        return -1;
    }

    std::string file;
    Settings settings;
};

void Apply(const Settings& settings) {
    LayerMask::SetLayerNames(settings.names);
    for (int a = 0; a < LayerMask::kLayerCount; ++a) {
        for (int b = a; b < LayerMask::kLayerCount; ++b) Physics::IgnoreLayerCollision(a, b, false);
    }
    for (const auto& [a, b] : settings.ignoredPairs) Physics::IgnoreLayerCollision(a, b, true);
    Physics::SetQueriesHitTriggers(settings.queriesHitTriggers);
}

}  // namespace

void ProjectSettings::ApplyText(std::string_view text, std::string_view fileLabel) {
    const std::string label(fileLabel);
    const json document = ParseJson(text, label);
    Apply(SettingsReader(label).Read(document));
}

void ProjectSettings::ApplyDefaults() {
    Apply(SettingsReader("").Read(json::object()));
}

bool ProjectSettings::Load(std::string_view file) {
    std::string text;
    const auto path = AssetDatabase::Resolve(file);
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        ApplyDefaults();
        return true;
    }
    try {
        if (!AssetDatabase::ReadText(path, text))
            throw AssetError(std::string(file), "$", "the settings file cannot be read");
        ApplyText(text, file);
        return true;
    } catch (const AssetError& error) {
        Debug::LogError(std::string(error.what()) + " (using the default project settings)");
        ApplyDefaults();
        return false;
    }
}

}  // namespace Engine
