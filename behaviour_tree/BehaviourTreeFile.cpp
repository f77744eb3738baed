/*
 * Turns the JSON of a behaviour tree asset into a BehaviourTree and back. Loading reads the
 * blackboard first, then puts a key resolver and a position hook on the shared reader, reads the
 * tree's fields and node structure, resolves references, checks the result, and last lists the
 * nodes and fills in the editor layout. Resolver and hook point at locals of the loading function,
 * so scope objects take them off the reader again. Errors are reported through the reader with the
 * JSON path of the offending member. Saving mirrors this: keys are written in the forms the
 * resolver reads, and what loading derives is left out.
 */
#include "behaviour_tree/BehaviourTreeFile.h"

#include <string>
#include <type_traits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/OwnedNodes.h"
#include "behaviour_tree/RootNode.h"
#include "behaviour_tree/TreeEditorLayout.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Key.h"
#include "blackboard/KeyBinding.h"
#include "blackboard/KeyUse.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

namespace {

using json = Engine::AssetReader::json;

// A field counts by its declared class, not by the object it holds, so an empty key field is
// recognised as well. The test of `type` guards the dereference after it.
[[nodiscard]] bool IsKeyField(const Engine::FieldRef& field) {
    return field.kind == Engine::FieldKind::ObjectRef && field.type &&
           field.type->IsSubclassOf(Key::StaticType());
}

// Completes the phrase "the blackboard … has no key named": the quoted asset path if there is one,
// else the quoted name, else the words "of the tree".
[[nodiscard]] std::string BlackboardLabel(const Blackboard& blackboard) {
    std::string path = Engine::AssetDatabase::GetPath(blackboard);
    if (!path.empty()) return "\"" + path + "\"";
    return blackboard.GetName().empty() ? std::string("of the tree") : "\"" + blackboard.GetName() + "\"";
}

/// Reads key fields written as a key name of the tree's blackboard or as a local constant;
/// every other form of a key field goes to the generic rules.
class KeyFieldResolver {
public:
    // The name map is built once, here, so the blackboard must have been read before the resolver
    // is made. The blackboard pointer does not own; the tree being loaded holds the object.
    KeyFieldResolver(Engine::AssetReader& fileReader, const Blackboard* treeBlackboard)
        : reader(fileReader), blackboard(treeBlackboard), keys(BuildKeyNameMap(treeBlackboard)) {}

    // True means the field is settled and `out` holds its key. False leaves `out` untouched and
    // hands the value back to the reader's generic rules.
    bool operator()(const Engine::FieldRef& field, std::uint32_t flags, const json& value,
                    const std::string& path, std::shared_ptr<Engine::Object>& out) const {
        if (!IsKeyField(field)) return false;
        if (value.is_string()) {
            out = ByName(field, value.get<std::string>(), path);
            return true;
        }
        // "value" is what marks a constant: {"value": 3} is one, while an object without "value",
        // or one with "ref" beside it, falls through to the generic rules.
        if (value.is_object() && value.contains("value") && !value.contains("ref")) {
            if (flags & Engine::kFieldNonLocal) {
                reader.Fail(path,
                            "this field must name a key of the blackboard; a constant is not allowed here");
            }
            out = LocalConstant(field, value, path);
            return true;
        }
        return false;
    }

private:
    // Returns the blackboard's own key object, not a copy, so all fields that name one key share
    // it. The checks run from the missing blackboard to the missing name to the wrong class, and
    // each later step relies on Fail not returning.
    std::shared_ptr<Key> ByName(const Engine::FieldRef& field, const std::string& keyName,
                                const std::string& path) const {
        if (!blackboard) {
            reader.Fail(path, "the key name \"" + keyName +
                                  "\" needs a blackboard, but the tree names none (add \"blackboard\")");
        }
        auto it = keys.find(keyName);
        if (it == keys.end()) {
            reader.Fail(path, "the blackboard " + BlackboardLabel(*blackboard) + " has no key named \"" +
                                  keyName + "\" (its " + blackboard->DescribeKeysFor(keyName, true) + ")");
        }
        if (!it->second->GetType().IsSubclassOf(*field.type)) {
            reader.Fail(path, "the key \"" + keyName + "\" is a " + it->second->GetType().Name() +
                                  ", but this field takes a " + field.type->Name());
        }
        return it->second;
    }

