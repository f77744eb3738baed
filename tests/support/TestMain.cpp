// The main of every test program: GoogleTest's, with a fresh world around each test.

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

class WorldPerTest final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { Make(); }
    void OnTestEnd(const ::testing::TestInfo&) override { End(); }

    void Make() {
        world = std::make_unique<Engine::World>();
        scope.emplace(*world);
    }
    void End() {
        scope.reset();
        world.reset();
    }

    std::unique_ptr<Engine::World> world;
    std::optional<Engine::WorldScope> scope;
};

WorldPerTest* listener = nullptr;

}  // namespace

namespace TestWorld {

void Restart() {
    if (!listener || !listener->world) return;
    listener->End();
    listener->Make();
}

}  // namespace TestWorld

int main(int argc, char** argv) {
    Engine::World program;
    Engine::WorldScope scope(program);
    ::testing::InitGoogleTest(&argc, argv);
    listener = new WorldPerTest();
    // The listener list owns it from here.
    ::testing::UnitTest::GetInstance()->listeners().Append(listener);
    return RUN_ALL_TESTS();
}
