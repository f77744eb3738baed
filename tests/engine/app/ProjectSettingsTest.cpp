/*
 * Checks that project settings text becomes state read back through static functions of LayerMask
 * and Physics: layer names, the matrix of ignored collisions and the trigger query policy. Each
 * test applies or loads settings first and queries afterwards, and a later apply replaces what an
 * earlier one set, so the order of steps inside a test matters. The tests of refused or absent
 * files start from a small valid text whose values differ from the defaults, which makes a partial
 * change or a reset visible. The last tests carry the layer names into scene files and into
 * linecasts through a physics scene.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/ProjectSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/SourceTree.h"

namespace {

// Two int fields that differ only in the layer mask flag, so a scene test can show that the flag,
// and not the C++ type, decides whether layer names are accepted.
class MaskedProbe final : public Engine::Component {
    ENGINE_OBJECT(MaskedProbe, Engine::Component)

public:
    int mask = 0;
    int plain = 0;

    void VisitFields(Engine::FieldVisitor& visit) override {
        // The flag lets a file write an array of layer names and numbers here as well as a plain
        // integer such as -1.
        visit.Field("mask", mask, Engine::kFieldLayerMask);
        visit.Field("plain", plain);
        Super::VisitFields(visit);
    }
};

using Engine::LayerMask;
using Engine::Physics;
using Engine::ProjectSettings;

// The array index is the layer number, so Wall is 3, Hero 4 and Foe 5, and the blanks hold places.
// The pairs use both accepted forms, names and numbers, and [3, 3] makes Wall ignore itself.
// Trigger queries are off because the default is on.
constexpr const char* kSmallSettings = R"({
    "layers": ["Default", "", "", "Wall", "Hero", "Foe"],
    "ignoreCollisions": [["Hero", "Foe"], [3, 3]],
    "queriesHitTriggers": false
})";

class ProjectSettingsTest : public EngineTest::PhysicsSceneTest {
protected:
    // Returns the message of the AssetError, or an empty text when the settings were accepted.
    // Other exception types are not caught here.
    static std::string ApplyError(const std::string& text) {
        try {
            ProjectSettings::ApplyText(text, "ProjectSettings.json");
        } catch (const Engine::AssetError& error) {
            return error.what();
        }
        return "";
    }

    // Probes one value from each part of the state that kSmallSettings changes. Apply
    // kSmallSettings before the step under test, or these checks would pass without any reset
    // having happened.
    static void ExpectDefaults() {
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
        EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
        EXPECT_EQ(LayerMask::NameToLayer("Hero"), -1);
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 5));
        EXPECT_TRUE(Physics::GetQueriesHitTriggers());
    }
};

TEST_F(ProjectSettingsTest, AppliesNamesCollisionMatrixAndTriggerPolicy) {
    ProjectSettings::ApplyText(kSmallSettings, "ProjectSettings.json");

    EXPECT_EQ(LayerMask::NameToLayer("Hero"), 4);
    EXPECT_EQ(LayerMask::LayerToName(5), "Foe");
    // Built-in names survive a file that leaves them blank; unnamed layers have no name.
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(LayerMask::LayerToName(1), "");
    // Layer 1 has an empty name too, so an empty text must not be taken as a match for it.
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Each name sets the bit at its layer number: 8 for Wall and 32 for Foe make 40.
    EXPECT_EQ(LayerMask::GetMask("Wall", "Foe"), (1 << 3) | (1 << 5));
    // A name that no layer has adds no bit, so the result is Wall's 8 alone.
    EXPECT_EQ(LayerMask::GetMask("Wall", "Nowhere"), 1 << 3);
    EXPECT_EQ(LayerMask::GetMask(std::string("Default")), 1);

    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 5));
    // The file lists this pair once, as Hero then Foe, but it holds in both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 4));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    EXPECT_FALSE(Physics::GetQueriesHitTriggers());

    // A second file replaces the first one entirely, pairs included.
    ProjectSettings::ApplyText(R"({"layers": ["Default", "Hero"]})", "ProjectSettings.json");
    EXPECT_EQ(LayerMask::NameToLayer("Hero"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Foe"), -1);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 5));
    // The second text has no queriesHitTriggers member, so the value goes back to true instead of
    // keeping the false set earlier.
    EXPECT_TRUE(Physics::GetQueriesHitTriggers());
}

TEST_F(ProjectSettingsTest, ABadFileIsRefusedWholeWithItsPathAndExpectation) {
    // The expected text is searched for inside the message, so a case may leave out the file name
    // and start at the JSON path.
    struct Case {
        const char* text;
        const char* expected;
    };
    // The duplicate check covers built-in names as well: "Default" at index 1 clashes with layer 0
    // although index 0 is left blank. Layer numbers end at 31, the last bit of a 32-bit mask, so
    // 32 is the first number past the range.
    const Case cases[] = {
        {R"([])", "ProjectSettings.json: $: expected an object"},
        {R"({"layer": []})",
         "ProjectSettings.json: $.layer: unknown member \"layer\" of the project settings"},
        {R"({"layers": "Hero"})", "$.layers: expected an array of at most 32 layer names"},
        {R"({"layers": ["Default", 4]})", "$.layers[1]: expected a layer name or \"\", found the number 4"},
        {R"({"layers": ["Default", "", "Walls"]})",
         "$.layers[2]: layer 2 is the built-in \"Ignore Raycast\" and cannot be renamed"},
        {R"({"layers": ["", "Hero", "", "Hero"]})", "$.layers[3]: the name \"Hero\" is already layer 1"},
        {R"({"layers": ["", "Default"]})", "$.layers[1]: the name \"Default\" is already layer 0"},
        {R"({"layers": ["", "  "]})", "$.layers[1]: expected a layer name with a visible character"},
        {R"({"ignoreCollisions": [["Default"]]})", "$.ignoreCollisions[0]: expected a pair of layers"},
        {R"({"layers": ["", "Hero"], "ignoreCollisions": [["Hero", "Foe"]]})",
         "$.ignoreCollisions[0][1]: unknown layer name \"Foe\" (not in $.layers)"},
        {R"({"ignoreCollisions": [[0, 32]]})",
         "$.ignoreCollisions[0][1]: expected a layer name or a layer number in [0, 31]"},
        {R"({"queriesHitTriggers": "no"})", "$.queriesHitTriggers: expected true or false"},
    };
    // Applied once, before the loop, so anything a refused case changed would also show in the
    // cases after it.
    ProjectSettings::ApplyText(kSmallSettings, "ProjectSettings.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The streamed call runs only when the check fails, so a passing case applies its text
        // once.
        EXPECT_NE(ApplyError(c.text).find(c.expected), std::string::npos) << ApplyError(c.text);
        // Nothing of a refused file is applied.
        EXPECT_EQ(LayerMask::NameToLayer("Hero"), 4);
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 5));
        EXPECT_FALSE(Physics::GetQueriesHitTriggers());
    }
}

TEST_F(ProjectSettingsTest, LoadFallsBackToDefaultsOnABadFileAndKeepsThemWithoutOne) {
    // The Settings paths below are relative to this root, so it has to be set before the first
    // Load.
    Engine::AssetDatabase::SetRoot(TestSupport::SourceTree() / "tests/engine/fixtures");

    ProjectSettings::ApplyText(kSmallSettings, "ProjectSettings.json");
    // A missing file counts as success, since a project may have no settings, but the values
    // applied just before must still be gone.
    EXPECT_TRUE(ProjectSettings::Load("Settings/Missing.json"));
    ExpectDefaults();

    // ApplyText leaves the earlier settings standing when it refuses a text, while a failed Load
    // returns to the defaults. The state is made non-default again so that this difference shows.
    ProjectSettings::ApplyText(kSmallSettings, "ProjectSettings.json");
    {
        // Load returns only a bool and gives its reason through the log, so the capture must be
        // alive while it runs.
        Engine::ScopedLogCapture log;
        EXPECT_FALSE(ProjectSettings::Load("Settings/Broken.json"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                                 "Settings/Broken.json: $.queriesHitTriggers: expected true or false"));
    }
    ExpectDefaults();

    EXPECT_TRUE(ProjectSettings::Load("Settings/Good.json"));
    EXPECT_EQ(LayerMask::NameToLayer("Foe"), 5);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 5));
}

TEST_F(ProjectSettingsTest, SceneFilesNameLayersAndMasks) {
    // Layer names in a scene are looked up in the current settings, and a component class must be
    // registered before a file can name it, so both steps come before the load.
    ProjectSettings::ApplyText(kSmallSettings, "ProjectSettings.json");
    Engine::TypeRegistry::Register<MaskedProbe>();
    Engine::SceneLoader::LoadTextInto(*scene, R"({"type": "Scene", "objects": [
        {"name": "ByName", "layer": "Foe", "components": [{"type": "MaskedProbe", "mask": ["Wall", "Foe", 1]}]},
        {"name": "ByNumber", "layer": 7, "components": [{"type": "MaskedProbe", "mask": -1}]}]})",
                                      "layers.scene.json");
    EXPECT_EQ(scene->Find("ByName")->GetLayer(), 5);
    EXPECT_EQ(scene->Find("ByNumber")->GetLayer(), 7);
    // Names and numbers may mix in one array: Wall gives 8, Foe 32 and layer 1 gives 2, which
    // makes 42.
    EXPECT_EQ(scene->Find("ByName")->GetComponent<MaskedProbe>()->mask, (1 << 3) | (1 << 5) | (1 << 1));
    EXPECT_EQ(scene->Find("ByNumber")->GetComponent<MaskedProbe>()->mask, -1);

    // Takes the members of one object without its braces, loads them as a scene and returns the
    // error message, or an empty text on success. Each call has its own scratch scene, so a
    // refused file leaves nothing in the fixture's scene.
    const auto error = [&](const std::string& object) {
        try {
            Engine::Scene scratch("scratch");
            Engine::SceneLoader::LoadTextInto(scratch, R"({"type": "Scene", "objects": [{)" + object + "}]}",
                                              "bad.scene.json");
        } catch (const Engine::AssetError& failure) {
            return std::string(failure.what());
        }
        return std::string();
    };
    // Comparing the whole message pins the list of named layers: blank entries are left out, and
    // built-in layer 2 is listed although the settings text leaves it empty.
    EXPECT_EQ(error(R"("layer": "Enemy")"),
              "bad.scene.json: $.objects[0].layer: unknown layer name \"Enemy\" (named layers: "
              "0 Default, 2 Ignore Raycast, 3 Wall, 4 Hero, 5 Foe)");
    EXPECT_NE(error(R"("layer": 32)")
                  .find("$.objects[0].layer: expected a layer name or a layer number in [0, 31]"),
              std::string::npos);
    // Left open after the type member; each use below adds one more member and then closes the
    // component and the array.
    const char* probe = R"("components": [{"type": "MaskedProbe", )";
    EXPECT_NE(
        error(probe + std::string(R"("mask": ["Wall", "Walls"]}])"))
            .find(
                "$.objects[0].components[0].mask[1]: unknown layer name \"Walls\" (named layers: 0 Default"),
        std::string::npos);
    EXPECT_NE(
        error(probe + std::string(R"("mask": [40]}])"))
            .find("$.objects[0].components[0].mask[0]: expected a layer name or a layer number in [0, 31]"),
        std::string::npos);
    // Only fields marked as masks take names.
    EXPECT_NE(error(probe + std::string(R"("plain": ["Wall"]}])"))
                  .find("$.objects[0].components[0].plain: expected a 32-bit integer"),
              std::string::npos);
}

// The game's own settings: its sight lines and lines of fire see bodies and walls, never the
// hero's sensing sphere, pickups or shots, and shots pass through their own side.
TEST_F(ProjectSettingsTest, TheGameSettingsKeepSightAndFireLinesClear) {
    ASSERT_TRUE(ProjectSettings::Load());
    const int player = LayerMask::NameToLayer("Player");
    const int enemy = LayerMask::NameToLayer("Enemy");
    const int playerShot = LayerMask::NameToLayer("PlayerShot");
    const int enemyShot = LayerMask::NameToLayer("EnemyShot");
    const int pickup = LayerMask::NameToLayer("Pickup");
    const int sensor = LayerMask::NameToLayer("Sensor");
    const int obstacle = LayerMask::NameToLayer("Obstacle");
    // NameToLayer gives -1 for an unknown name, and a negative layer would make the matrix and
    // mask checks below meaningless, so the test stops here.
    for (int layer : {player, enemy, playerShot, enemyShot, pickup, sensor, obstacle}) ASSERT_GE(layer, 0);

    struct Pair {
        int a, b;
        bool collide;
    };
    const Pair pairs[] = {
        {playerShot, player, false},    {playerShot, enemy, true}, {playerShot, obstacle, true},
        {enemyShot, enemy, false},      {enemyShot, player, true}, {enemyShot, obstacle, true},
        {playerShot, enemyShot, false}, {pickup, player, true},    {pickup, enemy, false},
        {sensor, enemy, true},          {sensor, player, false},   {player, enemy, true},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(LayerMask::LayerToName(p.a) + " / " + LayerMask::LayerToName(p.b));
        // The table says what should collide and the query says what is ignored, hence the
        // negation.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(p.a, p.b), !p.collide);
    }

    // An enemy at the origin looks at the hero 10 m away through a coin, a shot in flight and the
    // hero's own sensing sphere: the line stops on the hero's body.
    Box("Hero", {10, 0, 0}, {1, 2, 1}, player);
    // A radius of 6 around x = 10 reaches back to x = 4, so the line enters this sphere well
    // before it gets to the hero.
    Sphere("HeroSensor", {10, 0, 0}, 6.0f, sensor, true);
    Sphere("Coin", {5, 0, 0}, 0.5f, pickup, true);
    Sphere("Shot", {3, 0, 0}, 0.2f, enemyShot, true);
    Frame();
    Engine::RaycastHit hit;
    // No mask is given, so the line must get past the three spheres by the defaults and the loaded
    // settings alone. The second linecast names its layers, and both must end on the hero.
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {10, 0, 0}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Hero");
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {10, 0, 0}, hit, LayerMask::GetMask("Obstacle", "Player")));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Hero");
}

}  // namespace
