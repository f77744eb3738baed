/*
 * Copies subtrees of game objects, and builds scenes and templates from JSON. A copy runs in two
 * passes: the first makes the objects and components and records where each went, the second
 * copies the component fields and redirects scene references to the copies. Reading a file has a
 * similar order: objects are created deferred while the JSON is walked, references are resolved
 * once the document has been read, and only then may Scene::FinishLoading wake what was created.
 * The two halves meet at a "template" member, which clones a prototype in the middle of a file so
 * that the members beside it can change the clone before it wakes.
 */
#include "engine/assets/Template.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"
#include "engine/assets/FieldKinds.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/NearestNames.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

using json = AssetReader::json;

// ---- copying object trees --------------------------------------------------------------------

namespace {

/// Where each object and component of the source subtree went. Filled while copying, then sorted
/// for the lookups of the reference pass: a flat list allocates nothing once grown, where a hash
/// map would allocate a node for every entry of every copy.
class CopyMap {
public:
    // Drops the entries but keeps the vector's capacity, which is what lets the next copy fill it
    // without allocating.
    void Clear() { entries.clear(); }
    // Appends unsorted, so Find gives no valid answer until Seal has run again.
    void Add(const SceneObject* from, SceneObject* to) { entries.emplace_back(from, to); }
    void Seal() { std::sort(entries.begin(), entries.end()); }
    // Binary search, valid only after Seal. The result is null for a source outside the copied
    // subtree, and for a null `from`, since no entry has a null key.
    [[nodiscard]] SceneObject* Find(const SceneObject* from) const {
        auto it =
            std::lower_bound(entries.begin(), entries.end(), from,
                             [](const Entry& entry, const SceneObject* key) { return entry.first < key; });
        return it != entries.end() && it->first == from ? it->second : nullptr;
    }

private:
    using Entry = std::pair<const SceneObject*, SceneObject*>;
    std::vector<Entry> entries;
};

/// Points references into the copied subtree at the copies, like a fresh instance would. It
/// works inside the field visit, so no list of the fields is built.
class SceneRefRemapper final : public FieldVisitor {
public:
    explicit SceneRefRemapper(const CopyMap& map) : copies(map) {}

