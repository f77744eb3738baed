#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Valmora::Ostrel::Tool {

/// `ostrel studio [ASSETS-FOLDER] [--port N] [--host ADDRESS]`: serves the tree studio for the
/// folder (default: the assets folder) until stopped. Returns the process exit code.
int RunStudioCommand(const std::vector<std::string>& arguments);

/// The text of `ostrel studio --help`.
[[nodiscard]] std::string_view StudioHelp();

}  // namespace Valmora::Ostrel::Tool