    // Builds a key that belongs to the one field: it starts from the field's declared class, lets
    // "type" choose a more specific one, creates the key and fills it from the same JSON object.
    std::shared_ptr<Key> LocalConstant(const Engine::FieldRef& field, const json& value,
                                       const std::string& path) const {
        const Engine::TypeInfo* type = field.type;
        if (auto named = value.find("type"); named != value.end()) {
            const std::string typePath = Engine::AssetReader::Member(path, "type");
            if (!named->is_string()) reader.Fail(typePath, "expected the name of a key class");
            type = Engine::TypeRegistry::Find(named->get<std::string>());
            if (!type) {
                reader.Fail(typePath,
                            "unknown key class \"" + named->get<std::string>() + "\"" +
                                Engine::TypeRegistry::DidYouMean(named->get<std::string>(), field.type));
            }
            // The reader gets the result back as a plain object pointer, so a class that does not
            // fit the field has to be stopped here.
            if (!type->IsSubclassOf(*field.type)) {
                reader.Fail(typePath, "the class " + type->Name() + " is not a " + field.type->Name() +
                                          ", which this field takes");
            }
        }
        // Tested after "type" has been applied, so it covers a declared class that cannot be
        // created as well as a named one.
        if (!type->CanCreate()) {
            reader.Fail(path,
                        "a local constant needs a concrete key class: add \"type\" (this field takes any " +
                            field.type->Name() + ")");
        }
        std::shared_ptr<Key> key = type->Create<Key>();
        reader.ReadFields(*key, value, path);
        // Set after the fields are read, so an "isLocal" in the file cannot undo it. Saving relies
        // on this flag to tell a constant from a key that is written by name.
        key->IsLocal(true);
        return key;
    }

