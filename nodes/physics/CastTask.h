#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "engine/core/Type.h"

namespace Engine {
class GameObject;
}

namespace Valmora::Ostrel::Nodes {

/// The base of the physics query tasks: cast once; on a hit, send the by-name message `message`
/// to the object hit (with the value of `arg`, when it is set and holds one) and succeed; on a
/// miss, fail. What a message that no component answers does is the engine's affair: nothing.
///
/// The object hit is the hit collider's rigid body's object when it has one, else the
/// collider's own. A member adds its cast's fields, the keys it cannot do without (`HasKeys`)
/// and the cast itself (`Cast`).
class CastTask : public TaskNode {
    ENGINE_OBJECT(CastTask, TaskNode)

public:
    ~CastTask() override;

    /// Sets and interns the message name.
    void SetMessage(std::string name);
    void SetArg(std::shared_ptr<Key> key) { arg = std::move(key); }

    void OnInitialize() override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() final;
    /// True when every key the cast reads is set.
    [[nodiscard]] virtual bool HasKeys() const = 0;
    /// The object the cast hit, or null on a miss.
    [[nodiscard]] virtual Engine::GameObject* Cast() = 0;

private:
    void InternMessage();

    std::string message;
    std::shared_ptr<Key> arg;     // optional
    Engine::MessageId messageId;  // run-time only: `message` interned
};

}  // namespace Valmora::Ostrel::Nodes
