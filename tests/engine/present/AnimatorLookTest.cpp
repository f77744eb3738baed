/*
 * Checks that a look component recolours its shape, and hides listed objects, according to an
 * animator's state and layer weight, and undoes both when the weight drops. The scene is loaded
 * from text, the animators are driven from code, and the fills are read back after the frames have
 * run.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/present/AnimatorLook.h"
#include "engine/present/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// A door that opens, a body whose death layer is weighted in (hiding its bar), and a flash lit by a
// parent's layer.
constexpr const char* kScene = R"({"type": "Scene", "objects": [
  {"name": "Door", "components": [
    {"type": "ShapeRenderer", "fillColor": [0.6, 0.6, 0.6, 1]},
    {"type": "Animator", "runtimeAnimatorController": {"type": "AnimatorController", "layers": [
      {"name": "Base", "defaultState": "Closed", "states": [{"name": "Closed"}, {"name": "Open"}]}]}},
    {"type": "AnimatorLook", "state": "Open", "color": [0, 0, 0, 0.5]}]},
  {"name": "Body", "components": [
    {"type": "ShapeRenderer", "fillColor": [1, 0, 0, 1]},
    {"type": "Animator", "runtimeAnimatorController": {"type": "AnimatorController", "layers": [
      {"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]},
      {"name": "Death", "defaultWeight": 0, "states": [{"name": "Dead"}]}]}},
    {"type": "AnimatorLook", "layer": 1, "color": [0.3, 0.3, 0.3, 1], "hide": [{"ref": 7}]}],
   "children": [{"name": "Flash", "components": [
     {"type": "ShapeRenderer", "fillColor": [1, 1, 0, 0]},
     {"type": "AnimatorLook", "state": "Idle", "color": [1, 1, 0, 1]}]},
    {"id": 7, "name": "Bar"}]}
]})";

class AnimatorLookTest : public EngineTest::SceneTest {};

TEST_F(AnimatorLookTest, FillFollowsTheStateAndTheLayerWeight) {
    Engine::SceneLoader::LoadTextInto(*scene, kScene, "look.scene.json");
    Frame();
    // Reads the fill the renderer holds now. Names may be paths such as Body/Flash, and the object
    // must exist with a ShapeRenderer, since nothing is checked here.
    const auto fill = [this](const char* name) {
        return scene->Find(name)->GetComponent<Engine::ShapeRenderer>()->GetFillColor();
    };
    EXPECT_FLOAT_EQ(fill("Door").r, 0.6f) << "closed: its own fill";
    EXPECT_FLOAT_EQ(fill("Body").r, 1.0f) << "a layer of weight 0 shows nothing";
    // Flash has no Animator and its own fill has alpha 0, so an alpha of 1 can only come from the
    // look matching Idle on the parent's animator.
    EXPECT_FLOAT_EQ(fill("Body/Flash").a, 1.0f) << "an ancestor's animator drives a child";

    // Bar is looked up once and the pointer kept, which works because hiding clears its active
    // flag and does not destroy it.
    Engine::GameObject* bar = scene->Find("Body/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsActiveSelf());

    scene->Find("Door")->GetComponent<Engine::Animator>()->Play("Open");
    // The look on Body names no state, only layer 1, so raising that layer's weight is enough to
    // show it.
    scene->Find("Body")->GetComponent<Engine::Animator>()->SetLayerWeight(1, 1.0f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(fill("Door").a, 0.5f);
    EXPECT_FLOAT_EQ(fill("Body").r, 0.3f);
    EXPECT_FALSE(bar->IsActiveSelf()) << "hidden while the look shows";
    EXPECT_TRUE(scene->Find("Body/Flash")->IsActiveSelf()) << "only what the list names";

    // Only Body is reset. Its red goes from 0.3 back to 1.0, and Bar must become active again
    // without the test touching it.
    scene->Find("Body")->GetComponent<Engine::Animator>()->SetLayerWeight(1, 0.0f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(fill("Body").r, 1.0f) << "the start fill comes back";
    EXPECT_TRUE(bar->IsActiveSelf());
}

}  // namespace
