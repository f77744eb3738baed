#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Field.h"
#include "engine/core/Object.h"

namespace Engine {

class Scene;
class GameObject;
// Each kind of field's reading and writing (engine/assets/FieldKinds.cpp) uses the reader's and
// the writer's state.
template <FieldKind Kind>
struct FieldKindIo;

/// Reads objects and their fields from JSON, reporting the first problem as an `AssetError`
/// with the file, the JSON path and the expectation.
///
/// Field values: numbers, booleans and strings as themselves; vectors as arrays `[x, y, z]`;
/// quaternions as `[x, y, z, w]` or `{"euler": [x, y, z]}`; colours as `[r, g, b, a]` or
/// "#RRGGBB[AA]"; enums by member name; object references as an asset path string, an inline
/// object `{"type": ...}`, or `{"ref": id}` to an object with that `"id"` in the same file; scene
/// references as `{"ref": id}` (optionally `"component": "<class>"`); lists as arrays.
/// Hooks let a layer above read its own reference forms (for example key names in a tree).
class AssetReader {
public:
    using json = nlohmann::ordered_json;

    /// Resolves an object-reference value the generic rules do not handle (or want to override).
    /// Return true after setting `out` (none is allowed); return false to use the generic rules.
    using ObjectResolver = std::function<bool(const FieldRef& field, std::uint32_t flags, const json& value,
                                              const std::string& jsonPath, std::shared_ptr<Object>& out)>;
    /// Called after each object is created and before its fields are read (for example to push
    /// a context), and after its fields were read.
    using ObjectHook =
        std::function<void(Object& object, const json& definition, const std::string& jsonPath)>;

    explicit AssetReader(std::string fileLabel);

    [[nodiscard]] const std::string& File() const { return file; }

    /// Creates the object a definition describes. `definition` must be an object with "type"
    /// naming a registered class that is `expected` or derives from it.
    std::shared_ptr<Object> ReadObject(const json& definition, const TypeInfo& expected,
                                       const std::string& jsonPath);
    /// Reads the members of `definition` into `object`'s fields. Members listed in `reserved`
    /// ("type", "id" always) are skipped; an unknown member is an error.
    void ReadFields(Object& object, const json& definition, const std::string& jsonPath,
                    std::initializer_list<std::string_view> reserved = {});
    /// Reads one value into a field.
    void ReadField(const FieldRef& field, std::uint32_t flags, const json& value,
                   const std::string& jsonPath);

    /// Registers an object under a file-local id (for `{"ref": id}`).
    void DefineId(const json& id, std::shared_ptr<Object> object, const std::string& jsonPath);
    void DefineSceneId(const json& id, GameObject& object, const std::string& jsonPath);
    /// Fills every `{"ref": ...}` seen so far; an unknown id is an error. Call once at the end.
    void ResolveReferences();

    void SetObjectResolver(ObjectResolver resolver) { objectResolver = std::move(resolver); }
    /// Adds a resolver that every reader consults after its own one declines, for reference
    /// forms a layer above defines everywhere (a key field in a scene written as a key name).
    /// Registered once at start-up; resolvers are asked in registration order.
    static void AddDefaultObjectResolver(ObjectResolver resolver);
    /// Looks at a text read into a field marked `kFieldMessageName` (a by-name message); it may
    /// refuse it with `reader.Fail`. Empty texts (no message) are not passed.
    using MessageNameCheck =
        std::function<void(const AssetReader& reader, const std::string& name, const std::string& jsonPath)>;
    /// Installs the check every reader applies to message names, returning the one it replaces.
    /// A check of the files installs one for as long as it runs; the game loads without one and
    /// reports a message that nothing answers when it is sent.
    static MessageNameCheck SetMessageNameCheck(MessageNameCheck check);

    void SetObjectHooks(ObjectHook beforeFields, ObjectHook afterFields) {
        before = std::move(beforeFields);
        after = std::move(afterFields);
    }
    /// Says which members of an object a layer above reads itself in its object hooks (a tree
    /// file's node positions): `ReadFields` passes over them instead of refusing them as unknown.
    using MemberFilter = std::function<bool(const Object& object, std::string_view member)>;
    void SetHookMembers(MemberFilter filter) { hookMembers = std::move(filter); }

    /// Throws the error for `jsonPath`.
    [[noreturn]] void Fail(const std::string& jsonPath, const std::string& problem) const;
    /// A layer given by name (the project's layer names, see `LayerMask`) or by number 0-31.
    [[nodiscard]] int ReadLayer(const json& value, const std::string& jsonPath) const;

