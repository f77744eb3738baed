#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "blackboard/Key.h"
#include "engine/core/Color.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

// Editor markers. None of them changes run-time behaviour; tools (the editor, `ostrel check`)
// read them to decide which keys they offer for a field. Field markers are field flags passed to
// `FieldVisitor::Field`, for example
//     visit.Field("target", target, NonLocalAttribute::kFlags | HideSelfKeyAttribute::kFlags);

/// The key field must name a blackboard key; a local constant is not offered.
struct NonLocalAttribute {
    static constexpr std::uint32_t kFlags = Engine::kFieldNonLocal;
};

/// Self keys are not offered for this key field.
struct HideSelfKeyAttribute {
    static constexpr std::uint32_t kFlags = Engine::kFieldHideSelfKey;
};

/// A field that links to the runner; a marker only, with no flag of its own.
struct RunnerLinkAttribute {
    static constexpr std::uint32_t kFlags = Engine::kFieldNone;
};

/// Display colour of a key class in the editor (alpha is 1). Attach to the key class:
/// `FloatKey::StaticType().SetAttribute(KeyColorAttribute(0.2f, 0.6f, 1.0f))`.
struct KeyColorAttribute {
    constexpr KeyColorAttribute(float red, float green, float blue) : color(red, green, blue, 1.0f) {}
    Engine::Color color;
};

/// The value types whose keys each listed key field of a node class accepts, for fields that
/// take keys of several classes (a `Key` field that accepts transforms and 3D vectors, say).
/// Attached once per node class:
///     MoveToTask::StaticType().SetAttribute(KeyTypesAttribute{
///         {{"target", {typeid(Engine::Handle<Engine::Transform>), typeid(Engine::Vector3)}}}});
/// Fields that are not listed accept any key of their declared class.
struct KeyTypesAttribute {
    struct FieldTypes {
        std::string field;
        std::vector<std::type_index> valueTypes;
    };
    std::vector<FieldTypes> fields;

    /// The accepted value types of `fieldName`, or null when the field is not listed.
    [[nodiscard]] const std::vector<std::type_index>* For(std::string_view fieldName) const {
        for (const auto& entry : fields) {
            if (entry.field == fieldName) return &entry.valueTypes;
        }
        return nullptr;
    }

    /// Whether `key` may be chosen for `fieldName`: unlisted fields accept every key.
    [[nodiscard]] bool Accepts(std::string_view fieldName, const Key& key) const {
        const auto* types = For(fieldName);
        if (!types) return true;
        const std::type_index valueType(key.GetValueType());
        for (const auto& type : *types) {
            if (type == valueType) return true;
        }
        return false;
    }
};

}  // namespace Valmora::Ostrel
