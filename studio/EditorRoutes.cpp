/*
 * Serves the editor page and answers its requests to list, read, check and save the asset files of
 * a Workspace. A POST body passes through BodyObject, TextMember and DocumentKind, whose
 * exceptions become 400 answers, and Resolve then turns its path into a file before the workspace
 * lock is taken. Check and Save both use CheckDocument, which runs the loader over a text and
 * describes the nodes and keys it finds. The hash sent with a file's text comes back as baseHash
 * in a save, which is how a change on disk in between is noticed.
 */
#include "studio/EditorRoutes.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "behaviour_tree/AssetCheck.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/OwnedNodes.h"
#include "behaviour_tree/RootNode.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Key.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReader.h"
#include "studio/Catalog.h"
#include "studio/JsonRewriter.h"

namespace Valmora::Ostrel::Studio {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// ---- what a check tells the page ---------------------------------------------------------------

/// The keys a tree's key fields can name, in `Keys()` order: a parent's first, an own key of the
/// same name in the place of the parent's (it shadows it, as binding does).
json DescribeKeys(const Blackboard& blackboard) {
    // Collects the blackboard and its parents, then goes over that chain backwards so that the
    // topmost parent's keys come first. The limit of 64 blackboards ends the walk even if the
    // parents form a loop. With parent keys A, B and own keys B, C the result is A, the own B, C.
    std::vector<const Blackboard*> chain;
    for (const Blackboard* at = &blackboard; at && chain.size() < 64; at = at->GetParent().get())
        chain.push_back(at);
    json keys = json::array();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& key : (*it)->GetKeys()) {
            if (!key) continue;
            json entry = {{"name", key->Engine::Object::GetName()},
                          {"type", key->GetType().Name()},
                          {"sync", key->IsSync()},
                          {"category", key->GetCategory()},
                          {"inherited", *it != &blackboard}};
            // A nearer blackboard's key overwrites the earlier entry in its place, so a name
            // occurs once, with the type and the "inherited" flag of its nearest owner.
            bool replaced = false;
            for (auto& known : keys) {
                if (known["name"] == entry["name"]) {
                    known = entry;
                    replaced = true;
                }
            }
            if (!replaced) keys.push_back(std::move(entry));
        }
    }
    return keys;
}

/// Each node's JSON path in the file, its execution order and its description.
json DescribeNodes(BehaviourTree& tree, const json& document) {
    // Works in two passes: walk records a path for each node it reaches from the root, then the
    // loop over GetNodes() looks the paths up and numbers the nodes. A tree without a root gives
    // an empty array.
    json nodes = json::array();
    Node* root = tree.GetRootNode();
    if (!root) return nodes;
    std::vector<std::pair<const Node*, std::string>> paths;
    // The plain form's root is not in the file: its child is "root" itself.
    const bool plain = document.contains("root");
    // A std::function, because the inner callback has to call walk by name, which a lambda held in
    // an auto variable cannot do in its own initializer.
    std::function<void(Node&, const std::string&)> walk = [&](Node& node, const std::string& path) {
        paths.emplace_back(&node, path);
        ForEachOwnedNode(node, [&](std::string_view field, int index, const std::shared_ptr<Node>& child) {
            if (!child) return;
            std::string childPath = Engine::AssetReader::Member(path, field);
            // A negative index means that the field holds one child and not a list, so no position
            // is added to its path.
            if (index >= 0)
                childPath = Engine::AssetReader::Index(childPath, static_cast<std::size_t>(index));
            // The path built above names a field of the root node, which the plain form does not
            // write, so it is replaced here. Deeper paths then grow from "$.root".
            if (plain && &node == root) childPath = "$.root";
            walk(*child, childPath);
        });
    };
    walk(*root, plain ? "$" : "$.rootNode");
    // Counting starts at -1, so the first node of GetNodes() gets -1 and the next one 0.
    int order = -1;
    for (const auto& node : tree.GetNodes()) {
        std::string path;
        // The search does not stop at a hit: a node recorded under two paths keeps the later one.
        // A node that walk did not reach keeps an empty path.
        for (const auto& [known, at] : paths) {
            if (known == node.get()) path = at;
        }
        std::string description = node->GetDescription();
        // An asset's root belongs to no run-time tree yet; show what it will describe.
        if (node->IsExactly<RootNode>() && !node->GetBehaviourTree())
            description = tree.GetBlackboard() ? tree.GetBlackboard()->GetName() : "None";
        nodes.push_back({{"path", path}, {"order", order++}, {"description", description}});
    }
    return nodes;
}

// ---- the page's files --------------------------------------------------------------------------

