#pragma once

#include <cstdint>
#include <memory>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "engine/core/Enum.h"

namespace Valmora::Ostrel::Nodes {

/// Writes the value of `message` to the console and succeeds; fails without a message key.
///
/// `message` is any key: a local constant (`{"type": "StringKey", "value": "spotted"}`) logs a
/// fixed text, a blackboard key logs what the key holds at that moment, in its generic text
/// form ("Null" for none). A `logLevel` outside the enumeration logs nothing and still succeeds.
class DebugLogTask final : public TaskNode {
    ENGINE_OBJECT(DebugLogTask, TaskNode)

public:
    /// The console line kind.
    enum class LogLevel : std::int32_t { Info = 0, Warning = 1, Error = 2 };

    DebugLogTask() = default;
    ~DebugLogTask() override;

    [[nodiscard]] LogLevel GetLogLevel() const { return logLevel; }
    void SetLogLevel(LogLevel level) { logLevel = level; }
    [[nodiscard]] const std::shared_ptr<Key>& GetMessage() const { return message; }
    void SetMessage(std::shared_ptr<Key> key) { message = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    LogLevel logLevel = LogLevel::Info;
    std::shared_ptr<Key> message;
};

}  // namespace Valmora::Ostrel::Nodes

ENGINE_ENUM(Valmora::Ostrel::Nodes::DebugLogTask::LogLevel,
            {"Info", Valmora::Ostrel::Nodes::DebugLogTask::LogLevel::Info},
            {"Warning", Valmora::Ostrel::Nodes::DebugLogTask::LogLevel::Warning},
            {"Error", Valmora::Ostrel::Nodes::DebugLogTask::LogLevel::Error})