    // Runs on the fields of a copy after its values were copied, when a scene reference still
    // holds the source's target. Lists and records pass this same visitor on to what they hold, so
    // nesting of any depth ends in the SceneRef branch.
    void Visit(std::string_view name, const FieldRef& field, std::uint32_t flags) override {
        (void)name;
        if (field.kind != FieldKind::SceneRef) {
            // References inside lists and records are reached through the fields holding them.
            OpsOf(field.kind).visitNested(field, flags, *this);
            return;
        }
        Handle<SceneObject> current = field.sceneOps->get(field.data);
        // Only a target inside the copied subtree is replaced. If a turret's component refers to
        // its own barrel, the copy gets the copied barrel; if it refers to a player elsewhere in
        // the scene, Find returns null and the reference keeps pointing at that player. An empty
        // reference stays empty in the same way.
        if (SceneObject* copy = copies.Find(current.Get())) field.sceneOps->set(field.data, copy);
    }

private:
    // Held by reference, so the map must be sealed before the first visit and must outlive the
    // remapper.
    const CopyMap& copies;
};

/// The bookkeeping of one copy, kept between copies so that a steady stream of instances (shots,
/// pickups) does not allocate for it. Copying runs no hooks, so it never nests; should it ever,
/// the nested copy takes its own.
struct CloneScratch {
    // Source to copy for the game objects, their transforms and the other components, since a
    // reference may point at any of these.
    CopyMap copies;
    // Source component and its copy, waiting for the field pass. Transforms are left out because
    // CopyStructure sets their local values itself.
    std::vector<std::pair<Component*, Component*>> pairs;
    // Set while a CloneTree call is working with this object; a call that finds it set uses a
    // local scratch instead.
    bool inUse = false;
};

// First pass of a copy: makes one object with its components, then recurses into the children.
// Component fields are not filled here. Objects are appended to `created` parent first: a root A
// with children B and D, where B has a child C, gives A, B, C, D.
GameObject& CopyStructure(GameObject& source, Scene& scene, Transform* parent, CloneScratch& scratch,
                          std::vector<GameObject*>& created) {
    // Created deferred so that nothing wakes before its fields are copied. The empty name is
    // replaced on the next line.
    GameObject& copy = scene.CreateGameObjectDeferred({});
    copy.ShareNameOf(source);
    copy.ReserveComponents(source.GetComponents().size());
    created.push_back(&copy);
    copy.SetTag(source.GetTag());
    copy.SetLayer(source.GetLayer());
    copy.SetActive(source.IsActiveSelf());
    scratch.copies.Add(&source, &copy);
    Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    scratch.copies.Add(&from, &to);
    // The parent is set before the local position, rotation and scale, so the copy ends up with
    // the source's local values whatever attaching it did to them.
    if (parent) to.SetParent(parent, false);
    to.SetLocalPosition(from.GetLocalPosition());
    to.SetLocalRotation(from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());
    for (const auto& component : source.GetComponents()) {
        // The copy already has a transform of its own, filled above. Adding one here would give it
        // a second.
        if (component.get() == &from) continue;
        Component* made = copy.AddComponent(component->GetType());
        // A component that cannot be made is logged and skipped, and the rest of the tree is still
        // copied. It gets no map entry, so copied references to it keep pointing at the source's
        // component.
        if (!made) {
            Debug::LogError(fmt::format("Cannot copy a {} of {}: the class cannot be created.",
                                        component->GetType().Name(), source.GetName()));
            continue;
        }
        scratch.copies.Add(component.get(), made);
        scratch.pairs.emplace_back(component.get(), made);
    }
    for (Transform* child : from.GetChildren()) {
        CopyStructure(child->GetGameObject(), scene, &to, scratch, created);
    }
    return copy;
}

// Runs both passes and returns the new objects, root first, without waking them. Whoever calls it
// decides whether they go to FinishLoading or stay inert, and may still change them before that.
std::vector<GameObject*> CloneTree(GameObject& source, Scene& scene, Transform* parent,
                                   GameObject*& rootOut) {
    // Kept by the world between copies, so a copy allocates only for what it makes.
    CloneScratch& shared = World::Current().Get<CloneScratch>();
    // Costs no allocation when unused, as its vectors start empty.
    CloneScratch nested;
    CloneScratch& scratch = shared.inUse ? nested : shared;
    scratch.inUse = true;
    scratch.copies.Clear();
    scratch.pairs.clear();
    // Clears the flag on every way out, including an exception. A flag left set would push all
    // later copies onto the local scratch and lose the reuse.
    struct Release {
        CloneScratch& scratch;
        ~Release() { scratch.inUse = false; }
    } release{scratch};

    std::vector<GameObject*> created;
    rootOut = &CopyStructure(source, scene, parent, scratch, created);
    // Has to come after the last Add and before the first lookup by the remapper.
    scratch.copies.Seal();
    SceneRefRemapper remapper(scratch.copies);
    // Starts only when the whole structure exists, because a component on the first child may
    // refer to its last sibling, which had no copy yet during the first pass. Within a pair the
    // copy comes before the remap: the other way round, CopyPersistedFields would overwrite the
    // redirected references with the source's.
    for (auto& [from, to] : scratch.pairs) {
        CopyPersistedFields(*from, *to);
        to->VisitFields(remapper);
    }
    return created;
}

}  // namespace

// The root keeps the source's local placement, relative to `parent` if there is one. With
// `deferLifecycle` the list of created objects is dropped and only the root is handed back, still
// asleep.
GameObject& CloneGameObjectTree(GameObject& source, Scene& scene, Transform* parent, bool deferLifecycle) {
    GameObject* root = nullptr;
    auto created = CloneTree(source, scene, parent, root);
    if (!deferLifecycle) scene.FinishLoading(created);
    return *root;
}