std::string ContentTypeOf(const fs::path& file) {
    // The comparison respects case, so "A.PNG" is sent as plain text, like an extension that is
    // not listed.
    const std::string extension = file.extension().string();
    if (extension == ".html") return "text/html; charset=utf-8";
    if (extension == ".js" || extension == ".mjs") return "text/javascript; charset=utf-8";
    if (extension == ".css") return "text/css; charset=utf-8";
    if (extension == ".svg") return "image/svg+xml";
    if (extension == ".png") return "image/png";
    if (extension == ".json" || extension == ".map") return "application/json";
    return "text/plain; charset=utf-8";
}

// The name is checked twice: step by step as text, then as a resolved path, because a symbolic
// link can lead out of the folder without any ".." in the name. webFolder has to be given in
// canonical form, since the resolved file is compared with it lexically.
Response ServePageFile(const fs::path& webFolder, std::string_view path) {
    const std::string name = path.empty() ? std::string("index.html") : std::string(path);
    // The bound includes name.size() so that a trailing slash yields one last, empty step, which
    // is refused: "js/" gives "js" and then "" at start 3. For "js/app.js" the second step ends at
    // 9, start becomes 10 and the loop is over.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view step = std::string_view(name).substr(start, slash - start);
        // The rule on the leading dot covers ".", ".." and hidden files. A backslash is refused
        // because Windows takes it as a separator, which the split at '/' does not see.
        if (step.empty() || step.front() == '.' || step.find('\\') != std::string_view::npos)
            return Response::Error(404, "no such page file: " + name);
        start = slash + 1;
    }
    std::error_code error;
    const fs::path file = fs::weakly_canonical(webFolder / name, error);
    // The relative path is empty when the two paths share no base, and begins with ".." when the
    // file lies outside the folder.
    const fs::path relative = file.lexically_relative(webFolder);
    if (error || relative.empty() || *relative.begin() == ".." || !fs::is_regular_file(file, error))
        return Response::Error(404, "no such page file: " + name);
    Response response;
    if (!Engine::AssetDatabase::ReadText(file, response.body))
        return Response::Error(404, "cannot read " + name);
    response.contentType = ContentTypeOf(file);
    if (name == "index.html") {
        // Nothing but the studio's own files runs in the page, and no other page may frame it.
        response.headers.emplace_back(
            "Content-Security-Policy",
            "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
            "frame-ancestors 'none'");
    }
    return response;
}

// ---- requests ----------------------------------------------------------------------------------

/// The JSON object of a POST body; throws `std::invalid_argument` with the reason.
json BodyObject(const Request& request) {
    // Only the beginning has to match, so "application/json; charset=utf-8" passes as well.
    const std::string type = request.Header("content-type");
    if (type.rfind("application/json", 0) != 0)
        throw std::invalid_argument("the body must be application/json");
    // With exceptions switched off a syntax error yields a discarded value, so the test below
    // reports it just like a body that is not an object.
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        throw std::invalid_argument("the body must be a JSON object");
    return body;
}

// Throws std::invalid_argument when the member is absent or not a string. An empty string is
// accepted, which Save needs for the baseHash of a new file.
std::string TextMember(const json& body, const char* name) {
    const auto it = body.find(name);
    if (it == body.end() || !it->is_string()) {
        throw std::invalid_argument(std::string("the body needs \"") + name + "\" as a text");
    }
    return it->get<std::string>();
}

// The state behind the routes. Each handler that reads or writes workspace files holds the
// workspace lock from its first access until its answer is built, while the checks on the request
// come before the lock.
class Editor {
public:
    // The workspace is kept by reference and has to outlive the editor. The catalog becomes text
    // here once, and each request for it gets that same text.
    Editor(Workspace& files, fs::path web)
        : workspace(files), webFolder(std::move(web)), catalog(BuildCatalog().dump()) {}

    /// Routes hold the editor, so it lives as long as they do.
    static void Install(const std::shared_ptr<Editor>& editor, Router& router) {
        router.AddPrefix("GET", "", [editor](const Request&, std::string_view path) {
            return ServePageFile(editor->webFolder, path);
        });
        router.Add("GET", "api/catalog",
                   [editor](const Request&, std::string_view) { return Response::Json(editor->catalog); });
        router.Add("GET", "api/files",
                   [editor](const Request&, std::string_view) { return editor->ListFiles(); });
        router.Add("GET", "api/file",
                   [editor](const Request& request, std::string_view) { return editor->ReadFile(request); });
        router.Add("POST", "api/check",
                   [editor](const Request& request, std::string_view) { return editor->Check(request); });
        router.Add("POST", "api/save",
                   [editor](const Request& request, std::string_view) { return editor->Save(request); });
        // No game runs beside this studio; one that does answers this itself (`AddLiveRoutes`).
        router.Add("GET", "api/live/status",
                   [](const Request&, std::string_view) { return Response::Json(R"({"live": false})"); });
    }

private:
    /// The file named by `path`, or a 400 answer in `refusal`.
    std::optional<fs::path> Resolve(const std::string& path, Response& refusal) const {
        // refusal is assigned only when the result is empty, so callers look at the result before
        // they return refusal.
        std::string problem;
        auto file = workspace.Resolve(path, problem);
        if (!file) refusal = Response::Error(400, path + ": " + problem);
        return file;
    }

