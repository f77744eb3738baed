#pragma once

#include <string>
#include <vector>

namespace Valmora::Ostrel::Tool {

/// `ostrel run TREE [options]`: runs a tree headless on a bare agent; `arguments` are the words
/// after the command name. Returns the process exit code.
int RunTree(const std::vector<std::string>& arguments);

/// The text of `ostrel run --help`.
extern const char* const kRunHelp;

}  // namespace Valmora::Ostrel::Tool
