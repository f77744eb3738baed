#include "blackboard/BlackboardTypes.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "blackboard/Blackboard.h"
#include "blackboard/BlackboardInstance.h"
#include "blackboard/Key.h"
#include "blackboard/KeyNameFields.h"
#include "blackboard/KeyQueryTypes.h"
#include "blackboard/Keys.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Type.h"

namespace Valmora::Ostrel {

namespace {

// Two keys of one name in one list would leave every lookup by that name finding only the
// first, so the other key is silently dead. A key of an ancestor's name is different: it
// shadows the ancestor's on purpose.
void CheckUniqueKeyNames(const Engine::Object& object, const Engine::AssetReader& reader,
                         const std::string& jsonPath) {
    const auto& keys = static_cast<const Blackboard&>(object).GetKeys();
    const std::string listPath = Engine::AssetReader::Member(jsonPath, "keys");
    std::unordered_map<std::string_view, std::size_t> firstByName;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i]) continue;
        auto [first, inserted] = firstByName.emplace(keys[i]->GetName(), i);
        if (inserted) continue;
        reader.Fail(Engine::AssetReader::Member(Engine::AssetReader::Index(listPath, i), "name"),
                    "the key name \"" + keys[i]->GetName() + "\" is already used by the key at " +
                        Engine::AssetReader::Index(listPath, first->second) +
                        "; key names in a blackboard must differ");
    }
}

}  // namespace

void RegisterBlackboardTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::Register<Key>();
    TypeRegistry::Register<BoolKey>();
    TypeRegistry::Register<IntKey>();
    TypeRegistry::Register<LongKey>();
    TypeRegistry::Register<ShortKey>();
    TypeRegistry::Register<FloatKey>();
    TypeRegistry::Register<StringKey>();
    TypeRegistry::Register<Vector2Key>();
    TypeRegistry::Register<Vector3Key>();
    TypeRegistry::Register<QuaternionKey>();
    TypeRegistry::Register<TransformKey>();
    TypeRegistry::Register<SelfKey>();
    TypeRegistry::Register<Blackboard>();
    Engine::RegisterObjectCheck(Blackboard::StaticType(), CheckUniqueKeyNames);
    // Still registered so that older scenes naming it keep loading.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    TypeRegistry::Register<BlackboardInstance>();
#pragma GCC diagnostic pop
    RegisterKeyNameFields();
    RegisterKeyQueryTypes();
}

}  // namespace Valmora::Ostrel