    Response ListFiles() {
        const auto lock = workspace.Lock();
        json files = json::array();
        for (const auto& entry : workspace.List()) {
            files.push_back({{"path", entry.path}, {"kind", ClassOf(entry.kind)}, {"hash", entry.hash}});
        }
        return Response::Json(json{{"files", std::move(files)}}.dump());
    }

    // A file that is not valid JSON is still sent with its text and hash: the parse then gives a
    // discarded value, and the kind is taken from the file name alone.
    Response ReadFile(const Request& request) {
        const std::string path = request.Query("path");
        Response refusal;
        const auto file = Resolve(path, refusal);
        if (!file) return refusal;
        const auto lock = workspace.Lock();
        const std::optional<std::string> text = workspace.Read(*file);
        if (!text) return Response::Error(404, path + ": no such file");
        const auto kind = KindOfName(path);
        json document = json::parse(*text, nullptr, false);
        std::string kindName = kind ? std::string(ClassOf(*kind)) : std::string();
        // The document's own "type" takes precedence over the file name. Without either the kind
        // is an empty string.
        if (document.is_object() && document.contains("type") && document["type"].is_string())
            kindName = document["type"].get<std::string>();
        // The hash is taken over the bytes as read and is what Save compares with baseHash. The
        // replace handler keeps dump from throwing on invalid UTF-8, so in such a file the text
        // sent differs from the hashed bytes.
        return Response::Json(
            json{{"path", path}, {"kind", kindName}, {"text", *text}, {"hash", ContentHash(*text)}}.dump(
                -1, ' ', false, json::error_handler_t::replace));
    }

    /// The path and document of a check or save, refusing a document of another kind than its
    /// file name says.
    static std::string DocumentKind(const json& document, const std::string& path) {
        // The callers need only the exceptions and drop the returned class name. The file on disk
        // is not consulted here, so a wrong kind is refused before the workspace is locked.
        if (!document.is_object()) throw std::invalid_argument("\"document\" must be a JSON object");
        const auto type = document.find("type");
        if (type == document.end() || !type->is_string())
            throw std::invalid_argument("the document needs a \"type\" naming its class");
        const auto kind = KindOfClass(type->get<std::string>());
        if (!kind) {
            throw std::invalid_argument(
                "the studio edits behaviour trees, blackboards and environment queries, not \"" +
                type->get<std::string>() + "\"");
        }
        // A path of no known kind yields an empty optional, which is unequal to every kind, so it
        // is refused here too.
        if (KindOfName(path) != kind) {
            throw std::invalid_argument(path + ": a " + std::string(ClassOf(*kind)) +
                                        " file's name ends in " +
                                        (kind == FileKind::Tree         ? ".tree.json"
                                         : kind == FileKind::Blackboard ? ".blackboard.json"
                                                                        : ".query.json"));
        }
        return type->get<std::string>();
    }

    // Writes nothing. "text" takes precedence over "document", and a text that does not parse is
    // refused with 400, since a discarded value is not an object. A missing "document" is refused
    // the same way, because the lookup creates it as null.
    Response Check(const Request& request) {
        json body;
        std::string path;
        std::string text;
        try {
            body = BodyObject(request);
            path = TextMember(body, "path");
            if (body.contains("text")) {
                // A file's text as read, checked before the page has parsed it.
                text = TextMember(body, "text");
                (void)DocumentKind(json::parse(text, nullptr, false), path);
            } else {
                (void)DocumentKind(body["document"], path);
                text = body["document"].dump();
            }
        } catch (const std::invalid_argument& bad) {
            return Response::Error(400, bad.what());
        }
        Response refusal;
        if (!Resolve(path, refusal)) return refusal;
        const auto lock = workspace.Lock();
        return Response::Json(CheckDocument(workspace, path, text).dump());
    }