GameObject& Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    // The parent's scene wins over the active one, so a copy is never made in a different scene
    // from its parent.
    Scene& scene = parent ? parent->GetGameObject().GetScene() : SceneManager::GetActiveScene();
    GameObject* root = nullptr;
    auto created = CloneTree(original, scene, parent, root);
    // Placed before FinishLoading, so hooks that run there already see the final position and
    // rotation. The local scale stays the one copied from the original.
    root->GetTransform().SetPositionAndRotation(position, rotation);
    scene.FinishLoading(created);
    return *root;
}

// ---- templates ------------------------------------------------------------------------------

Template::Template() = default;
// Defined here because the header only forward-declares Scene, and destroying the unique_ptr to it
// needs the complete type.
Template::~Template() = default;

// Needs a template filled by FromObject or LoaderAccess::Build; one that was merely constructed
// has a null root.
GameObject& Template::Instantiate(const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) const {
    // The qualification is needed: inside the class, the plain name finds only the member
    // functions.
    return Engine::Instantiate(*root, position, rotation, parent);
}

GameObject& Template::Instantiate(Transform* parent) const {
    Scene& scene = parent ? parent->GetGameObject().GetScene() : SceneManager::GetActiveScene();
    return CloneGameObjectTree(*root, scene, parent, false);
}

// The copies are never passed to FinishLoading, which is what keeps the prototype inert.
// References from the subtree to objects outside it still point at those outside objects.
std::shared_ptr<Template> Template::FromObject(GameObject& source) {
    auto result = std::make_shared<Template>();
    result->prototypeScene = std::make_unique<Scene>("Template:" + source.GetName());
    GameObject* root = nullptr;
    CloneTree(source, *result->prototypeScene, nullptr, root);
    // Points into `prototypeScene`, so it is valid only as long as the template keeps that scene.
    result->root = root;
    result->SetName(source.GetName());
    return result;
}

// ---- scene files ----------------------------------------------------------------------------

namespace {

/// "unknown member \"KEY\" of WHAT (known: a, b)", then the nearest known member, if any is near.
std::string UnknownMember(const std::string& key, std::string_view what,
                          std::initializer_list<std::string_view> known) {
    return "unknown member \"" + key + "\" of " + std::string(what) + " (known: " + JoinNames(known) + ")" +
           DidYouMean(key, known);
}

// Turns the object definitions of one file into objects of one scene. ReadObject,
// ReadObjectMembers and ReadObjects call each other down the tree of "children". The checks rely
// on reader.Fail not returning, as the code after them uses the value as if it were good.
// Resolving references and waking the objects are left to the code that uses the reader, in that
// order.
class SceneFileReader {
public:
    SceneFileReader(Scene& target, AssetReader& fileReader) : scene(target), reader(fileReader) {}

    void ReadObjects(const json& list, const std::string& path, Transform* parent) {
        if (!list.is_array())
            reader.Fail(path, "expected an array of objects, found " + AssetReader::Describe(list));
        for (std::size_t i = 0; i < list.size(); ++i)
            ReadObject(list[i], AssetReader::Index(path, i), parent);
    }

    GameObject& ReadObject(const json& def, const std::string& path, Transform* parent) {
        if (!def.is_object()) reader.Fail(path, "expected an object, found " + AssetReader::Describe(def));
        // Held for the whole call, so it also spans the children that ReadObjectMembers reads
        // below this object.
        AssetReader::NestingScope level(reader, path);
        GameObject* object = nullptr;
        // Looked up before the other members are read, because it decides how the object comes to
        // exist. The place of "template" among the members therefore does not matter.
        if (auto it = def.find("template"); it != def.end()) {
            if (!it->is_string())
                reader.Fail(AssetReader::Member(path, "template"), "expected a template file path");
            auto asset =
                reader.LoadReferencedAsset(it->get<std::string>(), AssetReader::Member(path, "template"));
            // Gives null when the file holds an asset of another class, which the error then
            // names.
            auto prefab = std::dynamic_pointer_cast<Template>(asset);
            if (!prefab) {
                reader.Fail(AssetReader::Member(path, "template"),
                            "expected a Template file, \"" + it->get<std::string>() + "\" holds a " +
                                asset->GetType().Name());
            }
            GameObject* root = nullptr;
            auto made = CloneTree(*prefab->GetPrototype(), scene, parent, root);
            // The clone's objects join the same list as the file's own, so they wake together with
            // them, after the overrides have been applied.
            created.insert(created.end(), made.begin(), made.end());
            object = root;
        } else {
            // This name remains if the definition has no "name".
            object = &scene.CreateGameObjectDeferred("GameObject");
            created.push_back(object);
            if (parent) object->GetTransform().SetParent(parent, false);
        }
        // The parent is already set here, so "transform" values are applied as local to it.
        ReadObjectMembers(*object, def, path, MemberContext::Object);
        return *object;
    }

