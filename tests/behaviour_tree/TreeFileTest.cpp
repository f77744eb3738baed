// Tree files: loading, saving back, printing and the checks behind `ostrel check`.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "behaviour_tree/AssetCheck.h"
#include "behaviour_tree/BehaviourTreeFile.h"
#include "behaviour_tree/TreeEditorLayout.h"
#include "behaviour_tree/TreePrinter.h"
#include "blackboard/Blackboard.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Field.h"
#include "engine/scene/Component.h"
#include "framework/FrameworkTypes.h"
#include "tests/behaviour_tree/TestNodes.h"
#include "tests/support/SourceTree.h"

namespace Valmora::Ostrel::Testing {
namespace {

// Shared input of the loading, round-trip and printing tests, so an edit here also moves their
// node indices and the printed listing. It covers both ways to fill a key field: a string names a
// key of the blackboard ("PlayerPos"), while an object with "value" holds a constant. The gate's
// "pass" is false where the class default is true, so a field the loader dropped would show.
const char* const kChaseTree = R"({
    "type": "BehaviourTree",
    "blackboard": "Blackboards/Enemy.blackboard.json",
    "root": {
        "type": "SequencerNode",
        "nodeName": "Chase",
        "decorators": [{"type": "TestDecorator", "label": "gate", "pass": false}],
        "services": [{"type": "TestService", "label": "look"}],
        "children": [
            {"type": "KeyTask", "target": "PlayerPos", "amount": {"value": 1.5}, "counter": {"value": 3}},
            {"type": "ScriptedTask", "script": ["Running", "Success"], "ignoreAbortSelf": true}
        ]
    }
})";

// Dumps and parses again because ordered_json keeps the members in written order and compares them
// in that order, while plain json sorts them by name. Two files that differ only in the order of
// their members then compare equal; the order of array elements still counts.
nlohmann::json Unordered(const nlohmann::ordered_json& value) {
    return nlohmann::json::parse(value.dump());
}

