#include "engine/core/Object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Field.h"
#include "engine/core/MathText.h"
#include "engine/core/NearestNames.h"
#include "engine/core/Value.h"

namespace Engine {

// ---- types ----------------------------------------------------------------------------------

namespace {

struct MessageNames {
    std::vector<std::string> names{std::string()};
    std::unordered_map<std::string, std::uint32_t> ids;
    std::vector<std::uint32_t> answered;  // ids some class registered a handler for, first come first
};

MessageNames& GetMessageNames() {
    static MessageNames table;
    return table;
}

struct Registry {
    std::vector<const TypeInfo*> all;
    std::unordered_map<std::string_view, const TypeInfo*> byName;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

MessageId MessageId::Of(std::string_view name) {
    MessageNames& table = GetMessageNames();
    auto it = table.ids.find(std::string(name));
    if (it != table.ids.end()) return MessageId(it->second);
    const auto id = static_cast<std::uint32_t>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return MessageId(id);
}

const std::string& MessageId::Name() const {
    return GetMessageNames().names[id];
}

TypeInfo::TypeInfo(std::string typeName, const TypeInfo* baseType, Factory create, bool abstract)
    : name(std::move(typeName)), base(baseType), factory(create), isAbstract(abstract) {}

bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

void TypeInfo::AddMessage(std::string_view messageName, MessageHandler handler) const {
    const MessageId id = MessageId::Of(messageName);
    if (!TypeRegistry::IsMessageAnswered(id)) GetMessageNames().answered.push_back(id.Raw());
    for (auto& [existing, existingHandler] : messages) {
        if (existing == id) {
            existingHandler = std::move(handler);
            return;
        }
    }
    messages.emplace_back(id, std::move(handler));
}

const MessageHandler* TypeInfo::FindMessage(MessageId id) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const auto& [existing, handler] : t->messages) {
            if (existing == id) return &handler;
        }
    }
    return nullptr;
}

std::vector<std::string> TypeInfo::MessageNames() const {
    std::vector<std::string> names;
    names.reserve(messages.size());
    for (const auto& [id, handler] : messages) names.push_back(id.Name());
    return names;
}

void TypeRegistry::Register(const TypeInfo& type) {
    Registry& registry = GetRegistry();
    auto [it, inserted] = registry.byName.emplace(type.Name(), &type);
    if (!inserted) {
        if (it->second != &type) {
            throw DuplicateKeyError("Two classes are registered under the name \"" + type.Name() + "\".");
        }
        return;
    }
    registry.all.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& registry = GetRegistry();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo& base) {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* t : GetRegistry().all) {
        if (t->IsSubclassOf(base)) out.push_back(t);
    }
    return out;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() {
    return GetRegistry().all;
}

std::string TypeRegistry::DidYouMean(std::string_view name, const TypeInfo* base) {
    NearestNames nearest(name);
    for (const TypeInfo* type : GetRegistry().all) {
        if (type->CanCreate() && (!base || type->IsSubclassOf(*base))) nearest.Consider(type->Name());
    }
    return nearest.DidYouMean();
}

bool TypeRegistry::IsMessageAnswered(MessageId id) {
    const auto& answered = GetMessageNames().answered;
    return id.IsValid() && std::find(answered.begin(), answered.end(), id.Raw()) != answered.end();
}

std::vector<std::string> TypeRegistry::AnsweredMessages() {
    const MessageNames& table = GetMessageNames();
    std::vector<std::string> names;
    names.reserve(table.answered.size());
    for (std::uint32_t id : table.answered) names.emplace_back(table.names[id]);
    return names;
}

// ---- objects --------------------------------------------------------------------------------

const TypeInfo& Object::StaticType() {
    static const TypeInfo info("Object", nullptr, nullptr, true);
    return info;
}

Object::~Object() = default;

void Object::VisitFields(FieldVisitor& visit) {
    visit.Field("name", name, kFieldHidden);
}

namespace {

// Never destroyed: handles held by statics may let their records go during exit, after any
// destructor of this list would have run. What it holds stays reachable, so leak checkers are
// content.
std::vector<LifeRecord*>& FreeLifeRecords() {
    static auto* records = new std::vector<LifeRecord*>();
    return *records;
}

}  // namespace

LifeRecord* Detail::NewLifeRecord(Object* target) {
    auto& free = FreeLifeRecords();
    if (free.empty()) return new LifeRecord{target, 1};
    LifeRecord* record = free.back();
    free.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(record, sizeof(LifeRecord));
    *record = LifeRecord{target, 1};
    return record;
}