    // Objects made so far, parents before their children, for FinishLoading once reading is over.
    std::vector<GameObject*> created;

private:
    // An override of a template's child takes the members of an object definition, applied to that
    // child, plus its "path"; it cannot make the child an instance of another template.
    enum class MemberContext { Object, ChildOverride };

    // Applies the members in the order of the file, and the order can matter: "overrides" written
    // after "children" can also reach the children that this file adds, while "overrides" written
    // before them sees only those of the template. Members that are absent leave the object as it
    // is, which is how an instance keeps its template's values.
    void ReadObjectMembers(GameObject& object, const json& def, const std::string& path,
                           MemberContext context) {
        const bool isOverride = context == MemberContext::ChildOverride;
        for (auto it = def.begin(); it != def.end(); ++it) {
            const std::string& key = it.key();
            const std::string memberPath = AssetReader::Member(path, key);
            const json& value = it.value();
            // Already handled by ReadObject. In a child override the key is not skipped and ends
            // as an unknown member, as "path" does on an ordinary object.
            if (key == "template" && !isOverride) continue;
            if (key == "path" && isOverride) continue;
            if (key == "overrides" && !isOverride) {
                if (!def.contains("template")) {
                    reader.Fail(memberPath,
                                "\"overrides\" change the children of a template instance; this "
                                "object has no \"template\"");
                }
                // The lookup of "template" relies on the check above: operator[] on a const json
                // object requires the key to exist.
                ReadChildOverrides(object, value, memberPath, def["template"]);
            } else if (key == "id") {
                reader.DefineSceneId(value, object, memberPath);
            } else if (key == "name") {
                if (!value.is_string()) reader.Fail(memberPath, "expected a text");
                object.SetName(value.get<std::string>());
            } else if (key == "tag") {
                if (!value.is_string()) reader.Fail(memberPath, "expected a text");
                object.SetTag(value.get<std::string>());
            } else if (key == "layer") {
                // A name resolves when the file is read: settings must be applied before loading.
                object.SetLayer(reader.ReadLayer(value, memberPath));
            } else if (key == "active") {
                if (!value.is_boolean()) reader.Fail(memberPath, "expected true or false");
                object.SetActive(value.get<bool>());
            } else if (key == "transform") {
                ReadTransform(object.GetTransform(), value, memberPath);
            } else if (key == "components") {
                ReadComponents(object, value, memberPath);
            } else if (key == "children") {
                // Adds to the children the object already has, so an instance keeps those of its
                // template.
                ReadObjects(value, memberPath, &object.GetTransform());
            } else if (isOverride) {
                reader.Fail(memberPath, UnknownMember(key, "a child override",
                                                      {"path", "id", "name", "tag", "layer", "active",
                                                       "transform", "components", "children"}));
            } else {
                reader.Fail(memberPath, UnknownMember(key, "a scene object",
                                                      {"id", "name", "tag", "layer", "active", "transform",
                                                       "components", "children", "template", "overrides"}));
            }
        }
    }