    Engine::AssetReader& reader;
    const Blackboard* blackboard;
    KeyNameMap keys;
};

/// Removes the resolver when loading ends, also by an error: it refers to the loader's locals.
class ResolverScope {
public:
    ResolverScope(Engine::AssetReader& fileReader, Engine::AssetReader::ObjectResolver resolver)
        : reader(fileReader) {
        // The reader keeps whatever it is given until the destructor runs. A resolver passed by
        // reference must therefore be declared before this scope, so that it is destroyed after
        // it.
        reader.SetObjectResolver(std::move(resolver));
    }
    ~ResolverScope() { reader.SetObjectResolver(nullptr); }
    // A copy would clear the reader's resolver on its own destruction, while the original scope is
    // still in use.
    ResolverScope(const ResolverScope&) = delete;
    ResolverScope& operator=(const ResolverScope&) = delete;

private:
    Engine::AssetReader& reader;
};

/// A key whose class the node's query, receiver or operation cannot use would fail on every
/// tick; caught here, the file is refused before anything runs.
void CheckKeyUses(const Node& node, const std::string& path, const Engine::AssetReader& reader) {
    // Nodes that do not implement IKeyUser have no key uses to check and pass.
    const auto* user = dynamic_cast<const IKeyUser*>(&node);
    if (!user) return;
    user->VisitKeyUses([&](const KeyUse& use) {
        // An empty description means the key fits. Otherwise the text becomes the error, placed at
        // the key field concerned rather than at the node.
        if (std::string problem = DescribeKeyMisfit(use, node); !problem.empty()) {
            reader.Fail(Engine::AssetReader::Member(path, use.keyField), problem);
        }
    });
}

/// A node object may sit at one place of the structure only: listed twice it would be entered
/// and numbered twice, and copying would split it into two nodes.
void CheckStructure(Node& node, const std::string& path, std::unordered_map<const Node*, std::string>& seen,
                    const Engine::AssetReader& reader) {
    // One step both tests and records the node; the path kept from the first visit is what the
    // error quotes. Recording before descending also ends the recursion when a node turns up below
    // itself, since the second visit fails here.
    auto [it, inserted] = seen.emplace(&node, path);
    if (!inserted) {
        reader.Fail(path, "this " + node.GetType().Name() + " is already listed at " +
                              Engine::ShortenJsonPath(it->second) +
                              "; a node can appear only once in a tree");
    }
    CheckKeyUses(node, path, reader);
    ForEachOwnedNode(node, [&](std::string_view field, int index, const std::shared_ptr<Node>& child) {
        if (!child) return;
        std::string childPath = Engine::AssetReader::Member(path, field);
        // The index is negative for a field that holds a single node and is the position in the
        // list otherwise, so the path leads to the exact entry.
        if (index >= 0) childPath = Engine::AssetReader::Index(childPath, static_cast<std::size_t>(index));
        CheckStructure(*child, childPath, seen, reader);
    });
}

/// The member of a node object that holds where the graph editor draws it. Reserved: no node
/// class may have a field of this name ("position" is a field of several).
constexpr std::string_view kPositionMember = "graphPosition";

/// Reads the node positions of a file as its nodes are read: "graphPosition" on a node object is
/// the editor's, not a field of the node's class.
class NodePositionReader {
public:
    NodePositionReader(Engine::AssetReader& fileReader, BehaviourTree& fileTree)
        : reader(fileReader), tree(fileTree) {
        // The name is claimed on nodes alone; on an object of another class "graphPosition" gets
        // no special treatment from this predicate.
        reader.SetHookMembers([](const Engine::Object& object, std::string_view member) {
            return member == kPositionMember && object.GetType().IsSubclassOf(Node::StaticType());
        });
        // The hook captures `this`, so it must be off the reader before this object dies, which
        // the destructor sees to. A copy would leave the hook pointing at the original, hence the
        // deleted copy operations.
        reader.SetObjectHooks(nullptr, [this](Engine::Object& object, const json& definition,
                                              const std::string& path) { Read(object, definition, path); });
    }
    ~NodePositionReader() {
        reader.SetHookMembers(nullptr);
        reader.SetObjectHooks(nullptr, nullptr);
    }
    NodePositionReader(const NodePositionReader&) = delete;
    NodePositionReader& operator=(const NodePositionReader&) = delete;

private:
    void Read(Engine::Object& object, const json& definition, const std::string& path) {
        // The class test also makes the cast to Node at the end of the function valid.
        if (!object.GetType().IsSubclassOf(Node::StaticType())) return;
        auto member = definition.find(std::string(kPositionMember));
        if (member == definition.end()) return;
        Engine::Vector2 position;
        reader.ReadField(Engine::MakeFieldRef(position), Engine::kFieldNone, *member,
                         Engine::AssetReader::Member(path, kPositionMember));
        // The layout comes into being with the first position. A file without positions, groups or
        // notes thus leaves the tree with a null editor layout.
        tree.EditEditorLayout().SetPosition(static_cast<const Node&>(object), position);
    }

