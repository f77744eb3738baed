/*
 * Turns JSON text into registered engine objects and back, throwing an error with the file and
 * JSON path at the first problem. Parsed text goes to ReadObject, which creates an object from its
 * "type"; ReadFields then hands each member to the operations for its field's kind. A reference by
 * id may name something defined later, so it waits in a pending list until ResolveReferences runs,
 * and the object holding that field must live until then. Default resolvers and object checks are
 * shared by all readers, while ids, pending references and nesting depth belong to one.
 * AssetWriter goes the other way through the same table of kinds.
 */
#include "engine/assets/AssetReader.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldKinds.h"
#include "engine/core/NearestNames.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

namespace Engine {

using json = AssetReader::json;

AssetReader::AssetReader(std::string fileLabel) : file(std::move(fileLabel)) {}

namespace {

// Built on the first call, so a resolver can be registered during static initialisation whatever
// the order of the source files. Adding one may move the elements, so it must not happen while
// ResolveObject walks the list.
std::vector<AssetReader::ObjectResolver>& DefaultObjectResolvers() {
    static std::vector<AssetReader::ObjectResolver> resolvers;
    return resolvers;
}

// The current world's: a check run installs it for the files it reads.
struct MessageNameCheckSlot {
    // An empty function means that names pass unchecked.
    AssetReader::MessageNameCheck check;
};

// Returns a reference into the world's slot, so the setter can replace the check in place, and a
// reader asks the world that is current at the call, not the one it was constructed under.
AssetReader::MessageNameCheck& InstalledMessageNameCheck() {
    return World::Current().Get<MessageNameCheckSlot>().check;
}

}  // namespace

AssetReader::MessageNameCheck AssetReader::SetMessageNameCheck(MessageNameCheck check) {
    // The caller gets the former check back and can reinstall it when done; passing an empty
    // function turns checking off.
    return std::exchange(InstalledMessageNameCheck(), std::move(check));
}

void AssetReader::CheckMessageName(const std::string& name, const std::string& jsonPath) const {
    // The check runs through a reference to the slot, so it must not install another check while
    // it is running.
    if (const MessageNameCheck& check = InstalledMessageNameCheck(); check && !name.empty())
        check(*this, name, jsonPath);
}

void AssetReader::AddDefaultObjectResolver(ObjectResolver resolver) {
    DefaultObjectResolvers().push_back(std::move(resolver));
}

// The reader's own resolver is asked first and can override the shared ones; the first to return
// true ends the search. Callers must go by the result and not by `out`, because true with a null
// `out` means the reference was resolved to none.
bool AssetReader::ResolveObject(const FieldRef& field, std::uint32_t flags, const json& value,
                                const std::string& jsonPath, std::shared_ptr<Object>& out) {
    if (objectResolver && objectResolver(field, flags, value, jsonPath, out)) return true;
    for (const ObjectResolver& resolver : DefaultObjectResolvers()) {
        if (resolver(field, flags, value, jsonPath, out)) return true;
    }
    return false;
}

void AssetReader::Fail(const std::string& jsonPath, const std::string& problem) const {
    throw AssetError(file, jsonPath, problem);
}

std::shared_ptr<Object> AssetReader::LoadReferencedAsset(const std::string& assetPath,
                                                         const std::string& jsonPath) const {
    try {
        return AssetDatabase::LoadOrThrow(assetPath);
    } catch (const MissingAssetError& missing) {
        // Only a missing file is reworded as an error at the referring path; other exceptions pass
        // through untouched. Fail does not return, so this branch needs no result.
        Fail(jsonPath, "\"" + assetPath + "\": " + missing.Problem());
    }
}

// Reading recurses once per level of nesting, so a file nested thousands of levels deep (hand
// made or damaged) would overflow the stack. Real trees and scenes stay within a few dozen
// levels; 256 leaves room for generated content while keeping the recursion well within the
// stack of a phone's loading thread, sanitizer builds included.
AssetReader::NestingScope::NestingScope(AssetReader& owner, const std::string& jsonPath) : reader(owner) {
    if (++reader.nesting > kMaxNesting) {
        // A constructor that throws never gets its destructor run, so the count is taken back
        // here. At depth 256 the next object raises it to 257, which is refused, and the count
        // returns to 256.
        --reader.nesting;
        reader.Fail(jsonPath, fmt::format("objects are nested more than {} levels deep", kMaxNesting));
    }
}

std::string AssetReader::Member(const std::string& path, std::string_view member) {
    return path + "." + std::string(member);
}

std::string AssetReader::Index(const std::string& path, std::size_t index) {
    return fmt::format("{}[{}]", path, index);
}

// Words a value for the "found ..." part of an error. Arrays and objects are summarised, not
// dumped, so a large one cannot swamp the message.
std::string AssetReader::Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::string:
            return "the text \"" + value.get<std::string>() + "\"";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "the number " + value.dump();
        case json::value_t::array:
            return fmt::format("an array of {}", value.size());
        case json::value_t::object:
            return "an object";
        default:
            return "a value of an unsupported kind";
    }
}

