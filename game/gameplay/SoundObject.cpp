/*
 * Lists the fields of the sound data for visitors, leaving out the source handle because the sound
 * manager fills it at run time.
 */
#include "game/gameplay/SoundObject.h"

#include "engine/core/Field.h"

namespace Ob_Lark {

void Sound::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("nameClip", nameClip);
    visit.Field("clip", clip);
    visit.Field("volume", volume);
}

void SoundObject::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("Music", Music);
    visit.Field("Sounds", Sounds);
    Super::VisitFields(visit);
}

}  // namespace Ob_Lark
