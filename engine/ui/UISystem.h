#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/UILayout.h"

namespace Engine {

/// The engine's UI pass: after every component's late update it lays out all canvases into the
/// frame's element list, which the presentation draws; it also drops held input when a scene is
/// unloaded. One per world, installed by the first canvas enabled (or the window) and kept for
/// the world's lifetime; it holds no per-scene state beyond the frame's list.
class UISystem final : public EngineSystem {
public:
    /// Before the presentation (which uses 1000).
    static constexpr int kOrder = 900;

    /// Adds the system to the current world's frame loop once; later calls do nothing.
    static void Install();
    [[nodiscard]] static UISystem& Get();

    /// The elements laid out in this frame's pass, in drawing order. Valid until the end of the
    /// frame; do not store.
    [[nodiscard]] const std::vector<UIElement>& GetFrameElements() const { return frameElements; }
    /// Lays out now (the presentation draws outside the frame loop, e.g. a test rendering once).
    void LayoutNow();

    [[nodiscard]] int Order() const override { return kOrder; }
    [[nodiscard]] const char* DisplayName() const override { return "UI"; }
    void AfterLateUpdate(float deltaTime) override;
    void EndOfFrame() override;

private:
    UISystem();
    friend class World;
    std::vector<UIElement> frameElements;
};

}  // namespace Engine
