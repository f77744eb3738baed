#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

namespace Engine {

class GameObject;

/// The scene object the debug views show: one agent at a time, picked in the window (Tab cycles
/// through the agents, Shift+Tab backwards; a right click picks the agent under the pointer) or
/// set by code. What counts as an agent, and what is drawn for it, belongs to the layers above the
/// engine: each registers a kind (`AddKind`), such as "has a perception component", with a drawer
/// that draws the picked agent for it every frame. The engine knows neither.
///
/// The kinds are the program's (added at registration); each world has its own pick. The pick is a
/// handle: it reads as none once the object is destroyed, and every scene unload clears it. Picking allocates
/// nothing once the candidate buffer has grown; nothing here runs per frame unless an agent is picked.
class DebugAgent final {
public:
    /// Whether `object` is an agent of a kind (it perceives, it runs queries, ...).
    using KindTest = bool (*)(const GameObject& object);
    /// Draws what a kind shows of the picked agent (debug lines); called after every component's
    /// late update of each frame while an agent of that kind is picked. May be null.
    using KindDrawer = void (*)(const GameObject& agent);

    /// Adds a kind of agent; adding the same pair again changes nothing (registrations may repeat).
    static void AddKind(KindTest test, KindDrawer drawer);
    /// True when `object` is active in its hierarchy and of at least one kind.
    [[nodiscard]] static bool IsAgent(const GameObject& object);
    /// Every agent of the loaded scenes, in scene order (the order objects were made), into `out`.
    static void FindAgents(std::vector<GameObject*>& out);

    /// Picks the agent `step` places after the picked one (negative: before it), in the order of
    /// `FindAgents`, with "none" as one more place after the last: from none, +1 picks the first
    /// agent and -1 the last. The pick, or null.
    static GameObject* Cycle(int step);
    /// Picks the agent nearest to `ground` on the ground plane (x, z) within `radius` world units,
    /// or none when no agent is that close (a click on empty floor clears the pick). The pick, or null.
    static GameObject* PickNearest(const Vector3& ground, float radius);
    /// Picks `object` (null: none). An object that is no agent is picked all the same: code may
    /// watch what it likes; the kinds' drawers simply find nothing to draw.
    static void Set(GameObject* object);
    /// The picked agent, or null (none picked, or destroyed).
    [[nodiscard]] static GameObject* Get();
    /// Changes whenever the pick does, so views that follow it need not compare objects each frame.
    [[nodiscard]] static std::uint32_t GetVersion();
    /// Raised after every change of the pick (the new pick is `Get()`).
    [[nodiscard]] static Event<>& PickChanged();

    /// Calls the drawers of every kind the picked agent is of (the frame loop's side; tests).
    static void Draw();
};

}  // namespace Engine
