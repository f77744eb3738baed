#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReader.h"
#include "engine/assets/AssetRootLocator.h"
#include "engine/core/Debug.h"
#include "engine/core/NearestNames.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct Database {
    // After the scenes, before the systems: a template's own objects may still leave a system.
    static constexpr WorldStage kWorldStage = WorldStage::Assets;
    std::filesystem::path root;
    bool rootChosen = false;
    std::string rootProblem;  // why no assets folder was found; empty when one was
    std::unordered_map<std::string, std::shared_ptr<Object>> cache;
    std::unordered_map<const Object*, std::string> paths;
    std::unordered_set<std::string> loading;
};

Database& GetDatabase() {
    return World::Current().Get<Database>();
}

std::string Normalise(std::string_view assetPath) {
    std::string path(assetPath);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    while (path.rfind("./", 0) == 0) path.erase(0, 2);
    return path;
}

std::string StemOf(const std::string& path) {
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

/// The names of `entries` nearest to `name`. Names that share its kind ("Grnt.template.json" and
/// "Grunt.template.json") are compared by what comes before the kind, so that the long shared
/// ending does not make every file of the folder look near.
std::vector<std::string> NearestFileNames(const std::string& name, const std::vector<std::string>& entries) {
    const auto split = [](const std::string& text) {
        const std::size_t dot = text.find('.', 1);
        return dot == std::string::npos ? std::pair(text, std::string())
                                        : std::pair(text.substr(0, dot), text.substr(dot));
    };
    const auto [stem, kind] = split(name);
    NearestNames sameKind(stem);
    bool kindThere = false;
    for (const std::string& entry : entries) {
        const auto [entryStem, entryKind] = split(entry);
        if (entryKind != kind) continue;
        kindThere = true;
        sameKind.Consider(entryStem);
    }
    if (kindThere) {
        std::vector<std::string> found = sameKind.Result();
        for (std::string& near : found) near += kind;
        return found;
    }
    NearestNames any(name);
    any.ConsiderAll(entries);
    return any.Result();
}

/// The nearest existing paths to a missing `file`, written as `label` writes it. Each missing
/// folder on the way is replaced by the nearest folder beside it ("Templats/Grnt.json" becomes
/// "Templates/Grunt.json"); for the file itself up to three near names are offered.
std::string NearestExistingFiles(const std::filesystem::path& file, std::string_view label) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) return std::string();
    const std::vector<std::filesystem::path> steps(absolute.begin(), absolute.end());
    if (steps.size() < 2) return std::string();
    std::filesystem::path folder = steps.front();  // the root
    std::vector<std::filesystem::path> choices;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const bool last = i + 1 == steps.size();
        if (!last && std::filesystem::is_directory(folder / steps[i], error)) {
            folder /= steps[i];
            continue;
        }
        if (last && std::filesystem::is_regular_file(folder / steps[i], error)) {
            choices.push_back(folder / steps[i]);  // only a folder on the way was wrong
            break;
        }
        std::vector<std::string> entries;
        for (auto it = std::filesystem::directory_iterator(folder, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            if (last ? it->is_regular_file(error) : it->is_directory(error))
                entries.push_back(it->path().filename().string());
        }
        std::sort(entries.begin(), entries.end());  // not the file system's order: the same on every machine
        const std::vector<std::string> found = NearestFileNames(steps[i].string(), entries);
        if (found.empty()) return std::string();
        if (!last) {
            folder /= found.front();
            continue;
        }
        for (const std::string& name : found) choices.push_back(folder / name);
    }
    // Written as the label writes the path: as many of its last steps, joined by '/'.
    const auto labelSteps = static_cast<std::size_t>(std::count(label.begin(), label.end(), '/')) + 1;
    std::vector<std::string> shown;
    for (const std::filesystem::path& choice : choices) {
        const std::vector<std::filesystem::path> parts(choice.begin(), choice.end());
        if (std::filesystem::path(label).is_absolute() || labelSteps >= parts.size()) {
            shown.push_back(choice.generic_string());
            continue;
        }
        std::string text;
        for (std::size_t i = parts.size() - labelSteps; i < parts.size(); ++i) {
            if (!text.empty()) text += "/";
            text += parts[i].string();
        }
        shown.push_back(std::move(text));
    }
    return DidYouMeanText(shown);
}

}  // namespace