    // Overrides apply one after another to the live instance, so each path is matched against the
    // result of the earlier ones. If one entry renames "Gun" to "Cannon", a later entry has to use
    // "Cannon".
    void ReadChildOverrides(GameObject& instance, const json& list, const std::string& path,
                            const json& templatePath) {
        if (!list.is_array()) {
            reader.Fail(path,
                        "expected an array of child overrides {\"path\": \"Child/Grandchild\", ...}, found " +
                            AssetReader::Describe(list));
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& def = list[i];
            const std::string itemPath = AssetReader::Index(path, i);
            if (!def.is_object()) {
                reader.Fail(itemPath, "expected a child override {\"path\": ..., ...}, found " +
                                          AssetReader::Describe(def));
            }
            auto childPath = def.find("path");
            // The order of the tests matters, as the iterator may be read only once it is known
            // not to be the end. An empty path would otherwise become a search for a child with an
            // empty name.
            if (childPath == def.end() || !childPath->is_string() ||
                childPath->get_ref<const std::string&>().empty()) {
                reader.Fail(AssetReader::Member(itemPath, "path"),
                            "expected the path of a child of the instance by names, as \"Body/Gun\"");
            }
            GameObject& child = FindChildByPath(instance, childPath->get_ref<const std::string&>(),
                                                AssetReader::Member(itemPath, "path"), templatePath);
            ReadObjectMembers(child, def, itemPath, MemberContext::ChildOverride);
        }
    }

    // Each step names a direct child. Two children of the same name make a step ambiguous: an
    // override silently landing on the wrong one would be worse than an error.
    GameObject& FindChildByPath(GameObject& instance, const std::string& childPath,
                                const std::string& jsonPath, const json& templatePath) {
        GameObject* current = &instance;
        std::size_t start = 0;
        // Traced for "Body/Gun", 8 characters long: the slash at 4 gives "Body" and start 5; no
        // further slash is found, so the end is clamped to 8, giving "Gun" and start 9, which ends
        // the loop. Because of the <=, a trailing slash as in "Body/" adds a last empty step,
        // which matches only a child with an empty name.
        while (start <= childPath.size()) {
            const std::size_t slash = std::min(childPath.find('/', start), childPath.size());
            const std::string_view step(childPath.data() + start, slash - start);
            GameObject* found = nullptr;
            int matches = 0;
            // Goes through all the children instead of stopping at the first hit, since the count
            // is what reveals an ambiguous name.
            for (Transform* child : current->GetTransform().GetChildren()) {
                if (child->GetGameObject().GetName() != step) continue;
                if (!found) found = &child->GetGameObject();
                ++matches;
            }
            if (matches != 1) {
                const std::string where =
                    "\"" + current->GetName() + "\" in the instance of " +
                    (templatePath.is_string() ? templatePath.get<std::string>() : "the template");
                if (matches > 1) {
                    reader.Fail(jsonPath, "the path \"" + childPath +
                                              "\" is ambiguous: " + std::to_string(matches) +
                                              " children named \"" + std::string(step) + "\" under " + where);
                }
                std::string names;
                std::vector<std::string> childNames;
                for (Transform* child : current->GetTransform().GetChildren()) {
                    if (!names.empty()) names += ", ";
                    names += child->GetGameObject().GetName();
                    childNames.push_back(child->GetGameObject().GetName());
                }
                reader.Fail(jsonPath, "the path \"" + childPath + "\" matches nothing: no child \"" +
                                          std::string(step) + "\" under " + where +
                                          " (its children: " + (names.empty() ? "none" : names) + ")" +
                                          DidYouMean(step, childNames));
            }
            // Reached only with exactly one match, so `found` is not null.
            current = found;
            start = slash + 1;
        }
        return *current;
    }

    // Sets only the members present; the others keep what the object had, be it a template's
    // values or the defaults of a new transform. The values go through the reader's ReadField, so
    // they are parsed as fields of the same types are.
    void ReadTransform(Transform& transform, const json& def, const std::string& path) {
        if (!def.is_object()) reader.Fail(path, "expected an object with position, rotation and scale");
        for (auto it = def.begin(); it != def.end(); ++it) {
            const std::string memberPath = AssetReader::Member(path, it.key());
            if (it.key() == "position") {
                Vector3 v;
                reader.ReadField(MakeFieldRef(v), kFieldNone, it.value(), memberPath);
                transform.SetLocalPosition(v);
            } else if (it.key() == "rotation") {
                Quaternion q = Quaternion::Identity();
                reader.ReadField(MakeFieldRef(q), kFieldNone, it.value(), memberPath);
                transform.SetLocalRotation(q);
            } else if (it.key() == "scale") {
                Vector3 v;
                reader.ReadField(MakeFieldRef(v), kFieldNone, it.value(), memberPath);
                transform.SetLocalScale(v);
            } else {
                reader.Fail(memberPath,
                            UnknownMember(it.key(), "a transform", {"position", "rotation", "scale"}));
            }
        }
    }