    Engine::AssetReader& reader;
    BehaviourTree& tree;
};

/// Reads the "groups" or "notes" list of a tree file: plain objects of the editor's classes,
/// written without "type".
template <class T>
std::vector<std::shared_ptr<T>> ReadEditorObjects(const json& document, std::string_view member,
                                                  Engine::AssetReader& reader) {
    std::vector<std::shared_ptr<T>> objects;
    auto list = document.find(std::string(member));
    // A missing list and an explicit null both count as empty.
    if (list == document.end() || list->is_null()) return objects;
    const std::string path = Engine::AssetReader::Member("$", member);
    if (!list->is_array()) {
        reader.Fail(path, "expected an array of " + T::StaticType().Name() + " objects, found " +
                              Engine::AssetReader::Describe(*list));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string entryPath = Engine::AssetReader::Index(path, i);
        if (!entry.is_object()) {
            reader.Fail(entryPath, "expected an object, found " + Engine::AssetReader::Describe(entry));
        }
        // "type" is tolerated when it names exactly this class. The string test must come first,
        // because `get<std::string>` throws the JSON library's own error on any other kind of
        // value, without the asset path.
        if (auto type = entry.find("type");
            type != entry.end() &&
            (!type->is_string() || type->get<std::string>() != T::StaticType().Name())) {
            reader.Fail(Engine::AssetReader::Member(entryPath, "type"),
                        "the entries of \"" + std::string(member) + "\" are " + T::StaticType().Name() +
                            " objects; leave \"type\" out");
        }
        // Applies to groups alone. Their members are worked out from the node positions at the end
        // of LoadTreeDocument, so a list in the file could contradict the frame.
        if (std::is_same_v<T, Group> && entry.contains("nodes")) {
            reader.Fail(Engine::AssetReader::Member(entryPath, "nodes"),
                        "a group's nodes are the nodes whose position lies inside its frame; leave "
                        "\"nodes\" out");
        }
        auto object = std::make_shared<T>();
        reader.ReadFields(*object, entry, entryPath);
        // Zero is accepted: a size of 0 by 40 passes, -1 by 40 is refused.
        if (object->size.x < 0.0f || object->size.y < 0.0f) {
            reader.Fail(Engine::AssetReader::Member(entryPath, "size"),
                        "expected a width and a height of at least 0");
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

std::shared_ptr<Engine::Object> LoadTreeDocument(const json& document, Engine::AssetReader& reader) {
    auto tree = std::make_shared<BehaviourTree>();
    if (document.contains("nodes")) {
        reader.Fail("$.nodes", "\"nodes\" is derived from the structure under \"root\"; leave it out");
    }
    // `contains` also counts members that are null, so "rootNode": null beside "root" is refused
    // too.
    if (document.contains("root") && document.contains("rootNode")) {
        reader.Fail("$.rootNode", "give the structure either as \"root\" or as \"rootNode\", not both");
    }
    // The blackboard comes first: key fields further down name its keys.
    if (auto member = document.find("blackboard"); member != document.end()) {
        // Read while no key resolver is installed, so the keys of a blackboard written inline
        // follow the generic rules and are not taken for key names or constants.
        std::shared_ptr<Blackboard> blackboard;
        reader.ReadField(Engine::MakeFieldRef(blackboard), Engine::kFieldNone, *member, "$.blackboard");
        tree->SetBlackboard(std::move(blackboard));
    }
    KeyFieldResolver resolver(reader, tree->GetBlackboard().get());
    // Passed by reference, which spares a copy of the resolver and its name map. Locals die in
    // reverse order: the position hook goes first, then this scope, and only then the resolver and
    // the tree they refer to.
    ResolverScope scope(reader, std::cref(resolver));
    NodePositionReader positions(reader, *tree);
    // The listed members are handled by hand in this function: the blackboard above, the others
    // below.
    reader.ReadFields(*tree, document, "$", {"blackboard", "root", "rootNode", "groups", "notes"});

    std::string rootPath;
    if (auto member = document.find("root"); member != document.end()) {
        // The short form has no root object in the file, so one is made here. "root": null still
        // yields a root node, one without a child, whereas "rootNode": null yields a tree with no
        // root at all.
        auto root = std::make_shared<RootNode>();
        if (!member->is_null()) {
            root->SetChild(
                std::static_pointer_cast<Node>(reader.ReadObject(*member, Node::StaticType(), "$.root")));
        }
        tree->SetRootNode(root);
        rootPath = "$.root";
    } else if (auto spelled = document.find("rootNode"); spelled != document.end() && !spelled->is_null()) {
        tree->SetRootNode(
            std::static_pointer_cast<Node>(reader.ReadObject(*spelled, Node::StaticType(), "$.rootNode")));
        rootPath = "$.rootNode";
    }
    // Must precede the structure check and RebuildNodes, which both walk the node fields and need
    // them complete.
    reader.ResolveReferences();

    if (Node* root = tree->GetRootNode()) {
        std::unordered_map<const Node*, std::string> seen;
        // The path tells the two forms apart. The cast to RootNode below holds because the "root"
        // form created exactly that class; a node read from "rootNode" may be of another one.
        if (rootPath == "$.root") {
            // The implicit root is not in the file; its child is "root" itself.
            seen.emplace(root, "$");
            if (auto* child = static_cast<RootNode*>(root)->GetChild())
                CheckStructure(*child, rootPath, seen, reader);
        } else {
            CheckStructure(*root, rootPath, seen, reader);
        }
    }
    // Must follow the structure check: RebuildNodes gathers owned nodes without testing for
    // repeats, so a node that owned one of its ancestors would keep it running forever.
    tree->RebuildNodes();
    auto groups = ReadEditorObjects<Group>(document, "groups", reader);
    auto notes = ReadEditorObjects<Note>(document, "notes", reader);
    // Testing first keeps EditEditorLayout from creating a layout for two empty lists.
    if (!groups.empty() || !notes.empty()) {
        TreeEditorLayout& layout = tree->EditEditorLayout();
        layout.groups = std::move(groups);
        layout.notes = std::move(notes);
    }
    // Needs the node list just rebuilt and the positions collected while the nodes were read. The
    // test goes through the getter, which does not create a layout.
    if (tree->GetEditorLayout()) tree->EditEditorLayout().AssignGroupMembers(tree->GetNodes());
    return tree;
}

/// The stem of an asset path: the name the asset database gives an unnamed asset.
[[nodiscard]] std::string StemOf(const std::string& path) {
    // The directory is cut off before the first dot is sought, so dots in folder names do not
    // matter: "v1.2/guard.tree.json" becomes "guard.tree.json" and then "guard". A path with
    // neither slash nor dot is returned whole.
    std::string stem = path;
    if (auto slash = stem.find_last_of('/'); slash != std::string::npos) stem = stem.substr(slash + 1);
    if (auto dot = stem.find('.'); dot != std::string::npos) stem = stem.substr(0, dot);
    return stem;
}

}  // namespace

/// Writes the editor's position of `node` and of every node below it into the node objects of
/// `out`, which `AssetWriter` wrote for `node`.
void WritePositions(Node& node, json& out, const TreeEditorLayout& layout) {
    // Nodes and JSON are walked side by side. Where a node was not written as an object there is
    // nowhere to put a position, and its whole branch is skipped.
    if (!out.is_object()) return;
    if (const Engine::Vector2* position = layout.PositionOf(node)) {
        out[std::string(kPositionMember)] = json::array(
            {Engine::AssetWriter::FloatJson(position->x), Engine::AssetWriter::FloatJson(position->y)});
    }
    ForEachOwnedNode(node, [&](std::string_view field, int index, const std::shared_ptr<Node>& child) {
        if (!child) return;
        auto member = out.find(std::string(field));
        // A field absent from the written JSON ends this branch as well.
        if (member == out.end()) return;
        if (index < 0) {
            WritePositions(*child, *member, layout);
        } else if (member->is_array() && static_cast<std::size_t>(index) < member->size()) {
            // Relies on the array having one element per list entry, empty entries included, so
            // that entry 2 of the node's list is element 2 here.
            WritePositions(*child, (*member)[static_cast<std::size_t>(index)], layout);
        }
    });
}

template <class T>
json WriteEditorObjects(const std::vector<std::shared_ptr<T>>& objects) {
    Engine::AssetWriter writer;
    json list = json::array();
    for (const auto& object : objects) {
        json written = writer.WriteObject(*object);
        written.erase("type");
        // ReadEditorObjects refuses a group that has "nodes", so a file that kept it could not be
        // loaded again. Erasing by name does nothing when the member is absent.
        written.erase("nodes");
        list.push_back(std::move(written));
    }
    return list;
}

void RegisterBehaviourTreeLoader() {
    // LoadBehaviourTreeFromText has no direct call to LoadTreeDocument; it gets there through the
    // asset database and this registration.
    Engine::RegisterAssetLoader(BehaviourTree::StaticType(), LoadTreeDocument);
}

nlohmann::ordered_json SaveBehaviourTree(BehaviourTree& tree) {
    Engine::AssetWriter writer;
    // The callback uses the writer it is installed on, to write the inside of a constant. Both are
    // local to this function, so the reference stays valid.
    writer.SetObjectWriter([&writer](const Engine::FieldRef& field, std::uint32_t flags,
                                     const Engine::Object* value, json& out) -> bool {
        (void)flags;
        if (!IsKeyField(field)) return false;
        if (!value) {
            out = nullptr;
            return true;
        }
        auto& key = const_cast<Key&>(static_cast<const Key&>(*value));
        if (!key.IsLocal()) {
            // The name alone is stored; KeyFieldResolver looks it up again on loading, so the
            // tree's blackboard must hold a key of that name.
            out = key.Engine::Object::GetName();
            return true;
        }
        // A local constant: the value always (even at its default), the class when the field's
        // declared class would not recreate it, and whatever else differs from the defaults.
        json written = writer.WriteObject(key);
        out = json::object();
        if (&key.GetType() != field.type) out["type"] = key.GetType().Name();
        // Taken from the key's fields and not from `written`, which may lack a value that equals
        // its default. Without "value" the resolver would not recognise the object as a constant.
        for (const auto& collected : Engine::CollectFields(key)) {
            if (collected.name == "value") out["value"] = writer.WriteField(collected.field, collected.flags);
        }
        for (auto it = written.begin(); it != written.end(); ++it) {
            // "type" and "value" are already settled above, and loading sets the local flag
            // itself.
            if (it.key() == "type" || it.key() == "isLocal" || it.key() == "value") continue;
            out[it.key()] = it.value();
        }
        return true;
    });

    json out = writer.WriteObject(tree);
    // An inline blackboard is written as an ordinary asset: the key-name form above is for the
    // key fields of nodes, not for the blackboard's own list of keys.
    if (const auto& blackboard = tree.GetBlackboard();
        blackboard && Engine::AssetDatabase::GetPath(*blackboard).empty()) {
        // A second writer, without the key callback installed above. Its result replaces what the
        // first writer put under "blackboard"; a blackboard with an asset path keeps the first
        // result.
        Engine::AssetWriter plain;
        out["blackboard"] = plain.WriteObject(*blackboard);
    }
    // The structure is written separately below, in one of its two forms, and LoadTreeDocument
    // refuses a file that contains "nodes".
    out.erase("rootNode");
    out.erase("nodes");
    if (auto name = out.find("name"); name != out.end()) {
        const std::string path = Engine::AssetDatabase::GetPath(tree);
        // A name equal to the file's stem is dropped: "guard" saved at "ai/guard.json" goes,
        // "patrol" stays. A tree without a path keeps its name.
        if (!path.empty() && name->is_string() && name->get<std::string>() == StemOf(path)) out.erase(name);
    }
    if (Node* root = tree.GetRootNode()) {
        json written = writer.WriteObject(*root);
        // The short form fits a root that has nothing to store but its child: one member, or two
        // of which one is "child". Any further member needs the full "rootNode" form. This has to
        // be decided before WritePositions, which may add "graphPosition" and turn a count of 2
        // into 3.
        const bool plainRoot = root->IsExactly<RootNode>() && written.size() <= 2 &&
                               (written.size() == 1 || written.contains("child"));
        if (const TreeEditorLayout* layout = tree.GetEditorLayout()) {
            WritePositions(*root, written, *layout);
        }
        if (plainRoot) {
            // The child is taken out after the positions were written, so it carries them along. A
            // childless root becomes "root": null, which loads as a childless root again.
            out["root"] = written.contains("child") ? written["child"] : json(nullptr);
        } else {
            out["rootNode"] = std::move(written);
        }
    }
    if (const TreeEditorLayout* layout = tree.GetEditorLayout()) {
        if (!layout->groups.empty()) out["groups"] = WriteEditorObjects(layout->groups);
        if (!layout->notes.empty()) out["notes"] = WriteEditorObjects(layout->notes);
    }
    return out;
}

std::shared_ptr<BehaviourTree> LoadBehaviourTreeFromText(std::string_view text, std::string_view fileLabel) {
    std::shared_ptr<Engine::Object> asset = Engine::AssetDatabase::LoadFromText(text, fileLabel);
    // The cast gives null both for no asset and for an asset of another class; the message tells
    // the two apart by "none" or the class name.
    auto tree = std::dynamic_pointer_cast<BehaviourTree>(asset);
    if (!tree) {
        throw Engine::AssetError(
            std::string(fileLabel), "$.type",
            "expected a BehaviourTree, found a " + (asset ? asset->GetType().Name() : std::string("none")));
    }
    return tree;
}

}  // namespace Valmora::Ostrel
