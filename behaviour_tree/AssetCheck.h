#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Object;
class TypeInfo;
}  // namespace Engine

namespace Valmora::Ostrel {

/// What a check knows of the classes that by-name messages reach (a send-message task's
/// `methodName`, a cast task's `message`, a button's call).
enum class MessageCoverage {
    /// Some classes the files may name are not known here (a tool that has the framework's classes
    /// only): a name that no known class answers cannot be told from one a game's class answers, so
    /// it is noted and the file stays good.
    Partial,
    /// Every class the files may name is registered (a game checking its own files): a name that no
    /// class answers is a misspelling, and the file is bad.
    Complete,
};

/// How `CheckAssetFile` and `CheckAssetFiles` check.
struct AssetCheckOptions {
    MessageCoverage messages = MessageCoverage::Partial;
    /// With `Partial`: ends the note about message names that could not be verified, saying where
    /// they can be ("the game's own check verifies them").
    std::string unverifiedHint;
};

/// The outcome of checking one file.
struct AssetCheckResult {
    /// The loaded asset, or null when the file is bad or is a scene (scenes are not assets).
    std::shared_ptr<Engine::Object> asset;
    /// The class of what the file holds ("BehaviourTree", "Scene", ...); empty when bad.
    std::string kind;
    /// Empty when the file is good; otherwise "<file>: <JSON path>: <problem>". The file named
    /// is where the problem lies: this file or one it uses (a scene's template, a tree's blackboard).
    std::string error;
    /// How errors name the checked file: its asset path inside the assets folder, else its path.
    std::string file;
    /// What could not be verified, one line each, "<file>: note: <what>" (message names that no
    /// known class answers, with `MessageCoverage::Partial`). The file named is where the names are.
    std::vector<std::string> notes;
    /// The parts of `error`: the file where the problem lies, the JSON path in it and the
    /// problem's own text (editors mark the value they concern).
    std::string errorFile;
    std::string errorPath;
    std::string errorProblem;

    [[nodiscard]] bool Ok() const { return error.empty(); }
};

/// Loads `file` (a path on disk) as a behaviour tree, blackboard, template, scene, the project's
/// settings (`ProjectSettings.json`), its build list (`BuildSettings.json`, whose scenes must
/// exist) or another registered kind of file (environment queries, sounds, animator controllers,
/// say) and reports the first problem: unknown node, key or
/// component classes, unknown fields, key names the tree's blackboard lacks, keys of a class a
/// field does not take, a node listed twice, a file of another kind, a component without a
/// component its class needs on the same object (`Engine::RequireComponentAttribute`). Scenes are
/// read without running any component. A file
/// inside the assets folder is loaded through the asset database under its asset path, so its
/// references to other assets resolve as in the game; files elsewhere are read directly and
/// their references still resolve against the assets folder. A by-name message that no class
/// answers is a problem or a note, as `options.messages` says. Never throws.
[[nodiscard]] AssetCheckResult CheckAssetFile(const std::filesystem::path& file,
                                              const AssetCheckOptions& options = {});

/// As `CheckAssetFile` for the text of a file that an editor holds (unsaved, say), named `label`
/// (its asset path) in errors; the assets it refers to are read from the assets folder. The
/// engine's two settings files are checked by `CheckAssetFile` only. Never throws.
[[nodiscard]] AssetCheckResult CheckAssetText(std::string_view text, const std::string& label,
                                              const AssetCheckOptions& options = {});

/// Every asset file (`.json`) below `folder`, in path order; `folder` itself when it is a file.
/// Files that are not JSON (pictures, sounds, fonts, level layouts) are not assets to check.
[[nodiscard]] std::vector<std::filesystem::path> FindAssetFiles(const std::filesystem::path& folder);

/// The file a command line names: the path as given when it exists, else the same path inside the
/// assets folder, so `Trees/Enemy.tree.json` works from any folder as `assets/Trees/Enemy.tree.json`
/// does from the project's root. A path found nowhere is returned as given, for the reader to report.
[[nodiscard]] std::string ResolveFileArgument(const std::string& path);

/// What `CheckAssetFiles` found.
struct AssetCheckSummary {
    std::size_t files = 0;  ///< files checked
    std::size_t bad = 0;    ///< files with a problem
    /// A path that cannot be checked as given ("-": standard input); nothing was checked.
    std::string usageError;
};

/// The check command of the programs that read asset files: checks every file of `paths` (a folder
/// stands for every asset file below it, `FindAssetFiles`) with `CheckAssetFile`, printing
/// "PATH: ok (KIND)" to `out` for a good file, followed by its notes (each once in a run), and each
/// problem to `problems`, then, when any file is bad, "N of M files have problems". Paths resolve
/// as `ResolveFileArgument` says. The classes the files may name are those registered before the
/// call: a program checks what it can load, and says in `options` whether that is everything.
AssetCheckSummary CheckAssetFiles(const std::vector<std::string>& paths, std::FILE* out, std::FILE* problems,
                                  const AssetCheckOptions& options = {});

/// Adds a kind of asset file that `CheckAssetFile` accepts besides trees and blackboards (the
/// framework's other groups register theirs, for example environment queries). A kind's own
/// checks run in its loader.
void RegisterCheckedAssetType(const Engine::TypeInfo& type);

}  // namespace Valmora::Ostrel
