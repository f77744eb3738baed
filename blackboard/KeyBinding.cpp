#include "blackboard/KeyBinding.h"

#include <vector>

#include "blackboard/ISyncKeyReceiver.h"
#include "blackboard/Keys.h"
#include "engine/assets/FieldKinds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel {

namespace {

[[nodiscard]] bool IsKeyField(const Engine::FieldRef& field) {
    return field.kind == Engine::FieldKind::ObjectRef && field.type &&
           field.type->IsSubclassOf(Key::StaticType());
}

/// Applies the binding rule to each key field as `VisitFields` reports it.
class KeyFieldBinder final : public Engine::FieldVisitor {
public:
    explicit KeyFieldBinder(const KeyNameMap& keyMap) : map(keyMap) {}

    void Visit(std::string_view fieldName, const Engine::FieldRef& field, std::uint32_t flags) override {
        // Keys held inside records and lists (the weighted candidates of a random pick) belong to
        // the node as much as its own key fields do, so they are bound the same way.
        if (field.kind == Engine::FieldKind::Struct) {
            field.structOps->visit(field.data, *this);
            return;
        }
        if (field.kind == Engine::FieldKind::List) {
            const std::size_t count = field.listOps->size(field.data);
            for (std::size_t i = 0; i < count; ++i)
                Visit(fieldName, field.listOps->element(field.data, i), flags);
            return;
        }
        if (!IsKeyField(field)) return;
        std::shared_ptr<Engine::Object> current = field.objectOps->get(field.data);
        if (!current) return;
        const Key& key = static_cast<const Key&>(*current);
        if (key.IsLocal()) {
            // Constants are per node and per runner: a runner writing into its copy must not
            // change what every other runner of the same asset reads.
            std::shared_ptr<Key> copy = Engine::CloneAs<Key>(key);
            if (copy) SetLocalKey(field, copy);
            return;
        }
        if (key.IsSync()) return;
        if (map.empty()) return;
        auto it = map.find(key.GetName());
        if (it == map.end() || it->second.get() == &key) return;
        SetLocalKey(field, it->second);
    }

private:
    const KeyNameMap& map;
};

}  // namespace

KeyNameMap BuildKeyNameMap(const Blackboard* blackboard) {
    if (!blackboard) return {};
    return blackboard->GetAllLocalKeys();
}

bool SetLocalKey(const Engine::FieldRef& field, const std::shared_ptr<Key>& key) {
    if (!IsKeyField(field)) return false;
    if (key && !key->GetType().IsSubclassOf(*field.type)) return false;
    return field.objectOps->set(field.data, key);
}

void InitializeKeys(Engine::Object& node, const KeyNameMap& map) {
    KeyFieldBinder binder(map);
    node.VisitFields(binder);
}

void SetSelfKeys(Blackboard& blackboard, Engine::Transform& self) {
    const Engine::Handle<Engine::Transform> handle(self);
    for (const auto& key : blackboard.Keys()) {
        if (key->IsA<SelfKey>()) static_cast<SelfKey&>(*key).SetValue(handle);
    }
}

void SynchronizeReceivers(Engine::GameObject& agent, Blackboard& blackboard) {
    std::vector<ISyncKeyReceiver*> receivers;
    agent.GetComponentsInChildren(receivers);
    for (ISyncKeyReceiver* receiver : receivers) receiver->OnSynchronization(blackboard.GetAllKeys());
}

}  // namespace Valmora::Ostrel
