/*
 * Pins down the order and timing of component hooks, destruction, handles, template copies and
 * lookups. Recorder writes the hooks it gets to the shared Log as text, so a test clears the log,
 * acts, runs Frame and compares the whole list. Creation, activation and destruction write to it
 * as well, so the place of a clear decides what a test sees. Handles tell whether an object is
 * still alive after a destroy.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

/// Records every hook it receives as "<object>.<hook>".
class Recorder : public Engine::Component {
    ENGINE_OBJECT(Recorder, Engine::Component)

public:
    int persisted = 1;
    // Left out of VisitFields on purpose of the template test: a copy starts again from 0.
    int runtime = 0;
    Engine::Handle<Engine::GameObject> buddy;

    // Fields named here are carried into template copies. The base class adds its own through
    // Super, so that call has to stay.
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("persisted", persisted);
        visit.Field("buddy", buddy);
        Super::VisitFields(visit);
    }

protected:
    void Record(const char* hook) { Log().push_back(GetObjectName() + "." + hook); }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

class Thrower final : public Engine::Component {
    ENGINE_OBJECT(Thrower, Engine::Component)

public:
    int updates = 0;

protected:
    void Update() override {
        // Counted before the throw, so the count shows how often the hook was entered.
        ++updates;
        throw std::runtime_error("boom");
    }
};

class LifecycleTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The scene text below names the type as "Recorder", so it has to be registered before
        // that text is loaded.
        Engine::TypeRegistry::Register<Recorder>();
        // The log is static and still holds what the test before wrote.
        Log().clear();
    }
};

TEST_F(LifecycleTest, CallOrderForObjectsCreatedInASceneAndByInstantiation) {
    struct Case {
        const char* name;
        std::function<void(Engine::Scene&)> make;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> oneFrame = {"A.Awake",       "A.OnEnable", "A.Start",
                                               "A.FixedUpdate", "A.Update",   "A.LateUpdate"};
    const std::vector<Case> cases = {
        {"created in code", [](Engine::Scene& s) { s.CreateGameObject("A").AddComponent<Recorder>(); },
         oneFrame},
        {"loaded from a scene file",
         [](Engine::Scene& s) {
             Engine::SceneLoader::LoadTextInto(
                 s, R"({"type": "Scene", "objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})",
                 "t");
         },
         oneFrame},
        {"instantiated from a template",
         [](Engine::Scene& s) {
             // The prototype lives in a scene of its own that ends with this lambda. Its end must
             // add nothing to the log, as the expected list has no OnDestroy.
             Engine::Scene protoScene("proto");
             Engine::GameObject& proto = protoScene.CreateGameObjectDeferred("A");
             proto.AddComponent<Recorder>();
             auto prefab = Engine::Template::FromObject(proto);
             // Drops whatever building the prototype logged, so that only the copy's hooks are
             // compared.
             Log().clear();
             (void)s;
             prefab->Instantiate(Engine::Vector3::Zero(), Engine::Quaternion::Identity());
         },
         oneFrame},
        {"created inactive, then activated",
         [](Engine::Scene& s) {
             auto& a = s.CreateGameObject("A");
             // Switched off before the component is added, so Awake has to wait for the
             // activation. The "--" coming first in the expected list proves that nothing ran
             // earlier.
             a.SetActive(false);
             a.AddComponent<Recorder>();
             Log().push_back("--");
             a.SetActive(true);
         },
         {"--", "A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroying the last case's object logs hooks too, so this comes before the clear.
        scene->DestroyAll();
        Log().clear();
        c.make(*scene);
        // As long as one fixed step, so FixedUpdate is expected exactly once.
        Frame(0.02f);
        EXPECT_EQ(Log(), c.expected);
    }
}

/// Records, at creation and enable, which of its object's children are active.
class ChildWatcher final : public Recorder {
    ENGINE_OBJECT(ChildWatcher, Recorder)

public:
    std::vector<std::string> activeChildrenAtAwake;
    std::vector<std::string> activeChildrenAtEnable;

protected:
    void Awake() override {
        // Keeps the hook in the log, which the order check of the subtree test needs.
        Recorder::Awake();
        activeChildrenAtAwake = ActiveChildren();
    }
    void OnEnable() override {
        Recorder::OnEnable();
        activeChildrenAtEnable = ActiveChildren();
    }

private:
    // Looks at direct children only, so a grandchild never shows up in the list.
    [[nodiscard]] std::vector<std::string> ActiveChildren() const {
        std::vector<std::string> names;
        for (const Engine::Transform* child : GetTransform().GetChildren()) {
            if (child->GetGameObject().IsActiveInHierarchy())
                names.push_back(child->GetGameObject().GetName());
        }
        return names;
    }
};

TEST_F(LifecycleTest, SwitchingAnObjectOnMarksItsWholeSubtreeActiveBeforeAnyHookRuns) {
    Engine::GameObject& parent = scene->CreateGameObject("P");
    parent.SetActive(false);
    // The parent is already inactive, so its Awake is held back until the switch below.
    auto& watcher = parent.AddComponent<ChildWatcher>();
    Engine::GameObject& child = scene->CreateGameObject("C");
    child.AddComponent<Recorder>();
    // Going under an inactive parent turns the child off in the hierarchy, while its own flag
    // stays on. That is why switching the parent on later enables it without a second Awake.
    child.GetTransform().SetParent(&parent.GetTransform());
    Engine::GameObject& grandchild = scene->CreateGameObject("G");
    grandchild.AddComponent<Recorder>();
    grandchild.GetTransform().SetParent(&child.GetTransform());
    // The children's Awake and the hooks of moving them are not part of what is compared.
    Log().clear();

    parent.SetActive(true);
    EXPECT_EQ(watcher.activeChildrenAtAwake, std::vector<std::string>{"C"});
    EXPECT_EQ(watcher.activeChildrenAtEnable, std::vector<std::string>{"C"});
    // Hooks still run parent first, in hierarchy order (the children awoke when created).
    EXPECT_EQ(Log(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.OnEnable", "G.OnEnable"}));

    Log().clear();
    parent.SetActive(false);
    // Switching off runs parent first as well, not in reverse.
    EXPECT_EQ(Log(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "G.OnDisable"}));
    EXPECT_FALSE(grandchild.IsActiveInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentsGetNoFrameCalls) {
    auto& recorder = scene->CreateGameObject("A").AddComponent<Recorder>();
    // Uses up Awake and Start, which come once in a component's life.
    Frame();
    recorder.SetEnabled(false);
    // Comes after the disabling, because OnDisable is logged at once.
    Log().clear();
    Frame();
    EXPECT_TRUE(Log().empty());
    recorder.SetEnabled(true);
    Frame();
    // Enabling again brings OnEnable, but neither Awake nor Start.
    EXPECT_EQ(Log(), (std::vector<std::string>{"A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameWhileImmediateDestroyActsAtOnce) {
    auto& a = scene->CreateGameObject("A");
    a.AddComponent<Recorder>();
    auto& b = scene->CreateGameObject("B");
    b.AddComponent<Recorder>();
    // Lets both objects start, so that Start does not turn up in the lists below.
    Frame();
    Log().clear();

    Engine::Handle<Engine::GameObject> handleA(a);
    Engine::Handle<Engine::GameObject> handleB(b);
    Engine::Destroy(&a);
    EXPECT_TRUE(handleA != nullptr) << "deferred destroy must keep the object for the rest of the frame";
    Engine::DestroyImmediate(&b);
    EXPECT_TRUE(handleB == nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B.OnDisable", "B.OnDestroy"}));

    Log().clear();
    Frame();
    EXPECT_TRUE(handleA == nullptr);
    // The object marked for destruction still gets its full round of updates; OnDisable and
    // OnDestroy follow at the end of the frame.
    EXPECT_EQ(Log(), (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable",
                                               "A.OnDestroy"}));
}

// Life records are recycled once no handle holds them: a handle kept past its object's death
// must never come to point at a later object, whatever comes and goes meanwhile.
SHOOTER_IGNORE_FALSE_RESTRICT_BEGIN
TEST_F(LifecycleTest, HandlesToDestroyedObjectsStayNoneWhileRecordsAreRecycled) {
    std::vector<Engine::Handle<Engine::GameObject>> kept;
    for (int round = 0; round < 4; ++round) {
        std::vector<Engine::Handle<Engine::GameObject>> live;
        for (int i = 0; i < 8; ++i) {
            auto& object = scene->CreateGameObject("R" + std::to_string(round) + "." + std::to_string(i));
            object.AddComponent<Recorder>();
            live.emplace_back(object);
        }
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(live[i] != nullptr);
            EXPECT_EQ(live[i]->GetName(), "R" + std::to_string(round) + "." + std::to_string(i));
            // The destroy is deferred, so the objects go in the Frame below and the handle copied
            // before it is still alive when it is kept.
            Engine::Destroy(live[i].Get());
        }
        // Round 2, for instance, keeps the handle to "R2.2". The other seven are released with
        // live at the end of the round, which frees their records for reuse.
        kept.push_back(live[round]);  // one handle outlives each round; the rest let go
        Frame();
        for (const auto& handle : kept) EXPECT_TRUE(handle == nullptr);
    }
}
SHOOTER_IGNORE_FALSE_RESTRICT_END

TEST_F(LifecycleTest, DelayedDestroyWaitsForTheGameClock) {
    constexpr float kFrame = 0.25f;  // exact, so the clock sums without rounding
    // Moves the clock off its start, so a delay has to count from the request and not from zero.
    Frame(kFrame);
    auto handle = [this](const char* name) {
        return Engine::Handle<Engine::GameObject>(scene->CreateGameObject(name));
    };
    const auto later = handle("Later");
    const auto now = handle("Now");
    const auto gone = handle("GoneMeanwhile");
    const auto survivor = handle("Survivor");
    const auto twice = handle("AskedTwice");
    // Due two frames on, so it outlives the first Frame below and is gone after the second.
    Engine::Destroy(later.Get(), 2 * kFrame);
    Engine::Destroy(now.Get(), 0.0f);
    Engine::Destroy(gone.Get(), kFrame);
    // The request above is still pending when its object goes, so the frame in which it falls due
    // has to cope with finding none.
    Engine::DestroyImmediate(gone.Get());
    Engine::Destroy(survivor.Get(), 2 * kFrame);
    // Moved after the request was made, so the request has to follow the object.
    Engine::SceneManager::DontDestroyOnLoad(*survivor);
    Engine::Destroy(twice.Get(), 10 * kFrame);
    // The shorter delay is asked for second, so the first request must not block it: the object
    // goes after one frame, not ten.
    Engine::Destroy(twice.Get(), kFrame);

    Frame(kFrame);
    EXPECT_TRUE(now == nullptr) << "no delay is an ordinary destroy at the end of the frame";
    EXPECT_TRUE(later != nullptr);
    EXPECT_TRUE(twice == nullptr) << "the earliest request due wins";
    Frame(kFrame);
    EXPECT_TRUE(later == nullptr) << "due at the start of this frame";
    EXPECT_TRUE(survivor == nullptr) << "moved to another scene, the request moves with it";
}

// Three states are told apart: alive, destroyed and never set. The last two both equal nullptr and
// each other, so only IsDestroyed and IsEmpty separate them.
TEST_F(LifecycleTest, HandleReadsNoneAfterDestroyButStaysDistinctFromEmpty) {
    Engine::Handle<Engine::GameObject> empty;
    Engine::Handle<Engine::GameObject> handle(scene->CreateGameObject("A"));
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(handle.IsDestroyed());
    Engine::DestroyImmediate(handle.Get());
    EXPECT_TRUE(handle == nullptr);
    EXPECT_TRUE(handle == empty) << "a destroyed object compares equal to none";
    EXPECT_TRUE(handle.IsDestroyed());
    EXPECT_FALSE(handle.IsEmpty());
    EXPECT_FALSE(empty.IsDestroyed());
}

TEST_F(LifecycleTest, TemplateCopiesKeepPersistedFieldsResetTheRestAndRedirectInnerReferences) {
    Engine::Scene protoScene("proto");
    Engine::GameObject& root = protoScene.CreateGameObjectDeferred("Root");
    Engine::GameObject& child = protoScene.CreateGameObjectDeferred("Child");
    child.GetTransform().SetParent(&root.GetTransform(), false);
    auto& recorder = root.AddComponent<Recorder>();
    // 7 and 99 differ from the initial 1 and 0, so a value that was kept cannot be mistaken for
    // one that was reset.
    recorder.persisted = 7;
    recorder.runtime = 99;
    // Points inside the template's own tree; only such a reference can be redirected to the copied
    // child.
    recorder.buddy = Engine::Handle<Engine::GameObject>(child);
    auto prefab = Engine::Template::FromObject(root);

    auto& copy = prefab->Instantiate(Engine::Vector3{1, 2, 3}, Engine::Quaternion::Identity());
    auto* copied = copy.GetComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->persisted, 7);
    EXPECT_EQ(copied->runtime, 0);
    ASSERT_TRUE(copied->buddy != nullptr);
    EXPECT_NE(copied->buddy.Get(), &child) << "a reference inside the template points at the copy";
    EXPECT_EQ(copied->buddy->GetName(), "Child");
    // The copied child hangs under the copied root, not under the prototype.
    EXPECT_EQ(&copied->buddy->GetTransform().GetParent()->GetGameObject(), &copy);
    EXPECT_EQ(copy.GetTransform().GetPosition(), (Engine::Vector3{1, 2, 3}));
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Engine::ScopedLogCapture capture;
    auto& thrower = scene->CreateGameObject("Bomb").AddComponent<Thrower>();
    scene->CreateGameObject("A").AddComponent<Recorder>();
    Frame();
    // The second frame shows that a component which threw is still called again.
    Frame();
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Bomb threw in Thrower.Update: boom"));
    // The other object gets its Update in both frames despite the exceptions.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "A.Update"), 2);
}

TEST_F(LifecycleTest, FindsByNameTagAndComponentKind) {
    auto& a = scene->CreateGameObject("A");
    a.SetTag("Enemy");
    auto& b = scene->CreateGameObject("B");
    b.GetTransform().SetParent(&a.GetTransform());
    b.AddComponent<Recorder>();
    auto& c = scene->CreateGameObject("C");
    c.GetTransform().SetParent(&a.GetTransform());
    c.AddComponent<Recorder>();
    // Inactive from here on, so the lookups below can show which of them leave it out.
    c.SetActive(false);

    EXPECT_EQ(scene->Find("A"), &a);
    EXPECT_EQ(scene->Find("A/B"), &b);
    EXPECT_EQ(scene->Find("C"), nullptr) << "inactive objects are not found by name";
    std::vector<Engine::GameObject*> tagged;
    scene->FindGameObjectsWithTag("Enemy", tagged);
    EXPECT_EQ(tagged, std::vector<Engine::GameObject*>{&a});
    std::vector<Recorder*> active, all;
    a.GetComponentsInChildren(active);
    // The flag takes inactive objects in as well: B alone without it, B and then C with it. A has
    // no Recorder of its own and adds nothing to either list.
    a.GetComponentsInChildren(all, true);
    EXPECT_EQ(active.size(), 1u);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->GetObjectName(), "C");
}

}  // namespace