// The common key for definitions and references: text is used without quotes and an integer as its
// digits. The ids 7 and "7" therefore give the same key and count as duplicates within one map.
std::string AssetReader::IdText(const json& id) {
    return id.is_string() ? id.get<std::string>() : id.dump();
}

namespace {

// The parser says "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error
// while parsing value - ..."; a designer needs the place first, then what was wrong there.
std::string DescribeParseError(std::string_view what) {
    const auto at = what.find("at line ");
    const auto colon = at == std::string_view::npos ? at : what.find(": ", at);
    if (colon == std::string_view::npos) {
        // With no place to show, only the bracketed exception name is dropped; a text without one
        // is kept whole.
        const auto bracket = what.find("] ");
        return std::string(bracket == std::string_view::npos ? what : what.substr(bracket + 2));
    }
    return std::string(what.substr(at, colon - at)) + " (" + std::string(what.substr(colon + 2)) + ")";
}

/// The length of the UTF-8 character at the front of `text`, or 0 when it does not start with a
/// well-formed one (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF or
/// cut short).
std::size_t Utf8Length(std::string_view text) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below. `text` must not be empty, as the first byte is read at once.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A smaller second byte would encode a value below 0x800, which fits in two bytes.
        if (lead == 0xE0) low = 0xA0;
        // Second bytes from 0xA0 up would give the surrogates U+D800 to U+DFFF.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The lower limit rules out values below 0x10000, which fit in three bytes; the upper
        // limit below stops at U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so a character cut short at the end of the text is refused before
    // its missing bytes are read.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

/// Why `text` cannot be JSON text at all, before any parsing: a picture, a sound, a file saved in
/// another encoding or damaged on the way. The parser would stop at the first such byte with a
/// syntax error ("unexpected end of input at line 1, column 1" for a NUL) that hides what the file
/// really is. Empty when the text is UTF-8 without NUL bytes.
std::string NotTextProblem(std::string_view text) {
    // Tested ahead of the walk, since 0xFF and 0xFE can never start a UTF-8 character and would
    // otherwise get the vaguer message about a bad byte.
    if (text.size() >= 2 &&
        ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF')))
        return "the file is not text JSON: it is UTF-16 text; save it as UTF-8";
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text.substr(i));
        // NUL is a well-formed one-byte character to Utf8Length, so it needs a test of its own.
        if (text[i] == '\0') {
            return fmt::format(
                "the file is not text JSON: it holds a NUL byte at line {}, column {} (a binary file, such "
                "as a picture or a sound, or a damaged one)",
                line, column);
        }
        // This must leave the loop: a length of 0 would never advance `i`.
        if (length == 0) {
            return fmt::format(
                "the file is not text JSON: the byte 0x{:02X} at line {}, column {} is not UTF-8 text (a "
                "binary file, one saved in another encoding, or a damaged one)",
                static_cast<unsigned char>(text[i]), line, column);
        }
        // Columns count characters, as an editor shows them.
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        // Steps over the whole character, so a two-byte letter such as é moves the column by one
        // and not by two.
        i += length;
    }
    return std::string();
}

}  // namespace

