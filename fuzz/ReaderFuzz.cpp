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

#include "framework/FrameworkTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"

#ifndef FUZZ_READER
#error "build with -DFUZZ_READER=<reader>"
#endif

namespace {

constexpr std::string_view kReader = FUZZ_READER;

// Asset files are told apart by their "type" member, not their name, so one loader serves every
// asset kind; the label only names the file in errors. The seeds decide which reader a target
// mostly explores.
void LoadAsset(std::string_view text) {
    const std::string label = "fuzz." + std::string(kReader) + ".json";
    try {
        (void)Engine::AssetDatabase::LoadFromText(text, label);
    } catch (const Engine::AssetError&) {
    }
}

void LoadScene(std::string_view text) {
    Engine::Scene scene("Fuzz");
    try {
        Engine::SceneLoader::LoadTextInto(scene, text, "fuzz.scene.json");
    } catch (const Engine::AssetError&) {
    }
}

// The preferences are read from the data folder on first use; each input replaces the file.
void LoadPreferences(std::string_view text) {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("shooter-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        Engine::PersistentData::SetPersistentDataPath(path);
        return path;
    }();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    std::ofstream(Engine::PlayerPrefs::FilePath(), std::ios::binary).write(text.data(), text.size());
    Engine::PlayerPrefs::Reload();
    (void)Engine::PlayerPrefs::GetInt("MonyKey", 0);
    (void)Engine::PlayerPrefs::GetFloat("Volume", 0.0f);
    (void)Engine::PlayerPrefs::GetString("Name", "");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Valmora::Ostrel::RegisterFrameworkTypes();
    // Refusals are expected by the thousand; printing them would be most of the run's time.
    Engine::Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if constexpr (kReader == "scene") {
        LoadScene(text);
    } else if constexpr (kReader == "prefs") {
        LoadPreferences(text);
    } else {
        LoadAsset(text);
    }
    return 0;
}
