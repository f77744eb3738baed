/*
 * Builds small UI scenes for tests: a canvas object first, then elements parented under it or
 * under one another. The objects live in the fixture's scene, and the returned references let a
 * test add further components, so a derived fixture has to run this SetUp before it makes
 * anything.
 */
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/EngineTestSupport.h"

namespace EngineTest {

/// A play-mode scene with the UI types registered and the screen at its 540 × 960 default.
class UiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Engine::RegisterUiTypes();
    }

    /// A screen-space canvas at the 540 × 960 reference resolution.
    Engine::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        Engine::GameObject& object = scene->CreateGameObject(name);
        object.AddComponent<Engine::RectTransform>();
        auto& canvas = object.AddComponent<Engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return object;
    }

    /// A child element with a rect transform.
    Engine::GameObject& MakeElement(Engine::GameObject& parent, const std::string& name,
                                    Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                    Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 size) {
        Engine::GameObject& object = scene->CreateGameObject(name);
        // The parent comes first because the anchors set below are fractions of its rect: {0, 0}
        // to {1, 1} with a zero size fills the parent, as the slider's fill does.
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return object;
    }
};

}  // namespace EngineTest