json ParseJson(std::string_view text, const std::string& fileLabel) {
    if (std::string problem = NotTextProblem(text); !problem.empty())
        throw AssetError(fileLabel, "$", problem);
    // parse_error derives from json::exception, so its handler has to come first; otherwise syntax
    // errors would be reported as numbers out of range.
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        throw AssetError(fileLabel, "$", "the file is not valid JSON: " + DescribeParseError(error.what()));
    } catch (const json::exception& error) {
        // A number beyond any type's range (1e400) is well-formed JSON the parser cannot hold.
        std::string what = error.what();
        if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        throw AssetError(fileLabel, "$", "the file holds a number out of range (" + what + ")");
    }
}

// ---- objects --------------------------------------------------------------------------------

std::shared_ptr<Object> AssetReader::ReadObject(const json& definition, const TypeInfo& expected,
                                                const std::string& jsonPath) {
    if (!definition.is_object()) {
        Fail(jsonPath, "expected an object definition {\"type\": ...}, found " + Describe(definition));
    }
    // All the tests on "type" come before anything is created, so a refused definition leaves no
    // object and no id behind.
    auto typeMember = definition.find("type");
    if (typeMember == definition.end() || !typeMember->is_string()) {
        Fail(Member(jsonPath, "type"), "expected the name of a class derived from " + expected.Name());
    }
    const std::string typeName = typeMember->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type)
        Fail(Member(jsonPath, "type"),
             "unknown class \"" + typeName + "\"" + TypeRegistry::DidYouMean(typeName, &expected));
    if (!type->IsSubclassOf(expected)) {
        Fail(Member(jsonPath, "type"),
             "expected a class derived from " + expected.Name() + ", found \"" + typeName + "\"");
    }
    // Reached when the class is acceptable in kind but cannot be instantiated, for example when an
    // abstract `expected` is named itself.
    if (!type->CanCreate()) Fail(Member(jsonPath, "type"), "the class \"" + typeName + "\" is abstract");
    // Held until the function returns, so objects read from within the hooks or the fields count
    // as one level deeper.
    NestingScope level(*this, jsonPath);
    std::shared_ptr<Object> object = type->Create();
    // Registered before the fields are read, so if a nested object repeats this id, the error
    // points at the nested one.
    if (auto id = definition.find("id"); id != definition.end())
        DefineId(*id, object, Member(jsonPath, "id"));
    // The order is fixed: before hook, fields, after hook, then the checks, which see the finished
    // object. If reading throws, the after hook does not run, so a before hook cannot rely on it
    // for cleaning up.
    if (before) before(*object, definition, jsonPath);
    ReadFields(*object, definition, jsonPath);
    if (after) after(*object, definition, jsonPath);
    RunObjectChecks(*object, *this, jsonPath);
    // Added once its fields are read, so an inline object read through this method is listed ahead
    // of its owner: A holding B gives B, then A.
    created.push_back(object);
    return object;
}

namespace {

// Types are kept by address, so each registered TypeInfo must outlive this list.
std::vector<std::pair<const TypeInfo*, ObjectCheck>>& ObjectChecks() {
    static std::vector<std::pair<const TypeInfo*, ObjectCheck>> checks;
    return checks;
}

}  // namespace

void RegisterObjectCheck(const TypeInfo& type, ObjectCheck check) {
    for (auto& [known, existing] : ObjectChecks()) {
        // A second registration for the same class replaces the first in its old position instead
        // of adding another.
        if (known == &type) {
            existing = std::move(check);
            return;
        }
    }
    ObjectChecks().emplace_back(&type, std::move(check));
}

void RunObjectChecks(const Object& object, const AssetReader& reader, const std::string& jsonPath) {
    for (const auto& [type, check] : ObjectChecks()) {
        // Checks of base classes apply to derived objects too. They run in order of registration,
        // not from base to derived.
        if (object.GetType().IsSubclassOf(*type)) check(object, reader, jsonPath);
    }
}

