#include "blackboard/Key.h"

namespace Valmora::Ostrel {

Key::~Key() = default;

std::string Key::ToString() const {
    // Node descriptions print a constant's value and a blackboard key's name, so a wait node
    // reads either "Wait: 2" or "Wait: Delay".
    if (IsLocal()) return GetValueObject().ToString();
    return name;
}

void Key::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("category", category);
    visit.Field("description", description);
    visit.Field("sync", sync);
    visit.Field("isLocal", isLocal);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel
