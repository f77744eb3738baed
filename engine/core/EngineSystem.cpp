/*
 * Keeps one ordered list of system pointers per world, with the quit flag and the frame's events
 * beside it, in a state object that each call fetches from the current world. Systems enter
 * through Add and leave through Remove or their own destructor; the list does not own them. A quit
 * request is only recorded here and stays set until ClearQuitRequest.
 */
#include "engine/core/EngineSystem.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {
namespace {

struct SystemsState {
    // Systems leave the list as they go, so it outlives them.
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    std::vector<EngineSystem*> systems;
    bool quitRequested = false;
    Event<> frameEnded;
    Event<> quitting;
    Event<bool> focusChanged;
};

SystemsState& State() {
    return World::Current().Get<SystemsState>();
}

}  // namespace

EngineSystem::~EngineSystem() {
    // Found, not made: a world being torn down keeps its list until every system has gone.
    World* world = World::TryCurrent();
    if (SystemsState* state = world ? world->Find<SystemsState>() : nullptr) {
        auto& systems = state->systems;
        systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    }
}

void EngineSystems::Add(EngineSystem* system) {
    auto& systems = State().systems;
    // A repeated Add changes nothing: the list is not sorted again, even if the system's Order()
    // now differs.
    if (std::find(systems.begin(), systems.end(), system) != systems.end()) return;
    systems.push_back(system);
    // Stability keeps equal orders in the sequence they were added: A(0), B(10), then C(0) gives
    // A, C, B.
    std::stable_sort(systems.begin(), systems.end(),
                     [](const EngineSystem* a, const EngineSystem* b) { return a->Order() < b->Order(); });
}

void EngineSystems::Remove(EngineSystem* system) {
    auto& systems = State().systems;
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

const std::vector<EngineSystem*>& EngineSystems::List() {
    return State().systems;
}

Event<>& EngineSystems::FrameEnded() {
    return State().frameEnded;
}
Event<>& EngineSystems::Quitting() {
    return State().quitting;
}
Event<bool>& EngineSystems::FocusChanged() {
    return State().focusChanged;
}

void EngineSystems::RequestQuit() {
    State().quitRequested = true;
}
bool EngineSystems::IsQuitRequested() {
    return State().quitRequested;
}
void EngineSystems::ClearQuitRequest() {
    State().quitRequested = false;
}

}  // namespace Engine