    // The order matters: validate the body, lock, compare hashes, lay out the text, check it,
    // write it. Reading, comparing and writing happen under one lock, so no other request that
    // takes the lock can change the file in between.
    Response Save(const Request& request) {
        json body;
        std::string path;
        std::string baseHash;
        try {
            body = BodyObject(request);
            path = TextMember(body, "path");
            baseHash = TextMember(body, "baseHash");
            (void)DocumentKind(body["document"], path);
        } catch (const std::invalid_argument& bad) {
            return Response::Error(400, bad.what());
        }
        // force only lets a document with a problem through. It does not override the hash
        // comparison below.
        const bool force = body.value("force", false);
        Response refusal;
        const auto file = Resolve(path, refusal);
        if (!file) return refusal;

        const auto lock = workspace.Lock();
        const std::optional<std::string> current = workspace.Read(*file);
        std::error_code error;
        // An unreadable file must not pass for a missing one, or it would be given the empty hash
        // that stands for a new file.
        if (!current && fs::exists(*file, error))
            return Response::Error(409, path + ": the file cannot be read");
        const std::string currentHash = current ? ContentHash(*current) : std::string();
        // A missing file has the hash "", so a save with baseHash "" matches while no such file
        // exists. A file deleted since compares "" with its old hash, and an unexpected one
        // compares its own hash with "". Both end in 409.
        if (currentHash != baseHash) {
            json conflict = {
                {"error", !current           ? path + ": the file was deleted on disk since it was opened"
                          : baseHash.empty() ? path + ": a file of this name exists already"
                                             : path + ": the file changed on disk since it was opened"},
                {"hash", currentHash}};
            return Response::Json(conflict.dump(), 409);
        }
        std::string text;
        if (current) {
            try {
                // The constructor parses the text on disk, so the exception caught below tells of
                // that text and not of the edited document.
                text = JsonRewriter(*current).Rewrite(body["document"]);
            } catch (const std::invalid_argument&) {
                // The file on disk is not JSON (being fixed by hand): there is no layout to keep.
                text = JsonRewriter::WriteNew(body["document"]);
            }
        } else {
            text = JsonRewriter::WriteNew(body["document"]);
        }
        // Checks the text that would be written, and does so before the early answers below
        // because both carry the result.
        json check = CheckDocument(workspace, path, text);
        // Comes before the test for problems, so saving an unchanged file that already has one
        // answers with "written" false and not with 422.
        if (current && text == *current) {
            return Response::Json(
                json{{"written", false}, {"hash", currentHash}, {"text", text}, {"check", std::move(check)}}
                    .dump());
        }
        if (!check["ok"].get<bool>() && !force) {
            return Response::Json(
                json{{"error", "the file has a problem; save again with \"force\" to write it anyway"},
                     {"check", std::move(check)}}
                    .dump(),
                422);
        }
        std::string problem;
        if (!workspace.Write(*file, text, problem)) return Response::Error(500, path + ": " + problem);
        // The hash belongs to the text just written, so it can serve as baseHash for the next
        // save.
        return Response::Json(
            json{{"written", true}, {"hash", ContentHash(text)}, {"text", text}, {"check", std::move(check)}}
                .dump());
    }

    Workspace& workspace;
    fs::path webFolder;
    std::string catalog;
};

}  // namespace

// The text is checked under the name assetPath and need not be on disk yet, which lets Save call
// this before it writes. "problem" stays null when the text loads.
json CheckDocument(Workspace& workspace, const std::string& assetPath, const std::string& text) {
    workspace.RefreshAssetCache();
    const AssetCheckResult result = CheckAssetText(text, assetPath, workspace.CheckOptions());
    json out = {{"ok", result.Ok()}, {"kind", result.kind}, {"problem", nullptr}};
    if (!result.Ok()) {
        out["problem"] = {{"message", result.error},
                          {"file", result.errorFile},
                          {"jsonPath", result.errorPath},
                          {"text", result.errorProblem},
                          {"here", result.errorFile == assetPath}};
    }
    // DescribeNodes needs the raw document to tell the plain form from the one with a "rootNode".
    // For text that is not JSON this is a discarded value, and the last branch below does not
    // apply.
    const json document = json::parse(text, nullptr, false);
    // When result.asset is null both casts give null, and control reaches the branch that looks at
    // the document instead. The pointers borrow from result, which lives until the function
    // returns.
    if (auto* tree = dynamic_cast<BehaviourTree*>(result.asset.get())) {
        out["nodes"] = DescribeNodes(*tree, document);
        if (tree->GetBlackboard()) out["keys"] = DescribeKeys(*tree->GetBlackboard());
    } else if (auto* blackboard = dynamic_cast<Blackboard*>(result.asset.get())) {
        out["keys"] = DescribeKeys(*blackboard);
    } else if (document.is_object() && document.contains("blackboard") &&
               document["blackboard"].is_string()) {
        // A tree that does not load still names its keys by its blackboard's.
        std::string ignored;
        // A blackboard that does not load leaves "keys" out of the answer, and its message is
        // dropped.
        if (auto named =
                Engine::AssetDatabase::Load<Blackboard>(document["blackboard"].get<std::string>(), &ignored))
            out["keys"] = DescribeKeys(*named);
    }
    return out;
}

// Creating the Editor builds the catalog, so a class has to be registered before this call to
// appear in it.
void AddEditorRoutes(Router& router, Workspace& workspace, const fs::path& webFolder) {
    Editor::Install(std::make_shared<Editor>(workspace, webFolder), router);
}

}  // namespace Valmora::Ostrel::Studio