class TreeFileTest : public ::testing::Test {
protected:
    // The loader finds a class by the name in "type", so the test nodes have to be registered
    // before a tree is parsed. Doing it for every test does no harm, as a repeated registration
    // changes nothing.
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(TreeFileTest, LoadsNestedNodesAndKeyFields) {
    // The tree comes from the text alone; the second argument is the name that an error reports as
    // its file, which the nesting test below reads back through File().
    auto tree = LoadBehaviourTreeFromText(kChaseTree, "chase.tree.json");
    auto blackboard = Engine::AssetDatabase::Load<Blackboard>("Blackboards/Enemy.blackboard.json");
    ASSERT_NE(blackboard, nullptr);
    // This compares pointers: the tree and the database must share one blackboard object, as an
    // equal copy would hold different keys and fail the comparison of the target further down.
    EXPECT_EQ(tree->GetBlackboard(), blackboard);

    // root, gate, Chase, look, KeyTask, ScriptedTask: the nodes are listed in execution order.
    ASSERT_EQ(tree->GetNodes().size(), 6u);
    // Index 0 is the root that the loader adds above the file's own "root" node, so the gate is at
    // 1. Index 3 is the service, which comes after its container and before the container's
    // children.
    auto* gate = dynamic_cast<TestDecorator*>(tree->GetNodes()[1].get());
    auto* chase = dynamic_cast<CompositeNode*>(tree->GetNodes()[2].get());
    auto* keys = dynamic_cast<KeyTask*>(tree->GetNodes()[4].get());
    auto* scripted = dynamic_cast<ScriptedTask*>(tree->GetNodes()[5].get());
    // A cast to the wrong class gives null, so a change in the listing order stops the test here
    // and not at a null dereference below.
    ASSERT_TRUE(gate && chase && keys && scripted);
    EXPECT_FALSE(gate->pass);
    EXPECT_EQ(chase->GetName(), "Chase");
    EXPECT_EQ(chase->GetChild(0), keys);
    EXPECT_EQ(scripted->script, (std::vector<State>{State::Running, State::Success}));
    EXPECT_TRUE(scripted->IgnoreAbortSelf());

    std::shared_ptr<Key> player;
    ASSERT_TRUE(blackboard->TryGetKey("PlayerPos", player));
    // The named key has to be the blackboard's own object, again compared by pointer. A copy with
    // the same name would not see later changes of the blackboard's value.
    EXPECT_EQ(keys->target, player);
    ASSERT_NE(keys->amount, nullptr);
    // A constant gets a key object of its own that is marked as local, in contrast to the target,
    // which belongs to the blackboard.
    EXPECT_TRUE(keys->amount->IsLocal());
    EXPECT_FLOAT_EQ(keys->amount->GetValue(), 1.5f);
    ASSERT_NE(keys->counter, nullptr);
    EXPECT_EQ(keys->counter->GetValue(), 3);
}

TEST_F(TreeFileTest, SavingALoadedTreeGivesTheFileBack) {
    auto tree = LoadBehaviourTreeFromText(kChaseTree, "chase.tree.json");
    const nlohmann::ordered_json saved = SaveBehaviourTree(*tree);
    // The member order is ignored here because the text was written by hand. What must match is
    // the set of members and their values, so the implicit root, or a default that the text leaves
    // out, must not appear in the saved file.
    EXPECT_EQ(Unordered(saved), nlohmann::json::parse(kChaseTree));

    auto reloaded = LoadBehaviourTreeFromText(saved.dump(), "saved.tree.json");
    // Both sides come from the writer, so they are compared as ordered_json: a second save has to
    // repeat the member order too.
    EXPECT_EQ(SaveBehaviourTree(*reloaded), saved);

    auto example = Engine::AssetDatabase::Load<BehaviourTree>("Trees/Example.tree.json");
    ASSERT_NE(example, nullptr);
    std::string text;
    // Reads the raw text of the same file, so the comparison is with what is on disk and not with
    // a second result of the loader.
    ASSERT_TRUE(
        Engine::AssetDatabase::ReadText(Engine::AssetDatabase::Resolve("Trees/Example.tree.json"), text));
    EXPECT_EQ(Unordered(SaveBehaviourTree(*example)), nlohmann::json::parse(text));
}

// What the graph editor keeps beside the nodes: positions on node objects, groups and notes. The
// runtime ignores them, a runner's copy does not carry them, and saving writes them back.
TEST_F(TreeFileTest, EditorPositionsGroupsAndNotesLoadAndSaveBack) {
    // The group's frame runs from (20, 100) to (220, 180). The node at (40, 120) lies inside it
    // and the one at (400, 120) does not, which is what the membership checks below rely on.
    const char* const text = R"({
        "type": "BehaviourTree",
        "root": {
            "type": "SelectorNode", "graphPosition": [0, 0],
            "children": [
                {"type": "SequencerNode", "nodeName": "Inside", "graphPosition": [40, 120]},
                {"type": "SequencerNode", "nodeName": "Outside", "graphPosition": [400, 120]}
            ]
        },
        "groups": [{"position": [20, 100], "size": [200, 80], "title": "Attack"}],
        "notes": [{"position": [500, 0], "size": [160, 60], "title": "Why", "contents": "Patrol last."}]
    })";
    auto tree = LoadBehaviourTreeFromText(text, "editor.tree.json");
    const TreeEditorLayout* layout = tree->GetEditorLayout();
    ASSERT_NE(layout, nullptr);
    // Index 0 is the implicit root and 1 the selector, so 2 is the selector's first child. The
    // name is asserted next to catch a shift in that order.
    Node* inside = tree->GetNodes()[2].get();
    ASSERT_EQ(inside->GetName(), "Inside");
    // The position comes back as a pointer that is null for a node without one, so it has to be
    // tested before the next line dereferences it.
    ASSERT_NE(layout->PositionOf(*inside), nullptr);
    EXPECT_EQ(*layout->PositionOf(*inside), (Engine::Vector2{40, 120}));
    EXPECT_EQ(layout->PositionOf(*tree->GetRootNode()), nullptr);  // the implicit root has none
    ASSERT_EQ(layout->groups.size(), 1u);
    EXPECT_EQ(layout->groups[0]->title, "Attack");
    // The file lists no members for the group; they follow from the positions. One entry means
    // that "Inside" was taken in and "Outside" was left out.
    ASSERT_EQ(layout->groups[0]->nodes.size(), 1u);
    EXPECT_EQ(layout->groups[0]->nodes[0].get(), inside);
    ASSERT_EQ(layout->notes.size(), 1u);
    EXPECT_EQ(layout->notes[0]->contents, "Patrol last.");
    EXPECT_EQ(tree->Clone()->GetEditorLayout(), nullptr);

    // As the text has no "nodes" in its group, equality also shows that the derived membership is
    // not written out. A file that did list it would be refused on loading, as the
    // group_listing_nodes row of the table below expects.
    EXPECT_EQ(Unordered(SaveBehaviourTree(*tree)), nlohmann::json::parse(text));
}

