#include "behaviour_tree/AssetCheck.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <nlohmann/json.hpp>

#include "behaviour_tree/BehaviourTree.h"
#include "blackboard/Blackboard.h"
#include "engine/app/ProjectSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"
#include "engine/assets/Template.h"
#include "engine/core/NearestNames.h"
#include "engine/core/Type.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RequireComponent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel {

namespace {

/// Records a problem of the checked file (or of a file it uses) in `result`.
void Refuse(AssetCheckResult& result, std::string file, std::string path, std::string problem) {
    result.error = file + ": " + path + ": " + problem;
    result.errorFile = std::move(file);
    result.errorPath = std::move(path);
    result.errorProblem = std::move(problem);
}

void Refuse(AssetCheckResult& result, const Engine::AssetError& failure) {
    Refuse(result, failure.File(), failure.JsonPath(), failure.Problem());
}

/// The asset path of `file` when it lies inside the assets folder, else empty.
std::string AssetPathOf(const std::filesystem::path& file) {
    if (Engine::AssetDatabase::GetRoot().empty()) return std::string();
    std::error_code error;
    const auto root = std::filesystem::weakly_canonical(Engine::AssetDatabase::GetRoot(), error);
    if (error) return std::string();
    const auto full = std::filesystem::weakly_canonical(file, error);
    if (error) return std::string();
    const auto relative = full.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return std::string();
    return relative.generic_string();
}

/// True when the text is a JSON object whose "type" is "Scene" (anything else, including bad
/// JSON, goes to the asset loader, which reports it).
bool IsSceneText(const std::string& text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return false;
    const auto type = document.find("type");
    return type != document.end() && type->is_string() && type->get<std::string>() == "Scene";
}

/// What the first component of `object` (or, with `descendants`, of its subtree) that lacks a
/// component its class needs is missing, or empty.
std::string MissingRequirement(const Engine::GameObject& object, bool descendants) {
    for (const auto& component : object.GetComponents()) {
        if (const Engine::TypeInfo* missing = Engine::FindMissingRequiredComponent(*component)) {
            return "the object \"" + object.GetName() + "\": " + component->GetType().Name() +
                   " needs the component " + missing->Name() + " on the same object";
        }
    }
    if (descendants) {
        for (const Engine::Transform* child : object.GetTransform().GetChildren()) {
            std::string problem = MissingRequirement(child->GetGameObject(), true);
            if (!problem.empty()) return problem;
        }
    }
    return std::string();
}

std::vector<const Engine::TypeInfo*>& CheckedTypes() {
    static std::vector<const Engine::TypeInfo*> types{&BehaviourTree::StaticType(), &Blackboard::StaticType(),
                                                      &Engine::Template::StaticType()};
    return types;
}

std::string WithArticle(const std::string& name) {
    const bool vowel =
        !name.empty() && std::string_view("AEIOU").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

/// "a BehaviourTree, a Blackboard, a Template, an ...".
std::string CheckedKinds() {
    const auto& types = CheckedTypes();
    std::string text;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i > 0) text += ", ";
        text += WithArticle(types[i]->Name());
    }
    return text;
}

// The engine's two settings files carry no "type": they are known by name, as the engine finds them.
constexpr std::string_view kBuildListFile = "BuildSettings.json";

/// Reads the build list as the game does at start and requires every scene it names to exist, so a
/// renamed level is caught here rather than when the menu tries to load it.
void CheckBuildList(const std::string& label) {
    const std::vector<std::string> scenes = Engine::SceneLoader::ReadBuildList(label);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(Engine::AssetDatabase::Resolve(scenes[i]), error)) {
            throw Engine::AssetError(label, "$.scenes[" + std::to_string(i) + "]",
                                     "no scene file \"" + scenes[i] + "\" in the assets folder " +
                                         Engine::AssetDatabase::GetRoot().generic_string());
        }
    }
}

