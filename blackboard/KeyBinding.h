#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "blackboard/Blackboard.h"
#include "blackboard/Key.h"
#include "engine/core/Field.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Valmora::Ostrel {

/// Name → key map built from a blackboard by the binding rule (step 1); empty for null.
using KeyNameMap = std::unordered_map<std::string, std::shared_ptr<Key>>;

/// The map that node key fields are bound with: `blackboard->Keys()` walked in order, a later
/// key replacing an earlier one of the same name, so an own key shadows an ancestor's (unlike
/// `TryFindKey`, where the ancestor wins). Empty for a null blackboard.
[[nodiscard]] KeyNameMap BuildKeyNameMap(const Blackboard* blackboard);

/// Rebinds the key fields of `node` to a runner's keys: the fields its class declares, then
/// those of each base class (the order of `VisitFields`), taking only object-reference fields
/// whose declared class is a key class.
///
/// For each non-empty key field: a local key is replaced by a whole copy of itself (value
/// included), so each runner owns its constants; a synced key is left alone, it is the shared
/// asset key; any other key is replaced by the key of the same name in `map` when there is one
/// and the field's declared class accepts it, and is otherwise left as it is. Lists of keys and
/// keys inside records are not key fields and are not touched. Looks each name up once and
/// allocates only for the copies of local keys.
void InitializeKeys(Engine::Object& node, const KeyNameMap& map);

/// Stores `key` in the key field `field` when the field's declared class accepts it (none is
/// always accepted). Returns false, leaving the field unchanged, otherwise.
bool SetLocalKey(const Engine::FieldRef& field, const std::shared_ptr<Key>& key);

/// Sets every key of `blackboard.Keys()` (ancestors' keys included) whose class is `SelfKey`
/// or derives from it to `self`, through `SetValue`, so observers of a self key hear about it
/// only when it really changes.
void SetSelfKeys(Blackboard& blackboard, Engine::Transform& self);

/// Calls `OnSynchronization(blackboard.GetAllKeys())` on every `ISyncKeyReceiver` component of
/// `agent` and of its active descendants, in hierarchy and component order. Each receiver gets
/// a fresh list, so one receiver editing its list does not affect the next.
void SynchronizeReceivers(Engine::GameObject& agent, Blackboard& blackboard);

}  // namespace Valmora::Ostrel
