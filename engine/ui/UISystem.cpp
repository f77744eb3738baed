#include "engine/ui/UISystem.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIInput.h"

namespace Engine {

UISystem::UISystem() {
    EngineSystems::Add(this);
    SceneManager::SceneUnloaded().Subscribe([this](const Scene&) {
        UIInput::Reset();
        frameElements.clear();
    });
}

UISystem& UISystem::Get() {
    return World::Current().Get<UISystem>();
}

void UISystem::Install() {
    (void)Get();
}

void UISystem::LayoutNow() {
    UILayout::Collect(frameElements);
}

void UISystem::AfterLateUpdate(float deltaTime) {
    (void)deltaTime;
    LayoutNow();
}

void UISystem::EndOfFrame() {
    // The list points at components; destroys at the end of the frame may have removed some.
    frameElements.clear();
}

}  // namespace Engine
