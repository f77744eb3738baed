/*
 * Loads scenes from JSON text in which objects are instances of template files, and checks what an
 * instance's "overrides" may change. One test follows a value through a template, a variant of it
 * and an instance of the variant, then makes sure the change stayed in that one instance. The
 * other feeds malformed overrides to the loader and compares the error text. Template paths
 * resolve against the fixtures folder set in SetUp, so the expected numbers and child names depend
 * on the files there.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/SourceTree.h"

namespace {

class OverrideGun final : public Engine::Component {
    ENGINE_OBJECT(OverrideGun, Engine::Component)

public:
    // The default of 1 differs from the 5, 8 and 12 the tests expect, so a value that was never
    // applied is noticed.
    int Damage = 1;
    Engine::Handle<Engine::Transform> target;

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("Damage", Damage);
        visit.Field("target", target);
        Super::VisitFields(visit);
    }
};

// Has no fields of its own; the tests only ask whether an object carries one.
class OverrideScope final : public Engine::Component {
    ENGINE_OBJECT(OverrideScope, Engine::Component)
};

class TemplateOverrideTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Scene text and templates name components by type string, so both types are registered
        // before anything is loaded.
        Engine::TypeRegistry::Register<OverrideGun>();
        Engine::TypeRegistry::Register<OverrideScope>();
        Engine::AssetDatabase::SetRoot(TestSupport::SourceTree() / "tests/engine/fixtures");
    }

    // The argument is spliced in as the value of "objects", so it has to be a complete JSON array.
    // An AssetError is not caught here and fails the calling test.
    void Load(const std::string& objects) {
        Engine::SceneLoader::LoadTextInto(*scene, R"({"type": "Scene", "objects": )" + objects + "}",
                                          "overrides.scene.json");
    }
    // Loads into a scratch scene, so a load that fails halfway leaves nothing in the fixture's
    // scene. Returns the error text, or an empty string when the load succeeds, which then fails
    // the caller's search for a message.
    std::string LoadError(const std::string& objects) {
        try {
            Engine::Scene scratch("scratch");
            Engine::SceneLoader::LoadTextInto(scratch, R"({"type": "Scene", "objects": )" + objects + "}",
                                              "bad.scene.json");
        } catch (const Engine::AssetError& error) {
            return error.what();
        }
        return "";
    }
    static Engine::GameObject& Child(Engine::GameObject& root, std::string_view path) {
        Engine::Transform* found = root.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }
    // Looks in the same place for every instance and prototype, so results from different
    // templates compare directly.
    static int GunDamage(Engine::GameObject& root) {
        return Child(root, "Body/Gun").GetComponent<OverrideGun>()->Damage;
    }
};

TEST_F(TemplateOverrideTest, InstancesChangeTheirOwnChildrenOnly) {
    // The second override of Tuned targets Body, the parent of the gun changed by the first, so
    // both must apply without undoing each other. Spotter comes last and refers to id 7, which
    // exists only because an override gave it to Tuned's gun.
    Load(R"([
        {"name": "Plain", "template": "Templates/Soldier.template.json"},
        {"name": "Heavy", "template": "Templates/HeavySoldier.template.json"},
        {"name": "Tuned", "template": "Templates/HeavySoldier.template.json", "overrides": [
            {"path": "Body/Gun", "id": 7, "layer": 3, "tag": "Weapon",
             "components": [{"type": "OverrideGun", "Damage": 12}, {"type": "OverrideScope"}]},
            {"path": "Body", "active": false, "children": [{"name": "Backpack"}]}
        ]},
        {"name": "Spotter", "components": [{"type": "OverrideGun", "target": {"ref": 7}}]}
    ])");
    Engine::GameObject& plain = *scene->Find("Plain");
    Engine::GameObject& heavy = *scene->Find("Heavy");
    Engine::GameObject& tuned = *scene->Find("Tuned");

    EXPECT_EQ(GunDamage(plain), 5);
    // A template whose root is an overridden instance of another: the variant's value.
    EXPECT_EQ(GunDamage(heavy), 8);
    // The innermost override wins: Soldier has 5, HeavySoldier turns it into 8, and this instance
    // turns that into 12.
    EXPECT_EQ(GunDamage(tuned), 12);

    Engine::GameObject& tunedGun = Child(tuned, "Body/Gun");
    EXPECT_EQ(tunedGun.GetLayer(), 3);
    EXPECT_EQ(tunedGun.GetTag(), "Weapon");
    EXPECT_NE(tunedGun.GetComponent<OverrideScope>(), nullptr);
    EXPECT_EQ(tunedGun.GetComponents().size(), 3u);  // transform, the one gun overridden, the added scope
    // The flag of Body itself is tested, since that is the object the override names.
    EXPECT_FALSE(Child(tuned, "Body").IsActiveSelf());
    // Listed children are added to those from the template: Backpack appears, and Body/Gun is
    // still found above.
    EXPECT_NE(tuned.GetTransform().Find("Body/Backpack"), nullptr);
    // An id given in an override names that child of this instance for the rest of the scene.
    EXPECT_EQ(scene->Find("Spotter")->GetComponent<OverrideGun>()->target.Get(), &tunedGun.GetTransform());

    // Neither the other instances nor the shared template saw the last instance's changes.
    EXPECT_EQ(Child(heavy, "Body/Gun").GetLayer(), 0);
    EXPECT_EQ(Child(heavy, "Body/Gun").GetComponent<OverrideScope>(), nullptr);
    EXPECT_TRUE(Child(heavy, "Body").IsActiveSelf());
    // Loaded after the scene has applied its overrides, so a change leaking into the shared
    // prototype would read 12 here instead of 8.
    auto variant = Engine::AssetDatabase::Load<Engine::Template>("Templates/HeavySoldier.template.json");
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(GunDamage(*variant->GetPrototype()), 8);
    EXPECT_EQ(GunDamage(variant->Instantiate()), 8);
}

TEST_F(TemplateOverrideTest, ABadOverrideNamesItsPath) {
    struct Case {
        const char* objects;
        // A fragment searched for within the message, so a case may leave out the file name at the
        // front or the text at the end.
        const char* expected;
    };
    // Names are matched one path segment at a time, and the message names the segment that failed
    // and the parent searched. "Body/Gun/" therefore ends in an empty name looked up under Gun.
    // Body has two children named Visor, so "Body/Visor" is refused instead of picking one of
    // them. The other cases break the shape of the override: a missing path, an object where an
    // array belongs, a member not allowed there, a field value of the wrong type, or overrides
    // without a template.
    const Case cases[] = {
        {R"([{"template": "Templates/Soldier.template.json", "overrides": [{"path": "Body/Gunn"}]}])",
         "bad.scene.json: $.objects[0].overrides[0].path: the path \"Body/Gunn\" matches nothing: no child "
         "\"Gunn\" "
         "under \"Body\" in the instance of Templates/Soldier.template.json (its children: Gun, Visor, "
         "Visor)"},
        {R"([{"name": "Rookie", "template": "Templates/Soldier.template.json", "overrides": [{"path": "Arms/Gun"}]}])",
         "$.objects[0].overrides[0].path: the path \"Arms/Gun\" matches nothing: no child \"Arms\" under "
         "\"Rookie\""},
        {R"([{"template": "Templates/Soldier.template.json", "overrides": [{"path": "Body/Gun/"}]}])",
         "the path \"Body/Gun/\" matches nothing: no child \"\" under \"Gun\" in the instance of "
         "Templates/Soldier.template.json (its children: none)"},
        {R"([{"template": "Templates/Soldier.template.json", "overrides": [{"path": "Body/Visor", "active": false}]}])",
         "$.objects[0].overrides[0].path: the path \"Body/Visor\" is ambiguous: 2 children named \"Visor\" "
         "under \"Body\""},
        {R"([{"template": "Templates/Soldier.template.json", "overrides": [{"active": false}]}])",
         "$.objects[0].overrides[0].path: expected the path of a child of the instance by names"},
        {R"([{"template": "Templates/Soldier.template.json", "overrides": {"path": "Body"}}])",
         "$.objects[0].overrides: expected an array of child overrides"},
        {R"([{"template": "Templates/Soldier.template.json",
              "overrides": [{"path": "Body", "template": "Templates/Soldier.template.json"}]}])",
         "$.objects[0].overrides[0].template: unknown member \"template\" of a child override"},
        {R"([{"template": "Templates/Soldier.template.json",
              "overrides": [{"path": "Body/Gun", "components": [{"type": "OverrideGun", "Damage": "lots"}]}]}])",
         "$.objects[0].overrides[0].components[0].Damage: expected a 32-bit integer"},
        {R"([{"name": "Loner", "overrides": [{"path": "Body"}]}])",
         "$.objects[0].overrides: \"overrides\" change the children of a template instance; this object has "
         "no "
         "\"template\""},
    };
    for (const Case& c : cases) {
        // Names the failing case by its scene text, as the loop shares a single expectation.
        SCOPED_TRACE(c.objects);
        const std::string error = LoadError(c.objects);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