std::string ShortenJsonPath(std::string_view path, std::size_t limit) {
    if (path.size() <= limit) return std::string(path);
    // A step starts at each '.' or '[' after the first character: "$", ".root", ".children", "[0]".
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '.' || path[i] == '[') starts.push_back(i);
    }
    starts.push_back(path.size());
    const std::size_t steps = starts.size() - 1;
    // Two fifths for the head, the rest for the tail, where the field at fault is.
    const std::size_t headBudget = limit * 2 / 5;
    const std::size_t tailBudget = limit - headBudget;
    std::size_t head = 1;  // steps kept at the front; "$" always
    while (head < steps && starts[head + 1] <= headBudget) ++head;
    std::size_t tail = 0;  // steps kept at the back
    while (tail + head < steps && path.size() - starts[steps - tail - 1] <= tailBudget) ++tail;
    if (tail == 0) tail = 1;  // the last step, however long
    if (head + tail >= steps) return std::string(path);
    const std::size_t left = steps - head - tail;
    return std::string(path.substr(0, starts[head])) + " ..." + std::to_string(left) +
           (left == 1 ? " step" : " steps") + " left out... " +
           std::string(path.substr(starts[steps - tail]));
}

AssetError::AssetError(std::string fileName, std::string path, std::string what)
    : std::runtime_error(fileName + ": " + ShortenJsonPath(path) + ": " + what),
      file(std::move(fileName)),
      jsonPath(std::move(path)),
      problem(std::move(what)) {}

void RethrowAsAssetError(const std::string& fileLabel) {
    try {
        throw;
    } catch (const AssetError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        throw AssetError(fileLabel, "$", std::string("the file could not be read: ") + error.what());
    }
}

const std::filesystem::path& AssetDatabase::GetRoot() {
    Database& db = GetDatabase();
    if (!db.rootChosen) {
        db.rootChosen = true;
        AssetRootLocator::Result found = AssetRootLocator::LocateForThisProcess();
        db.root = std::move(found.root);
        db.rootProblem = std::move(found.problem);
    }
    return db.root;
}

void AssetDatabase::SetRoot(std::filesystem::path root) {
    Database& db = GetDatabase();
    db.root = std::move(root);
    db.rootChosen = true;
    db.rootProblem = db.root.empty() ? "no assets folder was set" : "";
    db.cache.clear();
}

const std::string& AssetDatabase::GetRootProblem() {
    (void)GetRoot();
    return GetDatabase().rootProblem;
}

std::filesystem::path AssetDatabase::Resolve(std::string_view assetPath) {
    std::filesystem::path path(Normalise(assetPath));
    if (path.is_absolute()) return path;
    return GetRoot() / path;
}

bool AssetDatabase::ReadText(const std::filesystem::path& file, std::string& out) {
    // A folder opens as a stream on some systems and reads as nothing, which would then pass
    // for an empty, malformed file.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

std::string AssetDatabase::ReadTextOrThrow(const std::filesystem::path& file, const std::string& fileLabel) {
    std::string text;
    if (ReadText(file, text)) return text;
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw MissingAssetError(fileLabel, "$", "the path is a folder, not a file (" + file.string() + ")");
    }
    const bool exists = std::filesystem::exists(file, error);
    throw MissingAssetError(fileLabel, "$",
                            std::string(exists ? "the file cannot be read" : "the file is missing") +
                                " (looked in " + file.string() + ")" +
                                (exists ? std::string() : NearestExistingFiles(file, fileLabel)));
}

namespace {

std::shared_ptr<Object> ParseAsset(const AssetReader::json& document, AssetReader& reader);

}  // namespace

