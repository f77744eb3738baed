/*
 * Makes the query classes known to the engine's type registry and sets how query assets are loaded
 * and checked. Loading fills a new query from JSON; a resolver looks at the fields on the way,
 * only to give a wrong class name a helpful message. The finished query is then validated, and a
 * problem is reported at its JSON path. The registration function has to run before a query is
 * loaded, since class names, loader and check are all looked up in what it registers.
 */
#include "environment_query/EnvironmentQueryTypes.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "behaviour_tree/AssetCheck.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Type.h"
#include "environment_query/EQCircleGenerator.h"
#include "environment_query/EQConeGenerator.h"
#include "environment_query/EQDistanceTest.h"
#include "environment_query/EQDonutGenerator.h"
#include "environment_query/EQDotTest.h"
#include "environment_query/EQGridGenerator.h"
#include "environment_query/EQHasPathTest.h"
#include "environment_query/EQLayerTraceMode.h"
#include "environment_query/EQNavMeshTraceMode.h"
#include "environment_query/EQOverlapTest.h"
#include "environment_query/EQPathDistanceTest.h"
#include "environment_query/EQSTester.h"
#include "environment_query/EQSlopeTest.h"
#include "environment_query/EQTraceTest.h"
#include "environment_query/EnvironmentQuery.h"
#include "environment_query/RunEQSQueryTask.h"
#include "environment_query/RunEQSService.h"

namespace Valmora::Ostrel::EQS {

namespace {

template <class T>
void RegisterPart(const char* name) {
    // The label is stored as an attribute on the type, where `GetPartName` reads it back.
    Engine::TypeRegistry::Register<T>().SetAttribute(EQPartName{name});
}

/// "EQCircleGenerator (Circle), ..." for the classes a part field takes.
std::string PartChoices(const Engine::TypeInfo& base) {
    std::string list;
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::DerivedFrom(base)) {
        // Classes that cannot be created are left out, because `RefuseUnknownPart` would refuse
        // them as well.
        if (!type->CanCreate()) continue;
        if (!list.empty()) list += ", ";
        list += type->Name() + " (" + GetPartName(*type) + ")";
    }
    return list;
}

/// A part of a query names its class: when the name is not one of that part's classes, refuse it
/// and say which classes there are. Never resolves anything itself (the generic rules read the
/// part), so it always returns false.
bool RefuseUnknownPart(const Engine::AssetReader& reader, const Engine::FieldRef& field,
                       const Engine::AssetReader::json& value, const std::string& jsonPath) {
    const Engine::TypeInfo* declared = field.type;
    // The field's declared type must be exactly one of the three part bases; it is compared by the
    // address of its type information.
    const bool part =
        declared && (declared == &EQGenerator::StaticType() || declared == &EQTraceMode::StaticType() ||
                     declared == &EQTest::StaticType());
    // Other fields, and values that are not objects, get no message here and are left to the
    // generic rules.
    if (!part || !value.is_object()) return false;
    const auto typeMember = value.find("type");
    // A missing "type", or one that is not a string, is also left to them, as there is no name to
    // compare.
    if (typeMember == value.end() || !typeMember->is_string()) return false;
    const std::string& typeName = typeMember->get_ref<const std::string&>();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Find(typeName);
    // Three cases are refused: a name that is not registered, a class of another part, and a class
    // that cannot be created. "EQDotTest" as a generator is found in the registry, but it does not
    // derive from `EQGenerator`.
    if (!type || !type->IsSubclassOf(*declared) || !type->CanCreate()) {
        const std::string kind = declared == &EQGenerator::StaticType()   ? "generator"
                                 : declared == &EQTraceMode::StaticType() ? "trace mode"
                                                                          : "test";
        reader.Fail(Engine::AssetReader::Member(jsonPath, "type"),
                    "unknown " + kind + " \"" + typeName + "\" (expected one of: " + PartChoices(*declared) +
                        ")" + Engine::TypeRegistry::DidYouMean(typeName, declared));
    }
    return false;
}

std::shared_ptr<Engine::Object> LoadQuery(const Engine::AssetReader::json& document,
                                          Engine::AssetReader& reader) {
    auto query = std::make_shared<EnvironmentQuery>();
    // Set before `ReadFields`, so it is in place when the parts are read. The lambda holds
    // `reader` by reference, so it must not be called after the reader is gone.
    reader.SetObjectResolver([&reader](const Engine::FieldRef& field, std::uint32_t,
                                       const Engine::AssetReader::json& value, const std::string& jsonPath,
                                       std::shared_ptr<Engine::Object>&) {
        return RefuseUnknownPart(reader, field, value, jsonPath);
    });
    reader.ReadFields(*query, document, "$");
    reader.ResolveReferences();
    // Last, because the check judges the query as a whole and needs its parts and references
    // filled in.
    Engine::RunObjectChecks(*query, reader, "$");
    return query;
}

/// A query is checked wherever it is read: in its own file or written inline in a tree.
void CheckQuery(const Engine::Object& object, const Engine::AssetReader& reader,
                const std::string& jsonPath) {
    std::string path;
    std::string problem;
    // The cast is unchecked and relies on this function being registered for `EnvironmentQuery`
    // alone.
    if (!static_cast<const EnvironmentQuery&>(object).Validate(path, problem)) {
        // `Validate` gives a path relative to the query; putting it below `jsonPath` makes the
        // message point to the right place in a tree's JSON too.
        reader.Fail(Engine::AssetReader::Member(jsonPath, path), problem);
    }
}

}  // namespace