    // Each entry either changes a component the object already has or adds a new one. The class is
    // checked in steps, unknown, then not a component, then abstract, so that each mistake gets
    // its own message.
    void ReadComponents(GameObject& object, const json& list, const std::string& path) {
        if (!list.is_array()) reader.Fail(path, "expected an array of components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& def = list[i];
            const std::string itemPath = AssetReader::Index(path, i);
            if (!def.is_object()) reader.Fail(itemPath, "expected a component {\"type\": ...}");
            auto typeMember = def.find("type");
            if (typeMember == def.end() || !typeMember->is_string()) {
                reader.Fail(AssetReader::Member(itemPath, "type"), "expected the name of a component class");
            }
            const std::string typeName = typeMember->get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type) {
                reader.Fail(AssetReader::Member(itemPath, "type"),
                            "unknown class \"" + typeName + "\"" +
                                TypeRegistry::DidYouMean(typeName, &Component::StaticType()));
            }
            if (!type->IsSubclassOf(Component::StaticType())) {
                reader.Fail(AssetReader::Member(itemPath, "type"),
                            "\"" + typeName + "\" is not a component class");
            }
            Component* component = nullptr;
            // A component of a class the object already has (a template instance, or the transform)
            // is an override of that component's fields.
            for (const auto& existing : object.GetComponents()) {
                // Compares the exact class, so a component of a derived class does not count as a
                // match. Since the first match is taken, two entries of the same class in one list
                // end up on the same component: the first adds it, the second sets fields on it
                // again.
                if (&existing->GetType() == type) {
                    component = existing.get();
                    break;
                }
            }
            if (!component) {
                // Asked only when a new component is needed; changing an existing one creates
                // nothing.
                if (!type->CanCreate())
                    reader.Fail(AssetReader::Member(itemPath, "type"), "\"" + typeName + "\" is abstract");
                component = object.AddComponent(*type);
            }
            if (!component)
                reader.Fail(AssetReader::Member(itemPath, "type"), "cannot add a \"" + typeName + "\"");
            reader.ReadFields(*component, def, itemPath);
        }
    }

    Scene& scene;
    AssetReader& reader;
};

// Reads a whole scene document. The "type" member may be absent but must be "Scene" when present,
// and a document without "objects" creates nothing.
void ReadSceneDocument(Scene& scene, const json& document, AssetReader& reader, bool awaken = true) {
    if (!document.is_object())
        reader.Fail("$", "expected a scene object {\"type\": \"Scene\", \"objects\": [...]}");
    SceneFileReader objects(scene, reader);
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string path = AssetReader::Member("$", it.key());
        if (it.key() == "type") {
            if (!it.value().is_string() || it.value().get<std::string>() != "Scene")
                reader.Fail(path, "expected \"Scene\"");
        } else if (it.key() == "name") {
            // Checked for its kind only; the scene's own name is not changed.
            if (!it.value().is_string()) reader.Fail(path, "expected a text");
        } else if (it.key() == "objects") {
            objects.ReadObjects(it.value(), path, nullptr);
        } else {
            reader.Fail(path, UnknownMember(it.key(), "a scene", {"type", "name", "objects"}));
        }
    }
    // Waits for the end of the document because a reference may name an object defined further
    // down. It also precedes FinishLoading, so hooks that run there find their references filled
    // in.
    reader.ResolveReferences();
    if (awaken) scene.FinishLoading(objects.created);
}

