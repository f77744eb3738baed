#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "studio/Router.h"
#include "studio/Workspace.h"

namespace Valmora::Ostrel::Studio {

/// How a studio is served.
struct StudioOptions {
    /// The assets folder whose trees, blackboards and queries it edits.
    std::filesystem::path assets;
    /// The page's files; empty: `FindWebFolder()`.
    std::filesystem::path web;
    /// The address to listen on: the loopback address unless asked otherwise. The Host header of
    /// a request may name the loopback names or this.
    std::string host = "127.0.0.1";
    /// 0: any free port.
    int port = 0;
    /// Empty: a new random one.
    std::string token;
    /// How files are checked (`shooter --studio` knows every class its files may name).
    AssetCheckOptions check;
};

/// The page's files: the folder `SHOOTER_STUDIO_WEB` names, else where an install puts them
/// (`<program dir>/../share/valmora-shooter/studio`), else `studio/web` in the source tree above
/// the program. Empty when none holds the page.
[[nodiscard]] std::filesystem::path FindWebFolder();

/// The tree studio's HTTP server: the editor's routes (`AddEditorRoutes`) over the assets folder,
/// served from a thread of its own by the HTTP library, on the loopback address, to requests that
/// carry the token. Uses the engine's asset database with that folder as its root.
///
/// Make it on the thread that registered the classes (it describes them once); a later part adds
/// its own routes through `GetRouter()` before `Start`.
class StudioServer {
public:
    /// Throws `std::runtime_error` when the assets folder is not a folder.
    explicit StudioServer(StudioOptions options);
    ~StudioServer();
    StudioServer(const StudioServer&) = delete;
    StudioServer& operator=(const StudioServer&) = delete;

    [[nodiscard]] Router& GetRouter() { return router; }
    [[nodiscard]] Workspace& GetWorkspace() { return workspace; }

    /// Binds and starts serving; false with the reason in `problem` (a port in use, say).
    [[nodiscard]] bool Start(std::string& problem);
    /// Stops serving and waits for the server's thread; harmless when not started.
    void Stop();

    [[nodiscard]] int Port() const { return port; }
    /// The address to open: "http://HOST:PORT/TOKEN/".
    [[nodiscard]] std::string Address() const;

private:
    struct Library;

    StudioOptions options;
    Workspace workspace;
    Router router;
    std::unique_ptr<Library> library;
    std::thread thread;
    int port = 0;
};

/// Reads the studio's options of a command line: `[ASSETS-FOLDER] [--port N] [--host ADDRESS]`
/// (the folder only when `takesFolder`; the programs' own `--assets` names it otherwise). False
/// with the reason in `problem` for a word it does not take or a bad value.
[[nodiscard]] bool ParseStudioOptions(const std::vector<std::string>& words, bool takesFolder,
                                      StudioOptions& options, std::string& problem);

/// The lines of a program's help that describe the studio's options.
extern const char* const kStudioOptionsHelp;

/// `ostrel studio` and `shooter --studio`: serves the studio, prints the address to open on
/// `out`, and runs until the process is asked to stop (Ctrl+C, SIGTERM). Returns the exit code:
/// 0, or 1 after printing the problem on `problems` when it could not start.
int RunStudio(StudioOptions options, std::FILE* out, std::FILE* problems);

}  // namespace Valmora::Ostrel::Studio
