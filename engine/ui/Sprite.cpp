/*
 * Creates sprites from a picture path, which doubles as their name, and exposes that path to field
 * visitors.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Field.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::FromFile(std::string picturePath) {
    auto sprite = std::make_shared<Sprite>();
    // Copies the path, so it has to come before the move below.
    sprite->SetName(picturePath);
    sprite->path = std::move(picturePath);
    return sprite;
}

void Sprite::VisitFields(FieldVisitor& visit) {
    visit.Field("path", path);
    Super::VisitFields(visit);
}

}  // namespace Engine
