/*
 * Holds the run-time side of the object model: named types and messages, the records that tell
 * handles whether an object still lives, and access to fields and values. Types and message names
 * sit in two process-wide tables, where a message name becomes a small number and handlers are
 * looked up along the chain of base types. Each SceneObject owns a count on a life record, clears
 * the record's target when it dies, and records are recycled through a free list per thread. Field
 * collection runs an object's or record's own visit function with a visitor that merely gathers
 * what it is shown.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <shared_mutex>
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

// The type registry and the message table are the process's, not a world's: registration fills
// them at start-up and every world only reads them. The locks keep a late registration (a test's
// own class, a message name first met in a file) safe while other threads' worlds run.
struct MessageNames {
    std::shared_mutex lock;
    // A deque, so a name handed out by reference stays put while others are added.
    std::deque<std::string> names{std::string()};
    // Maps a name to its index in `names`. Index 0 is taken by the empty string the deque starts
    // with, so the first name added gets 1.
    std::unordered_map<std::string, std::uint32_t> ids;
    std::vector<std::uint32_t> answered;  // ids some class registered a handler for, first come first
};

MessageNames& GetMessageNames() {
    // A static inside the function is built on first use, so code that registers during static
    // initialisation finds the table ready whatever the order of the source files.
    static MessageNames table;
    return table;
}

struct Registry {
    std::shared_mutex lock;
    std::vector<const TypeInfo*> all;
    // The keys are views and the values bare pointers, so the registry owns neither: a registered
    // TypeInfo has to live as long as the registry is used.
    std::unordered_map<std::string_view, const TypeInfo*> byName;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

// Gives the same id for the same text throughout the process, adding the name when it is new. The
// usual case, a known name, takes just the shared lock, so threads looking up names do not hold
// each other up.
MessageId MessageId::Of(std::string_view name) {
    MessageNames& table = GetMessageNames();
    std::string key(name);
    {
        std::shared_lock reading(table.lock);
        if (auto it = table.ids.find(key); it != table.ids.end()) return MessageId(it->second);
    }
    std::unique_lock writing(table.lock);
    // The shared lock was let go before this one was taken, and another thread may have added the
    // name in between. Without the second look one name could get two ids.
    if (auto it = table.ids.find(key); it != table.ids.end()) return MessageId(it->second);
    // The size before the insertion is the index the new name will have, so `names` and `ids` must
    // grow together under this lock.
    const auto id = static_cast<std::uint32_t>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return MessageId(id);
}

const std::string& MessageId::Name() const {
    MessageNames& table = GetMessageNames();
    // The returned string stays put after the lock is released, but indexing the deque still needs
    // it, because adding a name can reallocate the deque's internal block table.
    std::shared_lock reading(table.lock);
    return table.names[id];
}

TypeInfo::TypeInfo(std::string typeName, const TypeInfo* baseType, Factory create, bool abstract)
    : name(std::move(typeName)), base(baseType), factory(create), isAbstract(abstract) {}

bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    // Types are compared by address, not by name, and the walk begins at this type, so a type
    // counts as a subclass of itself.
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

void TypeInfo::AddMessage(std::string_view messageName, MessageHandler handler) const {
    const MessageId id = MessageId::Of(messageName);
    // An id enters `answered` once, however many classes handle the message, which keeps the list
    // in order of first registration.
    if (!TypeRegistry::IsMessageAnswered(id)) GetMessageNames().answered.push_back(id.Raw());
    for (auto& [existing, existingHandler] : messages) {
        if (existing == id) {
            // Registering again on the same type replaces the handler, so a type holds at most one
            // per message. Handlers of base types are left alone.
            existingHandler = std::move(handler);
            return;
        }
    }
    messages.emplace_back(id, std::move(handler));
}

// Searches this type first and then its bases, so a derived class's handler hides the one it
// inherits. The result points into the type's own list and is borrowed, not owned; null means that
// no type in the chain answers.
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
    {
        // Registering again is the common case (every world's start-up): it only reads.
        std::shared_lock reading(registry.lock);
        // The address is compared too: another type under the same name must not pass as
        // registered, but go on to the check that throws.
        if (auto it = registry.byName.find(type.Name()); it != registry.byName.end() && it->second == &type)
            return;
    }
    std::unique_lock writing(registry.lock);
    // emplace leaves an existing entry as it is, so this one step both adds the type and reveals a
    // clash or a thread that got here first. On a clash the first type keeps the name.
    auto [it, inserted] = registry.byName.emplace(type.Name(), &type);
    if (!inserted) {
        if (it->second != &type) {
            throw DuplicateKeyError("Two classes are registered under the name \"" + type.Name() + "\".");
        }
        return;
    }
    // Reached only after a fresh insertion, so `all` lists each type once, in order of
    // registration.
    registry.all.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& registry = GetRegistry();
    std::shared_lock reading(registry.lock);
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo& base) {
    std::vector<const TypeInfo*> out;
    Registry& registry = GetRegistry();
    std::shared_lock reading(registry.lock);
    for (const TypeInfo* t : registry.all) {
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
        // Suggests only types that could be used in the place of the wrong name: those that can be
        // created and, if `base` is given, derive from it.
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
    // The null base makes this the root at which the walks over `base` end.
    static const TypeInfo info("Object", nullptr, nullptr, true);
    return info;
}

Object::~Object() = default;

void Object::VisitFields(FieldVisitor& visit) {
    visit.Field("name", name, kFieldHidden);
}

namespace {

// Records are plain memory, not a game's state, so each thread keeps its own free list (a world
// is used by one thread at a time, and so are the handles into it). A handle let go during the
// thread's exit, after the list is gone, gives its record straight back.
struct FreeRecords {
    std::vector<LifeRecord*> records;
    ~FreeRecords() {
        // Set before the records are deleted, so from here on the two functions below stay away
        // from the list.
        gone = true;
        for (LifeRecord* record : records) {
            // Records on the list were poisoned when they were put there, and have to be opened
            // again before they are deleted.
            ASAN_UNPOISON_MEMORY_REGION(record, sizeof(LifeRecord));
            delete record;
        }
    }
    // Kept outside the list on purpose: a plain bool has no destructor, so it can still be read
    // after the thread's list has been destroyed.
    static inline thread_local bool gone = false;
};

FreeRecords& FreeLifeRecords() {
    static thread_local FreeRecords free;
    return free;
}

}  // namespace

// Hands out a record with a count of 1, which belongs to the object being built and is let go in
// its destructor. The most recently freed record is reused first.
LifeRecord* Detail::NewLifeRecord(Object* target) {
    // Has to be tested before FreeLifeRecords is called, since that would return a list that is
    // already destroyed.
    if (FreeRecords::gone) return new LifeRecord{target, 1};
    auto& free = FreeLifeRecords().records;
    if (free.empty()) return new LifeRecord{target, 1};
    LifeRecord* record = free.back();
    free.pop_back();
    // Must come before the assignment below, which writes to memory that is poisoned while the
    // record lies on the list.
    ASAN_UNPOISON_MEMORY_REGION(record, sizeof(LifeRecord));
    *record = LifeRecord{target, 1};
    return record;
}

void Detail::FreeLifeRecord(LifeRecord* record) noexcept {
    if (FreeRecords::gone) {
        delete record;
        return;
    }
    auto& free = FreeLifeRecords().records;
    try {
        // Growing the vector can throw, and an exception leaving a noexcept function would end the
        // program, hence the catch. Poisoning comes second, so a record that could not be kept is
        // deleted unpoisoned.
        free.push_back(record);
        // A handle that reads its record after letting it go is caught as if it had been freed.
        ASAN_POISON_MEMORY_REGION(record, sizeof(LifeRecord));
    } catch (...) {
        delete record;  // no room to keep it: give it back instead
    }
}

SceneObject::SceneObject() : life(Detail::NewLifeRecord(this)) {}

SceneObject::~SceneObject() {
    // Has to precede the release: once this object's count is gone, the record may lie on the free
    // list or already serve another object, and clearing its target then would hit the wrong one.
    InvalidateHandles();
    Detail::Release(life);
}

void SceneObject::InvalidateHandles() {
    // Only the target is cleared. The record itself stays, so that remaining handles can still
    // read it and find null. Calling this twice does no harm.
    if (life) life->target = nullptr;
}

// ---- fields ---------------------------------------------------------------------------------

std::int64_t FieldRef::GetEnum() const {
    // The width has to match the enum's storage, or neighbouring bytes would be read as well.
    // Sizes other than 1, 2 and 8 are taken as four bytes. Values are read as signed, so a single
    // byte 0xFF comes out as -1.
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
    // Uses the same widths as GetEnum, so a value that fits survives the round trip. There is no
    // range check: 300 written to a one-byte enum is stored as 44.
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

// Appends each visited field to a vector it only refers to, so that vector must outlive the
// collector. The order is the one in which the fields are visited.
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
    // Runs the visit function of the record's type on its data, so `record` must describe a
    // struct: structOps is used without a null check.
    record.structOps->visit(record.data, collector);
    return out;
}

// ---- values ---------------------------------------------------------------------------------

bool Value::IsNone() const {
    if (std::holds_alternative<std::monostate>(storage)) return true;
    // A handle or shared pointer that holds nothing counts as none as well, though the variant is
    // not empty. Zero, false and the empty string are values and do not.
    if (const auto* handle = std::get_if<Handle<SceneObject>>(&storage)) return *handle == nullptr;
    if (const auto* object = std::get_if<std::shared_ptr<Object>>(&storage)) return *object == nullptr;
    return false;
}

bool Detail::ValueToDouble(const Value& value, double& out) {
    return std::visit(
        [&](const auto& v) -> bool {
            using V = std::decay_t<decltype(v)>;
            // C++ counts bool as arithmetic, so it is excluded by name to keep true from passing
            // as 1. When the result is false, `out` is left untouched.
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
                // The bool and float branches must stand before the general arithmetic one, which
                // would otherwise take them and print "true" or skip FloatToString.
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, float>) {
                return FloatToString(v);
            } else if constexpr (std::is_arithmetic_v<V>) {
                return fmt::format("{}", v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, Handle<SceneObject>>) {
                // The handle is tested before it is followed, so a value whose object is gone
                // prints as "Null".
                if (!v) return std::string("Null");
                return v->GetDisplayName();
            } else if constexpr (std::is_same_v<V, std::shared_ptr<Object>>) {
                return v ? v->GetName() : std::string("Null");
            } else {
                // The qualification is needed because inside this member the plain name ToString
                // finds Value::ToString and hides the free functions.
                return Engine::ToString(v);
            }
        },
        storage);
}

}  // namespace Engine
