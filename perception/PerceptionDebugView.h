#pragma once

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Valmora::Ostrel::PerceptionSystem {

class AIPerception;

/// Shows one agent's sight over the level: after every frame update it draws the agent's view
/// cone, near range and current line of sight as debug lines, in the colour of its detection
/// level (see `SightColor`). Put it on any object and point `agent` at the agent to watch.
///
/// While a perceiving agent is picked as the debug agent (`Engine::DebugAgent`: Tab or a right
/// click in the window), every view shows that agent instead; with the pick cleared it shows
/// `agent` again. A level without a view still shows the picked agent's sight: the perception
/// layer draws it then (`RegisterPerceptionTypes` registers perceiving objects as debug agents).
class PerceptionDebugView final : public Engine::Component {
    ENGINE_OBJECT(PerceptionDebugView, Engine::Component)

public:
    PerceptionDebugView() = default;
    ~PerceptionDebugView() override;

    /// The agent to show; none draws nothing.
    Engine::Handle<AIPerception> agent;

    /// The colour of `perception`'s detection level: its `AIImageSignal`'s own colours at the
    /// level, yellow to red for another detection signal, and without one white while nothing
    /// is seen and red while a target is held.
    [[nodiscard]] static Engine::Color SightColor(const AIPerception& perception);
    /// Draws every sight sense of `perception` for this frame.
    static void Draw(const AIPerception& perception);
    /// The perception of the picked debug agent, or null (none picked, or it does not perceive).
    [[nodiscard]] static const AIPerception* GetPickedPerception();
    /// Registers perceiving objects as debug agents, drawn while picked when no view is enabled.
    static void RegisterDebugAgentKind();

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
