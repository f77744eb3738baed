/*
 * Serves the studio's pages and editing routes over HTTP from a background thread. The constructor
 * settles the access rules and the web folder and registers the routes; `Start` then installs one
 * handler for five HTTP methods, binds the port and starts listening. That handler copies a
 * library request into a `Request`, passes it through the router and copies the `Response` back,
 * on whichever pool thread took the connection. `RunStudio` strings the steps together: it blocks
 * the stop signals, starts the server, prints the address, sleeps until a signal comes and stops
 * the server.
 */
#include "studio/StudioServer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <httplib.h>
#include <pthread.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRootLocator.h"
#include "studio/EditorRoutes.h"

namespace Valmora::Ostrel::Studio {

namespace fs = std::filesystem;

namespace {

// Both files must be there, so a folder with some other index.html does not count. The
// `error_code` overloads turn a missing or unreadable path into false instead of an exception.
bool HoldsPage(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "index.html", error) &&
           fs::is_regular_file(folder / "js" / "main.js", error);
}

// Brings the listening host into the form a Host header carries: lower case, and an IPv6 address
// in brackets, so "::1" becomes "[::1]". The search keeps a host that the default rules already
// name from being listed twice.
AccessRules RulesFor(const StudioOptions& options) {
    AccessRules rules;
    rules.token = options.token.empty() ? MakeToken() : options.token;
    std::string host = options.host;
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
    if (std::find(rules.hosts.begin(), rules.hosts.end(), host) == rules.hosts.end())
        rules.hosts.push_back(host);
    return rules;
}

/// The request as the handlers see it.
Request FromLibrary(const httplib::Request& in) {
    Request out;
    out.method = in.method;
    out.path = in.path;
    for (const auto& [name, value] : in.params) out.query.emplace(name, value);
    for (const auto& [name, value] : in.headers) {
        // HTTP header names ignore case, so handlers look them up in lower case alone:
        // "Content-Type" arrives as "content-type". The cast to unsigned char matters because
        // `tolower` is undefined for negative values.
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.headers.emplace(std::move(lower), value);
    }
    out.body = in.body;
    return out;
}

}  // namespace

/// The HTTP library's server. The one place that knows the library: every request becomes a
/// `Request` for the router and every `Response` an answer; a streamed answer (server-sent events)
/// becomes the library's chunked content provider.
struct StudioServer::Library {
    httplib::Server server;
};

namespace {

// Lets a route's stream write without knowing the library. It holds only a reference to the
// library's sink, so it must not outlive the provider call that made it.
class LibrarySink final : public StreamSink {
public:
    explicit LibrarySink(httplib::DataSink& out) : sink(out) {}
    bool Write(std::string_view data) override {
        // A connection that can no longer be written to gives false without a write being tried,
        // which tells the stream that its reader is gone.
        return sink.is_writable() && sink.write(data.data(), data.size());
    }

private:
    httplib::DataSink& sink;
};

// Every page, its files and its requests, and the streams of live views left open in other tabs.
constexpr std::size_t kServerThreads = 24;

}  // namespace

fs::path FindWebFolder() {
    // A folder named by the variable is returned unchecked and ends the search; a wrong one is
    // reported by `Start` rather than replaced by another folder.
    if (const char* named = std::getenv("SHOOTER_STUDIO_WEB"); named && *named) return named;
    const fs::path programDir = Engine::AssetRootLocator::ExecutableDirectory();
    if (programDir.empty()) return {};
    if (const fs::path installed = programDir / "../share/valmora-shooter/studio"; HoldsPage(installed))
        return fs::weakly_canonical(installed);
    // Climbs from the program towards the file system's root: for a program in /src/build/bin it
    // tries /src/build/bin/studio/web, /src/build/studio/web, then /src/studio/web. The parent of
    // "/" is "/" itself, so the comparison below is what ends the climb there.
    for (fs::path at = programDir; !at.empty(); at = at.parent_path()) {
        if (HoldsPage(at / "studio" / "web")) return at / "studio" / "web";
        if (at == at.parent_path()) break;
    }
    return {};
}

// The initialisers read the member `options`, since the parameter has been moved from by then.
// This works because `options` is declared before `workspace` and `router` in the class; keep that
// order.
StudioServer::StudioServer(StudioOptions studioOptions)
    : options(std::move(studioOptions)),
      workspace(options.assets),
      router(RulesFor(options)),
      library(std::make_unique<Library>()) {
    if (options.web.empty()) options.web = FindWebFolder();
    std::error_code error;
    // On failure this overload returns an empty path, so a web folder that does not exist ends up
    // as "none found" and `Start` refuses to run.
    if (!options.web.empty()) options.web = fs::canonical(options.web, error);
    workspace.SetCheckOptions(options.check);
    AddEditorRoutes(router, workspace, options.web);
}

// Destroying a `std::thread` that is still joinable ends the process, and the server's thread uses
// the router and library, so it is joined before any member goes away.
StudioServer::~StudioServer() {
    Stop();
}

