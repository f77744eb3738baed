/*
 * Copies an object by recording the fields of the source and of a new instance into two fixed
 * stack buffers, then copying value by value between entries of equal index. The pairing relies on
 * both objects, being of one class, reporting the same fields in the same order. A class with too
 * many fields for the buffers goes through Engine::CopyPersistedFields instead.
 */
#include "behaviour_tree/NodeCopy.h"

#include <array>
#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

namespace {

/// Records the fields of one object into a buffer on the stack; `overflow` when it is too
/// small. The buffer is left uninitialised: clearing it would cost more than the copy.
class FieldRecorder final : public Engine::FieldVisitor {
public:
    static constexpr std::size_t kCapacity = 32;

    void Visit(std::string_view name, const Engine::FieldRef& field, std::uint32_t flags) override {
        (void)name;
        // The 33rd field sets the flag and is dropped, so an overflowed recording is incomplete
        // and must not be used for pairing.
        if (count == kCapacity) {
            overflow = true;
            return;
        }
        // The storage is raw bytes, so each reference is constructed in its slot; slots from
        // `count` upwards hold no object and must not be read.
        new (&storage[count * sizeof(Engine::FieldRef)]) Engine::FieldRef(field);
        inlineFlags[count] = (flags & Engine::kFieldInline) != 0;
        ++count;
    }

    [[nodiscard]] const Engine::FieldRef& Field(std::size_t index) const {
        return *std::launder(
            reinterpret_cast<const Engine::FieldRef*>(&storage[index * sizeof(Engine::FieldRef)]));
    }

    std::array<bool, kCapacity> inlineFlags;
    std::size_t count = 0;
    bool overflow = false;

private:
    // No destructor is ever run on the slots, so the type must not need one.
    static_assert(std::is_trivially_copyable_v<Engine::FieldRef> &&
                  std::is_trivially_destructible_v<Engine::FieldRef>);
    alignas(Engine::FieldRef) unsigned char storage[kCapacity * sizeof(Engine::FieldRef)];
};

}  // namespace

std::shared_ptr<Engine::Object> CopyAssetObject(const Engine::Object& source) {
    Engine::Object* raw = source.GetType().CreateRaw();
    if (!raw) return nullptr;
    std::shared_ptr<Engine::Object> copy(raw);
    // VisitFields is not const, hence the cast; the source's fields serve only as the side copied
    // from.
    auto& from = const_cast<Engine::Object&>(source);
    FieldRecorder sourceFields;
    from.VisitFields(sourceFields);
    FieldRecorder copyFields;
    copy->VisitFields(copyFields);
    // Tested before the first value is copied, so the fallback starts from a newly constructed
    // object.
    if (sourceFields.overflow || copyFields.overflow) {
        Engine::CopyPersistedFields(from, *copy);
        return copy;
    }
    for (std::size_t i = 0; i < sourceFields.count && i < copyFields.count; ++i) {
        Engine::CopyFieldValue(sourceFields.Field(i), copyFields.Field(i), sourceFields.inlineFlags[i]);
    }
    return copy;
}

}  // namespace Valmora::Ostrel