// The editor's member would hide a field of that name: the name stays free in every node class.
TEST_F(TreeFileTest, NoNodeClassHasAFieldNamedAsTheEditorsPosition) {
    RegisterFrameworkTypes();
    // Walks the registry and not a fixed list, so a node class registered later is covered without
    // an edit here.
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::DerivedFrom(Node::StaticType())) {
        // Fields are collected from a live object, so a class that cannot be created has nothing
        // to inspect.
        if (!type->CanCreate()) continue;
        const auto node = type->Create();
        for (const auto& field : Engine::CollectFields(*node))
            EXPECT_NE(field.name, "graphPosition") << type->Name();
    }
}

TEST_F(TreeFileTest, ATreeWithAnInlineBlackboardSavesToAFileThatLoads) {
    // This blackboard has no file of its own that a path could name, so saving has to write its
    // contents into the tree file.
    const char* const text = R"({
        "type": "BehaviourTree",
        "blackboard": {"type": "Blackboard", "name": "Inline",
                       "keys": [{"type": "TransformKey", "name": "PlayerPos"}]},
        "root": {"type": "KeyTask", "target": "PlayerPos"}
    })";
    auto tree = LoadBehaviourTreeFromText(text, "inline.tree.json");
    const nlohmann::ordered_json saved = SaveBehaviourTree(*tree);
    // The same key is met twice when saving: in the blackboard, which must define it in full, and
    // in the task's field, which only names it. If the list held just the name too, nothing in the
    // file would define the key and loading it again would fail.
    EXPECT_TRUE(saved["blackboard"]["keys"][0].is_object()) << saved.dump();

    auto reloaded = LoadBehaviourTreeFromText(saved.dump(), "saved.tree.json");
    ASSERT_NE(reloaded->GetBlackboard(), nullptr);
    std::shared_ptr<Key> player;
    ASSERT_TRUE(reloaded->GetBlackboard()->TryGetKey("PlayerPos", player));
    // The listing follows execution order and the task is the only node below the root, so it is
    // the last entry.
    auto* task = dynamic_cast<KeyTask*>(reloaded->GetNodes().back().get());
    ASSERT_NE(task, nullptr);
    // The name has to resolve to the key of the reloaded blackboard, which is a different object
    // from the key of the first tree.
    EXPECT_EQ(task->target, player);
}

TEST_F(TreeFileTest, AFieldThatMustNameABlackboardKeyRefusesAConstant) {
    const char* const text = R"({
        "type": "BehaviourTree",
        "blackboard": "Blackboards/Enemy.blackboard.json",
        "root": {"type": "SetKeyTask", "blackboardKey": {"value": true}}
    })";
    // Caught by hand because the path and the wording are checked as well as the type of the
    // exception.
    try {
        (void)LoadBehaviourTreeFromText(text, "const.tree.json");
        FAIL() << "a constant in a blackboard-key field was accepted";
    } catch (const Engine::AssetError& error) {
        // The path stops at the field and does not go on to ".value": the form of the entry is
        // refused, not the constant in it.
        EXPECT_EQ(error.JsonPath(), "$.root.blackboardKey");
        EXPECT_NE(error.Problem().find("must name a key of the blackboard"), std::string::npos)
            << error.what();
    }
}