void Detail::FreeLifeRecord(LifeRecord* record) noexcept {
    auto& free = FreeLifeRecords();
    try {
        free.push_back(record);
        // A handle that reads its record after letting it go is caught as if it had been freed.
        ASAN_POISON_MEMORY_REGION(record, sizeof(LifeRecord));
    } catch (...) {
        delete record;  // no room to keep it: give it back instead
    }
}

SceneObject::SceneObject() : life(Detail::NewLifeRecord(this)) {}

SceneObject::~SceneObject() {
    InvalidateHandles();
    Detail::Release(life);
}

void SceneObject::InvalidateHandles() {
    if (life) life->target = nullptr;
}

// ---- fields ---------------------------------------------------------------------------------

std::int64_t FieldRef::GetEnum() const {
    switch (enumSize) {
        case 1:
            return *static_cast<const std::int8_t*>(data);
        case 2:
            return *static_cast<const std::int16_t*>(data);
        case 8:
            return *static_cast<const std::int64_t*>(data);
        default:
            return *static_cast<const std::int32_t*>(data);
    }
}

void FieldRef::SetEnum(std::int64_t value) const {
    switch (enumSize) {
        case 1:
            *static_cast<std::int8_t*>(data) = static_cast<std::int8_t>(value);
            break;
        case 2:
            *static_cast<std::int16_t*>(data) = static_cast<std::int16_t>(value);
            break;
        case 8:
            *static_cast<std::int64_t*>(data) = value;
            break;
        default:
            *static_cast<std::int32_t*>(data) = static_cast<std::int32_t>(value);
            break;
    }
}

namespace {

class Collector final : public FieldVisitor {
public:
    explicit Collector(std::vector<CollectedField>& out) : fields(out) {}
    void Visit(std::string_view name, const FieldRef& field, std::uint32_t flags) override {
        fields.push_back(CollectedField{name, field, flags});
    }

private:
    std::vector<CollectedField>& fields;
};

}  // namespace

std::vector<CollectedField> CollectFields(Object& object) {
    std::vector<CollectedField> out;
    Collector collector(out);
    object.VisitFields(collector);
    return out;
}

std::vector<CollectedField> CollectFields(const FieldRef& record) {
    std::vector<CollectedField> out;
    Collector collector(out);
    record.structOps->visit(record.data, collector);
    return out;
}

namespace {

/// A window of up to `kCapacity` consecutive fields of one object or record, recorded on the
/// stack: copying runs for every node and key of a runner's tree, so it must not build field
/// lists on the heap. Fields past the window are counted, not kept; the copier walks them in
/// further windows. The storage is left uninitialised: clearing it would cost more than the copy.
class FieldWindow final : public FieldVisitor {
public:
    static constexpr std::size_t kCapacity = 32;

    explicit FieldWindow(std::size_t firstField) : first(firstField) {}

    void Visit(std::string_view name, const FieldRef& field, std::uint32_t flags) override {
        (void)name;
        if (seen >= first && seen - first < kCapacity) {
            const std::size_t slot = seen - first;
            new (&storage[slot * sizeof(FieldRef)]) FieldRef(field);
            deep[slot] = (flags & kFieldInline) != 0;
        }
        ++seen;
    }

    /// Fields recorded in this window.
    [[nodiscard]] std::size_t Count() const { return seen <= first ? 0 : std::min(seen - first, kCapacity); }
    /// True when the object has fields after this window.
    [[nodiscard]] bool HasMore() const { return seen > first + kCapacity; }
    [[nodiscard]] const FieldRef& Field(std::size_t slot) const {
        return *std::launder(reinterpret_cast<const FieldRef*>(&storage[slot * sizeof(FieldRef)]));
    }
    [[nodiscard]] bool IsDeep(std::size_t slot) const { return deep[slot]; }

private:
    static_assert(std::is_trivially_copyable_v<FieldRef> && std::is_trivially_destructible_v<FieldRef>);
    std::size_t first;
    std::size_t seen = 0;
    std::array<bool, kCapacity> deep;
    alignas(FieldRef) unsigned char storage[kCapacity * sizeof(FieldRef)];
};

/// Copies field i of the source into field i of the target, for every i both have. The two
/// visits describe an object's or a record's fields (`VisitFields`).
template <class VisitSource, class VisitTarget>
void CopyVisitedFields(VisitSource&& visitSource, VisitTarget&& visitTarget) {
    for (std::size_t first = 0;; first += FieldWindow::kCapacity) {
        FieldWindow from(first);
        visitSource(from);
        FieldWindow to(first);
        visitTarget(to);
        const std::size_t count = std::min(from.Count(), to.Count());
        for (std::size_t i = 0; i < count; ++i) CopyFieldValue(from.Field(i), to.Field(i), from.IsDeep(i));
        if (!from.HasMore() || !to.HasMore()) return;
    }
}

}  // namespace

