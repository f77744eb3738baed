#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/core/Assert.h"

namespace Engine {

/// When a part of a world goes, relative to the others. A world is torn down stage by stage, and
/// inside a stage the part made last goes first, so a part that uses another in its destructor
/// only has to have used it once in its constructor.
enum class WorldStage : std::uint8_t {
    /// The scenes and their objects: their components still reach every system as they go.
    Scenes,
    /// Loaded assets: templates hold objects of their own, which may still unregister.
    Assets,
    /// The engine's systems (physics, navigation, audio, animation, tweens, UI, ...) and the
    /// framework's and the game's registries. The default.
    Systems,
    /// What the systems themselves use: the clock, the random generator, the system list, stored
    /// preferences, the data folder, the frame profile.
    Services,
    /// The log's sinks: the last thing anyone writes to.
    Console,
};

/// Everything one running game owns: the engine's systems, the scenes, the asset cache, the
/// clock, the random generator, stored preferences, the log's sinks, and the framework's and
/// the game's registries and managers. The engine's static calls (`Time::GetDeltaTime`,
/// `Random::Range`, `Physics::Raycast`, `SceneManager::GetActiveScene`, ...) reach the world
/// that is current on the calling thread (see `WorldScope`).
///
/// A world is created and destroyed whole. Its parts are made on first use and destroyed by
/// stage (`WorldStage`): the scenes and their components first, while every system they use is
/// still there, then the assets, the systems, the services and the console. Several worlds can
/// live in one process (two tests, a batch of simulated games), each used by one thread at a
/// time; nothing in one world is reachable from another.
///
/// What stays process-wide is what is filled once at start-up and only read afterwards: the type
/// registry, the by-name message table and the asset readers that registration installs.
///
/// A part is any default-constructible class; `T::kWorldStage` (a `WorldStage`) says when it
/// goes, `Systems` when it has none. Each part type has a fixed slot index, handed out at program
/// start, so reaching a part is an index into a small array: no lookup, no allocation.
class World final {
public:
    /// Most part types a program may have (the engine, the framework and the game use about 50).
    static constexpr std::size_t kMaxParts = 128;

    World();
    /// Tears the world down by stage (see above), with the world current on this thread.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world current on this thread. There must be one (debug builds stop otherwise).
    [[nodiscard]] static World& Current() noexcept {
        ENGINE_ASSERT(current != nullptr,
                      "no world is current on this thread (make one current with a WorldScope)");
        return *current;
    }
    /// The world current on this thread, or null.
    [[nodiscard]] static World* TryCurrent() noexcept { return current; }

    /// This world's part of type `T`, made on first use.
    template <class T>
    [[nodiscard]] T& Get();
    /// This world's part of type `T` if it has been made, else null; never makes one.
    template <class T>
    [[nodiscard]] T* Find() const noexcept;

    /// How many parts this world has made so far (tests of the teardown).
    [[nodiscard]] std::size_t GetPartCount() const noexcept { return owned.size(); }

    /// The program's slot for a part type; called once per type at program start.
    [[nodiscard]] static std::uint32_t NewSlot() noexcept;

private:
    friend class WorldScope;

    struct Owned {
        std::uint32_t slot = 0;
        std::uint32_t sequence = 0;
        WorldStage stage = WorldStage::Systems;
        void (*destroy)(void*) = nullptr;
    };

    template <class T>
    static constexpr WorldStage StageOf() {
        if constexpr (requires { T::kWorldStage; }) {
            return T::kWorldStage;
        } else {
            return WorldStage::Systems;
        }
    }

    void* Make(std::uint32_t slot, WorldStage stage, void* (*create)(), void (*destroy)(void*));
    void Enter();
    void Leave() noexcept;

    static constinit inline thread_local World* current = nullptr;

    void* parts[kMaxParts] = {};
    bool making[kMaxParts] = {};
    std::vector<Owned> owned;
    std::uint32_t nextSequence = 0;
    // The thread that has this world current, and how many scopes deep: one thread at a time.
    std::atomic<std::thread::id> user{};
    int userDepth = 0;
};

/// Makes `world` current on this thread for the scope's lifetime, then restores the previous one.
/// A world is used by one thread at a time: making it current on a second thread while another
/// has it is a programming error (debug builds stop).
class WorldScope final {
public:
    explicit WorldScope(World& world) : world(world), previous(World::current) {
        world.Enter();
        World::current = &world;
    }
    ~WorldScope() {
        World::current = previous;
        world.Leave();
    }
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;

private:
    World& world;
    World* previous;
};

/// The slot of part type `T`, fixed for the program's run. Slot 0 is never handed out, so a slot
/// read before start-up finished is caught.
template <class T>
struct WorldSlot {
    static inline const std::uint32_t index = World::NewSlot();
};

template <class T>
T& World::Get() {
    const std::uint32_t slot = WorldSlot<T>::index;
    ENGINE_ASSERT(slot != 0 && slot < kMaxParts, "a world part's slot is used before program start");
    void* part = parts[slot];
    if (!part) [[unlikely]] {
        part = Make(
            slot, StageOf<T>(), []() -> void* { return new T(); },
            [](void* made) { delete static_cast<T*>(made); });
    }
    return *static_cast<T*>(part);
}

template <class T>
T* World::Find() const noexcept {
    return static_cast<T*>(parts[WorldSlot<T>::index]);
}

}  // namespace Engine