TEST_F(TreeFileTest, PrintsEveryNodeWithItsOrderClassNameAndDescription) {
    auto example = Engine::AssetDatabase::Load<BehaviourTree>("Trees/Example.tree.json");
    ASSERT_NE(example, nullptr);
    // The numbers are the execution order, which starts at -1 for the root, and the indentation
    // grows by two spaces per level. The whole text is compared, so spacing and line ends count.
    EXPECT_EQ(PrintTree(*example),
              "blackboard: Blackboards/Enemy.blackboard.json, update mode: Custom, tick rate 2\n"
              "   -1  Root (RootNode): Enemy\n"
              "    0    Selector (SelectorNode) \"Enemy\"\n"
              "    1      Sequencer (SequencerNode) \"Attack\"\n"
              "    2        Parallel Complete (ParallelCompleteNode) \"Aim while shooting\"\n"
              "    3          Sequencer (SequencerNode) \"Aim\"\n"
              "    4          Sequencer (SequencerNode) \"Shoot\"\n"
              "    5      Random Selector (RandomSelectorNode) \"Patrol\"\n"
              "    6        Sequencer (SequencerNode) \"To the door\"\n"
              "    7        Sequencer (SequencerNode) \"To the window\"\n"
              "    8      Parallel Selector (ParallelSelectorNode) \"Idle\"\n"
              "    9        Parallel (ParallelNode) \"Look around\"\n");

    auto chase = LoadBehaviourTreeFromText(kChaseTree, "chase.tree.json");
    // A decorator is numbered before its container (0 before 1) and a service after it (2), yet
    // both are printed at the container's indentation and not as children. Nodes without a name of
    // their own have no quoted part, and the tick rate is absent because the update mode is not
    // Custom.
    EXPECT_EQ(PrintTree(*chase),
              "blackboard: Blackboards/Enemy.blackboard.json, update mode: Update\n"
              "   -1  Root (RootNode): Enemy\n"
              "    0    [decorator] Test Decorator (TestDecorator)\n"
              "    1    Sequencer (SequencerNode) \"Chase\"\n"
              "    2    [service] Test Service (TestService)\n"
              "    3      Key Task (KeyTask)\n"
              "    4      Scripted Task (ScriptedTask)\n");
}

// One row of the table: a file in the bad_trees folder, the exact JSON path the report must give,
// and a part of the problem text.
struct BadFile {
    const char* file;
    const char* jsonPath;
    const char* problem;
};

class BadFileTable : public ::testing::TestWithParam<BadFile> {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // Makes the folder of bad files the database root, so the blackboards that these trees
        // name are looked up beside them and not among the project's own assets.
        Engine::AssetDatabase::SetRoot(Folder());
    }
    static std::filesystem::path Folder() {
        return TestSupport::SourceTree() / "tests/behaviour_tree/bad_trees";
    }
};

