#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/present/TopDownCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using Engine::Vector3;

class TopDownCameraTest : public EngineTest::SceneTest {
protected:
    // The camera starts far from everything, as one placed anywhere in a level would.
    Engine::TopDownCamera& Load(const std::string& cameraFields, const std::string& objects) {
        Engine::SceneLoader::LoadTextInto(*scene,
                                          R"({"type": "Scene", "objects": [
            {"name": "Camera", "transform": {"position": [-40, 0, -40]},
             "components": [{"type": "TopDownCamera", )" +
                                              cameraFields + R"(}]}, )" + objects + "]}",
                                          "camera.scene.json");
        return *scene->Find("Camera")->GetComponent<Engine::TopDownCamera>();
    }
    // Inactive objects too, which `Scene::Find` skips.
    Engine::GameObject& Object(std::string_view name) {
        for (const auto& object : scene->GetAllObjects()) {
            if (object->GetName() == name) return *object;
        }
        ADD_FAILURE() << "no object " << name;
        return *scene->GetAllObjects().front();
    }
    static Vector3 Position(const Engine::TopDownCamera& camera) {
        return camera.GetTransform().GetPosition();
    }
};

TEST_F(TopDownCameraTest, SnapsToItsFirstTargetThenEasesWithoutOvershoot) {
    Engine::TopDownCamera& camera =
        Load(R"("target": {"ref": 1}, "smoothTime": 0.5, "offset": [0, 10, 0])",
             R"({"id": 1, "name": "Hero", "transform": {"position": [3, 0, 4]}})");
    Frame();
    // No sweep in from wherever the camera was placed.
    EXPECT_EQ(Position(camera), (Vector3{3, 10, 4}));

    Object("Hero").GetTransform().SetPosition({13, 0, 4});
    float previousGap = 10.0f;
    for (int frame = 0; frame < 25; ++frame) {  // 0.5 s: one smoothTime
        Frame(0.02f);
        const float gap = 13.0f - Position(camera).x;
        EXPECT_GT(gap, 0.0f);
        EXPECT_LT(gap, previousGap);
        previousGap = gap;
    }
    // "Most of the gap" within smoothTime: e^-3 of it is left.
    EXPECT_NEAR(previousGap, 10.0f * std::exp(-3.0f), 0.05f);
}

TEST_F(TopDownCameraTest, FollowsTheActiveCharacterOfItsTag) {
    Engine::TopDownCamera& camera = Load(R"("targetTag": "Player")", R"(
        {"name": "First", "tag": "Player", "active": false, "transform": {"position": [1, 0, 1]}},
        {"name": "Second", "tag": "Player", "transform": {"position": [2, 0, 2]}},
        {"name": "Third", "tag": "Player", "active": false, "transform": {"position": [3, 0, 3]}},
        {"name": "Other", "transform": {"position": [9, 0, 9]}})");
    Frame();
    EXPECT_EQ(Position(camera), (Vector3{2, 0, 2}));

    // The selection changes: the camera moves to the newly active character.
    Object("Second").SetActive(false);
    Object("Third").SetActive(true);
    Frame();
    EXPECT_EQ(Position(camera), (Vector3{3, 0, 3}));

    // Its target gone and none to replace it, the camera stays where it was.
    Engine::Destroy(&Object("Third"));
    Frame();
    Frame();
    EXPECT_EQ(Position(camera), (Vector3{3, 0, 3}));

    // An explicit target is kept while it is active, even with tagged objects about.
    Object("Second").SetActive(true);
    camera.SetTarget(&Object("Other").GetTransform());
    Frame();
    EXPECT_EQ(Position(camera), (Vector3{9, 0, 9}));
}

// A phone level: the stick's area covers the bottom 288 pixels of the 540 x 960 window and the
// top bar the top 72, so the level is framed in the rectangle between, and the arena's edges stop
// the view.
TEST_F(TopDownCameraTest, FramesItsTargetInTheFrameAndStopsAtTheBounds) {
    ASSERT_EQ(Engine::Screen::GetWidth(), 540);
    ASSERT_EQ(Engine::Screen::GetHeight(), 960);
    Engine::TopDownCamera& camera = Load(
        R"("targetTag": "Player", "viewSize": 27, "boundsMin": [-12, -20], "boundsMax": [12, 20],
           "frame": {"ref": 2, "component": "RectTransform"})",
        R"({"name": "Hero", "tag": "Player"},
           {"name": "Canvas", "components": [{"type": "RectTransform"},
                {"type": "Canvas", "referenceResolution": [540, 960]}], "children": [
              {"id": 2, "name": "Frame", "components": [{"type": "RectTransform", "anchorMin": [0, 0.3],
                "anchorMax": [1, 1], "pivot": [0.5, 0], "sizeDelta": [0, -72]}]}]})");
    Engine::Transform& hero = Object("Hero").GetTransform();
    const auto onScreen = [&](Vector3 world) {
        hero.SetPosition(world);
        Frame();
        return Engine::TopDownCamera::GetMainView();
    };
    constexpr float kFrameMiddle = (288.0f + 888.0f) / 2.0f;

    // In the middle of the arena the hero sits in the middle of the frame; the arena, narrower
    // than the view, is centred across.
    Engine::TopDownView view = onScreen({3, 0, 1});
    EXPECT_NEAR(view.WorldToScreen(hero.GetPosition()).y, kFrameMiddle, 0.01f);
    EXPECT_NEAR(view.WorldToScreen({0, 0, 0}).x, 270.0f, 0.01f);
    EXPECT_NEAR(view.pixelsPerUnit, 20.0f, 1e-4f);

    // At the bottom wall the arena's edge meets the frame's bottom, so the hero stays above it.
    view = onScreen({0, 0, -19});
    EXPECT_NEAR(view.WorldToScreen({0, 0, -20}).y, 288.0f, 0.01f);
    EXPECT_GT(view.WorldToScreen(hero.GetPosition()).y, 288.0f);
    // At the top the arena's edge meets the bar.
    view = onScreen({0, 0, 19});
    EXPECT_NEAR(view.WorldToScreen({0, 0, 20}).y, 888.0f, 0.01f);

    // An arena wider than the view pans with the hero up to its side walls...
    camera.SetBounds({-30, -20}, {30, 20});
    view = onScreen({-29, 0, 0});
    EXPECT_NEAR(view.WorldToScreen({-30, 0, 0}).x, 0.0f, 0.01f);
    view = onScreen({4, 0, 0});
    EXPECT_NEAR(view.WorldToScreen(hero.GetPosition()).x, 270.0f, 0.01f);
    // ...unless its whole width is to be seen: then the view shrinks to it, and stays centred.
    camera.SetFitBoundsWidth(true);
    view = onScreen({-29, 0, 0});
    EXPECT_NEAR(view.pixelsPerUnit, 9.0f, 1e-4f);
    EXPECT_NEAR(view.WorldToScreen({-30, 0, 0}).x, 0.0f, 0.01f);
    EXPECT_NEAR(view.WorldToScreen({30, 0, 0}).x, 540.0f, 0.01f);

    // A hidden frame gives the whole window back.
    camera.SetFitBoundsWidth(false);
    Object("Frame").SetActive(false);
    view = onScreen({4, 0, 0});
    EXPECT_NEAR(view.WorldToScreen(hero.GetPosition()).y, 480.0f, 0.01f);
}

}  // namespace
