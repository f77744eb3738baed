/*
 * Maps asset paths to files inside one folder, lists, reads and writes them, and keeps the
 * engine's asset cache in step with the disk. A path from outside goes through `Resolve` first,
 * since `Read` and `Write` take the file they are given without checking where it lies. A write
 * sets a flag, which `RefreshAssetCache` weighs together with a stamp of the folder to decide
 * whether cached files are stale. Only the constructor takes the lock itself; the other methods
 * rely on the caller's `Session`.
 */
#include "studio/Workspace.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/app/ProjectSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/storage/FileSystem.h"

namespace Valmora::Ostrel::Studio {

namespace fs = std::filesystem;

namespace {

// The refusal text in `Resolve` spells this number out, so change both together.
constexpr std::size_t kMaxPathLength = 512;

struct KindName {
    FileKind kind;
    std::string_view className;
    std::string_view ending;
};
// The three lookups below scan this table, so a new `FileKind` needs a row here; without one
// `ClassOf` returns an empty name.
constexpr KindName kKinds[] = {
    {FileKind::Tree, "BehaviourTree", ".tree.json"},
    {FileKind::Blackboard, "Blackboard", ".blackboard.json"},
    {FileKind::Query, "EnvironmentQuery", ".query.json"},
};

/// True when `inner` (canonical) lies inside `folder` (canonical).
bool IsInside(const fs::path& inner, const fs::path& folder) {
    // Compares whole path steps, not characters: /assets2 seen from /assets is "../assets2" and is
    // refused, though it begins with the same text. The comparison is purely textual, which is why
    // links must be resolved beforehand.
    const fs::path relative = inner.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

}  // namespace

std::string_view ClassOf(FileKind kind) {
    for (const KindName& known : kKinds) {
        if (known.kind == kind) return known.className;
    }
    return {};
}

std::optional<FileKind> KindOfClass(std::string_view className) {
    for (const KindName& known : kKinds) {
        if (known.className == className) return known.kind;
    }
    return std::nullopt;
}

std::optional<FileKind> KindOfName(std::string_view path) {
    for (const KindName& known : kKinds) {
        // The strict size comparison refuses a path that is nothing but the ending, such as
        // ".tree.json".
        if (path.size() > known.ending.size() && path.ends_with(known.ending)) return known.kind;
    }
    return std::nullopt;
}

std::string ContentHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // same file would hash differently from one platform to another.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills the digits from the right, four bits at a time, and keeps leading zeros: 0xab gives
    // "00000000000000ab".
    for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
    return out;
}

Workspace::Workspace(const fs::path& folder) {
    std::error_code error;
    // `IsInside` compares against this path, so it has to be canonical; a folder that does not
    // exist fails here already.
    root = fs::canonical(folder, error);
    if (error || !fs::is_directory(root, error)) {
        throw std::runtime_error(folder.string() + ": not a folder");
    }
    // Makes the workspace's own world current, so that the root and settings below are set there
    // and not in whichever world the caller was using.
    const Session session = Lock();
    Engine::AssetDatabase::SetRoot(root);
    // Files name layers by the names the folder's settings give them, as in the game.
    (void)Engine::ProjectSettings::Load();
}

// Works in three passes: the text of the path is checked first, then each symbolic link on the
// way, then the resolved whole. A file that does not exist yet resolves too, so that new ones can
// be written.
std::optional<fs::path> Workspace::Resolve(std::string_view assetPath, std::string& problem) const {
    auto refuse = [&problem](std::string why) -> std::optional<fs::path> {
        problem = std::move(why);
        return std::nullopt;
    };
    if (assetPath.empty()) return refuse("no file named");
    if (assetPath.size() > kMaxPathLength) return refuse("the path is longer than 512 characters");
    if (assetPath.find('\0') != std::string_view::npos || assetPath.find('\\') != std::string_view::npos)
        return refuse("a path uses '/' between its steps and holds no backslash or NUL");
    if (assetPath.front() == '/')
        return refuse("the path must be relative to the assets folder, not absolute");
    std::size_t start = 0;
    // The `<=` lets a trailing slash be seen: for "a/" the second round starts at 2, the path's
    // length, and finds an empty step. For "a.json" `start` becomes 7, past the length of 6, and
    // the loop ends.
    while (start <= assetPath.size()) {
        const std::size_t slash = std::min(assetPath.find('/', start), assetPath.size());
        const std::string_view step = assetPath.substr(start, slash - start);
        if (step.empty() || step == "." || step == "..")
            return refuse("the path may not have empty, \".\" or \"..\" steps");
        if (step.front() == '.') return refuse("the path may not name hidden files or folders");
        start = slash + 1;
    }
    if (!assetPath.ends_with(".json")) return refuse("the studio reads and writes only asset files (*.json)");
    std::error_code error;
    // A symbolic link on the way must lead to a place inside the folder, even one that does not
    // exist (yet): a write would create it there.
    fs::path at = root;
    for (const auto& step : fs::path(std::string(assetPath))) {
        at /= step;
        const auto status = fs::symlink_status(at, error);
        // A step that does not exist yet is not a link and is passed over.
        if (error || !fs::is_symlink(status)) continue;
        fs::path target = fs::read_symlink(at, error);
        if (error) return refuse("the path holds a symbolic link that cannot be read");
        // A relative link counts from the folder that holds it, not from the root or the working
        // directory.
        if (target.is_relative()) target = at.parent_path() / target;
        // `weakly_canonical` resolves the part that exists and keeps the rest, so a link to a
        // missing target can be judged as well.
        const fs::path resolved = fs::weakly_canonical(target, error);
        if (error || !IsInside(resolved, root)) return refuse("the path leads out of the assets folder");
    }
    const fs::path full = fs::weakly_canonical(root / fs::path(std::string(assetPath)), error);
    if (error || !IsInside(full, root)) return refuse("the path leads out of the assets folder");
    return full;
}

std::vector<Workspace::Entry> Workspace::List() const {
    std::vector<Entry> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& file = it->path();
        const std::string name = file.filename().string();
        if (!name.empty() && name.front() == '.') {
            // Keeps the walk out of hidden folders, whose files `Resolve` would refuse anyway.
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error) || file.extension() != ".json") continue;
        const std::optional<std::string> text = Read(file);
        if (!text) continue;
        const std::string path = file.lexically_relative(root).generic_string();
        std::optional<FileKind> kind;
        // The last argument turns exceptions off: broken JSON comes back as a discarded value.
        const auto document = nlohmann::json::parse(*text, nullptr, false);
        // Valid JSON is judged by its "type" alone: a file named x.tree.json with another type, or
        // none, is left out. The name counts only when the text does not parse.
        if (document.is_object() && document.contains("type") && document["type"].is_string()) {
            kind = KindOfClass(document["type"].get<std::string>());
        } else if (document.is_discarded()) {
            kind = KindOfName(path);
        }
        if (kind) entries.push_back(Entry{path, *kind, ContentHash(*text)});
    }
    // Directory iteration has no specified order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return entries;
}

