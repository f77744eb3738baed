// The studio's requests, handled in-process on a copy of the game's trees, blackboards and queries:
// listing, reading, checking and saving, and every kind of request the studio refuses.

#include <filesystem>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "behaviour_tree/AssetCheck.h"
#include "engine/assets/AssetDatabase.h"
#include "framework/FrameworkTypes.h"
#include "studio/EditorRoutes.h"
#include "studio/Router.h"
#include "studio/Workspace.h"
#include "tests/support/SourceTree.h"

namespace Valmora::Ostrel::Studio {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// The router is built with this token, and Make puts it in front of each path. The WrongToken case
// spells out a token that differs only in the last character, "e" for "f", so a change here must
// be followed there or that case no longer tests a near miss.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
// Relative to the assets folder, so the same name works below the temporary copy, below the source
// tree and as the path sent in a request.
constexpr const char* kEnemy = "Trees/Enemy.tree.json";

// A failed read is recorded as a non-fatal failure naming the file, and the test runs on with
// whatever the text then holds.
std::string ReadFile(const fs::path& file) {
    std::string text;
    EXPECT_TRUE(Engine::AssetDatabase::ReadText(file, text)) << file;
    return text;
}

// Each test, and each refusal case, gets its own folder, workspace and router, so a save or a
// changed option in one cannot show in another. The members are public because Saving and the
// request lambdas of the refusal table, which are no members, use Make and the outside folder.
class EditorRoutesTest : public ::testing::Test {
public:
    void SetUp() override {
        RegisterFrameworkTypes();
        const fs::path source = TestSupport::SourceTree();
        // The counter separates tests run in one process and the process id separates processes
        // running at once: process 4242 uses studio-routes-4242-1, then studio-routes-4242-2.
        static int count = 0;
        folder = fs::temp_directory_path() /
                 ("studio-routes-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        // A run that ended before TearDown may have left a folder of this name, if the process id
        // came round again. The copies below fail on files that already exist.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* sub : {"Trees", "Blackboards", "Queries"})
            fs::copy(source / "assets" / sub, folder / sub, fs::copy_options::recursive);
        // This file gives the listing test something to leave out; without it, the expectation
        // that it is not listed would hold trivially.
        fs::copy_file(source / "assets/BuildSettings.json", folder / "BuildSettings.json");
        // A sibling whose name begins with the folder's own full name. A containment test on bare
        // string prefixes would take it for a part of the folder, so the absolute path case covers
        // that too.
        outside = folder.string() + "-outside";
        fs::create_directories(outside);
        workspace = std::make_unique<Workspace>(folder);
        router = std::make_unique<Router>(AccessRules{.token = kToken});
        // The routes work on the workspace handed over here, while the page's own files come
        // straight from the source tree and are not copied.
        AddEditorRoutes(*router, *workspace, source / "studio" / "web");
    }
    void TearDown() override {
        // The router goes first because its routes were set up on the workspace, which must
        // outlive them.
        router.reset();
        workspace.reset();
        fs::remove_all(folder);
        fs::remove_all(outside);
    }

    // Builds a request that passes the access rules: token first, then the path, with a local
    // host. Refusal cases start from it and spoil one part, so the status can be traced to that
    // part. Make("GET", "api/files") yields "/", the token, then "/api/files". The content type is
    // set only when there is a body.
    static Request Make(std::string method, std::string path, std::string body = {}) {
        Request request;
        request.method = std::move(method);
        request.path = "/" + std::string(kToken) + "/" + path;
        request.headers["host"] = "127.0.0.1:8123";
        if (!body.empty()) request.headers["content-type"] = "application/json";
        request.body = std::move(body);
        return request;
    }
    // The asset's name travels in the query, not in the URL path; an empty name leaves the query
    // out.
    Response Get(const std::string& path, const std::string& file = {}) const {
        Request request = Make("GET", path);
        if (!file.empty()) request.query["path"] = file;
        return router->Handle(request);
    }
    Response Post(const std::string& path, const json& body) const {
        return router->Handle(Make("POST", path, body.dump()));
    }
    json Document(const std::string& file) const { return json::parse(ReadFile(folder / file)); }

    /// Every file below the folder and its content, to show that a refusal changed nothing.
    std::map<std::string, std::string> Snapshot() const {
        // Keyed by full path, so a file that is added, removed or altered makes two snapshots
        // differ. The iterator does not descend into linked folders, and a link whose target does
        // not exist is no regular file, so it is passed over until something is written through
        // it.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path());
        }
        return files;
    }

