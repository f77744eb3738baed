#pragma once

#include <string>

namespace Engine {
class TypeInfo;
}

namespace Valmora::Ostrel::EQS {

/// The short name under which tools offer a generator, trace mode or test class ("Circle",
/// "Path Dist"), attached to its type at registration.
struct EQPartName {
    std::string name;
};

/// The part's short name, or its class name when it has none.
[[nodiscard]] std::string GetPartName(const Engine::TypeInfo& type);

/// Registers the environment-query types (the query asset, its generators, trace modes and
/// tests, the query task and service) and the loader that checks query files as a whole.
void RegisterEnvironmentQueryTypes();

}  // namespace Valmora::Ostrel::EQS
