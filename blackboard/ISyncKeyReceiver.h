#pragma once

#include <memory>
#include <vector>

#include "blackboard/Key.h"

namespace Valmora::Ostrel {

/// A component that wants a runner's run-time keys. The runner calls `OnSynchronization` once,
/// right after it has cloned its blackboard and set its self keys, with every key of that
/// blackboard: its own keys first, then its ancestors'. A receiver typically picks, for each
/// key it is configured with, the first key of the same name and keeps using that one.
///
/// Components implement it next to `Engine::Component` (multiple inheritance); the runner finds
/// them with `GameObject::GetComponentsInChildren<ISyncKeyReceiver>`.
class ISyncKeyReceiver {
public:
    virtual ~ISyncKeyReceiver() = default;

    /// `keys` is valid for the call only; keep the keys, not the list.
    virtual void OnSynchronization(const std::vector<std::shared_ptr<Key>>& keys) = 0;

protected:
    ISyncKeyReceiver() = default;
    ISyncKeyReceiver(const ISyncKeyReceiver&) = default;
    ISyncKeyReceiver& operator=(const ISyncKeyReceiver&) = default;
};

}  // namespace Valmora::Ostrel
