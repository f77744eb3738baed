#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace Valmora::Ostrel {

/// A text note in the graph editor, stored beside the nodes of a tree asset. No run-time
/// behaviour.
class Note final : public Engine::Object {
    ENGINE_OBJECT(Note, Engine::Object)

public:
    Note();
    ~Note() override;

    Engine::Vector2 position;
    Engine::Vector2 size;
    std::string title;
    std::string contents;

    void VisitFields(Engine::FieldVisitor& visit) override;
};

}  // namespace Valmora::Ostrel
