// ostrel: the framework's command-line tool for behaviour-tree and blackboard files.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "apps/ostrel/EqsCommand.h"
#include "apps/ostrel/RunCommand.h"
#include "apps/ostrel/StudioCommand.h"
#include "apps/ostrel/ToolArguments.h"
#include "behaviour_tree/AssetCheck.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/TreePrinter.h"
#include "engine/app/ProjectSettings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/NearestNames.h"
#include "engine/core/World.h"
#include "framework/FrameworkTypes.h"

namespace {

using Valmora::Ostrel::AssetCheckResult;
using Valmora::Ostrel::BehaviourTree;

using Valmora::Ostrel::Tool::kExitBadFile;
using Valmora::Ostrel::Tool::kExitOk;
using Valmora::Ostrel::Tool::kExitUsage;
using Valmora::Ostrel::Tool::ResolveFileArgument;

// What main gathers for a command. For a command with ownOptions `files` holds its options as well
// as its file names, unread.
struct Arguments {
    std::vector<std::string> files;
    bool help = false;
};

// One row of the command table. The views do not own their text, so they must refer to text that
// lasts as long as the program, as literals and StudioHelp's static string do.
struct Command {
    std::string_view name;
    std::string_view synopsis;
    std::string_view summary;
    std::string_view help;
    // Called by main once all words are read; its result becomes the process exit code.
    int (*run)(const Arguments& arguments);
    /// The command reads its own options: every word after its name reaches it in `files`.
    bool ownOptions = false;
};

// Declared ahead because the table below takes the addresses of these functions, while their
// bodies follow it.
int RunCheck(const Arguments& arguments);
int RunPrint(const Arguments& arguments);
// Passes every word on, as RunTree reads its own options. The next two functions do the same for
// their commands.
int RunRun(const Arguments& arguments) {
    return Valmora::Ostrel::Tool::RunTree(arguments.files);
}
int RunEqs(const Arguments& arguments) {
    return Valmora::Ostrel::Tool::RunQuery(arguments.files);
}
int RunStudio(const Arguments& arguments) {
    return Valmora::Ostrel::Tool::RunStudioCommand(arguments.files);
}

// New commands (exporting graphs, ...) slot in here.
const Command kCommands[] = {
    {"check", "check FILE|FOLDER...", "validate tree, blackboard, query, template and scene files",
     "Validates behaviour-tree, blackboard, environment-query, template and scene files (a folder:\n"
     "every .json file below it): unknown\n"
     "node, key, component, generator, trace-mode or test classes, unknown fields, key names the\n"
     "tree's blackboard lacks, keys of a class a field does not take, a node listed twice, query\n"
     "settings that cannot work. Scenes are read without running their components.\n"
     "Each problem is printed as FILE: JSON-PATH: PROBLEM. Exits 1 when any file is bad.\n"
     "Only the framework's classes are known here: `shooter --check` reads the game's files.\n"
     "Message names that trees send by name and no class known here answers (a game's own\n"
     "messages, or misspellings) are listed in a note after the file's ok line.\n",
     RunCheck},
    {"print", "print FILE", "draw a tree as indented text",
     "Draws a behaviour tree as indented text, one node per line in execution order:\n"
     "its execution order, display name, class, node name and description.\n",
     RunPrint},
    {"run", "run TREE ...", "run a tree headless, optionally tracing it", Valmora::Ostrel::Tool::kRunHelp,
     RunRun, true},
    {"eqs", "eqs QUERY ...", "run an environment query in a scene, show its items",
     Valmora::Ostrel::Tool::kEqsHelp, RunEqs, true},
    {"studio", "studio [FOLDER] ...", "edit trees, blackboards and queries in a browser",
     Valmora::Ostrel::Tool::StudioHelp(), RunStudio, true},
};

// Goes to stdout when help was asked for and to stderr when it accompanies an error.
void PrintUsage(std::FILE* out) {
    std::fprintf(
        out,
        "usage: ostrel [--assets DIR] COMMAND [ARGS]\n"
        "\n"
        "Tools for behaviour-tree (.tree.json), blackboard (.blackboard.json) and environment-query\n"
        "(.query.json) files.\n"
        "\n"
        "commands:\n");
    for (const Command& command : kCommands) {
        // A string_view need not end in a zero, which %s requires, hence the copies. The synopsis
        // is padded to 16 characters; a longer one, such as the 20 of "check FILE|FOLDER...", is
        // printed whole and pushes its summary to the right.
        std::fprintf(out, "  %-16s %s\n", std::string(command.synopsis).c_str(),
                     std::string(command.summary).c_str());
    }
    std::fprintf(out,
                 "\n"
                 "options:\n"
                 "  --assets DIR     the assets folder that asset paths inside files are relative to\n"
                 "                   (default: $SHOOTER_ASSETS, else the installed assets beside the\n"
                 "                   program, else an assets/ folder above it)\n"
                 "  --help           this text; `ostrel COMMAND --help` describes one command\n");
}

void PrintCommandHelp(const Command& command) {
    std::printf("usage: ostrel [--assets DIR] %s\n\n%s", std::string(command.synopsis).c_str(),
                std::string(command.help).c_str());
}

int RunCheck(const Arguments& arguments) {
    if (arguments.files.empty()) {
        std::fprintf(stderr, "ostrel check: no file given (see ostrel check --help)\n");
        return kExitUsage;
    }
    // A game adds classes whose messages its trees call by name; ostrel cannot tell those from
    // misspellings, so it says what it could not verify rather than failing good game files.
    Valmora::Ostrel::AssetCheckOptions options;
    options.messages = Valmora::Ostrel::MessageCoverage::Partial;
    options.unverifiedHint =
        "ostrel knows the engine's and the framework's classes only; shooter --check verifies the game's";
    const auto summary = Valmora::Ostrel::CheckAssetFiles(arguments.files, stdout, stderr, options);
    // Kept apart from bad files: a usage error gives exit code 2, while one or more bad files give
    // 1.
    if (!summary.usageError.empty()) {
        std::fprintf(stderr, "ostrel check: %s\n", summary.usageError.c_str());
        return kExitUsage;
    }
    return summary.bad > 0 ? kExitBadFile : kExitOk;
}

int RunPrint(const Arguments& arguments) {
    if (arguments.files.size() != 1) {
        std::fprintf(stderr, "ostrel print: give exactly one tree file (see ostrel print --help)\n");
        return kExitUsage;
    }
    const std::string& file = arguments.files.front();
    const AssetCheckResult result = Valmora::Ostrel::CheckAssetFile(ResolveFileArgument(file));
    if (!result.Ok()) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return kExitBadFile;
    }
    // A valid file of another kind, such as a blackboard, passes the check above but gives null
    // here.
    auto tree = std::dynamic_pointer_cast<BehaviourTree>(result.asset);
    if (!tree) {
        std::fprintf(stderr, "%s: $.type: expected a BehaviourTree file, found a %s\n", file.c_str(),
                     result.kind.c_str());
        return kExitBadFile;
    }
    std::printf("%s\n%s", file.c_str(), Valmora::Ostrel::PrintTree(*tree).c_str());
    return kExitOk;
}

}  // namespace

