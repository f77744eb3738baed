/*
 * Turns the value of a message key into one console line at the chosen level. The update settles a
 * missing key and an unknown level before any text is made, then sends both string values and
 * converted values through the same writer.
 */
#include "nodes/debug/DebugLogTask.h"

#include <string_view>

#include "blackboard/Keys.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/Value.h"

namespace Valmora::Ostrel::Nodes {

namespace {

// A level that matches no case falls out of the switch and writes nothing.
void Write(DebugLogTask::LogLevel level, std::string_view text) {
    switch (level) {
        case DebugLogTask::LogLevel::Info:
            Engine::Debug::Log(text);
            return;
        case DebugLogTask::LogLevel::Warning:
            Engine::Debug::LogWarning(text);
            return;
        case DebugLogTask::LogLevel::Error:
            Engine::Debug::LogError(text);
            return;
    }
}

// An enum can hold a number that none of its names has, such as 7, so the level is compared with
// each name. A new level needs adding here as well as in `Write`, or its messages are skipped.
[[nodiscard]] bool IsKnown(DebugLogTask::LogLevel level) {
    return level == DebugLogTask::LogLevel::Info || level == DebugLogTask::LogLevel::Warning ||
           level == DebugLogTask::LogLevel::Error;
}

}  // namespace

DebugLogTask::~DebugLogTask() = default;

void DebugLogTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("logLevel", logLevel);
    visit.Field("message", message);
    Super::VisitFields(visit);
}

State DebugLogTask::OnUpdate() {
    if (!message) return State::Failure;
    if (!IsKnown(logLevel)) return State::Success;
    // A text is logged in place; only other values need their text form made.
    if (message->IsA<StringKey>()) {
        const auto& text = static_cast<const StringKey&>(*message);
        // A string key without a value goes on to the generic form below, which gives it a text as
        // well.
        if (text.HasValue()) {
            Write(logLevel, text.GetValue());
            return State::Success;
        }
    }
    Write(logLevel, message->GetValueObject().ToString());
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
