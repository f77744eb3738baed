#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReader.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/storage/FileSystem.h"

namespace Engine {
namespace {

using json = nlohmann::ordered_json;
using Entry = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Entry, std::less<>> entries;
    bool loaded = false;
    bool dirty = false;
    bool hooked = false;
    bool failing = false;  // the last write failed (already reported)
};

Store& GetStore() {
    static Store store;
    return store;
}

std::filesystem::path PrefsFile() {
    return PersistentData::GetPersistentDataPath() / "prefs.json";
}

// An integer entry beyond 32 bits would be stored wrapped; refuse it as the unreadable value it is.
bool FitsInt(const json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
    if (!v.is_number_integer()) return false;
    const std::int64_t n = v.get<std::int64_t>();
    return n >= INT32_MIN && n <= INT32_MAX;
}

// A float entry must stay finite as a float: 1e39 would otherwise read back as infinity.
bool FitsFloat(const json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool Parse(const std::string& text, std::map<std::string, Entry, std::less<>>& out, std::string& problem) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        // Syntax errors and numbers no type can hold (1e400) alike: the file is unreadable.
        problem = error.what();
        return false;
    }
    if (!document.is_object() || !document.contains("entries") || !document["entries"].is_object()) {
        problem = "expected {\"version\": 1, \"entries\": {...}}";
        return false;
    }
    for (auto it = document["entries"].begin(); it != document["entries"].end(); ++it) {
        const json& e = it.value();
        if (!e.is_object() || !e.contains("type") || !e.contains("value") || !e["type"].is_string()) {
            problem = "entry \"" + it.key() + "\" is not {\"type\": ..., \"value\": ...}";
            return false;
        }
        const std::string type = e["type"].get<std::string>();
        const json& v = e["value"];
        if (type == "int" && FitsInt(v)) {
            out[it.key()] = static_cast<int>(v.get<std::int64_t>());
        } else if (type == "float" && FitsFloat(v)) {
            out[it.key()] = v.get<float>();
        } else if (type == "string" && v.is_string()) {
            out[it.key()] = v.get<std::string>();
        } else {
            problem = "entry \"" + it.key() + "\" has a bad type or value";
            return false;
        }
    }
    return true;
}

Store& Loaded() {
    Store& store = GetStore();
    if (store.loaded) return store;
    store.loaded = true;
    store.entries.clear();
    const auto file = PrefsFile();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return store;
    std::string text;
    std::string problem;
    std::map<std::string, Entry, std::less<>> entries;
    if (!FileSystem::ReadFile(file, text)) {
        // A folder in its place, or a file we may not read: keep it for the player, out of the way.
        problem = "the file cannot be read";
    } else if (Parse(text, entries, problem)) {
        store.entries = std::move(entries);
        return store;
    }
    const auto aside = FileSystem::MoveAside(file);
    Debug::LogWarning(
        fmt::format("The stored preferences in {} could not be read ({}); the file was moved to {} "
                    "and the game starts from empty preferences.",
                    file.string(), problem, aside.empty() ? std::string("(move failed)") : aside.string()));
    return store;
}

template <class T>
void Set(std::string_view key, T value) {
    Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it != store.entries.end()) {
        if (const T* existing = std::get_if<T>(&it->second); existing && *existing == value) return;
        it->second = std::move(value);
    } else {
        store.entries.emplace(std::string(key), std::move(value));
    }
    store.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set<int>(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set<float>(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    const Store& store = Loaded();
    return store.entries.find(key) != store.entries.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return;
    store.entries.erase(it);
    store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& store = Loaded();
    if (store.entries.empty()) return;
    store.entries.clear();
    store.dirty = true;
}

bool PlayerPrefs::Save() {
    Store& store = Loaded();
    if (!store.dirty) return true;
    json entries = json::object();
    for (const auto& [key, entry] : store.entries) {
        json e = json::object();
        if (const int* i = std::get_if<int>(&entry)) {
            e["type"] = "int";
            e["value"] = *i;
        } else if (const float* f = std::get_if<float>(&entry)) {
            e["type"] = "float";
            e["value"] = AssetWriter::FloatJson(*f);
        } else {
            e["type"] = "string";
            e["value"] = std::get<std::string>(entry);
        }
        entries[key] = std::move(e);
    }
    json document = json::object();
    document["version"] = 1;
    document["entries"] = std::move(entries);
    std::string error;
    if (!FileSystem::WriteFileAtomic(PrefsFile(), document.dump(2) + "\n", &error)) {
        // A folder that cannot take files fails at every end of frame; say so once per outage.
        if (!store.failing) Debug::LogError("The stored preferences could not be written: " + error);
        store.failing = true;
        return false;
    }
    store.failing = false;
    store.dirty = false;
    return true;
}

bool PlayerPrefs::IsDirty() {
    return GetStore().dirty;
}

void PlayerPrefs::Reload() {
    Store& store = GetStore();
    store.entries.clear();
    store.loaded = false;
    store.dirty = false;
}

std::string PlayerPrefs::FilePath() {
    return PrefsFile().string();
}

void PlayerPrefs::InstallAutoSave() {
    Store& store = GetStore();
    if (store.hooked) return;
    store.hooked = true;
    EngineSystems::FrameEnded().Subscribe([] {
        if (GetStore().dirty) Save();
    });
    EngineSystems::Quitting().Subscribe([] {
        if (GetStore().dirty) Save();
    });
    // A phone may end an app in the background without a quit: what the player did is on disk
    // before the app leaves the screen.
    EngineSystems::FocusChanged().Subscribe([](bool focused) {
        if (!focused && GetStore().dirty) Save();
    });
}

}  // namespace Engine