std::string GetPartName(const Engine::TypeInfo& type) {
    const EQPartName* part = type.GetAttribute<EQPartName>();
    // A type without a label, or with an empty one, is shown by its class name.
    return part && !part->name.empty() ? part->name : type.Name();
}

void RegisterEnvironmentQueryTypes() {
    // The three part bases registered below get no label, since they only serve as declared field
    // types and as the roots for `DerivedFrom`.
    Engine::TypeRegistry::Register<EnvironmentQuery>();
    Engine::TypeRegistry::Register<EQGenerator>();
    Engine::TypeRegistry::Register<EQTraceMode>();
    Engine::TypeRegistry::Register<EQTest>();

    // A new generator, trace mode or test needs a line like these: both the lookup by name and the
    // list of choices go through the registry.
    RegisterPart<EQCircleGenerator>("Circle");
    RegisterPart<EQConeGenerator>("Cone");
    RegisterPart<EQDonutGenerator>("Donut");
    RegisterPart<EQGridGenerator>("Grid");

    RegisterPart<EQLayerTraceMode>("Layer");
    RegisterPart<EQNavMeshTraceMode>("NavMesh");

    RegisterPart<EQDistanceTest>("Distance");
    RegisterPart<EQDotTest>("Dot");
    RegisterPart<EQHasPathTest>("HasPath");
    RegisterPart<EQOverlapTest>("Overlap");
    RegisterPart<EQPathDistanceTest>("Path Dist");
    RegisterPart<EQSlopeTest>("Slope");
    RegisterPart<EQTraceTest>("Trace");

    Engine::TypeRegistry::Register<RunEQSQueryTask>().SetAttribute(
        NodeContentAttribute{.name = "Run EQS Query", .path = "Tasks/EQS/Run EQS Query"});
    // Services are offered in their own menu, so the path has no group.
    Engine::TypeRegistry::Register<RunEQSService>().SetAttribute(
        NodeContentAttribute{.name = "Run EQS", .path = "Run EQS"});

    Engine::TypeRegistry::Register<EQSTester>();
    EQSTester::RegisterDebugAgentKind();

    Engine::RegisterAssetLoader(EnvironmentQuery::StaticType(), LoadQuery);
    // `LoadQuery` does not call `CheckQuery` itself but reaches it through `RunObjectChecks`, so
    // this registration is what gets a query file validated.
    Engine::RegisterObjectCheck(EnvironmentQuery::StaticType(), CheckQuery);
    RegisterCheckedAssetType(EnvironmentQuery::StaticType());
}

}  // namespace Valmora::Ostrel::EQS
