/*
 * Checks how the scene and asset readers report bad input: as an AssetError that carries the file,
 * the JSON path and what was expected. Several tests pass a small text to LoadError, which loads
 * it into a throwaway scene and returns the message to be searched. The fixture registers the
 * Sample component, whose fields cover the kinds of value that can be given wrongly. Other tests
 * cover nesting depth, long paths, missing files, broken JSON, bytes that are not text and stored
 * crash inputs. The last one loads a good file to show that the same fields are set and references
 * resolved.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

enum class Mood { Calm, Angry };

}  // namespace

// Stands outside the unnamed namespace, which is closed above and reopened below. The texts are
// what a file may write, and errors list them too, as in "members: Calm, Angry".
ENGINE_ENUM(Mood, {"Calm", Mood::Calm}, {"Angry", Mood::Angry})

namespace {

// Has a field for each kind of value tested: number, integer, enum, vector, reference and array.
// The defaults of speed and mood differ from what the good file sets, so a field that was skipped
// would be noticed.
class Sample final : public Engine::Component {
    ENGINE_OBJECT(Sample, Engine::Component)

public:
    float speed = 1.0f;
    int count = 0;
    Mood mood = Mood::Calm;
    Engine::Vector3 offset;
    Engine::Handle<Engine::Transform> target;
    std::vector<float> weights;

    // The texts given here are the member names a file must use, and an unknown member gets its
    // suggestion from them, such as "speed" for "sped".
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("speed", speed);
        visit.Field("count", count);
        visit.Field("mood", mood);
        visit.Field("offset", offset);
        visit.Field("target", target);
        visit.Field("weights", weights);
        Super::VisitFields(visit);
    }
};

class AssetErrorTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Must happen before any scene text names the class; otherwise every Sample case would end
        // in "unknown class" instead of the error it is after.
        Engine::TypeRegistry::Register<Sample>();
    }

    // Inserts the argument as the whole value of "objects", so a case can also pass something that
    // is not an array. Returns the error message, or an empty text when the load succeeds. The
    // scratch scene ends with the try block, whether or not the load throws, so one case cannot
    // affect the next.
    std::string LoadError(const std::string& objects) {
        const std::string text = R"({"type": "Scene", "objects": )" + objects + "}";
        try {
            Engine::Scene scratch("scratch");
            Engine::SceneLoader::LoadTextInto(scratch, text, "bad.scene.json");
        } catch (const Engine::AssetError& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(AssetErrorTest, ABadFileNamesTheFileTheJsonPathAndTheExpectation) {
    // The expected text is only a fragment of the message. This lets the same bad input appear
    // twice, once for its path and once for the suggestion at its end.
    struct Case {
        const char* objects;
        const char* expected;
    };
    // The range cases are valid JSON numbers that do not fit the field: 4294967296 is 2 to the
    // power of 32, and 1e39 lies above the largest float, about 3.4e38. Both fit a double, so it
    // is the field's own range that refuses them.
    const Case cases[] = {
        {R"([{"components": [{"type": "Nope"}]}])",
         "bad.scene.json: $.objects[0].components[0].type: unknown class \"Nope\""},
        {R"([{"components": [{"type": "Sample", "sped": 2}]}])",
         "bad.scene.json: $.objects[0].components[0].sped: unknown field \"sped\" of Sample"},
        // Every unknown name offers the nearest known ones.
        {R"([{"components": [{"type": "Sampel"}]}])", "unknown class \"Sampel\"; did you mean \"Sample\"?"},
        {R"([{"components": [{"type": "Sample", "sped": 2}]}])", "); did you mean \"speed\"?"},
        {R"([{"components": [{"type": "Sample", "mood": "Angy"}]}])",
         "unknown member \"Angy\" of Mood (members: Calm, Angry); did you mean \"Angry\"?"},
        {R"([{"transform": {"positon": [0, 0, 0]}}])",
         "unknown member \"positon\" of a transform (known: position, rotation, scale); did you mean "
         "\"position\"?"},
        {R"([{"components": [{"type": "Sample", "speed": "fast"}]}])",
         "bad.scene.json: $.objects[0].components[0].speed: expected a number, found the text \"fast\""},
        {R"([{"components": [{"type": "Sample", "count": 1.5}]}])",
         "$.objects[0].components[0].count: expected a 32-bit integer, found the number 1.5"},
        {R"([{"components": [{"type": "Sample", "mood": "Sad"}]}])",
         "$.objects[0].components[0].mood: unknown member \"Sad\" of Mood (members: Calm, Angry)"},
        {R"([{"components": [{"type": "Sample", "offset": [1, 2]}]}])",
         "$.objects[0].components[0].offset: expected an array [x, y, z], found an array of 2"},
        {R"([{"components": [{"type": "Sample", "target": {"ref": 9}}]}])",
         "$.objects[0].components[0].target: no scene object with id 9 in this file"},
        {R"([{"components": [{"type": "Sample", "weights": [1, "x"]}]}])",
         "$.objects[0].components[0].weights[1]: expected a number"},
        {R"([{"template": "Templates/Missing.json"}])",
         "bad.scene.json: $.objects[0].template: \"Templates/Missing.json\": the file is missing (looked "
         "in "},
        {R"([{"template": "Templates"}])",
         "bad.scene.json: $.objects[0].template: \"Templates\": the path is a folder, not a file"},
        {R"([{"components": [{"type": "Sample", "count": 4294967296}]}])",
         "$.objects[0].components[0].count: the number 4294967296 is out of range for a 32-bit integer"},
        {R"([{"components": [{"type": "Sample", "speed": 1e39}]}])",
         "$.objects[0].components[0].speed: the number 1e+39 is out of range for a 32-bit float"},
        {R"([{"transform": {"position": [0, -1e300, 0]}}])",
         "$.objects[0].transform.position[1]: the number -1e+300 is out of range for a 32-bit float"},
        {R"([{"name": 3}])", "$.objects[0].name: expected a text"},
        {R"([{"id": 1}, {"id": 1}])", "$.objects[1].id: the id 1 is used twice"},
        {R"({"x": 1})", "$.objects: expected an array of objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        const std::string error = LoadError(c.objects);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// Each level holds the next as its only child; the reader recurses once per level.
std::string NestedObjects(int levels) {
    // The result holds one object more than the number of levels, because the leaf sits inside the
    // innermost wrapper: with levels = 1, a Level object contains the Leaf.
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "Level", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

TEST_F(AssetErrorTest, DeepNestingIsRefusedNamingTheLimit) {
    const std::string scene = LoadError("[" + NestedObjects(900) + "]");
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // message begins.
    EXPECT_EQ(scene.rfind("bad.scene.json: $.objects[0].children[0]", 0), 0u) << scene.substr(0, 200);
    // 257 levels of ".children[0]": the middle of the path is left out, its end is kept.
    EXPECT_LT(scene.size(), 300u) << scene;
    EXPECT_NE(scene.find(" steps left out... "), std::string::npos) << scene;
    EXPECT_NE(scene.find(".children[0].children[0]: objects are nested more than 256 levels deep"),
              std::string::npos)
        << scene;
    // 255 wrappers and the leaf make 256 nested objects, which is not more than 256, so the load
    // succeeds and the message is empty.
    EXPECT_EQ(LoadError("[" + NestedObjects(255) + "]"), "");

    // Templates come in through another entry point, so the limit is checked there too, this time
    // through the separate parts of the error.
    try {
        (void)Engine::AssetDatabase::LoadFromText(
            R"({"type": "Template", "root": )" + NestedObjects(900) + "}", "deep.template.json");
        // Reached only when nothing was thrown; without it, a template that loaded would pass
        // unnoticed.
        ADD_FAILURE() << "a template 900 levels deep must be refused";
    } catch (const Engine::AssetError& error) {
        EXPECT_EQ(error.File(), "deep.template.json");
        EXPECT_EQ(error.Problem(), "objects are nested more than 256 levels deep");
    }
}

TEST_F(AssetErrorTest, LongPathsKeepTheirFirstAndLastStepsWhole) {
    // Builds a path of 529 characters: the "$", ten steps of 12, thirty steps of 13 and an ending
    // of 18. The index differs in every children step, so the checks can tell which steps were
    // kept.
    std::string deep = "$";
    for (int i = 0; i < 40; ++i) deep += ".children[" + std::to_string(i) + "]";
    deep += ".decorators[0].key";
    const std::string shown = Engine::ShortenJsonPath(deep);
    EXPECT_LE(shown.size(), 160u + 30u) << shown;
    EXPECT_EQ(shown.rfind("$.children[0].children[1]", 0), 0u) << shown;
    EXPECT_NE(shown.find(".children[39].decorators[0].key"), std::string::npos) << shown;
    // Cut between steps: the marker stands between a step's end and the next step's start.
    const auto marker = shown.find(" ...");
    // The next two checks index the text around the marker, so the test must stop if there is
    // none.
    ASSERT_NE(marker, std::string::npos) << shown;
    EXPECT_EQ(shown[marker - 1], ']') << shown;
    // Adding 4 skips the three dots and the space, which leads to the first character kept after
    // the marker.
    EXPECT_EQ(shown[shown.find("... ") + 4], '.') << shown;
    // A path that fits is left alone, and the error keeps the whole path for tools.
    EXPECT_EQ(Engine::ShortenJsonPath("$.root.children[1].key"), "$.root.children[1].key");
    const Engine::AssetError error("deep.tree.json", deep, "expected a key");
    EXPECT_EQ(error.JsonPath(), deep);
    EXPECT_EQ(std::string(error.what()), "deep.tree.json: " + shown + ": expected a key");
}

// A folder with Templates/Grunt.template.json and Templates/Gunner.template.json as the assets.
class MissingAssetTest : public AssetErrorTest {
protected:
    void SetUp() override {
        AssetErrorTest::SetUp();
        // The process id keeps test processes that run at the same time from sharing, and
        // deleting, one folder.
        root = std::filesystem::temp_directory_path() / ("nearest-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Templates");
        // The two names resemble each other, so a suggestion has to choose: "Grnt" must lead to
        // Grunt and not to Gunner.
        for (const char* name : {"Grunt.template.json", "Gunner.template.json"})
            std::ofstream(root / "Templates" / name) << R"({"type": "Template", "root": {"name": "X"}})";
        Engine::AssetDatabase::SetRoot(root);
    }
    void TearDown() override {
        // Removes the folder with both templates, so nothing stays behind in the temporary
        // directory.
        std::filesystem::remove_all(root);
        AssetErrorTest::TearDown();
    }

    std::filesystem::path root;
};

TEST_F(MissingAssetTest, AMissingFileNamesTheNearestFilesThere) {
    struct Case {
        const char* path;
        const char* suggestion;  // null: nothing is near
    };
    const Case cases[] = {
        {"Templates/Grnt.template.json", "; did you mean \"Templates/Grunt.template.json\""},
        // A misspelt folder is mended on the way to the file.
        {"Templats/Grunt.template.json", "; did you mean \"Templates/Grunt.template.json\"?"},
        {"Templates/Dragon.template.json", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string error = LoadError(R"([{"template": ")" + std::string(c.path) + R"("}])");
        EXPECT_NE(error.find("the file is missing (looked in "), std::string::npos) << error;
        // Compares two truth values, so an unwanted suggestion for Dragon fails the test just as a
        // missing one for Grnt does.
        EXPECT_EQ(error.find("did you mean") != std::string::npos, c.suggestion != nullptr) << error;
        if (c.suggestion) {
            EXPECT_NE(error.find(c.suggestion), std::string::npos) << error;
        }
    }
}

TEST_F(AssetErrorTest, MalformedJsonIsReportedNotThrownFromLoad) {
    Engine::ScopedLogCapture capture;
    std::string error;
    // Load reports failure through a null result and the error text, while LoadFromText below
    // throws. The path "$" is the root of the document, as the problem concerns the file as a
    // whole.
    EXPECT_EQ(Engine::AssetDatabase::Load("Definitely/Missing.json", &error), nullptr);
    EXPECT_NE(error.find("Definitely/Missing.json: $: the file is missing"), std::string::npos) << error;
    EXPECT_THROW((void)Engine::AssetDatabase::LoadFromText("{ not json", "broken.json"), Engine::AssetError);
    // EXPECT_THROW proves only the type, so the same text is loaded again to look at the parts of
    // the error.
    try {
        (void)Engine::AssetDatabase::LoadFromText("{ not json", "broken.json");
    } catch (const Engine::AssetError& e) {
        EXPECT_EQ(e.File(), "broken.json");
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
    }
}

TEST_F(AssetErrorTest, BrokenJsonIsReportedWithItsLineAndColumn) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // In the first case the stray comma is on the third line, after two spaces, the quoted key, a
    // colon, a space and the bracket, which makes it column 12. The second text has 21 characters
    // and ends too early, so the error points one past them, at 22. The number 1e400 is too large
    // even for a double.
    const Case cases[] = {
        {"{\n  \"type\": \"Blackboard\",\n  \"keys\": [,]\n}", "not valid JSON: at line 3, column 12"},
        {"{\"type\": \"Blackboard\"", "not valid JSON: at line 1, column 22"},
        {"{\"type\": \"Blackboard\", \"name\": 1e400}", "a number out of range"},
        {"", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)Engine::AssetDatabase::LoadFromText(c.text, "broken.json");
            ADD_FAILURE() << "expected an error";
        } catch (const Engine::AssetError& e) {
            EXPECT_EQ(e.File(), "broken.json");
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// A picture, a sound or a file in another encoding is not JSON text at all; the parser alone would
// call a NUL "unexpected end of input at line 1, column 1".
TEST_F(AssetErrorTest, AFileThatIsNotTextSaysSo) {
    using namespace std::string_literals;
    // Uses std::string with the s suffix because that keeps the full length of a literal; a plain
    // C string would end at its first NUL byte.
    struct Case {
        std::string text;
        const char* expected;
    };
    // The first offending byte decides the message: the picture's 0x89 at column 1 is reported,
    // not the NUL bytes after it. UTF-16 text has to be recognised before either check, since its
    // leading 0xFF is not UTF-8 and its plain letters bring NUL bytes. In the last case the
    // accented letter is column 36, followed by the quote, the brace and the NUL at 39; counting
    // bytes would give 40.
    const Case cases[] = {
        {"\0\0\0\0"s, "$: the file is not text JSON: it holds a NUL byte at line 1, column 1"},
        {"\x89PNG\r\n\x1a\n\0\0"s,
         "$: the file is not text JSON: the byte 0x89 at line 1, column 1 is not UTF-8"},
        {"{\"type\": \"Blackboard\",\n \"name\": \"caf\xE9\"}"s,
         "$: the file is not text JSON: the byte 0xE9 at line 2, column 14 is not UTF-8"},
        {"\xFF\xFE{\0\"\0"s, "$: the file is not text JSON: it is UTF-16 text; save it as UTF-8"},
        // Columns count characters: the two bytes of the "é" are one.
        {"{\"type\": \"Blackboard\", \"name\": \"caf\xC3\xA9\"}\0"s, "holds a NUL byte at line 1, column 39"},
    };
    for (const Case& c : cases) {
        // The expected fragment labels the case, because the input itself holds bytes that do not
        // print.
        SCOPED_TRACE(c.expected);
        try {
            (void)Engine::AssetDatabase::LoadFromText(c.text, "broken.json");
            ADD_FAILURE() << "expected an error";
        } catch (const Engine::AssetError& e) {
            EXPECT_EQ(e.File(), "broken.json");
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// Inputs the readers' fuzz targets found crashing the program; each must now be refused as a bad
// file, by the asset loader and the scene loader alike.
TEST_F(AssetErrorTest, InputsFoundByFuzzingAreRefusedCleanly) {
    int files = 0;
    // The path is relative, so the program must run with the source tree as its working folder;
    // the iterator throws when the folder is not there.
    for (const auto& entry : std::filesystem::directory_iterator("tests/engine/assets/fuzz_regressions")) {
        SCOPED_TRACE(entry.path().string());
        std::string text;
        // Without the bytes there is nothing to test, so a file that cannot be read ends the test
        // instead of being counted.
        ASSERT_TRUE(Engine::AssetDatabase::ReadText(entry.path(), text));
        EXPECT_THROW((void)Engine::AssetDatabase::LoadFromText(text, entry.path().string()),
                     Engine::AssetError);
        Engine::Scene scratch("Scratch");
        EXPECT_THROW(Engine::SceneLoader::LoadTextInto(scratch, text, entry.path().string()),
                     Engine::AssetError);
        ++files;
    }
    // An empty folder would run no checks and still pass, so a minimum number of files is
    // required.
    EXPECT_GE(files, 3);
}

TEST_F(AssetErrorTest, AGoodFileSetsFieldsByNameAndResolvesReferences) {
    // The Walker refers to the Goal by its id, 1, not by name. Members that are left out, such as
    // count, are accepted.
    Engine::SceneLoader::LoadTextInto(*scene, R"({
        "type": "Scene",
        "objects": [
            {"id": 1, "name": "Goal", "transform": {"position": [4, 0, 2], "rotation": [0, 90, 0]}},
            {"name": "Walker", "tag": "Enemy", "layer": 3, "components": [
                {"type": "Sample", "speed": 2.5, "mood": "Angry", "offset": [1, 2, 3],
                 "target": {"ref": 1}, "weights": [0.5, 1]}
            ]}
        ]})",
                                      "good.scene.json");
    auto* walker = scene->Find("Walker");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->GetTag(), "Enemy");
    EXPECT_EQ(walker->GetLayer(), 3);
    auto* sample = walker->GetComponent<Sample>();
    ASSERT_NE(sample, nullptr);
    EXPECT_FLOAT_EQ(sample->speed, 2.5f);
    EXPECT_EQ(sample->mood, Mood::Angry);
    EXPECT_EQ(sample->offset, (Engine::Vector3{1, 2, 3}));
    // The checks below go through the reference, so an unresolved one must stop the test here.
    ASSERT_TRUE(sample->target != nullptr);
    EXPECT_EQ(sample->target->GetObjectName(), "Goal");
    // A turn of 90 degrees about the y axis brings the forward direction round to the right, which
    // shows that the reference leads to a transform with the rotation from the file.
    EXPECT_EQ(sample->target->GetForward(), Engine::Vector3::Right());
    EXPECT_EQ(sample->weights, (std::vector<float>{0.5f, 1.0f}));
}

}  // namespace