// Makes two passes: the first follows the members of the definition, the second looks for required
// references that were left out. A field with no member keeps the value it already had.
void AssetReader::ReadFields(Object& object, const json& definition, const std::string& jsonPath,
                             std::initializer_list<std::string_view> reserved) {
    if (!definition.is_object()) Fail(jsonPath, "expected an object, found " + Describe(definition));
    const auto fields = CollectFields(object);
    for (auto it = definition.begin(); it != definition.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "id") continue;
        bool skip = false;
        for (std::string_view r : reserved) skip = skip || r == key;
        // Tested before the field lookup, so a reserved or hook member is passed over even if a
        // field has the same name.
        if (skip || (hookMembers && hookMembers(object, key))) continue;
        const CollectedField* field = Detail::FindField(fields, key);
        if (!field) {
            Fail(Member(jsonPath, key), "unknown field \"" + key + "\" of " + object.GetType().Name() + " " +
                                            Detail::KnownFields(key, fields));
        }
        ReadField(field->field, field->flags, it.value(), Member(jsonPath, key));
    }
    for (const CollectedField& field : fields) {
        // Of the fields marked required, only object references are enforced here. Absent and null
        // both fail; a {"ref": id} passes, as its target is only looked up in ResolveReferences.
        if (!(field.flags & kFieldRequired) || field.field.kind != FieldKind::ObjectRef) continue;
        const std::string name(field.name);
        auto member = definition.find(name);
        if (member == definition.end() || member->is_null()) {
            Fail(Member(jsonPath, name), "expected a " + field.field.type->Name() + ": " +
                                             object.GetType().Name() + " needs one to run");
        }
    }
}

void AssetReader::DefineId(const json& id, std::shared_ptr<Object> object, const std::string& jsonPath) {
    if (!id.is_string() && !id.is_number_integer()) Fail(jsonPath, "expected a text or integer id");
    // emplace does not overwrite, so the first object keeps the id and the second use fails. The
    // map shares ownership, which keeps the object alive as long as the reader holds it.
    if (!ids.emplace(IdText(id), std::move(object)).second)
        Fail(jsonPath, "the id " + id.dump() + " is used twice");
}

// Scene ids have their own map, so the same id may also name a plain object. The map holds a bare
// pointer, so the scene object must stay alive until ResolveReferences is done.
void AssetReader::DefineSceneId(const json& id, GameObject& object, const std::string& jsonPath) {
    if (!id.is_string() && !id.is_number_integer()) Fail(jsonPath, "expected a text or integer id");
    if (!sceneIds.emplace(IdText(id), &object).second)
        Fail(jsonPath, "the id " + id.dump() + " is used twice");
}

// ---- values ---------------------------------------------------------------------------------

namespace {

std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        // Unnamed layers are skipped, so a suggestion never offers an empty name.
        if (const std::string& name = LayerMask::LayerToName(layer); !name.empty()) names.push_back(name);
    }
    return names;
}

}  // namespace

int AssetReader::ReadLayer(const json& value, const std::string& jsonPath) const {
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        const int layer = LayerMask::NameToLayer(name);
        if (layer < 0) {
            Fail(jsonPath, "unknown layer name \"" + name + "\" (named layers: " +
                               LayerMask::DescribeNamedLayers() + ")" + DidYouMean(name, LayerNames()));
        }
        return layer;
    }
    // The range is tested in 64 bits before narrowing: 4294967296 is refused here, while cut to 32
    // bits it would pass as layer 0. A number written as 3.0 is a float and is refused as well.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
        value.get<std::int64_t>() >= LayerMask::kLayerCount) {
        Fail(jsonPath, "expected a layer name or a layer number in [0, 31], found " + Describe(value));
    }
    return value.get<int>();
}

// Each entry sets one bit: [0, 3] gives 1 | 8 = 9. Repeated layers change nothing and an empty
// list gives 0. The shift is unsigned because layer 31 uses the top bit, so a mask holding it
// comes out negative after the cast.
std::int32_t AssetReader::ReadLayerList(const json& list, const std::string& jsonPath) const {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < list.size(); ++i) mask |= 1u << ReadLayer(list[i], Index(jsonPath, i));
    return static_cast<std::int32_t>(mask);
}

void AssetReader::ReadField(const FieldRef& field, std::uint32_t flags, const json& value,
                            const std::string& jsonPath) {
    // The kind selects the operations, which receive the reader itself so that they can recurse or
    // queue a reference.
    OpsOf(field.kind).read(*this, field, flags, value, jsonPath);
}