// Each failure returns before the thread is made and leaves `port` at 0, so `Stop` has nothing to
// do afterwards.
bool StudioServer::Start(std::string& problem) {
    if (options.web.empty() || !HoldsPage(options.web)) {
        problem = "the studio's page files were not found (set SHOOTER_STUDIO_WEB to the studio/web folder)";
        return false;
    }
    httplib::Server& server = library->server;
    server.set_payload_max_length(router.Rules().maxBodyBytes);
    // A response goes out as its header and its body; without this, the body of every answer on a
    // kept-alive connection waits for the browser's delayed acknowledgement of the header (tens of
    // milliseconds per file).
    server.set_tcp_nodelay(true);
    // The library calls this when it begins to listen, and owns the pool it gets. A live stream
    // keeps its worker for as long as it is open, so with 24 of them open a further connection has
    // to wait.
    server.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    const auto handle = [this](const httplib::Request& in, httplib::Response& out) {
        const Response answer = router.Handle(FromLibrary(in));
        out.status = answer.status;
        for (const auto& [name, value] : answer.headers) out.set_header(name, value);
        out.set_header("Cache-Control", "no-store");
        out.set_header("X-Content-Type-Options", "nosniff");
        // The token is part of every page address; without this header the browser could pass it
        // on in the Referer of requests the page makes.
        out.set_header("Referrer-Policy", "no-referrer");
        if (answer.stream) {
            // The library calls the provider after this handler has returned, when `answer` is
            // gone, hence the copy of `stream`. Each call runs the stream once; when it returns
            // false, `done` ends the chunked answer properly. Returning false to the library
            // instead would abort the connection.
            out.set_chunked_content_provider(answer.contentType,
                                             [stream = answer.stream](std::size_t, httplib::DataSink& sink) {
                                                 LibrarySink adapter(sink);
                                                 if (!stream(adapter)) sink.done();
                                                 return true;
                                             });
            return;
        }
        out.set_content(answer.body, answer.contentType);
    };
    server.Get(".*", handle);
    server.Post(".*", handle);
    server.Put(".*", handle);
    server.Delete(".*", handle);
    server.Patch(".*", handle);
    // With port 0 the library binds here and returns the port it got, or a negative number on
    // failure. A fixed port is only noted here and bound in the condition below.
    port = options.port == 0 ? server.bind_to_any_port(options.host) : options.port;
    if (port <= 0 || (options.port != 0 && !server.bind_to_port(options.host, options.port))) {
        problem = "cannot listen on " + options.host + ":" + std::to_string(options.port) +
                  " (the port may be in use; --port 0 picks a free one)";
        port = 0;
        return false;
    }
    // Binding was done on the caller's thread so that its failure can be returned; the new thread
    // only runs the accept loop.
    thread = std::thread([this] { library->server.listen_after_bind(); });
    // Until the library runs its loop, a stop would not reach it.
    for (int waited = 0; !server.is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void StudioServer::Stop() {
    // Not joinable means never started, failed to start or already stopped, so repeated calls
    // return at once.
    if (!thread.joinable()) return;
    library->server.stop();
    thread.join();
}

std::string StudioServer::Address() const {
    std::string host = options.host;
    if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(port) + "/" + router.Rules().token + "/";
}

const char* const kStudioOptionsHelp =
    "  --port N          listen on port N (default 0: any free port)\n"
    "  --host ADDRESS    listen on ADDRESS instead of the loopback address 127.0.0.1; anyone who\n"
    "                    can reach it and knows the printed address can edit the files\n";

// Options are stored as the words are read, so a false return can leave earlier words applied.
// Once `options.assets` is set, a second folder falls through to the unknown-option error.
bool ParseStudioOptions(const std::vector<std::string>& words, bool takesFolder, StudioOptions& options,
                        std::string& problem) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--port" || word == "--host") {
            if (i + 1 == words.size()) {
                problem = word + " needs a value";
                return false;
            }
            const std::string& value = words[++i];
            if (word == "--host") {
                if (value.empty()) {
                    problem = "--host needs an address";
                    return false;
                }
                options.host = value;
                continue;
            }
            int port = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
            // `from_chars` stops at the first character that is not part of the number, so the
            // `end` check is what refuses "80x". An empty value or one too large for an int sets
            // `error`, and "70000" parses but fails the range check.
            if (error != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
                problem = "--port expects a port number from 0 to 65535, not '" + value + "'";
                return false;
            }
            options.port = port;
        } else if (takesFolder && !word.starts_with("-") && options.assets.empty()) {
            options.assets = word;
        } else {
            problem = "unknown option '" + word + "'";
            return false;
        }
    }
    return true;
}

int RunStudio(StudioOptions options, std::FILE* out, std::FILE* problems) {
    // The server's threads inherit the mask: only this thread takes the request to stop.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the server is made. A blocked signal stays pending until `sigwait` takes
    // it, so Ctrl+C pressed during start-up still leads to an orderly stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        StudioServer server(std::move(options));
        std::string problem;
        if (!server.Start(problem)) {
            std::fprintf(problems, "studio: %s\n", problem.c_str());
            return 1;
        }
        std::fprintf(out, "Tree studio for %s\nOpen %s in a browser (Ctrl+C stops the studio).\n",
                     server.GetWorkspace().Root().string().c_str(), server.Address().c_str());
        // Output to a pipe is buffered in blocks; without the flush a program waiting for the
        // address would not see it while this thread sleeps.
        std::fflush(out);
        int received = 0;
        sigwait(&stopSignals, &received);
        server.Stop();
        std::fprintf(out, "Studio stopped.\n");
        return 0;
    } catch (const std::exception& failure) {
        // The workspace's "not a folder" error, thrown while the server is constructed, ends up
        // here.
        std::fprintf(problems, "studio: %s\n", failure.what());
        return 1;
    }
}

}  // namespace Valmora::Ostrel::Studio
