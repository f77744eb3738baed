#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetReader.h"
#include "engine/core/Field.h"
#include "engine/core/Object.h"

namespace Engine {

/// Everything the engine does with a field of one kind, in one row: reading it from a file,
/// writing it back, copying it into another field of the kind, and reaching the fields it holds
/// (a list's elements, a record's members). The JSON reader and writer, the object copier and a
/// template's reference remapping all dispatch here, so they cannot drift apart, and a new kind
/// is one description (`FieldKindIo` in FieldKinds.cpp) and one row of the table.
struct FieldKindOps {
    FieldKind kind;
    /// Reads `value` into `field`; a bad value is refused with `reader.Fail` at `jsonPath`.
    void (*read)(AssetReader& reader, const FieldRef& field, std::uint32_t flags,
                 const AssetReader::json& value, const std::string& jsonPath);
    /// The JSON form `read` takes back.
    AssetReader::json (*write)(AssetWriter& writer, const FieldRef& field, std::uint32_t flags);
    /// Copies `source` into `target` (of the same kind and declared type); object references are
    /// shared unless `deep` (inline sub-objects).
    void (*copy)(const FieldRef& source, const FieldRef& target, bool deep);
    /// Calls `visit` for every field this one holds: each element of a list (with the list's
    /// `flags`), each member of a record; nothing for the other kinds.
    void (*visitNested)(const FieldRef& field, std::uint32_t flags, FieldVisitor& visit);
};

/// The row of `kind`.
[[nodiscard]] const FieldKindOps& OpsOf(FieldKind kind);

/// Copies the value of `source` into `target`; both must describe the same declared type.
/// Object references are shared unless `deep` (inline sub-objects) is set.
void CopyFieldValue(const FieldRef& source, const FieldRef& target, bool deep);

/// A new object of `source`'s class whose persisted fields are copied from `source` and whose
/// other fields keep their construction defaults. Object references are copied as references;
/// fields marked inline are copied deeply. Null for a class that cannot be created. Nothing is
/// allocated per field (a runner copies every node and key of its tree this way); what the copy
/// itself holds is.
[[nodiscard]] std::shared_ptr<Object> CloneObject(const Object& source);

template <class T>
[[nodiscard]] std::shared_ptr<T> CloneAs(const T& source) {
    return std::static_pointer_cast<T>(CloneObject(source));
}

/// Copies every persisted field of `source` into `target`, which must be of the same class;
/// allocates only what the copied values hold.
void CopyPersistedFields(Object& source, Object& target);

namespace Detail {
/// The field named `name` among `fields`, or null.
[[nodiscard]] const CollectedField* FindField(const std::vector<CollectedField>& fields,
                                              std::string_view name);
/// "(known fields: a, b, c)", then the nearest of them to `name`, if any is near.
[[nodiscard]] std::string KnownFields(std::string_view name, const std::vector<CollectedField>& fields);
}  // namespace Detail

}  // namespace Engine
