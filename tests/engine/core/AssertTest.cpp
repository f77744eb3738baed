/*
 * Breaks engine contracts on purpose and checks that a debug build dies with a message naming the
 * breach. Each case pairs a lambda that commits the breach with the text expected from the dying
 * process; a single loop runs them all as death tests. With NDEBUG defined the test is skipped, as
 * there is no check left to trigger.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/FieldKinds.h"
#include "engine/core/Field.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// Contracts that would otherwise read freed memory or the wrong bytes stop the debug build at the
// breach, naming it. Release builds compile the checks out.
class AssertTest : public EngineTest::SceneTest {};

TEST_F(AssertTest, BrokenContractsStopTheDebugBuildNamingTheBreach) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of release builds";
#else
    // The threadsafe style runs the test binary afresh for each death test instead of continuing
    // in a plain fork, which matters here as some breaches start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        // Runs in the child process of EXPECT_DEATH, so the damage never reaches the test itself.
        std::function<void()> breach;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"handle to a destroyed object",
         [this] {
             Engine::GameObject& object = scene->CreateGameObject("Gone");
             Engine::Handle<Engine::GameObject> handle(object);
             Engine::DestroyImmediate(&object);
             (void)handle->GetName();
         },
         "dereferenced a handle that is empty or whose object was destroyed"},
        {"empty handle",
         [] {
             Engine::Handle<Engine::GameObject> handle;
             (void)(*handle).GetName();
         },
         "dereferenced a handle"},
        {"field read as another kind",
         [] {
             float speed = 2.0f;
             (void)Engine::MakeFieldRef(speed).As<std::int32_t>();
         },
         "a field read as another kind than it holds"},
        {"inline vector index past the end",
         [] {
             // Two elements make 0 and 1 the valid indexes, so 2 is the first one past the end.
             Engine::InlineVector<int, 2> list{1, 2};
             (void)list[2];
         },
         "InlineVector index out of range"},
        {"copy between fields of different kinds",
         [] {
             float from = 1.0f;
             std::string to;
             Engine::CopyFieldValue(Engine::MakeFieldRef(from), Engine::MakeFieldRef(to), false);
         },
         "copying a field into a field of another kind"},
        {"engine call on a thread without a world",
         [] { std::thread([] { (void)Engine::Time::GetTime(); }).join(); },
         "no world is current on this thread"},
        {"one world current on two threads",
         [] {
             // Already current on the test's thread, so the scope opened by the second thread is
             // the breach.
             Engine::World& world = Engine::World::Current();
             std::thread([&world] { Engine::WorldScope scope(world); }).join();
         },
         "a world is current on two threads at once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message is a regular expression searched for in the child's error output, so part of
        // the text is enough.
        EXPECT_DEATH(c.breach(), c.message);
    }
#endif
}

}  // namespace
