#pragma once

namespace Valmora::Ostrel::PerceptionSystem {

/// Marks a component as an agent's perception, so tools and game code can find it on an object
/// without naming its concrete class.
class IAIPerception {
public:
    virtual ~IAIPerception() = default;

protected:
    IAIPerception() = default;
    IAIPerception(const IAIPerception&) = default;
    IAIPerception& operator=(const IAIPerception&) = default;
};

/// Marks an object as one sense configuration of a perception component.
class IAIPerceptionConfig {
public:
    virtual ~IAIPerceptionConfig() = default;

protected:
    IAIPerceptionConfig() = default;
    IAIPerceptionConfig(const IAIPerceptionConfig&) = default;
    IAIPerceptionConfig& operator=(const IAIPerceptionConfig&) = default;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
