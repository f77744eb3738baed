// One coverage-guided fuzz target per reader of outside input. The reader is chosen when the
// target is built (FUZZ_READER), so every target is this one file and the readers cannot drift
// apart in how they are driven.
//
// A reader may refuse input only with its documented error (`Engine::AssetError` for asset files;
// the preferences log and start empty). Anything else escaping, a crash, a sanitizer report or a
// hang is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/app/ProjectSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "game/progression/CharacterData.h"
#include "game/progression/JsonHelper.h"
#include "game/progression/WeaponsData.h"

#ifndef FUZZ_READER
#error "build with -DFUZZ_READER=<reader>"
#endif

namespace {

// Each target calls one of the readers below; the others are compiled but unused in it.
constexpr std::string_view kReader = FUZZ_READER;

// Asset files are told apart by their "type" member, not their name, so one loader serves every
// asset kind; the label only names the file in errors. The seeds decide which reader a target
// mostly explores.
[[maybe_unused]] void LoadAsset(std::string_view text) {
    const std::string label = "fuzz." + std::string(kReader) + ".json";
    try {
        (void)Engine::AssetDatabase::LoadFromText(text, label);
    } catch (const Engine::AssetError&) {
    }
}

[[maybe_unused]] void LoadScene(std::string_view text) {
    Engine::Scene scene("Fuzz");
    try {
        Engine::SceneLoader::LoadTextInto(scene, text, "fuzz.scene.json");
    } catch (const Engine::AssetError&) {
    }
}

// The preferences are read from the data folder on first use; each input replaces the file. The
// folder is the run's, told to each input's world.
[[maybe_unused]] void LoadPreferences(std::string_view text) {
    static const std::filesystem::path folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("shooter-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    Engine::PersistentData::SetPersistentDataPath(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    std::ofstream(Engine::PlayerPrefs::FilePath(), std::ios::binary).write(text.data(), text.size());
    Engine::PlayerPrefs::Reload();
    (void)Engine::PlayerPrefs::GetInt("MonyKey", 0);
    (void)Engine::PlayerPrefs::GetFloat("Volume", 0.0f);
    (void)Engine::PlayerPrefs::GetString("Name", "");
}

// The settings are applied whole or not at all; a refusal must leave the process usable.
[[maybe_unused]] void LoadSettings(std::string_view text) {
    try {
        Engine::ProjectSettings::ApplyText(text, "fuzz.ProjectSettings.json");
    } catch (const Engine::AssetError&) {
    }
}

// A store catalogue as the player's file holds it; both record kinds read the same text, against
// a default catalogue of two entries so that the repair of short and long lists runs too.
[[maybe_unused]] void LoadCatalogue(std::string_view text) {
    const std::vector<WeaponsData> weapons(2);
    const std::vector<CharacterData> characters(2);
    std::vector<std::string> problems;
    try {
        (void)JsonHelper::FromJson<WeaponsData>(text, &weapons, &problems);
    } catch (const CatalogueFormatError&) {
    }
    try {
        (void)JsonHelper::FromJson<CharacterData>(text, &characters, &problems);
    } catch (const CatalogueFormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Valmora::Ostrel::RegisterFrameworkTypes();
    RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input is read in a world of its own, so no input's leftovers (a half-read scene, a
    // cached asset, stored preferences) shape the reading of the next.
    Engine::World world;
    Engine::WorldScope scope(world);
    // Refusals are expected by the thousand; printing them would be most of the run's time.
    Engine::Debug::SetConsoleEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if constexpr (kReader == "scene") {
        LoadScene(text);
    } else if constexpr (kReader == "prefs") {
        LoadPreferences(text);
    } else if constexpr (kReader == "settings") {
        LoadSettings(text);
    } else if constexpr (kReader == "catalogue") {
        LoadCatalogue(text);
    } else {
        LoadAsset(text);
    }
    return 0;
}