TEST_P(BadFileTable, IsRejectedWithFilePathAndProblem) {
    const BadFile& bad = GetParam();
    const AssetCheckResult result = CheckAssetFile(Folder() / bad.file);

    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.asset, nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // for example "missing_key.tree.json: $.root.amount: ". The path is bounded by the colon after
    // it, so a report that points deeper into the file fails.
    EXPECT_EQ(result.error.rfind(std::string(bad.file) + ": " + bad.jsonPath + ": ", 0), 0u) << result.error;
    // Only a part of the text is required, which lets a row leave out what depends on the machine.
    // The row for the missing blackboard stops at "(looked in " for that reason.
    EXPECT_NE(result.error.find(bad.problem), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    BadTrees, BadFileTable,
    ::testing::Values(
        BadFile{"unknown_node_class.tree.json", "$.root.children[0].type",
                "unknown class \"JumpAroundTask\""},
        BadFile{"unknown_field.tree.json", "$.root.skipLeftNodes",
                "unknown field \"skipLeftNodes\" of SelectorNode"},
        BadFile{"missing_key.tree.json", "$.root.amount",
                "has no key named \"Sped\" (its keys: Speed, Count, Target, Self; did you mean \"Speed\"?)"},
        BadFile{"wrong_key_class.tree.json", "$.root.children[0].counter",
                "the key \"Target\" is a TransformKey, but this field takes a IntKey"},
        BadFile{"duplicate_child.tree.json", "$.root.children[1]",
                "already listed at $.root.children[0].children[0]"},
        BadFile{"key_without_blackboard.tree.json", "$.root.counter", "the tree names none"},
        BadFile{"wrong_decorator_class.tree.json", "$.root.decorators[0].type",
                "expected a class derived from DecoratorNode"},
        BadFile{"bad_local_constant.tree.json", "$.root.amount.value", "expected a number"},
        BadFile{"nodes_written_out.tree.json", "$.nodes", "derived from the structure"},
        BadFile{"bad_position.tree.json", "$.root.children[0].graphPosition", "expected an array [x, y]"},
        BadFile{"group_listing_nodes.tree.json", "$.groups[0].nodes",
                "the nodes whose position lies inside its frame"},
        BadFile{"unknown_key_class.blackboard.json", "$.keys[1].type", "unknown class \"ColourKey\""},
        BadFile{"not_json.tree.json", "$", "not valid JSON"},
        BadFile{"wrong_query_key.tree.json", "$.root.children[0].decorators[0].key",
                "the key \"Speed\" is a FloatKey, which the IntQuery in \"keyQuery\" of this "
                "BlackboardConditionDecorator cannot use (key classes that fit: IntKey)"},
        BadFile{"wrong_receiver_key.tree.json", "$.root.blackboardKey",
                "the key \"Self\" is a SelfKey, which the BoolReceiver in \"keyReceiver\" of this "
                "SetKeyTask cannot use (key classes that fit: BoolKey)"},
        BadFile{"missing_blackboard.tree.json", "$.blackboard",
                "\"Missing.blackboard.json\": the file is missing (looked in "},
        BadFile{"duplicate_key.blackboard.json", "$.keys[2].name",
                "the key name \"Speed\" is already used by the key at $.keys[0]"},
        BadFile{"out_of_range.blackboard.json", "$.keys[0].value",
                "the number 18446744073709551615 is out of range for a 64-bit integer "
                "(-9223372036854775808 to 9223372036854775807)"},
        // The engine's settings files, known by name: a level renamed without its build list, and
        // a collision pair naming a layer that does not exist.
        BadFile{"BuildSettings.json", "$.scenes[1]", "no scene file \"Scenes/Renamed.scene.json\""},
        BadFile{"ProjectSettings.json", "$.ignoreCollisions[0][1]", "unknown layer name \"Shots\""}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        // Cuts the file name at its first dot, so "unknown_field.tree.json" becomes
        // "unknown_field". GoogleTest accepts only letters, digits and underscores in these names
        // and wants them unique, so two files may not share the part before the first dot, and
        // that part may hold no hyphen.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        return name;
    });

// Each level is a selector holding the next one: the reader recurses once per level.
std::string NestedTree(int levels) {
    // For one level the text is a selector whose single child is a sequencer. Every level opens an
    // object and an array, which is why the closing loop adds "]}" as many times as the first loop
    // ran.
    std::string text = R"({"type": "BehaviourTree", "root": )";
    for (int i = 0; i < levels; ++i) text += R"({"type": "SelectorNode", "children": [)";
    text += R"({"type": "SequencerNode"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "}";
}

TEST_F(TreeFileTest, DeepNestingIsRefusedNamingTheLimitAndShallowerTreesLoad) {
    try {
        (void)LoadBehaviourTreeFromText(NestedTree(900), "deep.tree.json");
        // A non-fatal failure, so the shallower tree below is still tested when this one is
        // wrongly accepted.
        ADD_FAILURE() << "a tree 900 levels deep must be refused";
    } catch (const Engine::AssetError& error) {
        EXPECT_EQ(error.File(), "deep.tree.json");
        EXPECT_EQ(error.Problem(), "objects are nested more than 256 levels deep");
        // The path points at the first object past the limit; the line shows its two ends.
        EXPECT_EQ(std::count(error.JsonPath().begin(), error.JsonPath().end(), '['), 256) << error.JsonPath();
        // Written out in full, 256 steps of ".children[0]" would take over 3000 characters, so
        // this bound holds only while the message shortens the path.
        EXPECT_LT(std::string(error.what()).size(), 300u) << error.what();
    }
    // The deepest tree that is accepted: 255 selectors and the leaf make 256 nested node objects.
    // One more level would put the leaf at the object that the path above points to, with its 256
    // brackets.
    const auto tree = LoadBehaviourTreeFromText(NestedTree(255), "deep.tree.json");
    EXPECT_EQ(tree->GetNodes().size(), 257u);  // the implicit root, 255 selectors and the leaf
}

TEST_F(TreeFileTest, AFolderGivenAsAFileIsReportedAsAFolder) {
    // The folder carries the ending of a tree file, so the name gives the check no reason to turn
    // it down; only looking at the disk shows what it is.
    const auto folder = std::filesystem::temp_directory_path() / "ostrel-check-folder.tree.json";
    std::filesystem::create_directories(folder);
    const AssetCheckResult result = CheckAssetFile(folder);
    std::filesystem::remove(folder);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find(": $: the path is a folder, not a file"), std::string::npos) << result.error;
}