// Checks the members of the document before Build, so an unknown one is refused before any object
// is made. A document that is not an object fails the search for "root" and is reported as lacking
// it.
std::shared_ptr<Object> LoadTemplate(const json& document, AssetReader& reader) {
    auto result = std::make_shared<Template>();
    result->SetName("");
    auto root = document.find("root");
    if (root == document.end()) reader.Fail("$.root", "expected the template's root object");
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "type" && it.key() != "root" && it.key() != "name") {
            reader.Fail(AssetReader::Member("$", it.key()),
                        UnknownMember(it.key(), "a template", {"type", "name", "root"}));
        }
    }
    // A "name" that is not a text is passed over without an error, leaving the name empty.
    if (auto n = document.find("name"); n != document.end() && n->is_string())
        result->SetName(n->get<std::string>());
    Template::LoaderAccess::Build(*result, *root, reader);
    return result;
}

}  // namespace

// Reads the root into a scene of the template's own, so the prototype's objects do not mix with
// those of the scene being played. `root` is set last: if reading throws, it is still null.
void Template::LoaderAccess::Build(Template& target, const json& rootDefinition, AssetReader& reader) {
    target.prototypeScene = std::make_unique<Scene>("Template");
    SceneFileReader objects(*target.prototypeScene, reader);
    GameObject& root = objects.ReadObject(rootDefinition, "$.root", nullptr);
    reader.ResolveReferences();
    // The prototype stays inert: its hooks never run.
    target.root = &root;
}

void SceneLoader::LoadInto(Scene& scene, std::string_view assetPath) {
    const std::string label(assetPath);
    LoadTextInto(scene, AssetDatabase::ReadTextOrThrow(AssetDatabase::Resolve(assetPath), label), label);
}

namespace {

// Shared by the waking and the inert way of loading. Parsing happens inside the try as well, so
// malformed JSON and a refused value both leave through RethrowAsAssetError with the file's label.
// A failure while reading leaves the objects made so far in the scene, not yet passed to
// FinishLoading.
void ReadSceneText(Scene& scene, std::string_view text, std::string_view fileLabel, bool awaken) {
    const std::string label(fileLabel);
    try {
        AssetReader reader{label};
        const json document = ParseJson(text, label);
        ReadSceneDocument(scene, document, reader, awaken);
    } catch (...) {
        RethrowAsAssetError(label);
    }
}

}  // namespace

void SceneLoader::LoadTextInto(Scene& scene, std::string_view text, std::string_view fileLabel) {
    ReadSceneText(scene, text, fileLabel, true);
}

// References are still resolved, so mistakes in them show up here too; only FinishLoading is
// skipped.
void SceneLoader::ReadTextInert(Scene& scene, std::string_view text, std::string_view fileLabel) {
    ReadSceneText(scene, text, fileLabel, false);
}

// Returns the paths in the order of the file; an empty array gives an empty list. Whether the
// scene files exist is not checked here.
std::vector<std::string> SceneLoader::ReadBuildList(std::string_view file) {
    std::string text;
    const std::string label(file);
    if (!AssetDatabase::ReadText(AssetDatabase::Resolve(file), text)) {
        throw AssetError(label, "$", "the build list file is missing or unreadable.");
    }
    const json document = ParseJson(text, label);
    // The tests run from left to right, so "scenes" is looked up only in an object that has it, as
    // operator[] on a const json requires.
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
        throw AssetError(label, "$.scenes", "expected an array of scene file paths");
    }
    std::vector<std::string> scenes;
    for (std::size_t i = 0; i < document["scenes"].size(); ++i) {
        const auto& entry = document["scenes"][i];
        // One bad entry refuses the whole list, and the error gives its index: a number in third
        // place is reported at $.scenes[2].
        if (!entry.is_string()) {
            throw AssetError(label, fmt::format("$.scenes[{}]", i),
                             "expected a scene file path, found " + AssetReader::Describe(entry));
        }
        scenes.push_back(entry.get<std::string>());
    }
    return scenes;
}

// LoadTemplate sits in an unnamed namespace, so it is handed out from here as a function pointer
// tied to the Template type.
void Template::LoaderAccess::Register() {
    RegisterAssetLoader(Template::StaticType(), &LoadTemplate);
}

}  // namespace Engine
