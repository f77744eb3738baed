#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Valmora::Ostrel::Studio {

/// One HTTP request as the studio's handlers see it, independent of the server library, so the
/// handlers are tested in-process without a socket.
struct Request {
    std::string method;  ///< "GET", "POST", ...
    std::string path;    ///< the target's path, percent-decoded, without the query
    std::map<std::string, std::string> query;
    /// Header names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;

    /// The query parameter `name`, or empty.
    [[nodiscard]] std::string Query(std::string_view name) const;
    /// The header `name` (any case), or empty.
    [[nodiscard]] std::string Header(std::string_view name) const;
};

/// Where a streamed answer goes, piece by piece, for as long as the page keeps the connection.
class StreamSink {
public:
    virtual ~StreamSink() = default;
    /// Sends `data` now; false once the page has gone.
    virtual bool Write(std::string_view data) = 0;
};

struct Response {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// A streamed answer (server-sent events) instead of `body`: called again and again with the
    /// connection's sink until it returns false or a write fails. It may wait between writes, a
    /// second at most, so that a stopping server is not held up. What it holds is released when
    /// the stream ends.
    std::function<bool(StreamSink& sink)> stream;

    /// `{"error": message}` with `status`.
    [[nodiscard]] static Response Error(int status, std::string_view message);
    /// A JSON body (already serialised) with status 200.
    [[nodiscard]] static Response Json(std::string body, int status = 200);
};

/// What every request must show before a route sees it. The studio can read and write the
/// project's files, so no other web page in the same browser may drive it: the token proves the
/// request comes from the page the studio printed, the Host check stops a page that rebinds its
/// own name to the loopback address.
struct AccessRules {
    /// The secret every request's path starts with: "/TOKEN/...".
    std::string token;
    /// Host names (without port) the Host header may give; the loopback names by default.
    std::vector<std::string> hosts{"127.0.0.1", "localhost", "[::1]"};
    /// Bodies longer than this are refused (413).
    std::size_t maxBodyBytes = 2 * 1024 * 1024;
};

/// The studio's routes: each a method and a path below the token (`api/files`), or a path prefix
/// (`""` for the page's files), and a handler. Later parts (a live view with server-sent events,
/// say) add their routes to the same router; the access rules apply to all of them.
class Router {
public:
    /// The path below the token, for example "api/file" or, for a prefix route "", "js/main.js".
    using Handler = std::function<Response(const Request& request, std::string_view path)>;

    explicit Router(AccessRules rules);

    /// A route for exactly `path`; one of the same method and path added before gives way to it.
    void Add(std::string method, std::string path, Handler handler);
    /// A route for every path that starts with `prefix`; exact routes win over prefixes, longer
    /// prefixes over shorter ones.
    void AddPrefix(std::string method, std::string prefix, Handler handler);

    /// Checks the access rules, then runs the route: 403 for a wrong Host or token, 413 for a
    /// body over the limit, 404 for no route, 405 for a route of another method. A handler that
    /// throws answers 500 with the error's text.
    [[nodiscard]] Response Handle(const Request& request) const;

    [[nodiscard]] const AccessRules& Rules() const { return rules; }

private:
    struct Route {
        std::string method;
        std::string path;
        bool prefix = false;
        Handler handler;
    };

    AccessRules rules;
    std::vector<Route> routes;
};

/// A random token of 32 hex digits from the system's random device.
[[nodiscard]] std::string MakeToken();

}  // namespace Valmora::Ostrel::Studio
