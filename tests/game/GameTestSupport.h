#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SavedFiles.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "tests/support/TestWorld.h"

namespace GameTest {

namespace fs = std::filesystem;

/// The game in play mode, in the test's own world: the game's types, a fresh data folder per test
/// and captured logs.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("game-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        StartGame(folder);
        StartedGame();
    }
    void TearDown() override { fs::remove_all(folder); }

    /// Sets the current world up as the game does at start, on the data folder `data`: the game's
    /// classes, silent sound, play mode.
    static void StartGame(const fs::path& data) {
        Engine::PersistentData::SetPersistentDataPath(data);
        Valmora::Ostrel::RegisterFrameworkTypes();
        RegisterGameTypes();
        Engine::AudioSystem::UseSilentBackend();
        Engine::Application::BeginPlay();
    }
    /// Ends the test's world and starts the game again in a fresh one on `data`, still capturing
    /// its log: the program quit and started anew.
    void StartAgain(const fs::path& data) {
        TestWorld::Restart();
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Debug::AddSink(&log);
        StartGame(data);
        StartedGame();
    }
    /// What a fixture adds to every world its test plays in, as a program does at every start: run
    /// after `StartGame`, at `SetUp` and after each restart.
    virtual void StartedGame() {}

    /// Loads the game's main menu (build scene 0) and runs its first frame (the starts).
    void OpenMenu() {
        ASSERT_TRUE(Engine::SceneManager::LoadBuildList());
        ASSERT_TRUE(Engine::SceneManager::LoadSceneImmediate(0));
        Frame();
    }
    /// Ends the run as the program does at quit (saving the preferences) and starts the game again
    /// on the same folder.
    void Restart() {
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        StartAgain(folder);
    }
    void Frame(float dt = 1.0f / 60.0f) { Engine::Application::RunFrame(dt); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    /// The active object named `name` (a "a/b" path works too); fails the test when missing.
    Engine::GameObject& Object(const std::string& name) {
        Engine::GameObject* object = Engine::SceneManager::Find(name);
        if (!object) ADD_FAILURE() << "no active object " << name;
        return *object;
    }
    std::string Label(const std::string& name) {
        auto* text = Object(name).GetComponent<Engine::Text>();
        return text ? text->GetText() : "<no text>";
    }
    template <class T>
    T& Get() {
        std::vector<T*> found;
        Engine::SceneManager::GetActiveScene().FindObjectsOfType(found, true);
        if (found.empty()) ADD_FAILURE() << "no component of the wanted kind";
        return *found.front();
    }

    static std::string ReadText(const fs::path& file) {
        std::string text;
        if (!Engine::FileSystem::ReadFile(file, text)) ADD_FAILURE() << "cannot read " << file;
        return text;
    }
    static void WriteText(const fs::path& file, const std::string& text) {
        ASSERT_TRUE(Engine::FileSystem::WriteFileAtomic(file, text));
    }
    /// Files in the data folder whose name starts with `prefix`, other than `prefix` itself.
    std::vector<fs::path> KeptAside(const std::string& prefix) const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != prefix && name.rfind(prefix, 0) == 0) out.push_back(entry.path());
        }
        return out;
    }

    fs::path WeaponFile() const { return folder / "filesSaveWeaponData.json"; }
    fs::path CharacterFile() const { return folder / "filesSaveCharacterData.json"; }

    fs::path folder;
    Engine::ScopedLogCapture log;
};

}  // namespace GameTest
