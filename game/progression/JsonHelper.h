#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

/// A catalogue text that cannot be read at all: not JSON, not an object, or without an "Items"
/// array. `what()` says which.
class CatalogueFormatError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Converts store catalogues to and from their file text:
/// `{"Items":[{...},{...}]}`, written without whitespace, one object per record with the record's
/// members in declaration order, pictures as the path of their picture file (null for none).
/// Defined for `WeaponsData` and `CharacterData`.
class JsonHelper final {
public:
    /// The file's top level: the serialiser only writes an object there, so the list is wrapped.
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        void VisitFields(Engine::FieldVisitor& visit) { visit.Field("Items", Items); }
    };

    /// The file text of `array`.
    template <class T>
    [[nodiscard]] static std::string ToJson(const std::vector<T>& array);

    /// The records of a file text. Throws `CatalogueFormatError` when the text is not a JSON object
    /// with an "Items" array.
    ///
    /// Single bad values do not fail the whole text: a member that is missing, of the wrong kind,
    /// out of range (every number must lie in [0, `kMaxNumber`]) or naming a picture file that does
    /// not exist keeps the value of `fallback`'s entry at the same index (a default record without
    /// one), and one line per problem, "$.Items[i].member: what is wrong", goes to `problems`.
    /// With a non-empty `fallback` the result also has its length: missing entries are taken from
    /// it, surplus ones dropped (each reported).
    template <class T>
    [[nodiscard]] static std::vector<T> FromJson(std::string_view text,
                                                 const std::vector<T>* fallback = nullptr,
                                                 std::vector<std::string>* problems = nullptr);

    /// Largest price, damage, health or level a catalogue may hold.
    static constexpr std::int64_t kMaxNumber = 100'000'000;
};
