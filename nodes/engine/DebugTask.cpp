#include "nodes/engine/DebugTask.h"

#include "behaviour_tree/BehaviourTree.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

DebugTask::~DebugTask() = default;

void DebugTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("text", text);
    Super::VisitFields(visit);
}

void DebugTask::SetText(std::string value) {
    text = std::move(value);
    ComposeLine();
}

void DebugTask::OnInitialize() {
    Super::OnInitialize();
    ComposeLine();
}

void DebugTask::ComposeLine() {
    // The run-time tree carries its asset's name, so the line names the tree a designer edits.
    line = (tree ? tree->GetName() : std::string()) + ": " + text;
}

State DebugTask::OnUpdate() {
    if (line.empty()) ComposeLine();
    Engine::Debug::Log(line);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
