#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Type.h"

namespace Engine {

class FieldVisitor;
class GameObject;

/// What a call bound in a scene file passes to its method.
enum class PersistentArgument { None = 0, Object = 1, Int = 2, Float = 3, String = 4, Bool = 5 };

/// A press handler written in a scene file: the by-name message `method` sent to `target` (every
/// component of that object that answers it), with an optional fixed argument. This is how a
/// panel's button reaches a game method that no code calls.
struct PersistentCall {
    Handle<GameObject> target;
    std::string method;
    PersistentArgument argument = PersistentArgument::None;
    Handle<SceneObject> objectArgument;
    std::int32_t intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;

    /// Sends the message; nothing happens when the target is gone or has no such method (the
    /// latter is logged once as a warning).
    void Invoke() const;
    void VisitFields(FieldVisitor& visit);

private:
    mutable MessageId methodId;  // interned on the first call, so presses compare ids only
    mutable std::string internedName;
    mutable bool unansweredWarned = false;
};

/// A UI notification with two kinds of handlers: calls bound in the scene file (persistent,
/// invoked first, in file order) and listeners added by code (in the order added).
///
/// `RemoveAllListeners` removes the code listeners only: the file's calls are content, and a
/// component that rebinds a button (remove all, add its own) must not silence what the scene
/// wired. The listener list follows `Event`: a listener added or removed while the event is being
/// invoked takes effect from the next invocation.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Appends `listener`; the token removes it again.
    EventToken AddListener(Listener listener) { return listeners.Subscribe(std::move(listener)); }
    void RemoveListener(EventToken token) { listeners.Unsubscribe(token); }
    /// Removes every listener added by code; the scene file's calls stay.
    void RemoveAllListeners() { listeners.Clear(); }
    /// Listeners added by code.
    [[nodiscard]] std::size_t GetListenerCount() const { return listeners.Count(); }

    [[nodiscard]] std::vector<PersistentCall>& GetPersistentCalls() { return persistentCalls; }
    [[nodiscard]] const std::vector<PersistentCall>& GetPersistentCalls() const { return persistentCalls; }

    /// Runs the file's calls, then the code listeners.
    void Invoke(Args... args) const {
        for (const PersistentCall& call : persistentCalls) call.Invoke();
        listeners.Raise(args...);
    }

private:
    Event<Args...> listeners;
    std::vector<PersistentCall> persistentCalls;
};

}  // namespace Engine

ENGINE_ENUM(Engine::PersistentArgument, {"None", Engine::PersistentArgument::None},
            {"Object", Engine::PersistentArgument::Object}, {"Int", Engine::PersistentArgument::Int},
            {"Float", Engine::PersistentArgument::Float}, {"String", Engine::PersistentArgument::String},
            {"Bool", Engine::PersistentArgument::Bool})