/// A message name no known class answers, where it was read.
struct UnverifiedMessage {
    std::string file;
    std::string name;
    std::vector<std::string> nearest;
};

/// Checks every message name read while it lives (the tree the file uses, the templates a scene
/// places), then puts back the check it found.
class MessageNameCheckScope {
public:
    MessageNameCheckScope(const AssetCheckOptions& options, std::vector<UnverifiedMessage>& unverified) {
        previous = Engine::AssetReader::SetMessageNameCheck(
            [&options, &unverified](const Engine::AssetReader& reader, const std::string& name,
                                    const std::string& jsonPath) {
                if (Engine::TypeRegistry::IsMessageAnswered(Engine::MessageId::Of(name))) return;
                Engine::NearestNames nearest(name);
                nearest.ConsiderAll(Engine::TypeRegistry::AnsweredMessages());
                if (options.messages == MessageCoverage::Complete)
                    reader.Fail(jsonPath,
                                "no class answers the message \"" + name + "\"" + nearest.DidYouMean());
                for (const UnverifiedMessage& known : unverified) {
                    if (known.file == reader.File() && known.name == name) return;
                }
                unverified.push_back(UnverifiedMessage{reader.File(), name, nearest.Result()});
            });
    }
    ~MessageNameCheckScope() { Engine::AssetReader::SetMessageNameCheck(std::move(previous)); }
    MessageNameCheckScope(const MessageNameCheckScope&) = delete;
    MessageNameCheckScope& operator=(const MessageNameCheckScope&) = delete;

private:
    Engine::AssetReader::MessageNameCheck previous;
};

/// One note per file: the names it holds that could not be verified, with any near known name.
std::vector<std::string> DescribeUnverified(const std::vector<UnverifiedMessage>& unverified,
                                            const AssetCheckOptions& options) {
    std::vector<std::string> notes;
    std::vector<std::string> files;
    for (const UnverifiedMessage& entry : unverified) {
        if (std::find(files.begin(), files.end(), entry.file) == files.end()) files.push_back(entry.file);
    }
    for (const std::string& file : files) {
        std::vector<std::string> names;
        for (const UnverifiedMessage& entry : unverified) {
            if (entry.file != file) continue;
            std::string name = "\"" + entry.name + "\"";
            if (!entry.nearest.empty()) {
                std::vector<std::string> quoted;
                for (const std::string& near : entry.nearest) quoted.push_back("\"" + near + "\"");
                name += " (near " + Engine::JoinNames(quoted) + ")";
            }
            names.push_back(std::move(name));
        }
        std::string note = file + ": note: ";
        note += names.size() == 1 ? "message not verified, as no class known here answers it: "
                                  : "messages not verified, as no class known here answers them: ";
        note += Engine::JoinNames(names);
        if (!options.unverifiedHint.empty()) note += " (" + options.unverifiedHint + ")";
        notes.push_back(std::move(note));
    }
    return notes;
}

/// Reads a scene's text without running anything and requires each component's companions.
/// Throws `Engine::AssetError` for a scene that does not read.
void CheckSceneText(const std::string& text, AssetCheckResult& result) {
    // Read inert: checking a level must not run its components.
    Engine::Scene scene("check");
    Engine::SceneLoader::ReadTextInert(scene, text, result.file);
    for (const auto& object : scene.GetAllObjects()) {
        std::string problem = MissingRequirement(*object, false);
        if (!problem.empty()) {
            Refuse(result, result.file, "$", problem);
            return;
        }
    }
    result.kind = "Scene";
}

