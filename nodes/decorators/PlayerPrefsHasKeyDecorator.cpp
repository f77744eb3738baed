#include "nodes/decorators/PlayerPrefsHasKeyDecorator.h"

#include "engine/core/Field.h"
#include "engine/storage/PlayerPrefs.h"

namespace Valmora::Ostrel::Nodes {

PlayerPrefsHasKeyDecorator::~PlayerPrefsHasKeyDecorator() = default;

void PlayerPrefsHasKeyDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key);
    Super::VisitFields(visit);
}

bool PlayerPrefsHasKeyDecorator::CalculateResult() {
    // A key holding none names no entry; asking for the empty text would not be the same thing.
    if (!key || !key->HasValue()) return false;
    return Engine::PlayerPrefs::HasKey(key->GetValue());
}

}  // namespace Valmora::Ostrel::Nodes
