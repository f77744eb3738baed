#include "engine/ui/UISystem.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/UIInput.h"

namespace Engine {

UISystem& UISystem::Get() {
    static UISystem system;
    return system;
}

void UISystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    EngineSystems::Add(&Get());
    SceneManager::SceneUnloaded().Subscribe([](const Scene&) {
        UIInput::Reset();
        Get().frameElements.clear();
    });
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
