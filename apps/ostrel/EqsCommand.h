#pragma once

#include <string>
#include <vector>

namespace Valmora::Ostrel::Tool {

/// `ostrel eqs QUERY --scene SCENE --at X,Y,Z [options]`: runs one environment query for an
/// agent placed in a scene and prints every item; `arguments` are the words after the command
/// name. Returns the process exit code.
int RunQuery(const std::vector<std::string>& arguments);

/// The text of `ostrel eqs --help`.
extern const char* const kEqsHelp;

}  // namespace Valmora::Ostrel::Tool
