/*
 * Turns the words after `studio` into studio options, settles which folder to edit and hands
 * control to the studio server, whose result becomes the exit code.
 */
#include "apps/ostrel/StudioCommand.h"

#include <cstdio>

#include "apps/ostrel/ToolArguments.h"
#include "engine/assets/AssetDatabase.h"
#include "studio/StudioServer.h"

namespace Valmora::Ostrel::Tool {

std::string_view StudioHelp() {
    // Built on the first call, which the command table makes during its own initialisation, and
    // kept until the program ends, so the returned view stays valid.
    static const std::string help =
        std::string(
            "Serves the tree studio, a page for editing the folder's behaviour trees, blackboards and\n"
            "environment queries in a browser, and prints the address to open. The studio listens on\n"
            "the loopback address only; the address carries a secret token every request must show.\n"
            "Files are checked as `ostrel check` checks them and saved in the same format.\n"
            "Only the framework's classes are known here: `shooter --studio` knows the game's too.\n"
            "\n"
            "  ASSETS-FOLDER     the folder to edit (default: the assets folder, see --assets)\n") +
        Studio::kStudioOptionsHelp;
    return help;
}

int RunStudioCommand(const std::vector<std::string>& arguments) {
    Studio::StudioOptions options;
    std::string problem;
    if (!Studio::ParseStudioOptions(arguments, true, options, problem)) {
        std::fprintf(stderr, "ostrel studio: %s (see ostrel studio --help)\n", problem.c_str());
        return kExitUsage;
    }
    // A folder given as an argument wins over the assets root; the command gives up only when both
    // are empty.
    if (options.assets.empty()) options.assets = Engine::AssetDatabase::GetRoot();
    if (options.assets.empty()) {
        std::fprintf(stderr, "ostrel studio: %s\n", Engine::AssetDatabase::GetRootProblem().c_str());
        return kExitUsage;
    }
    // Game classes are not known here, so their message names are noted, not refused.
    options.check.messages = MessageCoverage::Partial;
    return Studio::RunStudio(options, stdout, stderr);
}

}  // namespace Valmora::Ostrel::Tool