/// The checks of an asset once it has loaded: a kind of file the programs check, and a template
/// whose components have the companions they need.
void CheckLoadedAsset(AssetCheckResult& result) {
    bool checked = false;
    for (const Engine::TypeInfo* type : CheckedTypes())
        checked = checked || result.asset->GetType().IsSubclassOf(*type);
    if (!checked) {
        Refuse(result, result.file, "$.type",
               "expected " + CheckedKinds() + " or a Scene, found " +
                   WithArticle(result.asset->GetType().Name()));
        result.asset.reset();
        return;
    }
    if (const auto* prefab = dynamic_cast<const Engine::Template*>(result.asset.get());
        prefab && prefab->GetPrototype()) {
        std::string problem = MissingRequirement(*prefab->GetPrototype(), true);
        if (!problem.empty()) {
            Refuse(result, result.file, "$.root", problem);
            result.asset.reset();
            return;
        }
    }
    result.kind = result.asset->GetType().Name();
}

}  // namespace

void RegisterCheckedAssetType(const Engine::TypeInfo& type) {
    for (const Engine::TypeInfo* known : CheckedTypes()) {
        if (known == &type) return;
    }
    CheckedTypes().push_back(&type);
}

namespace {

/// Runs `read`, which loads `result.asset` or checks a scene into `result`, and turns what it
/// throws into the result's problem; a loaded asset then gets the checks of its kind.
template <class Read>
AssetCheckResult Guarded(AssetCheckResult result, const std::string& label, Read&& read) {
    try {
        if (read(result)) return result;
    } catch (const Engine::AssetError& failure) {
        Refuse(result, failure);
        return result;
    } catch (const std::exception& failure) {
        Refuse(result, label, "$", failure.what());
        return result;
    }
    CheckLoadedAsset(result);
    return result;
}

AssetCheckResult CheckOneFile(const std::filesystem::path& file) {
    AssetCheckResult result;
    // A file inside the assets folder is named by its asset path, as the files it refers to are.
    const std::string assetPath = AssetPathOf(file);
    const std::string label = assetPath.empty() ? file.generic_string() : assetPath;
    result.file = label;
    // True: the file was checked whole (settings, build list, scene); false: an asset was loaded.
    return Guarded(std::move(result), label, [&](AssetCheckResult& checked) {
        if (file.filename() == kBuildListFile) {
            CheckBuildList(label);
            checked.kind = "BuildSettings";
            return true;
        }
        if (file.filename() == Engine::ProjectSettings::kDefaultFile) {
            // Applying is the check (it changes nothing when the file is bad); the settings checked
            // are then the ones later files of the same run are read with, as in the game.
            Engine::ProjectSettings::ApplyText(Engine::AssetDatabase::ReadTextOrThrow(file, label), label);
            checked.kind = "ProjectSettings";
            return true;
        }
        std::string text;
        if (Engine::AssetDatabase::ReadText(file, text) && IsSceneText(text)) {
            CheckSceneText(text, checked);
            return true;
        }
        if (!assetPath.empty()) {
            checked.asset = Engine::AssetDatabase::LoadOrThrow(assetPath);
        } else {
            if (text.empty()) text = Engine::AssetDatabase::ReadTextOrThrow(file, label);
            checked.asset = Engine::AssetDatabase::LoadFromText(text, label);
        }
        return false;
    });
}

AssetCheckResult CheckOneText(std::string_view text, const std::string& label) {
    AssetCheckResult result;
    result.file = label;
    return Guarded(std::move(result), label, [&](AssetCheckResult& checked) {
        const std::string copy(text);
        if (IsSceneText(copy)) {
            CheckSceneText(copy, checked);
            return true;
        }
        checked.asset = Engine::AssetDatabase::LoadFromText(text, label);
        return false;
    });
}

/// Runs `check` with by-name messages checked as `options` say, and notes what it could not verify.
template <class Check>
AssetCheckResult CheckingMessages(const AssetCheckOptions& options, Check&& check) {
    std::vector<UnverifiedMessage> unverified;
    AssetCheckResult result;
    {
        MessageNameCheckScope messageCheck(options, unverified);
        result = check();
    }
    result.notes = DescribeUnverified(unverified, options);
    return result;
}

}  // namespace

