#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace Engine {

/// A JSON path short enough to read on one line: a path longer than `limit` characters keeps its
/// first steps and its last ones (the field at fault) and says how many steps between them it
/// leaves out, as in "$.root.children[0] ...512 steps left out... .children[1].key". Paths are cut
/// between steps only. A tree nested hundreds of levels deep would otherwise print a path of
/// thousands of characters.
[[nodiscard]] std::string ShortenJsonPath(std::string_view path, std::size_t limit = 160);

/// A bad asset file: names the file, the JSON path of the bad value and what was expected.
/// `what()` is "<file>: <json path>: <problem>", the path shortened by `ShortenJsonPath`;
/// `JsonPath()` is the whole path.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string fileName, std::string path, std::string what);
    [[nodiscard]] const std::string& File() const { return file; }
    [[nodiscard]] const std::string& JsonPath() const { return jsonPath; }
    [[nodiscard]] const std::string& Problem() const { return problem; }

private:
    std::string file;
    std::string jsonPath;
    std::string problem;
};

/// Call inside a `catch (...)` of a reader: rethrows the exception being handled, turning any
/// standard exception other than an `AssetError` (or running out of memory) into an
/// `AssetError` for `fileLabel`, so callers of a reader need to handle that one error only.
[[noreturn]] void RethrowAsAssetError(const std::string& fileLabel);

/// An asset file that is not there to be read: missing, unreadable, or a folder. A reader that
/// follows a reference reports it against the referring file and field, where the mistake is.
class MissingAssetError final : public AssetError {
public:
    using AssetError::AssetError;
};

/// Loads asset files (JSON under the assets folder) into shared objects, once per path.
///
/// An asset file is `{"type": "<class>", <field>: <value>, ...}`; see docs/assets.md. Paths are
/// relative to the assets folder and use '/'. Loading a bad file never throws out of `Load`:
/// it logs one error naming the file, the JSON path and the expectation, and returns null.
class AssetDatabase final {
public:
    /// The assets folder: `SetRoot` (programs call it for `--assets DIR`), else what
    /// `AssetRootLocator` finds for this process, looked for once. Empty when none was found;
    /// `GetRootProblem` then says why, and loading a relative path fails with that message.
    [[nodiscard]] static const std::filesystem::path& GetRoot();
    /// Why `GetRoot` is empty; empty when there is an assets folder.
    [[nodiscard]] static const std::string& GetRootProblem();
    /// Uses `root` as the assets folder from now on and forgets every cached asset.
    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static std::filesystem::path Resolve(std::string_view assetPath);

    /// The asset at `assetPath` (cached). Null after logging an error when the file is missing or
    /// bad. `error`, when given, receives the message instead of the log.
    [[nodiscard]] static std::shared_ptr<Object> Load(std::string_view assetPath,
                                                      std::string* error = nullptr);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view assetPath, std::string* error = nullptr) {
        return std::dynamic_pointer_cast<T>(Load(assetPath, error));
    }
    /// Loads without catching: throws `AssetError` (tools that report the error themselves).
    [[nodiscard]] static std::shared_ptr<Object> LoadOrThrow(std::string_view assetPath);
    /// Parses an asset from JSON text; `fileLabel` names it in errors. Not cached.
    [[nodiscard]] static std::shared_ptr<Object> LoadFromText(std::string_view text,
                                                              std::string_view fileLabel);

    /// The path an asset was loaded from, or empty for assets made in code.
    [[nodiscard]] static std::string GetPath(const Object& asset);
    /// Records that `asset` lives at `assetPath` (loaders, tools that save).
    static void SetPath(const Object& asset, std::string_view assetPath);
    /// Forgets every cached asset (tests; files edited on disk).
    static void ClearCache();

    /// Reads a whole file as text; false when it cannot be read (a folder cannot).
    [[nodiscard]] static bool ReadText(const std::filesystem::path& file, std::string& out);
    /// Reads a whole file as text, or throws `MissingAssetError` for `fileLabel` saying whether
    /// the path is missing, a folder or unreadable.
    [[nodiscard]] static std::string ReadTextOrThrow(const std::filesystem::path& file,
                                                     const std::string& fileLabel);
};

/// Loads assets by name from the `Resources/` folder of the assets folder:
/// `Resources::Load<T>("SoundData")` reads `Resources/SoundData.json`.
class Resources final {
public:
    [[nodiscard]] static std::shared_ptr<Object> Load(std::string_view name);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(Load(name));
    }
};

}  // namespace Engine
