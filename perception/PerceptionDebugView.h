#pragma once

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Valmora::Ostrel::PerceptionSystem {

class AIPerception;

/// Shows one agent's sight over the level: after every frame update it draws the agent's view
/// cone, near range and current line of sight as debug lines, in the colour of its detection
/// level (see `SightColor`). Put it on any object and point `agent` at the agent to watch.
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

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void LateUpdate() override;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
