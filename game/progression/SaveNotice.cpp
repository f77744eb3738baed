/*
 * Keeps one save-failure notice per world and matches it to the state of the saved files.
 * `Install` clones the template into the persistent scene and records the component in the world's
 * `Notice`, where later calls find it. From then on `LateUpdate` polls `Engine::SavedFiles` and
 * changes the text or the panel only when they differ from what is needed.
 */
#include "game/progression/SaveNotice.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace {

// Stored by type in the world, so each world has its own handle.
struct Notice {
    Engine::Handle<SaveNotice> current;
};

}  // namespace

Engine::Handle<SaveNotice>& SaveNotice::Current() {
    return Engine::World::Current().Get<Notice>().current;
}

SaveNotice* SaveNotice::Install() {
    // A handle that no longer leads to a live notice gives null, and a new one is then made.
    if (SaveNotice* alive = Current().Get()) return alive;
    std::string error;
    const auto notice = Engine::AssetDatabase::Load<Engine::Template>(kTemplate, &error);
    Engine::GameObject* made = nullptr;
    if (notice && notice->GetPrototype()) {
        made = &Engine::CloneGameObjectTree(*notice->GetPrototype(),
                                            Engine::SceneManager::GetPersistentScene(), nullptr);
    }
    SaveNotice* component = made ? made->GetComponent<SaveNotice>() : nullptr;
    // One check covers a failed load, a template without a prototype and a clone without the
    // component. With no error text from the load, the log blames the missing component.
    if (!component) {
        Engine::Debug::LogError(std::string("The save notice cannot be shown: ") +
                                (error.empty() ? std::string(kTemplate) + " has no SaveNotice" : error));
        // Without this the useless clone would stay in the persistent scene.
        if (made) Engine::DestroyImmediate(made);
        return nullptr;
    }
    Current() = Engine::Handle<SaveNotice>(component);
    return component;
}

std::string SaveNotice::MessageFor(Engine::SaveProblem problem) {
    switch (problem) {
        case Engine::SaveProblem::DiskFull:
            return "Progress cannot be saved: the disk is full.\nThe game goes on and tries again.";
        case Engine::SaveProblem::FolderRefuses:
            return "Progress cannot be saved: the data folder cannot be written.\nThe game goes on and tries "
                   "again.";
        case Engine::SaveProblem::None:
        case Engine::SaveProblem::Other:
            break;
    }
    return "Progress cannot be saved.\nThe game goes on and tries again.";
}

// Asks for the whole hierarchy, so a panel under an inactive parent counts as not showing.
bool SaveNotice::IsShowing() const {
    const Engine::GameObject* shown = panel.Get();
    return shown && shown->IsActiveInHierarchy();
}

void SaveNotice::LateUpdate() {
    Engine::GameObject* shown = panel.Get();
    if (!shown) return;
    // Read once, so that the text and the visibility follow the same answer within a frame.
    const bool failing = Engine::SavedFiles::IsFailing();
    if (failing) {
        if (Engine::Text* text = message.Get()) {
            std::string line = MessageFor(Engine::SavedFiles::GetProblem());
            if (text->GetText() != line) text->SetText(std::move(line));
        }
    }
    if (shown->IsActiveSelf() != failing) shown->SetActive(failing);
}

void SaveNotice::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("panel", panel);
    visit.Field("message", message);
    Super::VisitFields(visit);
}
