/*
 * Implements the placeholder task, decorator and service, which log preset messages through one
 * shared helper and do no other work. SetMessages fills the strings, the entry, update or tick,
 * and exit hooks log them, and VisitFields exposes them by name. The task and the decorator also
 * return a stored state, while the service has no result to give.
 */
#include "behaviour_tree/NodeContentAttribute.h"
#include "behaviour_tree/TempDecoratorNode.h"
#include "behaviour_tree/TempServiceNode.h"
#include "behaviour_tree/TempTask.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

// The blank test only decides whether a line appears; the text itself is logged unchanged.
void LogUnlessBlank(const std::string& message) {
    if (!IsBlank(message)) Engine::Debug::Log(message);
}

// ---- TempTask -----------------------------------------------------------------------------------

TempTask::~TempTask() = default;

void TempTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("returnState", returnState);
    visit.Field("entryMessage", entryMessage);
    visit.Field("updateMessage", updateMessage);
    visit.Field("exitMessage", exitMessage);
    Super::VisitFields(visit);
}

// Replaces all three messages together, so a blank argument silences that step even if it had a
// message before.
void TempTask::SetMessages(std::string entry, std::string update, std::string exit) {
    entryMessage = std::move(entry);
    updateMessage = std::move(update);
    exitMessage = std::move(exit);
}

void TempTask::OnEntry() {
    LogUnlessBlank(entryMessage);
}

State TempTask::OnUpdate() {
    LogUnlessBlank(updateMessage);
    // Nothing here changes the stored state: with Running, the task reports itself in progress on
    // every update and does not finish by itself.
    return returnState;
}

void TempTask::OnExit() {
    LogUnlessBlank(exitMessage);
}

// ---- TempDecoratorNode --------------------------------------------------------------------------

TempDecoratorNode::~TempDecoratorNode() = default;

void TempDecoratorNode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("returnState", returnState);
    visit.Field("entryMessage", entryMessage);
    visit.Field("updateMessage", updateMessage);
    visit.Field("exitMessage", exitMessage);
    Super::VisitFields(visit);
}

void TempDecoratorNode::SetMessages(std::string entry, std::string update, std::string exit) {
    entryMessage = std::move(entry);
    updateMessage = std::move(update);
    exitMessage = std::move(exit);
}

void TempDecoratorNode::OnEntry() {
    LogUnlessBlank(entryMessage);
}

State TempDecoratorNode::OnUpdate() {
    LogUnlessBlank(updateMessage);
    // Returned directly, with no call that passes the tick on, so even Success does not run the
    // container.
    return returnState;
}

void TempDecoratorNode::OnExit() {
    LogUnlessBlank(exitMessage);
}

// ---- TempServiceNode ----------------------------------------------------------------------------

TempServiceNode::~TempServiceNode() = default;

void TempServiceNode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("entryMessage", entryMessage);
    visit.Field("tickMessage", tickMessage);
    visit.Field("exitMessage", exitMessage);
    Super::VisitFields(visit);
}

void TempServiceNode::SetMessages(std::string entry, std::string tick, std::string exit) {
    entryMessage = std::move(entry);
    tickMessage = std::move(tick);
    exitMessage = std::move(exit);
}

void TempServiceNode::OnEntry() {
    LogUnlessBlank(entryMessage);
}

// Keeps no timer or counter, so the caller alone decides how often the line appears.
void TempServiceNode::OnTick() {
    LogUnlessBlank(tickMessage);
}

void TempServiceNode::OnExit() {
    LogUnlessBlank(exitMessage);
}

}  // namespace Valmora::Ostrel