/// Answers "Salute": the one by-name message the check below may find.
class Saluting final : public Engine::Component {
    ENGINE_OBJECT(Saluting, Engine::Component)
};

// A misspelt message name passes every other check and then does nothing at run time. A program
// that knows every class refuses it; one that does not (a game's classes are missing) notes it.
TEST_F(TreeFileTest, AMessageNameNoClassAnswersIsAProblemOrANote) {
    // The handler is empty because the check asks only whether a class answers to the name; it
    // does not send the message.
    Saluting::StaticType().AddMessage("Salute", [](Engine::Object&, const Engine::Value*) {});
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("ostrel-messages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before its path is returned to be checked.
        std::ofstream(folder / name) << text;
        return folder / name;
    };
    // The first child is always correct and the second takes the given name. A report at
    // children[1] therefore shows that the check went past a good name and points at the right
    // task.
    const auto tree = [](const char* method) {
        return std::string(R"({"type": "BehaviourTree",
            "blackboard": {"type": "Blackboard", "keys": [{"type": "TransformKey", "name": "Target"}]},
            "root": {"type": "SequencerNode", "children": [
                {"type": "SendMessageTask", "receiver": "Target", "methodName": "Salute"},
                {"type": "SendMessageTask", "receiver": "Target", "methodName": ")") +
               method + R"("}]}})";
    };
    const auto misspelt = write("misspelt.tree.json", tree("Salut"));
    const auto good = write("good.tree.json", tree("Salute"));
    // A button's call is a message name too, inside a list of records.
    const auto button = write("button.scene.json", R"({"type": "Scene", "objects": [{"id": 1, "name": "Panel",
        "components": [{"type": "RectTransform"},
                       {"type": "Button", "onClick": [{"target": {"ref": 1}, "method": "Salut"}]}]}]})");

    // The two sets of options stand for the two kinds of program: one that claims to know every
    // class, and one that leaves the coverage at its default and adds a hint for the reader.
    AssetCheckOptions complete;
    complete.messages = MessageCoverage::Complete;
    AssetCheckOptions partial;
    partial.unverifiedHint = "the game checks them";

    const AssetCheckResult refused = CheckAssetFile(misspelt, complete);
    // The texts here are compared whole, so the path, the unknown name and the suggestion are all
    // fixed. The file is named by its full path with forward slashes, which generic_string gives
    // on every platform.
    EXPECT_EQ(refused.error,
              misspelt.generic_string() +
                  ": $.root.children[1].methodName: no class answers the message \"Salut\"; did "
                  "you mean \"Salute\"?");
    const AssetCheckResult refusedButton = CheckAssetFile(button, complete);
    EXPECT_EQ(refusedButton.error, button.generic_string() +
                                       ": $.objects[0].components[1].onClick[0].method: no class answers the "
                                       "message \"Salut\"; did you mean \"Salute\"?");

    const AssetCheckResult noted = CheckAssetFile(misspelt, partial);
    // With partial coverage the same file passes: the unknown name moves from the error to the
    // notes, and the hint from the options ends the note in brackets.
    EXPECT_TRUE(noted.Ok()) << noted.error;
    EXPECT_EQ(noted.notes,
              std::vector<std::string>{misspelt.generic_string() +
                                       ": note: message not verified, as no class known here "
                                       "answers it: \"Salut\" (near \"Salute\") (the game checks them)"});

    // A name that some class answers has to pass in silence in both modes; a note here would mean
    // that partial coverage marks every message as unverified.
    for (const AssetCheckOptions& options : {complete, partial}) {
        const AssetCheckResult passed = CheckAssetFile(good, options);
        EXPECT_TRUE(passed.Ok()) << passed.error;
        EXPECT_TRUE(passed.notes.empty());
    }
    std::filesystem::remove_all(folder);
}

TEST_F(TreeFileTest, GoodFilesPassTheCheck) {
    for (const char* file : {"Trees/Example.tree.json", "Blackboards/Enemy.blackboard.json"}) {
        // Resolves the name first because the check takes a path on disk, while the list holds
        // names relative to the database root.
        const AssetCheckResult result = CheckAssetFile(Engine::AssetDatabase::Resolve(file));
        EXPECT_TRUE(result.Ok()) << result.error;
    }
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