void AssetReader::ResolveReferences() {
    // Runs after all definitions have been read, so a reference may point forwards, backwards or
    // at its own owner.
    for (const auto& pending : pendingObjects) {
        auto it = ids.find(pending.id);
        if (it == ids.end()) Fail(pending.jsonPath, "no object with id " + pending.id + " in this file");
        // The setter returns false when the target does not suit the field, and the message then
        // names both classes.
        if (!pending.field.objectOps->set(pending.field.data, it->second)) {
            Fail(pending.jsonPath, "expected a " + pending.field.type->Name() + ", but id " + pending.id +
                                       " is a " + it->second->GetType().Name());
        }
    }
    // Emptied so that a later call handles only references queued since. A failure throws before
    // this and leaves the list as it was.
    pendingObjects.clear();
    for (const auto& pending : pendingScene) {
        auto it = sceneIds.find(pending.id);
        if (it == sceneIds.end())
            Fail(pending.jsonPath, "no scene object with id " + pending.id + " in this file");
        GameObject& object = *it->second;
        SceneObject* target = nullptr;
        const TypeInfo* wanted = pending.field.type;
        if (!pending.component.empty()) {
            const TypeInfo* named = TypeRegistry::Find(pending.component);
            if (!named) {
                Fail(pending.jsonPath,
                     "unknown component class \"" + pending.component + "\"" +
                         TypeRegistry::DidYouMean(pending.component, &Component::StaticType()));
            }
            // The named component replaces the field's own type for the search; the setter still
            // has the last word below.
            wanted = named;
        }
        // Holds for a field of type GameObject, a class derived from it or a base of it. Such a
        // field takes the object itself, and its components are not searched.
        if (wanted->IsSubclassOf(GameObject::StaticType()) ||
            GameObject::StaticType().IsSubclassOf(*wanted)) {
            target = &object;
        } else {
            // The first component that is of the wanted class or derives from it wins, so the
            // object's component order decides between several matches.
            for (const auto& component : object.GetComponents()) {
                if (component->GetType().IsSubclassOf(*wanted)) {
                    target = component.get();
                    break;
                }
            }
        }
        if (!target) {
            Fail(pending.jsonPath,
                 "the object with id " + pending.id + " has no " + wanted->Name() + " component");
        }
        // Can still fail after a match: "component" may name a class the object has but the field
        // cannot hold.
        if (!pending.field.sceneOps->set(pending.field.data, target)) {
            Fail(pending.jsonPath,
                 "expected a " + pending.field.type->Name() + ", found a " + target->GetType().Name());
        }
    }
    pendingScene.clear();
}

// ---- writing --------------------------------------------------------------------------------

json AssetWriter::FloatJson(float value) {
    // JSON has no NaN or infinity and the library would write null, so these become the texts
    // "nan", "inf" or "-inf". A finite 0.1f is stored as 0.1; widened directly to double it would
    // be written as 0.10000000149011612.
    if (!std::isfinite(value)) return json(fmt::format("{}", value));
    // Shortest text that reads back as the same float, stored as the double that text means.
    return json(std::stod(fmt::format("{}", value)));
}

json AssetWriter::WriteField(const FieldRef& field, std::uint32_t flags) {
    return OpsOf(field.kind).write(*this, field, flags);
}

void AssetWriter::WriteFields(Object& object, json& out) {
    // A freshly created object of the same class supplies the defaults, so they follow the
    // constructor and need no separate table. Null means every field is written.
    std::shared_ptr<Object> defaults = skipDefaults ? object.GetType().Create() : nullptr;
    std::vector<CollectedField> defaultFields;
    if (defaults) defaultFields = CollectFields(*defaults);
    const auto fields = CollectFields(object);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        json value = WriteField(fields[i].field, fields[i].flags);
        if (defaults && i < defaultFields.size()) {
            // Both sides are compared in their JSON form, which serves every kind of field alike.
            // Fields are paired by position, which works because both objects have the same class.
            if (WriteField(defaultFields[i].field, defaultFields[i].flags) == value) continue;
        }
        out[std::string(fields[i].name)] = std::move(value);
    }
}

json AssetWriter::WriteObject(Object& object) {
    json out = json::object();
    // Set first because ordered_json keeps insertion order, so "type" leads the object. No "id" is
    // written here.
    out["type"] = object.GetType().Name();
    WriteFields(object, out);
    return out;
}

}  // namespace Engine
