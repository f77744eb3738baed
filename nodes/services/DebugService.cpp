/*
 * Keeps the logged line ready between ticks, so a tick normally just writes it; initializing or
 * setting the text rebuilds it.
 */
#include "nodes/services/DebugService.h"

#include "behaviour_tree/BehaviourTree.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

DebugService::~DebugService() = default;

void DebugService::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("text", text);
    Super::VisitFields(visit);
}

void DebugService::SetText(std::string value) {
    text = std::move(value);
    ComposeLine();
}

void DebugService::OnInitialize() {
    Super::OnInitialize();
    ComposeLine();
}

void DebugService::ComposeLine() {
    // Without a tree the name part is empty, so the default text gives ": Text".
    line = (tree ? tree->GetName() : std::string()) + ": " + text;
}

void DebugService::OnTick() {
    // A composed line holds at least ": ", so an empty one was never built.
    if (line.empty()) ComposeLine();
    Engine::Debug::Log(line);
}

}  // namespace Valmora::Ostrel::Nodes