    fs::path folder;
    fs::path outside;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<Router> router;
};

TEST_F(EditorRoutesTest, ListsTheTreesBlackboardsAndQueriesAndReadsOne) {
    const Response list = Get("api/files");
    ASSERT_EQ(list.status, 200) << list.body;
    std::map<std::string, std::string> kinds;
    const json listed = json::parse(list.body);
    // Collected by path so that the order of the listing does not matter. A path that is not
    // listed reads as an empty kind and fails the comparison.
    for (const auto& file : listed["files"]) kinds[file["path"]] = file["kind"];
    EXPECT_EQ(kinds[kEnemy], "BehaviourTree");
    EXPECT_EQ(kinds["Blackboards/Enemy.blackboard.json"], "Blackboard");
    EXPECT_EQ(kinds["Queries/Cover.query.json"], "EnvironmentQuery");
    // Asked with contains, since indexing would insert the missing path.
    EXPECT_FALSE(kinds.contains("BuildSettings.json"));

    const Response read = Get("api/file", kEnemy);
    ASSERT_EQ(read.status, 200) << read.body;
    const json file = json::parse(read.body);
    EXPECT_EQ(file["text"], ReadFile(folder / kEnemy));
    // The hash covers the file's text as it is on disk; a save sends it back as baseHash to show
    // which content was edited.
    EXPECT_EQ(file["hash"], ContentHash(ReadFile(folder / kEnemy)));
    EXPECT_EQ(file["kind"], "BehaviourTree");
    EXPECT_EQ(Get("api/file", "Trees/Missing.tree.json").status, 404);
}

TEST_F(EditorRoutesTest, SavingAnUnchangedDocumentWritesNothing) {
    for (const char* file : {kEnemy, "Blackboards/Enemy.blackboard.json", "Queries/Cover.query.json"}) {
        const std::string before = ReadFile(folder / file);
        const auto stamp = fs::last_write_time(folder / file);
        // The document is parsed and printed again on its way, so the file's spacing is lost in
        // the request. The answer can be "not written" only if the studio works the original text
        // out again.
        const Response saved = Post(
            "api/save", {{"path", file}, {"baseHash", ContentHash(before)}, {"document", Document(file)}});
        ASSERT_EQ(saved.status, 200) << saved.body;
        EXPECT_FALSE(json::parse(saved.body)["written"].get<bool>()) << file;
        EXPECT_EQ(ReadFile(folder / file), before) << file;
        // Equal content alone would also result from writing the same bytes again; the unchanged
        // time stamp rules that out.
        EXPECT_EQ(fs::last_write_time(folder / file), stamp) << file;
    }
}

TEST_F(EditorRoutesTest, SavesAnEditThatChangesOnlyItsOwnLinesAndChecks) {
    const std::string before = ReadFile(folder / kEnemy);
    json document = Document(kEnemy);
    json& patrol = document["root"]["children"][1]["children"];
    // Inserted at index 1, so the former second child moves to index 2 and must still keep its
    // text.
    patrol.insert(patrol.begin() + 1, json{{"type", "WaitTask"}, {"waitTime", {{"value", 2}}}});
    const Response saved =
        Post("api/save", {{"path", kEnemy}, {"baseHash", ContentHash(before)}, {"document", document}});
    ASSERT_EQ(saved.status, 200) << saved.body;
    const json answer = json::parse(saved.body);
    EXPECT_TRUE(answer["written"].get<bool>());
    EXPECT_TRUE(answer["check"]["ok"].get<bool>()) << answer["check"].dump();

    const std::string after = ReadFile(folder / kEnemy);
    EXPECT_EQ(answer["hash"], ContentHash(after));
    // One line more, the others as they were.
    const std::string added = "                    {\"type\": \"WaitTask\", \"waitTime\": {\"value\": 2}},\n";
    // Twenty spaces are five levels of four: the document's members at 4, the root's at 8, its
    // children at 12, their members at 16 and the patrol's children at 20.
    const std::size_t at = after.find(added);
    ASSERT_NE(at, std::string::npos) << after;
    // With the new line cut out, the text must equal the old one byte for byte, which also covers
    // the commas around the insertion.
    EXPECT_EQ(after.substr(0, at) + after.substr(at + added.size()), before);
    // Checked again from disk, independently of the check the answer reported.
    EXPECT_TRUE(CheckAssetFile(folder / kEnemy).Ok()) << CheckAssetFile(folder / kEnemy).error;
}

TEST_F(EditorRoutesTest, ACheckNamesTheValueAtFaultAndDescribesTheNodes) {
    json document = Document(kEnemy);
    const Response good = Post("api/check", {{"path", kEnemy}, {"document", document}});
    ASSERT_EQ(good.status, 200) << good.body;
    const json described = json::parse(good.body);
    ASSERT_TRUE(described["ok"].get<bool>()) << described.dump();
    std::map<std::string, json> nodes;
    // Keyed by JSON path, so the order in which the nodes are listed does not matter.
    for (const auto& node : described["nodes"]) nodes[node["path"]] = node;
    // The document itself has no place in the order and gets -1; counting starts with 0 at the
    // root's first decorator.
    EXPECT_EQ(nodes["$"]["order"], -1);
    EXPECT_EQ(nodes["$"]["description"], "Enemy");  // the root shows its blackboard
    EXPECT_EQ(nodes["$.root.decorators[0]"]["order"], 0);
    EXPECT_NE(nodes["$.root.decorators[0]"]["description"].get<std::string>().find("Is_Death is False"),
              std::string::npos)
        << nodes["$.root.decorators[0]"].dump();
    bool seesPlayer = false;
    for (const auto& key : described["keys"]) seesPlayer = seesPlayer || key["name"] == "PlayerPos";
    EXPECT_TRUE(seesPlayer) << described["keys"].dump();

    // The class and the field stay valid and only the key's name is unknown, so the problem must
    // point at the value itself, down to ".key", and not at the node.
    document["root"]["children"][1]["children"][1]["key"] = "MovePoint";
    const json bad = json::parse(Post("api/check", {{"path", kEnemy}, {"document", document}}).body);
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_EQ(bad["problem"]["file"], kEnemy);
    EXPECT_EQ(bad["problem"]["jsonPath"], "$.root.children[1].children[1].key");
    EXPECT_TRUE(bad["problem"]["here"].get<bool>());
    EXPECT_NE(bad["problem"]["text"].get<std::string>().find("no key named \"MovePoint\""),
              std::string::npos);
    EXPECT_FALSE(bad["keys"].empty());  // the keys to choose from, though the tree does not load
}

TEST_F(EditorRoutesTest, MessageNamesAreCheckedAsTheWorkspaceKnowsItsClasses) {
    // The framework's classes answer none of the enemy tree's messages: a studio that knows every
    // class (the game's) refuses a name none answers, one that does not only notes it.
    const json document = Document(kEnemy);
    const json partial = json::parse(Post("api/check", {{"path", kEnemy}, {"document", document}}).body);
    EXPECT_TRUE(partial["ok"].get<bool>()) << partial.dump();

    AssetCheckOptions complete;
    complete.messages = MessageCoverage::Complete;
    // Set after the routes were added, and still in force for the next request. The document sent
    // is the same as before, so the option alone turns the answer round.
    workspace->SetCheckOptions(complete);
    const json refused = json::parse(Post("api/check", {{"path", kEnemy}, {"document", document}}).body);
    ASSERT_FALSE(refused["ok"].get<bool>()) << refused.dump();
    EXPECT_NE(refused["problem"]["jsonPath"].get<std::string>().find("methodName"), std::string::npos)
        << refused.dump();
    EXPECT_NE(refused["problem"]["text"].get<std::string>().find("no class answers the message"),
              std::string::npos)
        << refused.dump();
}

TEST_F(EditorRoutesTest, ServesThePageAndItsLibrariesOnly) {
    const Response page = Get("");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_FALSE(page.headers.empty());  // the content security policy
    EXPECT_EQ(Get("node_modules/d3-zoom/dist/d3-zoom.min.js").status, 200);
    // Make does not normalise paths, so the dots reach the router as written, both at the start
    // and behind a folder name.
    EXPECT_EQ(Get("../CMakeLists.txt").status, 404);
    EXPECT_EQ(Get("js/../../CMakeLists.txt").status, 404);
    // A neighbour in the same folder is served above, so the refusal is about this file and not
    // about node_modules as a whole.
    EXPECT_EQ(Get("node_modules/.package-lock.json").status, 404);
}

// Each refusal answers with its status and leaves every file as it was.
struct Refusal {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    int status;
    // A function rather than a finished request, because the table is built before SetUp runs and
    // the outside folder is known only to the running test.
    std::function<Request(const EditorRoutesTest&)> request;
};

class EditorRefusals : public EditorRoutesTest, public ::testing::WithParamInterface<Refusal> {};

// An empty hash says that the file is expected to be new.
json SaveBody(const std::string& path, const json& document, const std::string& hash) {
    return {{"path", path}, {"baseHash", hash}, {"document", document}};
}

TEST_P(EditorRefusals, AnswersWithAClearErrorAndChangesNothing) {
    // The links that lead out of the folder: a file and a folder.
    fs::create_symlink(outside / "Out.tree.json", folder / "Trees/Out.tree.json");
    fs::create_directory_symlink(outside, folder / "Linked");
    // Taken after the links are made, so they are not counted as changes. Out.tree.json points at
    // a file that does not exist: a save that followed it would create the file outside, where the
    // snapshot does not look, hence the separate check that the outside folder is empty.
    const auto before = Snapshot();
    const Response answer = router->Handle(GetParam().request(*this));
    EXPECT_EQ(answer.status, GetParam().status) << answer.body;
    EXPECT_TRUE(json::parse(answer.body).contains("error")) << answer.body;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(fs::is_empty(outside));
}

Request Saving(const EditorRoutesTest& test, const std::string& path, const json& document,
               std::string hash = {}) {
    (void)test;
    return EditorRoutesTest::Make("POST", "api/save", SaveBody(path, document, hash).dump());
}

// Read from the source tree, so it needs no fixture. The test's copy has the same bytes, which
// makes EnemyHash the current hash of the copy as well.
json EnemyDocument() {
    return json::parse(ReadFile(TestSupport::SourceTree() / "assets" / kEnemy));
}
std::string EnemyHash() {
    return ContentHash(ReadFile(TestSupport::SourceTree() / "assets" / kEnemy));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, EditorRefusals,
    ::testing::Values(
        Refusal{"AnotherHost", 403,
                [](const EditorRoutesTest&) {
                    Request request = EditorRoutesTest::Make("GET", "api/files");
                    request.headers["host"] = "attacker.example:8123";
                    return request;
                }},
        Refusal{"NoHost", 403,
                [](const EditorRoutesTest&) {
                    Request request = EditorRoutesTest::Make("GET", "api/files");
                    request.headers.erase("host");
                    return request;
                }},
        Refusal{"NoToken", 403,
                [](const EditorRoutesTest&) {
                    Request request = EditorRoutesTest::Make("GET", "");
                    // Replaces the whole path, since Make puts the token into each one.
                    request.path = "/api/files";
                    return request;
                }},
        Refusal{"WrongToken", 403,
                [](const EditorRoutesTest&) {
                    Request request = EditorRoutesTest::Make(
                        "POST", "api/save", SaveBody(kEnemy, EnemyDocument(), EnemyHash()).dump());
                    // Body and hash are those of a valid save, so only the token stands in the
                    // way.
                    request.path = "/0123456789abcdef0123456789abcdee/api/save";
                    return request;
                }},
        Refusal{"AboveTheFolder", 400,
                [](const EditorRoutesTest& t) { return Saving(t, "../Evil.tree.json", EnemyDocument()); }},
        Refusal{"AnAbsolutePath", 400,
                [](const EditorRoutesTest& t) {
                    // Joining an absolute path to a folder with the filesystem library drops the
                    // folder, so this name would lead straight outside.
                    return Saving(t, (t.outside / "Evil.tree.json").string(), EnemyDocument());
                }},
        Refusal{
            "ThroughALinkedFolder", 400,
            [](const EditorRoutesTest& t) { return Saving(t, "Linked/Evil.tree.json", EnemyDocument()); }},
        Refusal{"ThroughALinkedFile", 400,
                [](const EditorRoutesTest& t) { return Saving(t, "Trees/Out.tree.json", EnemyDocument()); }},
        Refusal{"ReadingThroughALinkedFile", 400,
                [](const EditorRoutesTest&) {
                    Request request = EditorRoutesTest::Make("GET", "api/file");
                    // The link's target does not exist, and a missing file answers 404; 400 shows
                    // that the link is refused before it is looked up.
                    request.query["path"] = "Trees/Out.tree.json";
                    return request;
                }},
        Refusal{"NotAnAssetFile", 400,
                [](const EditorRoutesTest& t) { return Saving(t, "Trees/Enemy.tree.txt", EnemyDocument()); }},
        Refusal{
            "AHiddenFile", 400,
            [](const EditorRoutesTest& t) { return Saving(t, "Trees/.Enemy.tree.json", EnemyDocument()); }},
        Refusal{"ADocumentOfAnotherKind", 400,
                [](const EditorRoutesTest& t) {
                    // The file exists and the hash is empty, which by itself answers 409 as in
                    // ANewFileOverAnExistingOne. The expected 400 requires the kind to be judged
                    // first.
                    return Saving(t, "Blackboards/Enemy.blackboard.json", EnemyDocument());
                }},
        Refusal{"AClassTheStudioDoesNotEdit", 400,
                [](const EditorRoutesTest& t) {
                    return Saving(t, "Scenes/Level.tree.json", json{{"type", "Scene"}});
                }},
        Refusal{"ABodyThatIsNotJson", 400,
                [](const EditorRoutesTest&) {
                    return EditorRoutesTest::Make("POST", "api/save", "{\"path\": ");
                }},
        Refusal{"ABodyOfAnotherType", 400,
                [](const EditorRoutesTest&) {
                    Request request = EditorRoutesTest::Make(
                        "POST", "api/save", SaveBody(kEnemy, EnemyDocument(), EnemyHash()).dump());
                    request.headers["content-type"] = "text/plain";
                    return request;
                }},
        Refusal{"ABodyOverTheLimit", 413,
                [](const EditorRoutesTest&) {
                    json document = EnemyDocument();
                    // 3,145,728 characters, which must stay above the router's limit for a body,
                    // or the request is no longer refused for its size.
                    document["root"]["nodeName"] = std::string(3 * 1024 * 1024, 'x');
                    return EditorRoutesTest::Make("POST", "api/save",
                                                  SaveBody(kEnemy, document, EnemyHash()).dump());
                }},
        Refusal{"AFileChangedOnDiskSinceItWasRead", 409,
                [](const EditorRoutesTest& t) {
                    json document = EnemyDocument();
                    document["root"]["nodeName"] = "Mine";
                    // A hash that does not match the file's content stands in for a file changed
                    // in the meantime.
                    return Saving(t, kEnemy, document, "00000000deadbeef");
                }},
        Refusal{"ANewFileOverAnExistingOne", 409,
                [](const EditorRoutesTest& t) { return Saving(t, kEnemy, EnemyDocument(), ""); }},
        Refusal{"ADocumentThatDoesNotCheck", 422,
                [](const EditorRoutesTest& t) {
                    json document = EnemyDocument();
                    document["root"]["children"][0]["type"] = "FlyTask";
                    // The hash is current, so the save gets past the 409 and is stopped by the
                    // unknown class.
                    return Saving(t, kEnemy, document, EnemyHash());
                }},
        Refusal{"AGetOfASave", 405,
                [](const EditorRoutesTest&) { return EditorRoutesTest::Make("GET", "api/save"); }},
        Refusal{"NoSuchRequest", 404,
                [](const EditorRoutesTest&) { return EditorRoutesTest::Make("POST", "api/delete", "{}"); }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(EditorRoutesTest, ADocumentThatDoesNotCheckIsWrittenWhenForcedAndANewFileIsMade) {
    json document = Document(kEnemy);
    document["root"]["children"][0]["type"] = "FlyTask";
    json body = SaveBody(kEnemy, document, ContentHash(ReadFile(folder / kEnemy)));
    // The same edit without this answers 422. Force overrides the refusal but not the check, which
    // still runs and reports the fault in the answer.
    body["force"] = true;
    const Response forced = Post("api/save", body);
    ASSERT_EQ(forced.status, 200) << forced.body;
    EXPECT_FALSE(json::parse(forced.body)["check"]["ok"].get<bool>());
    EXPECT_NE(ReadFile(folder / kEnemy).find("FlyTask"), std::string::npos);

    const json fresh = {{"type", "BehaviourTree"}, {"root", {{"type", "WaitTask"}}}};
    // The folder Trees/New does not exist yet, so the save has to make it too.
    const Response made = Post("api/save", SaveBody("Trees/New/Idle.tree.json", fresh, ""));
    ASSERT_EQ(made.status, 200) << made.body;
    EXPECT_EQ(ReadFile(folder / "Trees/New/Idle.tree.json"),
              "{\n    \"type\": \"BehaviourTree\",\n    \"root\": {\"type\": \"WaitTask\"}\n}\n");
}

}  // namespace
}  // namespace Valmora::Ostrel::Studio
