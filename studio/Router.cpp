/*
 * Decides which handler answers a request, and whether one may. `Handle` checks the host, the
 * token and the body's size in that order, then picks the best of the routes registered with `Add`
 * and `AddPrefix`. Refusals and handler exceptions come back as JSON errors in an ordinary
 * `Response`. The text helpers bring host and header names to one form before they are compared.
 */
#include "studio/Router.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <random>

#include <nlohmann/json.hpp>

namespace Valmora::Ostrel::Studio {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // `std::tolower` is undefined for negative values, hence the cast to unsigned first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// Compares in time that does not depend on where the texts first differ.
bool SameSecret(std::string_view a, std::string_view b) {
    // Unequal lengths set a bit that the loop cannot clear, so "abc" never equals "abcd" although
    // their common part matches.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

/// The host name of a Host header: "127.0.0.1:8080" gives "127.0.0.1", "[::1]:80" gives "[::1]".
std::string HostName(std::string_view header) {
    // An IPv6 address has colons of its own: cut at the first colon, "[::1]:80" would leave only
    // "[".
    if (!header.empty() && header.front() == '[') {
        const auto close = header.find(']');
        return close == std::string_view::npos ? std::string(header) : Lower(header.substr(0, close + 1));
    }
    // Lower case, so "LocalHost:8080" matches "localhost"; the hosts in the rules must therefore
    // be in lower case.
    return Lower(header.substr(0, header.find(':')));
}

}  // namespace

std::string Request::Query(std::string_view name) const {
    const auto it = query.find(std::string(name));
    // A missing parameter and an empty one look the same to the caller.
    return it == query.end() ? std::string() : it->second;
}

std::string Request::Header(std::string_view name) const {
    const auto it = headers.find(Lower(name));
    return it == headers.end() ? std::string() : it->second;
}

Response Response::Error(int status, std::string_view message) {
    Response response;
    response.status = status;
    response.body = nlohmann::json{{"error", message}}.dump();
    return response;
}

Response Response::Json(std::string body, int status) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

Router::Router(AccessRules accessRules) : rules(std::move(accessRules)) {}

void Router::Add(std::string method, std::string path, Handler handler) {
    for (Route& route : routes) {
        // Only exact routes are replaced; a prefix route with the same text stays.
        if (!route.prefix && route.method == method && route.path == path) {
            route.handler = std::move(handler);
            return;
        }
    }
    routes.push_back(Route{std::move(method), std::move(path), false, std::move(handler)});
}

void Router::AddPrefix(std::string method, std::string prefix, Handler handler) {
    routes.push_back(Route{std::move(method), std::move(prefix), true, std::move(handler)});
}

Response Router::Handle(const Request& request) const {
    const std::string host = HostName(request.Header("host"));
    if (std::find(rules.hosts.begin(), rules.hosts.end(), host) == rules.hosts.end()) {
        // Names the first host, so the list must hold at least one.
        return Response::Error(403, "the Host header must name the studio's own address (" +
                                        rules.hosts.front() + "), not \"" + request.Header("host") + "\"");
    }
    // "/TOKEN" alone is the page too: the address printed ends in the token.
    std::string_view path = request.path;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "/abc/api/file" splits into the token "abc" and the path "api/file"; "/abc" has no second
    // slash and leaves an empty path.
    const std::size_t slash = path.find('/');
    const std::string_view token = path.substr(0, slash);
    // An empty token in the rules refuses every request; otherwise "/" would match it.
    if (rules.token.empty() || !SameSecret(token, rules.token)) {
        return Response::Error(403,
                               "this address needs the studio's token: open the address the studio printed");
    }
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (request.body.size() > rules.maxBodyBytes) {
        return Response::Error(
            413, "the request body is larger than " + std::to_string(rules.maxBodyBytes) + " bytes");
    }

    const Route* best = nullptr;
    bool otherMethod = false;
    for (const Route& route : routes) {
        const bool matches = route.prefix ? path.starts_with(route.path) : path == route.path;
        if (!matches) continue;
        if (route.method != request.method) {
            // A path that names a request of another method; every path is a page file's too.
            otherMethod = otherMethod || !route.prefix;
            continue;
        }
        // An exact route, once chosen, stays. Among prefixes the longer wins, so "api/" beats "";
        // of two equal ones, the first added.
        if (!best || (best->prefix && (!route.prefix || route.path.size() > best->path.size())))
            best = &route;
    }
    // If "api/file" exists for POST only, a GET of it gets 405, even where the prefix "" would
    // have taken it.
    if (!best || (otherMethod && best->prefix)) {
        return otherMethod ? Response::Error(405, request.method + " is not allowed here")
                           : Response::Error(404, "no such page or request: /" + std::string(path));
    }
    try {
        // `path` points into the request, so a handler whose stream outlives the call must copy
        // it. The stream itself runs later, outside this `try`.
        return best->handler(request, path);
    } catch (const std::exception& failure) {
        return Response::Error(500, failure.what());
    }
}

std::string MakeToken() {
    std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits = device();
        // Eight digits of four bits use up the 32 bits, lowest first: 0x1A gives "a1000000". Four
        // rounds make 32 digits.
        for (int j = 0; j < 8; ++j, bits >>= 4) token += kDigits[bits & 0xF];
    }
    return token;
}

}  // namespace Valmora::Ostrel::Studio