std::optional<std::string> Workspace::Read(const fs::path& file) const {
    std::string text;
    if (!Engine::AssetDatabase::ReadText(file, text)) return std::nullopt;
    return text;
}

bool Workspace::Write(const fs::path& file, std::string_view text, std::string& problem) {
    if (!Engine::FileSystem::WriteFileAtomic(file, text, &problem)) return false;
    // Set as well as relying on the stamp, because a save that keeps the file's size within one
    // tick of the file clock would leave the stamp unchanged.
    written = true;
    // `file` is expected to come from `Resolve`, with links followed, so the listener gets the
    // path of the link's target. It runs only after the write succeeded.
    if (writeListener) writeListener(file.lexically_relative(root).generic_string());
    return true;
}

void Workspace::SetWriteListener(std::function<void(const std::string&)> listener) {
    writeListener = std::move(listener);
}

std::uint64_t Workspace::FolderStamp() const {
    // Names, sizes and change times of the asset files: any edit on disk changes one of them.
    std::uint64_t stamp = 14695981039346656037ull;
    // Multiplying after each xor makes the order of the values count, so the same values in
    // another order give another stamp.
    auto mix = [&stamp](std::uint64_t value) { stamp = (stamp ^ value) * 1099511628211ull; };
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
        // `std::hash` may differ between runs of the program, which does no harm as the stamp is
        // only kept in memory.
        mix(std::hash<std::string>{}(it->path().string()));
        mix(static_cast<std::uint64_t>(it->file_size(error)));
        mix(static_cast<std::uint64_t>(it->last_write_time(error).time_since_epoch().count()));
    }
    return stamp;
}

void Workspace::RefreshAssetCache() {
    // Taken before the cache is cleared, so a change made in between shows up at the next call.
    // `written` starts out true, so the first call clears the cache whatever the stamp.
    const std::uint64_t stamp = FolderStamp();
    if (written || stamp != lastStamp) Engine::AssetDatabase::ClearCache();
    written = false;
    lastStamp = stamp;
}

}  // namespace Valmora::Ostrel::Studio