    /// Loads the asset file that the value at `jsonPath` names. A missing file is this file's
    /// error at `jsonPath`; a bad one stays the error of the file it is in.
    [[nodiscard]] std::shared_ptr<Object> LoadReferencedAsset(const std::string& assetPath,
                                                              const std::string& jsonPath) const;

    /// Objects nested deeper than this in one file are refused (see `NestingScope`).
    static constexpr int kMaxNesting = 256;
    /// One level of object nesting, held while the object's members are read.
    class NestingScope {
    public:
        NestingScope(AssetReader& owner, const std::string& jsonPath);
        ~NestingScope() { --reader.nesting; }
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;

    private:
        AssetReader& reader;
    };

    /// Objects created by this reader, in creation order (for post-processing).
    [[nodiscard]] const std::vector<std::shared_ptr<Object>>& CreatedObjects() const { return created; }

    /// JSON path helpers: "$.a", "$.a[3]".
    [[nodiscard]] static std::string Member(const std::string& path, std::string_view member);
    [[nodiscard]] static std::string Index(const std::string& path, std::size_t index);
    [[nodiscard]] static std::string Describe(const json& value);

private:
    template <FieldKind Kind>
    friend struct FieldKindIo;

    struct PendingObjectRef {
        FieldRef field;
        std::string id;
        std::string jsonPath;
    };
    struct PendingSceneRef {
        FieldRef field;
        std::string id;
        std::string component;
        std::string jsonPath;
    };
    static std::string IdText(const json& id);
    [[nodiscard]] std::int32_t ReadLayerList(const json& list, const std::string& jsonPath) const;
    bool ResolveObject(const FieldRef& field, std::uint32_t flags, const json& value,
                       const std::string& jsonPath, std::shared_ptr<Object>& out);
    void CheckMessageName(const std::string& name, const std::string& jsonPath) const;

    std::string file;
    int nesting = 0;
    ObjectResolver objectResolver;
    ObjectHook before;
    ObjectHook after;
    MemberFilter hookMembers;
    std::unordered_map<std::string, std::shared_ptr<Object>> ids;
    std::unordered_map<std::string, GameObject*> sceneIds;
    std::vector<PendingObjectRef> pendingObjects;
    std::vector<PendingSceneRef> pendingScene;
    std::vector<std::shared_ptr<Object>> created;
};

/// Writes objects back to the JSON form `AssetReader` reads. Object references to assets that
/// were loaded from a file are written as their path; others are written inline.
class AssetWriter {
public:
    using json = nlohmann::ordered_json;
    /// Writes an object-reference field its own way; return true after setting `out`.
    using ObjectWriter =
        std::function<bool(const FieldRef& field, std::uint32_t flags, const Object* value, json& out)>;

    [[nodiscard]] json WriteObject(Object& object);
    void WriteFields(Object& object, json& out);
    [[nodiscard]] json WriteField(const FieldRef& field, std::uint32_t flags);
    void SetObjectWriter(ObjectWriter writer) { objectWriter = std::move(writer); }
    /// Fields equal to the class's construction default are left out when set (default true).
    void SetSkipDefaults(bool skip) { skipDefaults = skip; }

    /// The shortest text that reads back as the same float.
    [[nodiscard]] static json FloatJson(float value);

private:
    template <FieldKind Kind>
    friend struct FieldKindIo;

    ObjectWriter objectWriter;
    bool skipDefaults = true;
};

/// Parses JSON text, turning a syntax error into an `AssetError` for `fileLabel`.
[[nodiscard]] AssetReader::json ParseJson(std::string_view text, const std::string& fileLabel);

/// Registers a loader for asset files whose "type" is a class that needs more than field reading
/// (scenes, templates, trees). The loader receives the parsed file.
using AssetLoader =
    std::function<std::shared_ptr<Object>(const AssetReader::json& document, AssetReader& reader)>;
void RegisterAssetLoader(const TypeInfo& type, AssetLoader loader);

/// Checks an object of a class (or a subclass) as a whole once a reader has filled its fields,
/// wherever it is defined: its own file or inline in another. Refuses it with `reader.Fail`,
/// naming a path below `jsonPath`, the object's own path.
using ObjectCheck =
    std::function<void(const Object& object, const AssetReader& reader, const std::string& jsonPath)>;
void RegisterObjectCheck(const TypeInfo& type, ObjectCheck check);
/// Runs the checks registered for `object`'s class and its bases (loaders that read an object's
/// fields themselves call it; `ReadObject` does).
void RunObjectChecks(const Object& object, const AssetReader& reader, const std::string& jsonPath);

}  // namespace Engine