std::shared_ptr<Object> AssetDatabase::LoadOrThrow(std::string_view assetPath) {
    Database& db = GetDatabase();
    const std::string key = Normalise(assetPath);
    if (auto it = db.cache.find(key); it != db.cache.end()) return it->second;
    if (db.loading.count(key)) {
        throw AssetError(key, "$",
                         "the file refers back to itself through its references (a reference cycle)");
    }
    // Without an assets folder a relative path would quietly resolve against whatever the
    // working folder is; say instead why there is none.
    if (GetRoot().empty() && !std::filesystem::path(key).is_absolute()) {
        throw AssetError(key, "$", GetRootProblem());
    }
    const std::string text = ReadTextOrThrow(Resolve(key), key);
    db.loading.insert(key);
    std::shared_ptr<Object> asset;
    try {
        AssetReader reader(key);
        const auto document = ParseJson(text, key);
        asset = ParseAsset(document, reader);
    } catch (...) {
        db.loading.erase(key);
        RethrowAsAssetError(key);
    }
    db.loading.erase(key);
    if (asset->GetName().empty()) asset->SetName(StemOf(key));
    db.cache[key] = asset;
    db.paths[asset.get()] = key;
    return asset;
}

std::shared_ptr<Object> AssetDatabase::Load(std::string_view assetPath, std::string* error) {
    try {
        return LoadOrThrow(assetPath);
    } catch (const AssetError& failure) {
        if (error) {
            *error = failure.what();
        } else {
            Debug::LogError(failure.what());
        }
    } catch (const std::exception& failure) {
        const std::string message = Normalise(assetPath) + ": $: " + failure.what();
        if (error) {
            *error = message;
        } else {
            Debug::LogError(message);
        }
    }
    return nullptr;
}

std::shared_ptr<Object> AssetDatabase::LoadFromText(std::string_view text, std::string_view fileLabel) {
    const std::string label(fileLabel);
    try {
        AssetReader reader{label};
        const auto document = ParseJson(text, label);
        return ParseAsset(document, reader);
    } catch (...) {
        RethrowAsAssetError(label);
    }
}

std::string AssetDatabase::GetPath(const Object& asset) {
    const Database& db = GetDatabase();
    auto it = db.paths.find(&asset);
    return it == db.paths.end() ? std::string() : it->second;
}

void AssetDatabase::SetPath(const Object& asset, std::string_view assetPath) {
    GetDatabase().paths[&asset] = Normalise(assetPath);
}

void AssetDatabase::ClearCache() {
    Database& db = GetDatabase();
    db.cache.clear();
    db.paths.clear();
}

std::shared_ptr<Object> Resources::Load(std::string_view name) {
    return AssetDatabase::Load("Resources/" + std::string(name) + ".json");
}

// ---- custom loaders ---------------------------------------------------------------------------

namespace {

std::unordered_map<const TypeInfo*, AssetLoader>& Loaders() {
    static std::unordered_map<const TypeInfo*, AssetLoader> loaders;
    return loaders;
}

const AssetLoader* FindLoader(const TypeInfo& type) {
    auto& loaders = Loaders();
    for (const TypeInfo* t = &type; t; t = t->Base()) {
        if (auto it = loaders.find(t); it != loaders.end()) return &it->second;
    }
    return nullptr;
}

std::shared_ptr<Object> ParseAsset(const AssetReader::json& document, AssetReader& reader) {
    if (!document.is_object()) {
        reader.Fail("$",
                    "expected an object with a \"type\" member, found " + AssetReader::Describe(document));
    }
    auto typeMember = document.find("type");
    if (typeMember == document.end() || !typeMember->is_string()) {
        reader.Fail("$.type", "expected the name of the asset's class");
    }
    const TypeInfo* type = TypeRegistry::Find(typeMember->get<std::string>());
    if (!type) {
        reader.Fail("$.type", "unknown class \"" + typeMember->get<std::string>() + "\"" +
                                  TypeRegistry::DidYouMean(typeMember->get<std::string>()));
    }
    if (const AssetLoader* loader = FindLoader(*type)) {
        std::shared_ptr<Object> asset = (*loader)(document, reader);
        if (!asset) reader.Fail("$", "the file could not be loaded as a " + type->Name());
        return asset;
    }
    std::shared_ptr<Object> asset = reader.ReadObject(document, Object::StaticType(), "$");
    reader.ResolveReferences();
    return asset;
}

}  // namespace

void RegisterAssetLoader(const TypeInfo& type, AssetLoader loader) {
    Loaders()[&type] = std::move(loader);
}

}  // namespace Engine
