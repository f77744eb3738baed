/*
 * Builds a JSON description of the registered classes by creating a sample of each one that can be
 * created and reading its fields. BuildCatalog first gathers the types, starting at a fixed set of
 * roots and widening through inline reference fields, then describes each type and its bases once
 * by name. DescribeClass adds what the type's attributes and the sample reveal, and DescribeField
 * recurses through records and lists. Defaults are whatever the fresh sample holds, so
 * constructors decide them. Registration has to be finished before the build, because later
 * classes would not appear.
 */
#include "studio/Catalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/Node.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Key.h"
#include "blackboard/KeyAttributes.h"
#include "blackboard/KeyOperations.h"
#include "blackboard/KeyQuery.h"
#include "blackboard/KeyReceiver.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Field.h"
#include "engine/core/FieldRange.h"
#include "engine/core/Type.h"
#include "environment_query/EQGenerator.h"
#include "environment_query/EQTest.h"
#include "environment_query/EQTraceMode.h"
#include "environment_query/EnvironmentQuery.h"
#include "environment_query/EnvironmentQueryTypes.h"

namespace Valmora::Ostrel::Studio {

namespace {

using json = nlohmann::ordered_json;

const char* KindName(Engine::FieldKind kind) {
    switch (kind) {
        case Engine::FieldKind::Bool:
            return "Bool";
        case Engine::FieldKind::Int16:
            return "Int16";
        case Engine::FieldKind::Int32:
            return "Int32";
        case Engine::FieldKind::Int64:
            return "Int64";
        case Engine::FieldKind::Float:
            return "Float";
        case Engine::FieldKind::Double:
            return "Double";
        case Engine::FieldKind::String:
            return "String";
        case Engine::FieldKind::Vector2:
            return "Vector2";
        case Engine::FieldKind::Vector3:
            return "Vector3";
        case Engine::FieldKind::Quaternion:
            return "Quaternion";
        case Engine::FieldKind::Color:
            return "Color";
        case Engine::FieldKind::Enum:
            return "Enum";
        case Engine::FieldKind::ObjectRef:
            return "ObjectRef";
        case Engine::FieldKind::SceneRef:
            return "SceneRef";
        case Engine::FieldKind::Struct:
            return "Struct";
        case Engine::FieldKind::List:
            return "List";
    }
    // Reached only by a value outside the cases above; a new field kind needs a case of its own or
    // the page receives this name.
    return "Unknown";
}

json FlagNames(std::uint32_t flags) {
    json names = json::array();
    const std::pair<std::uint32_t, const char*> known[] = {
        {Engine::kFieldHidden, "hidden"},     {Engine::kFieldInline, "inline"},
        {Engine::kFieldNonLocal, "nonLocal"}, {Engine::kFieldHideSelfKey, "hideSelfKey"},
        {Engine::kFieldRequired, "required"}, {Engine::kFieldLayerMask, "layerMask"}};
    for (const auto& [bit, name] : known) {
        // Bits without an entry in the table are dropped silently, and names come out in table
        // order, whatever the order in which the flags were combined.
        if (flags & bit) names.push_back(name);
    }
    return names;
}

bool IsKeyType(const Engine::TypeInfo* type) {
    return type && type->IsSubclassOf(Key::StaticType());
}

/// A field's value in the form a file writes it; key fields as a tree file writes them.
json FileValue(const Engine::FieldRef& field, std::uint32_t flags) {
    Engine::AssetWriter writer;
    if (field.kind == Engine::FieldKind::ObjectRef && IsKeyType(field.type)) {
        // This shared pointer keeps the key alive while the collected field references below point
        // into it.
        const std::shared_ptr<Engine::Object> value = field.objectOps->get(field.data);
        if (!value) return nullptr;
        auto& key = static_cast<Key&>(*value);
        // A shared key is written as a bare string, its name, while a local one becomes an object,
        // so the JSON type alone tells them apart. The qualified call takes Object's GetName even
        // if a key class declares its own.
        if (!key.IsLocal()) return key.Engine::Object::GetName();
        json constant = json::object();
        // The class is written only when it differs from the field's declared one; a local key of
        // exactly the declared class gives just its value, as in {"value": 3}.
        if (&key.GetType() != field.type) constant["type"] = key.GetType().Name();
        for (const auto& collected : Engine::CollectFields(key)) {
            if (collected.name == "value")
                constant["value"] = writer.WriteField(collected.field, collected.flags);
        }
        return constant;
    }
    return writer.WriteField(field, flags);
}

// Declared ahead because the two functions call each other: DescribeFields describes each member
// through DescribeField, which goes back to DescribeFields for a record.
json DescribeField(const Engine::FieldRef& field, std::uint32_t flags, const Engine::TypeInfo* owner,
                   std::string_view name);

json DescribeFields(std::vector<Engine::CollectedField> fields, const Engine::TypeInfo* owner) {
    json list = json::array();
    for (const auto& collected : fields) {
        json described = DescribeField(collected.field, collected.flags, owner, collected.name);
        // Added here and not in DescribeField, so that a list's element, described by the same
        // function, carries no name.
        described["name"] = std::string(collected.name);
        list.push_back(std::move(described));
    }
    return list;
}

// Searches from the owner up through its bases, so the range nearest to the owner wins. A class
// that has ranges but none for this name does not stop the search. A null owner gives null.
const Engine::FieldRangeAttribute::Range* FindRange(const Engine::TypeInfo* owner, std::string_view name) {
    for (const Engine::TypeInfo* type = owner; type; type = type->Base()) {
        if (const auto* ranges = type->GetAttribute<Engine::FieldRangeAttribute>()) {
            if (const auto* range = ranges->For(name)) return range;
        }
    }
    return nullptr;
}

json DescribeField(const Engine::FieldRef& field, std::uint32_t flags, const Engine::TypeInfo* owner,
                   std::string_view name) {
    json out = json::object();
    out["kind"] = KindName(field.kind);
    // The key is left out when no flag is set, so a reader has to treat a missing "flags" as an
    // empty list.
    if (flags != Engine::kFieldNone) out["flags"] = FlagNames(flags);
    if (field.type) out["type"] = field.type->Name();
    if (field.enumInfo) {
        json members = json::array();
        for (const auto& [member, value] : field.enumInfo->members) members.push_back(std::string(member));
        out["enum"] = {{"name", std::string(field.enumInfo->typeName)},
                       {"members", std::move(members)},
                       {"flags", field.enumInfo->isFlags}};
    }
    if (const auto* range = FindRange(owner, name)) {
        // JSON has no infinity, so an open end is left out: a range from 0 to infinity gives "min"
        // 0 and no "max".
        if (std::isfinite(range->min)) out["min"] = range->min;
        if (std::isfinite(range->max)) out["max"] = range->max;
    }
    // Has to come before the list step below, which may grow the list for a moment; taken later,
    // an empty list's default would show one element.
    if (field.data) out["default"] = FileValue(field, flags);
    if (field.kind == Engine::FieldKind::Struct && field.data) {
        // The null owner means that members of a record get no "min" or "max".
        out["fields"] = DescribeFields(Engine::CollectFields(field), nullptr);
    }
    if (field.kind == Engine::FieldKind::List && field.data) {
        // A list's element is described from a real element: records need one to be visited. The
        // sample is a scratch object, so growing its list for a moment harms nothing.
        const std::size_t count = field.listOps->size(field.data);
        if (count == 0) field.listOps->resize(field.data, 1);
        // The element takes over the list's flags, owner and name, so a range declared for the
        // list field limits each element.
        out["element"] = DescribeField(field.listOps->element(field.data, 0), flags, owner, name);
        // When the sample's list already had entries, this value is the first entry's content and
        // not what a newly added element would hold, so it is removed.
        out["element"].erase("default");
        if (count == 0) {
            // A new element of a list is made as the list's element type makes it.
            out["element"]["default"] = FileValue(field.listOps->element(field.data, 0), flags);
            // Restores the empty list, so the sample is left as its constructor made it.
            field.listOps->resize(field.data, 0);
        }
    }
    return out;
}

std::string Hex(const Engine::Color& color) {
    auto channel = [](float value) {
        // Clamped before scaling, so each channel fits two hex digits: 0.5 gives 127.5, rounded to
        // 128 and printed as 80, while 1.7 gives ff. A NaN also ends as ff, because fmin returns
        // its other argument.
        return static_cast<int>(std::lround(std::fmax(0.0f, std::fmin(1.0f, value)) * 255.0f));
    };
    // Exactly the hash sign, six digits and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

/// The roots of what tree, blackboard and query files hold.
std::vector<const Engine::TypeInfo*> Roots() {
    return {&Node::StaticType(),
            &Key::StaticType(),
            &KeyQuery::StaticType(),
            &KeyReceiver::StaticType(),
            &Operation::StaticType(),
            &EQS::EQGenerator::StaticType(),
            &EQS::EQTraceMode::StaticType(),
            &EQS::EQTest::StaticType(),
            &BehaviourTree::StaticType(),
            &Blackboard::StaticType(),
            &EQS::EnvironmentQuery::StaticType()};
}

json DescribeClass(const Engine::TypeInfo& type) {
    json out = json::object();
    if (type.Base()) out["base"] = type.Base()->Name();
    out["abstract"] = !type.CanCreate();
    if (type.IsSubclassOf(Node::StaticType())) {
        const NodeContentAttribute* content = GetNodeContent(type);
        // A node class without a content attribute counts as hidden and gets an empty menu path.
        out["node"] = {{"displayName", GetNodeDisplayName(type)},
                       {"menuPath", content ? content->path : std::string()},
                       {"hidden", content ? content->Hide : true}};
        if (const auto* keyTypes = type.GetAttribute<KeyTypesAttribute>()) {
            json fields = json::object();
            for (const auto& entry : keyTypes->fields) {
                json names = json::array();
                // These names are compiler-dependent text, good only for comparing with the
                // valueType of key classes from the same build.
                for (const auto& valueType : entry.valueTypes) names.push_back(valueType.name());
                fields[entry.field] = std::move(names);
            }
            out["keyTypes"] = std::move(fields);
        }
    }
    if (const auto* color = type.GetAttribute<KeyColorAttribute>()) out["color"] = Hex(color->color);
    if (const auto* label = type.GetAttribute<OperationLabelAttribute>())
        out["label"] = std::string(label->label);
    if (type.IsSubclassOf(EQS::EQGenerator::StaticType()) ||
        type.IsSubclassOf(EQS::EQTraceMode::StaticType()) || type.IsSubclassOf(EQS::EQTest::StaticType())) {
        out["partName"] = EQS::GetPartName(type);
    }
    // The entries below need an instance, so an abstract class ends here without "fields" or value
    // types.
    if (!type.CanCreate()) return out;
    const std::shared_ptr<Engine::Object> sample = type.Create();
    // Value and key classes are answered by member functions of an object, not by its type
    // description, hence the casts on the sample. At most the matching branches add entries; a
    // plain node passes through them all.
    if (const auto* key = dynamic_cast<const Key*>(sample.get()))
        out["valueType"] = key->GetValueType().name();
    if (const auto* query = dynamic_cast<const KeyQuery*>(sample.get()))
        out["keyClass"] = query->GetKeyClass().Name();
    if (const auto* receiver = dynamic_cast<const KeyReceiver*>(sample.get()))
        out["keyClass"] = receiver->GetKeyClass().Name();
    if (const auto* operation = dynamic_cast<const Operation*>(sample.get())) {
        out["operandType"] = operation->GetValueType().name();
        out["resultType"] = operation->GetResultType().name();
    }
    // The fields point into the sample, which therefore has to outlive this call. Passing the type
    // lets ranges be found along its bases.
    out["fields"] = DescribeFields(Engine::CollectFields(*sample), &type);
    return out;
}

}  // namespace

nlohmann::ordered_json BuildCatalog() {
    std::vector<const Engine::TypeInfo*> types;
    auto include = [&types](const Engine::TypeInfo& root) {
        for (const Engine::TypeInfo* type : Engine::TypeRegistry::DerivedFrom(root)) {
            bool known = false;
            // Roots and inline field types can overlap, so a type already listed is skipped. That
            // also ends the widening loop below when classes hold each other inline.
            for (const Engine::TypeInfo* seen : types) known = known || seen == type;
            if (!known) types.push_back(type);
        }
    };
    for (const Engine::TypeInfo* root : Roots()) include(*root);
    // Classes that fields hold inline (a component's configs, say) can be named in files too.
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!types[i]->CanCreate()) continue;
        const std::shared_ptr<Engine::Object> sample = types[i]->Create();
        for (const auto& field : Engine::CollectFields(*sample)) {
            // The declared class brings in its derived classes, since an inline field may hold any
            // of them. The call can append to the list being walked, which is why the loop uses an
            // index: iterators would be invalidated, and the new entries are visited in turn.
            if (field.field.kind == Engine::FieldKind::ObjectRef && (field.flags & Engine::kFieldInline))
                include(*field.field.type);
        }
    }
    json classes = json::object();
    for (const Engine::TypeInfo* type : types) {
        // Every base is described too, so the page can follow a class's chain to its root.
        for (const Engine::TypeInfo* chain = type; chain; chain = chain->Base()) {
            // Types often share bases, and the check keeps each from being sampled and described
            // again. The name is the key, so two classes with the same name would share the first
            // one's entry.
            if (!classes.contains(chain->Name())) classes[chain->Name()] = DescribeClass(*chain);
        }
    }
    // What trees may call by name on their agents (a send-message task's method): the messages
    // of every registered class, the game's too when the game registered them.
    std::vector<std::string> messages;
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::All()) {
        for (std::string& name : type->MessageNames()) messages.push_back(std::move(name));
    }
    // Sorting is needed before the next step, because unique removes only neighbouring duplicates;
    // it also makes the order independent of registration.
    std::sort(messages.begin(), messages.end());
    messages.erase(std::unique(messages.begin(), messages.end()), messages.end());
    // Each inner pair starts with a string, so the JSON library builds an object with two keys and
    // not an array of arrays.
    return json{{"classes", std::move(classes)}, {"messages", std::move(messages)}};
}

}  // namespace Valmora::Ostrel::Studio
