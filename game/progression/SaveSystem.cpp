#include "game/progression/SaveSystem.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SavedFiles.h"
#include "game/progression/CharacterData.h"
#include "game/progression/JsonHelper.h"
#include "game/progression/WeaponsData.h"

namespace {

// Keeps the player's file under a new name and says where, in the message of the error or the
// warning that follows: whatever the game writes next must not replace it unseen. An unreadable
// file is moved (nothing can use it); a repaired one is copied, so that it stays in place until
// the repaired catalogue has been written over it.
std::string KeepAside(const std::filesystem::path& file, bool move) {
    const auto aside = move ? Engine::FileSystem::MoveAside(file) : Engine::FileSystem::CopyAside(file);
    if (aside.empty()) return "it could not be kept aside";
    return (move ? "the file was kept as " : "a copy of the file was kept as ") + aside.string();
}

}  // namespace

std::string SaveSystem::GetPath(std::string_view key) {
    return Engine::PersistentData::GetFilesPath() + std::string(key) + ".json";
}

template <class T>
void SaveSystem::SaveArray(const std::vector<T>& player, std::string_view key) {
    const std::string path = GetPath(key);
    std::string error;
    if (!Engine::SavedFiles::Write(path, JsonHelper::ToJson(player), &error)) throw SaveError(error);
}

template <class T>
std::vector<T> SaveSystem::LoadList(std::string_view key, const std::vector<T>& def) {
    const std::filesystem::path path = GetPath(key);
    Engine::Debug::Log(path.string());
    const auto leftovers = Engine::FileSystem::RemoveInterruptedWrites(path);
    if (!leftovers.empty()) {
        Engine::Debug::Log("Removed " + std::to_string(leftovers.size()) +
                           " temporary file(s) of an interrupted save of " + path.string());
    }
    std::string text;
    std::string problem;
    std::error_code ec;
    // A catalogue that the disk refused is newer than the file; reading the file would undo it.
    if (Engine::SavedFiles::IsWaiting(path)) {
        (void)Engine::SavedFiles::Read(path, text);
    } else if (!std::filesystem::exists(path, ec)) {
        return def;
    } else if (const auto size = std::filesystem::file_size(path, ec);
               ec || !std::filesystem::is_regular_file(path, ec)) {
        problem = "not a readable file";
    } else if (size > kMaxFileBytes) {
        problem = "too large for a catalogue (" + std::to_string(size) + " bytes)";
    } else if (!Engine::FileSystem::ReadFile(path, text)) {
        problem = "cannot be read";
    }
    std::vector<std::string> problems;
    std::vector<T> list;
    if (problem.empty()) {
        try {
            list = JsonHelper::FromJson<T>(text, &def, &problems);
        } catch (const CatalogueFormatError& error) {
            problem = error.what();
        }
    }
    if (!problem.empty()) throw SaveError(path.string() + ": " + problem + "; " + KeepAside(path, true));

    if (!problems.empty()) {
        for (const std::string& line : problems) Engine::Debug::LogWarning(path.string() + ": " + line);
        Engine::Debug::LogWarning(path.string() + ": repaired " + std::to_string(problems.size()) +
                                  " problem(s); " + KeepAside(path, false));
    }
    return list;
}

template void SaveSystem::SaveArray<WeaponsData>(const std::vector<WeaponsData>&, std::string_view);
template void SaveSystem::SaveArray<CharacterData>(const std::vector<CharacterData>&, std::string_view);
template std::vector<WeaponsData> SaveSystem::LoadList<WeaponsData>(std::string_view,
                                                                    const std::vector<WeaponsData>&);
template std::vector<CharacterData> SaveSystem::LoadList<CharacterData>(std::string_view,
                                                                        const std::vector<CharacterData>&);