void CopyFieldValue(const FieldRef& source, const FieldRef& target, bool deep) {
    ENGINE_ASSERT(source.kind == target.kind, "copying a field into a field of another kind");
    switch (source.kind) {
        case FieldKind::Bool:
            target.As<bool>() = source.As<bool>();
            break;
        case FieldKind::Int16:
            target.As<std::int16_t>() = source.As<std::int16_t>();
            break;
        case FieldKind::Int32:
            target.As<std::int32_t>() = source.As<std::int32_t>();
            break;
        case FieldKind::Int64:
            target.As<std::int64_t>() = source.As<std::int64_t>();
            break;
        case FieldKind::Float:
            target.As<float>() = source.As<float>();
            break;
        case FieldKind::Double:
            target.As<double>() = source.As<double>();
            break;
        case FieldKind::String:
            if (source.stringOps && source.stringOps == target.stringOps) {
                source.stringOps->copy(source.data, target.data);
            } else {
                target.SetString(source.GetString());
            }
            break;
        case FieldKind::Vector2:
            target.As<Vector2>() = source.As<Vector2>();
            break;
        case FieldKind::Vector3:
            target.As<Vector3>() = source.As<Vector3>();
            break;
        case FieldKind::Quaternion:
            target.As<Quaternion>() = source.As<Quaternion>();
            break;
        case FieldKind::Color:
            target.As<Color>() = source.As<Color>();
            break;
        case FieldKind::Enum:
            target.SetEnum(source.GetEnum());
            break;
        case FieldKind::ObjectRef: {
            std::shared_ptr<Object> value = source.objectOps->get(source.data);
            if (deep && value) value = CloneObject(*value);
            target.objectOps->set(target.data, value);
            break;
        }
        case FieldKind::SceneRef: {
            Handle<SceneObject> value = source.sceneOps->get(source.data);
            target.sceneOps->set(target.data, value.Get());
            break;
        }
        case FieldKind::Struct:
            ENGINE_ASSERT(source.structOps == target.structOps,
                          "copying a record into a record of another type");
            CopyVisitedFields([&](FieldVisitor& visitor) { source.structOps->visit(source.data, visitor); },
                              [&](FieldVisitor& visitor) { target.structOps->visit(target.data, visitor); });
            break;
        case FieldKind::List: {
            const std::size_t count = source.listOps->size(source.data);
            target.listOps->resize(target.data, count);
            for (std::size_t i = 0; i < count; ++i) {
                CopyFieldValue(source.listOps->element(source.data, i),
                               target.listOps->element(target.data, i), deep);
            }
            break;
        }
    }
}

void CopyPersistedFields(Object& source, Object& target) {
    if (&source.GetType() != &target.GetType()) {
        throw InvalidOperationError("Cannot copy the fields of a " + source.GetType().Name() + " into a " +
                                    target.GetType().Name() + ".");
    }
    CopyVisitedFields([&](FieldVisitor& visitor) { source.VisitFields(visitor); },
                      [&](FieldVisitor& visitor) { target.VisitFields(visitor); });
}

std::shared_ptr<Object> CloneObject(const Object& source) {
    std::shared_ptr<Object> copy = source.GetType().Create();
    if (!copy) return nullptr;
    CopyPersistedFields(const_cast<Object&>(source), *copy);
    return copy;
}

// ---- values ---------------------------------------------------------------------------------

bool Value::IsNone() const {
    if (std::holds_alternative<std::monostate>(storage)) return true;
    if (const auto* handle = std::get_if<Handle<SceneObject>>(&storage)) return *handle == nullptr;
    if (const auto* object = std::get_if<std::shared_ptr<Object>>(&storage)) return *object == nullptr;
    return false;
}

bool Detail::ValueToDouble(const Value& value, double& out) {
    return std::visit(
        [&](const auto& v) -> bool {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
                out = static_cast<double>(v);
                return true;
            } else {
                return false;
            }
        },
        value.storage);
}

std::string Value::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return "Null";
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, float>) {
                return FloatToString(v);
            } else if constexpr (std::is_arithmetic_v<V>) {
                return fmt::format("{}", v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, Handle<SceneObject>>) {
                if (!v) return std::string("Null");
                return v->GetDisplayName();
            } else if constexpr (std::is_same_v<V, std::shared_ptr<Object>>) {
                return v ? v->GetName() : std::string("Null");
            } else {
                return Engine::ToString(v);
            }
        },
        storage);
}

}  // namespace Engine