AssetCheckResult CheckAssetFile(const std::filesystem::path& file, const AssetCheckOptions& options) {
    return CheckingMessages(options, [&file] { return CheckOneFile(file); });
}

AssetCheckResult CheckAssetText(std::string_view text, const std::string& label,
                                const AssetCheckOptions& options) {
    return CheckingMessages(options, [text, &label] { return CheckOneText(text, label); });
}

std::vector<std::filesystem::path> FindAssetFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        files.push_back(folder);
        return files;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string ResolveFileArgument(const std::string& path) {
    std::error_code error;
    if (path.empty() || std::filesystem::exists(path, error)) return path;
    const std::filesystem::path inAssets = Engine::AssetDatabase::GetRoot() / path;
    return std::filesystem::exists(inAssets, error) ? inAssets.string() : path;
}

AssetCheckSummary CheckAssetFiles(const std::vector<std::string>& paths, std::FILE* out, std::FILE* problems,
                                  const AssetCheckOptions& options) {
    AssetCheckSummary summary;
    std::vector<std::string> notesGiven;  // a tree that many scenes use is noted once
    for (const std::string& path : paths) {
        if (path == "-") {
            // Errors name the file and its assets resolve against its folder, so a check needs one.
            summary.usageError = "reading standard input is not supported; give the file's path";
            return summary;
        }
    }
    for (const std::string& path : paths) {
        const std::string resolved = ResolveFileArgument(path);
        std::error_code error;
        const bool folder = std::filesystem::is_directory(resolved, error);
        const std::vector<std::filesystem::path> files = FindAssetFiles(resolved);
        if (files.empty()) {
            std::fprintf(problems, "%s: no asset files (*.json) in this folder\n", path.c_str());
            std::fflush(problems);
            ++summary.files;
            ++summary.bad;
        }
        for (const std::filesystem::path& file : files) {
            // A file named on its own is labelled as it was typed; a folder's files as the errors
            // of files inside the assets folder name them, by asset path.
            std::string shown = path;
            if (folder) {
                shown = AssetPathOf(file);
                if (shown.empty())
                    shown =
                        (std::filesystem::path(path) / file.lexically_relative(resolved)).generic_string();
            }
            ++summary.files;
            AssetCheckResult result;
            if (file.extension() != ".json" && std::filesystem::is_regular_file(file, error)) {
                // Pictures, sounds and level layouts are read by their own tools, not as assets.
                result.error = shown + ": $: not an asset file (asset files are JSON, named *.json)";
            } else {
                result = CheckAssetFile(file, options);
                // The fault lies in a file this one uses (a scene's template, say): that file is
                // named first, where the fix goes, and this one after it.
                if (!result.Ok() && result.error.rfind(result.file + ": ", 0) != 0) {
                    result.error += " (read for " + shown + ")";
                }
            }
            // One stream at a time, flushed, so a log of both reads in the order of the files.
            if (result.Ok()) {
                std::fprintf(out, "%s: ok (%s)\n", shown.c_str(), result.kind.c_str());
                for (const std::string& note : result.notes) {
                    if (std::find(notesGiven.begin(), notesGiven.end(), note) != notesGiven.end()) continue;
                    notesGiven.push_back(note);
                    const bool elsewhere = note.rfind(result.file + ": ", 0) != 0;
                    std::fprintf(out, "%s%s\n", note.c_str(),
                                 elsewhere ? (" (read for " + shown + ")").c_str() : "");
                }
                std::fflush(out);
            } else {
                std::fprintf(problems, "%s\n", result.error.c_str());
                std::fflush(problems);
                ++summary.bad;
            }
        }
    }
    if (summary.bad > 0) {
        std::fprintf(problems, "%zu of %zu files have problems\n", summary.bad, summary.files);
    } else if (summary.files > 1) {
        std::fprintf(out, "all %zu files are good\n", summary.files);
    }
    return summary;
}

}  // namespace Valmora::Ostrel