// Reads the words from left to right: the first bare word picks the command, and what may follow
// depends on that command's ownOptions. Nothing is run until every word has been accepted.
int main(int argc, char** argv) {
    // The tool's one world: the scenes, assets and systems a command uses.
    Engine::World world;
    // Declared after the world so that it is destroyed first, while the world still exists.
    Engine::WorldScope scope(world);
    // Views into argv, which lasts for the whole run, so nothing is copied. The program's own name
    // is skipped.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const Command* command = nullptr;
    Arguments arguments;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Tested before the command's own words, as is --assets, so both work in any position and
        // never reach a command, not even one that reads its own options.
        if (arg == "--help" || arg == "-h") {
            arguments.help = true;
        } else if (arg == "--assets") {
            if (i + 1 == args.size()) {
                std::fprintf(stderr, "ostrel: --assets needs a folder\n");
                return kExitUsage;
            }
            const std::filesystem::path folder(args[++i]);
            if (!std::filesystem::is_directory(folder)) {
                std::fprintf(stderr, "ostrel: --assets %s: not a folder\n", folder.string().c_str());
                return kExitUsage;
            }
            // Takes effect at once, so the root is set before any command runs; if the option is
            // repeated, the last folder stands.
            Engine::AssetDatabase::SetRoot(folder);
        } else if (!command && !arg.starts_with("-")) {
            for (const Command& candidate : kCommands) {
                // The search runs on after a match, which does no harm while the names in the
                // table differ.
                if (candidate.name == arg) command = &candidate;
            }
            if (!command) {
                std::vector<std::string_view> names;
                for (const Command& candidate : kCommands) names.push_back(candidate.name);
                // A view carries its length instead of a closing zero, so the length is passed
                // along for "%.*s".
                std::fprintf(stderr, "ostrel: unknown command \"%.*s\"%s\n\n", static_cast<int>(arg.size()),
                             arg.data(), Engine::DidYouMean(arg, names).c_str());
                PrintUsage(stderr);
                return kExitUsage;
            }
        } else if (command && command->ownOptions) {
            // Options are passed on unread: `run a.tree.json --ticks 5` puts "a.tree.json",
            // "--ticks" and "5" into `files`.
            arguments.files.emplace_back(arg);
        } else if (command && (!arg.starts_with("-") || arg == "-")) {
            // For the other commands a word starting with a dash is an error, except a lone "-",
            // which counts as a file.
            arguments.files.emplace_back(arg);
        } else {
            // Suggestions come from the options named in the command's help text plus the two that
            // main reads itself. Before a command is known, only those two are offered.
            const std::string help = command ? std::string(command->help) : std::string();
            std::vector<std::string> options = Engine::OptionsNamedIn(help);
            options.insert(options.end(), {"--assets", "--help"});
            std::fprintf(stderr, "ostrel: unknown option \"%.*s\"%s\n", static_cast<int>(arg.size()),
                         arg.data(), Engine::DidYouMean(arg, options).c_str());
            return kExitUsage;
        }
    }
    // The same text serves two cases: asked for with --help it is a success, without any command
    // it is a usage error.
    if (!command) {
        PrintUsage(arguments.help ? stdout : stderr);
        return arguments.help ? kExitOk : kExitUsage;
    }
    // Answered before types are registered or settings loaded, so help does not depend on either.
    if (arguments.help) {
        PrintCommandHelp(*command);
        return kExitOk;
    }
    // Types are registered before the command runs, because reading asset files depends on knowing
    // their classes. An exception derived from std::exception that escapes any step here becomes
    // one line on stderr and exit code 1.
    try {
        // Problems are reported by the commands; the console stays for the engine's own errors.
        Valmora::Ostrel::RegisterFrameworkTypes();
        (void)Engine::ProjectSettings::Load();
        return command->run(arguments);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "ostrel: %s\n", failure.what());
        return kExitBadFile;
    }
}
