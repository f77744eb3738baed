#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "behaviour_tree/DecoratorNode.h"
#include "behaviour_tree/ObserverAbort.h"
#include "engine/core/Event.h"

namespace Valmora::Ostrel {

/// A decorator that watches a value (a blackboard key, a geometric test) and reports changes of
/// its condition to its container, which may abort running parts of the tree and move execution
/// back to itself (`WrapNode::OnNotified`).
///
/// As a gate it starts its container while the condition holds. Without the self bit of
/// `observerAbort` the condition gates only the start; with it, the condition is evaluated anew
/// on every tick while running and a false result fails the decorator without ticking the
/// container.
///
/// Concrete observers provide `CalculateResult` and the change subscription: they call the
/// callback given to `SubscribeValueChange` after every change of the observed value (typically
/// by forwarding a key's `ValueChanged`), and must stop calling it once the decorator is
/// destroyed.
class ObserverDecorator : public DecoratorNode {
    ENGINE_OBJECT(ObserverDecorator, DecoratorNode)

public:
    ObserverDecorator() = default;
    ~ObserverDecorator() override;

    /// The condition.
    [[nodiscard]] virtual bool CalculateResult() = 0;
    /// The choices of `observerAbort` the editor hides: `LowPriority` and `Both` under a
    /// sequencer (there is no lower-priority branch a sequencer could resume at), else none.
    [[nodiscard]] virtual std::vector<ObserverAbort> GetHiddenObserverAborts() const;
    /// Subscribes `callback` to changes of the observed value; returns the token that removes it.
    virtual Engine::EventToken SubscribeValueChange(std::function<void()> callback) = 0;
    /// Removes a subscription made by `SubscribeValueChange`.
    virtual void UnsubscribeValueChange(Engine::EventToken token) = 0;

    /// Raised by a report: the condition's new result. The decorator's container subscribes at
    /// initialisation.
    [[nodiscard]] Engine::Event<bool>& OnNotifyObserver() {
        if (!notifyObserverEvent) notifyObserverEvent = std::make_unique<Engine::Event<bool>>();
        return *notifyObserverEvent;
    }

    /// The value-change handler: recomputes the condition and reports it (on every change with
    /// `OnValueChange`, only when the result changed with `OnResultChange`). Subscribed to the
    /// observed value at initialisation; public so that an observer whose value has no change
    /// notification can call it itself.
    void OnObservedValueChanged();

    [[nodiscard]] NotifyObserver GetNotifyObserver() const { return notifyObserver; }
    void SetNotifyObserver(NotifyObserver value) { notifyObserver = value; }
    [[nodiscard]] ObserverAbort GetObserverAbort() const { return observerAbort; }
    void SetObserverAbort(ObserverAbort value) { observerAbort = value; }
    /// True once the decorator passed the tick on in this activation; cleared when it is left.
    [[nodiscard]] bool IsRunning() const { return running; }
    /// The last result computed by a tick (while not running) or by a report.
    [[nodiscard]] bool GetLastResult() const { return lastResult; }

    /// The `AuxiliaryNode` step, then subscribes the value-change handler. Overrides call it.
    void OnInitialize() override;
    /// Does nothing; a subclass overrides it when it needs a hook after every tick.
    void OnFlowUpdate() override {}
    /// The type's display name (or "Undefined"), then a line naming what it aborts.
    [[nodiscard]] std::string GetDescription() const override;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() final;
    /// Clears `running`. Overrides must call it.
    void OnExit() override;

    NotifyObserver notifyObserver = NotifyObserver::OnResultChange;
    ObserverAbort observerAbort = ObserverAbort::None;
    bool running = false;
    bool lastResult = false;

private:
    // Behind a pointer: reports are rare, and without it the fields of a condition class (its
    // key and query, which every tick reads) lie next to the ones above.
    std::unique_ptr<Engine::Event<bool>> notifyObserverEvent;
};

}  // namespace Valmora::Ostrel
