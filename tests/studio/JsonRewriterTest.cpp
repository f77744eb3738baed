// Saving an edited document keeps the text of everything the edit left alone.

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "studio/JsonRewriter.h"
#include "tests/support/SourceTree.h"

namespace Valmora::Ostrel::Studio {
namespace {

using json = JsonRewriter::json;

// Reads the game's real assets from the source tree. A failed read is recorded, and the test goes
// on.
std::string ReadAsset(const char* path) {
    std::string text;
    EXPECT_TRUE(Engine::AssetDatabase::ReadText(TestSupport::SourceTree() / "assets" / path, text));
    return text;
}

TEST(JsonRewriterTest, AnUnchangedDocumentIsTheOriginalTextByteForByte) {
    for (const char* path :
         {"Trees/Enemy.tree.json", "Trees/Example.tree.json", "Blackboards/Enemy.blackboard.json",
          "Queries/Cover.query.json", "Scenes/Level1.scene.json"}) {
        const std::string text = ReadAsset(path);
        const JsonRewriter rewriter(text);
        // A document that went through another program's parser and printer is still the same.
        EXPECT_EQ(rewriter.Rewrite(json::parse(json::parse(text).dump())), text) << path;
    }
    // Spellings a printer would change: escapes, exponents, trailing zeros, odd spacing.
    const std::string odd = "  {\"a\" :1.50, \"b\":[ 1e2 ,\"\\u00e9\" ],\n\t\"c\": {} }\n\n";
    // Parsing turns 1.50 into 1.5, 1e2 into 100.0 and the escape into the letter itself, and drops
    // the spacing and the second newline. The text can come back only if values are compared with
    // the original and its spelling is kept.
    EXPECT_EQ(JsonRewriter(odd).Rewrite(json::parse(odd)), odd);
}

// One change per case, on a small hand-laid file; everything else keeps its text.
struct EditCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* original;
    const char* edited;  // the document after the edit
    // Compared byte for byte, including whether the text ends in a newline.
    const char* expected;
};

class JsonRewriterEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(JsonRewriterEdit, ChangesOnlyWhatTheEditChanged) {
    const EditCase& edit = GetParam();
    // Parsing discards the layout of the edited text, so the cases may wrap it freely; spacing in
    // the result comes from the original or from the rewriter.
    EXPECT_EQ(JsonRewriter(edit.original).Rewrite(json::parse(edit.edited)), edit.expected);
}

// The two spaces before "waitTime", the 1.50 and the second element's line break are there on
// purpose: printing an element afresh would lose them. The expected texts below repeat these
// details, so a change here must be made there too.
const char* const kSequence = R"({
    "type": "SequencerNode",
    "children": [
        {"type": "WaitTask", "nodeName": "A",  "waitTime": {"value": 1.50}},
        {"type": "SendMessageTask", "nodeName": "B",
         "methodName": "InputShoot"}
    ]
}
)";

// Elements are recognised by content, not by position: "B" keeps its line break at index 2 after
// the insertion, at 0 after the swap, and at 0 again once "A" is removed. In the first case "B"
// itself changes, yet only its methodName is replaced and the break before it stays. A new element
// takes its neighbours' indentation of eight spaces. In the last case the original is a single
// line, so the long value's members are indented by four from column 0 and its closing brace joins
// the rest of that line.
INSTANTIATE_TEST_SUITE_P(
    Edits, JsonRewriterEdit,
    ::testing::Values(
        EditCase{"ValueInAWrappedObject", kSequence,
                 R"({"type": "SequencerNode", "children": [
                     {"type": "WaitTask", "nodeName": "A", "waitTime": {"value": 1.5}},
                     {"type": "SendMessageTask", "nodeName": "B", "methodName": "GetMovePoint"}]})",
                 R"({
    "type": "SequencerNode",
    "children": [
        {"type": "WaitTask", "nodeName": "A",  "waitTime": {"value": 1.50}},
        {"type": "SendMessageTask", "nodeName": "B",
         "methodName": "GetMovePoint"}
    ]
}
)"},
        EditCase{"ElementInsertedBetweenTwo", kSequence,
                 R"({"type": "SequencerNode", "children": [
                     {"type": "WaitTask", "nodeName": "A", "waitTime": {"value": 1.5}},
                     {"type": "WaitTask", "nodeName": "New"},
                     {"type": "SendMessageTask", "nodeName": "B", "methodName": "InputShoot"}]})",
                 R"({
    "type": "SequencerNode",
    "children": [
        {"type": "WaitTask", "nodeName": "A",  "waitTime": {"value": 1.50}},
        {"type": "WaitTask", "nodeName": "New"},
        {"type": "SendMessageTask", "nodeName": "B",
         "methodName": "InputShoot"}
    ]
}
)"},
        EditCase{"ElementsSwapped", kSequence,
                 R"({"type": "SequencerNode", "children": [
                     {"type": "SendMessageTask", "nodeName": "B", "methodName": "InputShoot"},
                     {"type": "WaitTask", "nodeName": "A", "waitTime": {"value": 1.5}}]})",
                 R"({
    "type": "SequencerNode",
    "children": [
        {"type": "SendMessageTask", "nodeName": "B",
         "methodName": "InputShoot"},
        {"type": "WaitTask", "nodeName": "A",  "waitTime": {"value": 1.50}}
    ]
}
)"},
        EditCase{"MemberAddedAndElementRemoved", kSequence,
                 R"({"type": "SequencerNode", "children": [
                     {"type": "SendMessageTask", "nodeName": "B", "methodName": "InputShoot"}], "nodeName": "Fire"})",
                 R"({
    "type": "SequencerNode",
    "children": [
        {"type": "SendMessageTask", "nodeName": "B",
         "methodName": "InputShoot"}
    ],
    "nodeName": "Fire"
}
)"},
        EditCase{
            "ALongNewValueIsBrokenIntoLines", R"({"children": [{"type": "A"}]})",
            R"({"children": [{"type": "A"}, {"type": "BlackboardConditionDecorator", "nodeName": "A rather long name",
                     "key": "PlayerPos", "observerAbort": "Both", "keyQuery": {"type": "TransformQuery"}}]})",
            R"({"children": [{"type": "A"}, {
    "type": "BlackboardConditionDecorator",
    "nodeName": "A rather long name",
    "key": "PlayerPos",
    "observerAbort": "Both",
    "keyQuery": {"type": "TransformQuery"}
}]})"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(JsonRewriterTest, ANewFileIsIndentedAndEndsInANewline) {
    // The document would fit on one line, yet its own members each get a line while the short
    // object inside stays on one. The route test for saving a new file expects this same text, so
    // the two change together.
    const json document = json::parse(R"({"type": "BehaviourTree", "root": {"type": "WaitTask"}})");
    EXPECT_EQ(JsonRewriter::WriteNew(document),
              "{\n    \"type\": \"BehaviourTree\",\n    \"root\": {\"type\": \"WaitTask\"}\n}\n");
}

TEST(JsonRewriterTest, TextThatIsNotJsonIsRefused) {
    // In turn: no text at all, a member without a value, text after a complete document, an array
    // left open and a missing colon.
    for (const char* bad : {"", "{\"a\": }", "{\"a\": 1} x", "[1, 2", "{\"a\" 1}"}) {
        // The constructor itself must throw, so no rewriter exists for text it could not parse.
        // The braces matter: with parentheses the statement would declare a variable called bad
        // instead of building a rewriter from the text.
        EXPECT_THROW(JsonRewriter{bad}, std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace Valmora::Ostrel::Studio
