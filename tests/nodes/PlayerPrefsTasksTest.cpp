// The stored-preference tasks: round trips of each stored type, the defaults of entries never
// stored, and deleting.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/nodes/NodeTestSupport.h"

namespace Valmora::Ostrel::Testing {
namespace {

// Builds the JSON of a whole tree around the given task text: a sequencer over a blackboard with
// one key for each value type. The text is pasted in unchanged, so it must already be valid JSON,
// with a comma between tasks. Tasks find the keys by name, so renaming one here breaks the tests
// that read it.
std::string Tree(const std::string& tasks) {
    return R"({"type": "BehaviourTree", "blackboard": {"type": "Blackboard", "keys": [
        {"type": "StringKey", "name": "Name"}, {"type": "FloatKey", "name": "Float"},
        {"type": "IntKey", "name": "Int"}, {"type": "StringKey", "name": "Text"},
        {"type": "BoolKey", "name": "Changed"}]},
        "root": {"type": "SequencerNode", "children": [)" +
           tasks + "]}}";
}

class PlayerPrefsTasksTest : public NodeTest {
protected:
    // GoogleTest constructs a new fixture for each test, so every test has its own instance of
    // this member, built before the test body runs.
    ScopedPreferencesFolder prefs;
};

TEST_F(PlayerPrefsTasksTest, EachTypeRoundTripsAndAnEntryNeverStoredReadsAsItsDefault) {
    struct Case {
        const char* type;     // Float, Int or String
        const char* value;    // a local constant of that type
        const char* missing;  // the default, as the store key's text
        const char* stored;
    };
    const Case cases[] = {
        {"Float", R"({"value": 2.5})", "0", "2.5"},
        {"Int", R"({"value": -7})", "0", "-7"},
        {"String", R"({"value": "Pistol"})", "", "Pistol"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        const std::string type = test.type;
        // The string key is named "Text", while the Float and Int keys are named after their type.
        const std::string storeKey = type == "String" ? "Text" : type;
        const std::string get = R"({"type": "PPGet)" + type +
                                R"(Task", "key": {"value": "Entry"}, "storeKey": ")" + storeKey + R"("})";
        BehaviourRunner& reader = Run(Load(Tree(get)));
        Key& store = *KeyOf<Key>(reader, storeKey);
        // The expected default is empty text, so the key is filled first; an empty result then
        // proves that the task wrote to it.
        if (type == "String") static_cast<StringKey&>(store).SetValue(std::string("stale"));
        EXPECT_EQ(Frame(reader), State::Success);
        EXPECT_EQ(store.GetValueObject().ToString(), test.missing) << "never stored";

        BehaviourRunner& writer = Run(Load(Tree(R"({"type": "PPSet)" + type +
                                                R"(Task", "key": {"value": "Entry"},
            "value": )" + test.value + "}")));
        EXPECT_EQ(Frame(writer), State::Success);
        EXPECT_TRUE(Engine::PlayerPrefs::HasKey("Entry"));
        // The same reader runs its task again and now finds the entry, so its key goes from the
        // default to the stored value, for example from 0 to -7.
        EXPECT_EQ(Frame(reader), State::Success);
        EXPECT_EQ(store.GetValueObject().ToString(), test.stored);
        // Both runners go before the entries are deleted. A writer left alive would store "Entry"
        // again on a later frame, and the next type would no longer start from an entry never
        // stored.
        Engine::DestroyImmediate(&reader.GetGameObject());
        Engine::DestroyImmediate(&writer.GetGameObject());
        Engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(PlayerPrefsTasksTest, ReadingTheSameValueAgainNotifiesNobody) {
    Engine::PlayerPrefs::SetInt("Coins", 40);
    BehaviourRunner& runner =
        Run(Load(Tree(R"({"type": "PPGetIntTask", "key": {"value": "Coins"}, "storeKey": "Int"})")));
    int changes = 0;
    KeyOf<IntKey>(runner, "Int")->SubscribeValueChanged([&] { ++changes; });
    // The first tick moves the key from 0 to 40 and notifies; the next two write 40 over 40, so
    // the count stays at 1.
    EXPECT_EQ(Ticks(runner, 3), (std::vector<State>{State::Success, State::Success, State::Success}));
    EXPECT_EQ(KeyOf<IntKey>(runner, "Int")->GetValue(), 40);
    EXPECT_EQ(changes, 1);
}

TEST_F(PlayerPrefsTasksTest, DeletesOneEntryOrAllAndFailsWithoutANameOrAKeyToUse) {
    Engine::PlayerPrefs::SetInt("Coins", 40);
    Engine::PlayerPrefs::SetInt("Level", 3);
    EXPECT_EQ(Frame(Run(Load(Tree(R"({"type": "PPDeleteKeyTask", "key": {"value": "Coins"}})")))),
              State::Success);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Coins"));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("Level"));

    // Each task lacks something it needs: a name for the entry, a key to store into, or a value to
    // write.
    const char* const failing[] = {
        R"({"type": "PPDeleteKeyTask"})",
        // A name key holding none names no entry, not the entry "".
        R"({"type": "PPDeleteKeyTask", "key": "Name"})",
        R"({"type": "PPGetIntTask", "key": {"value": "Level"}})",
        R"({"type": "PPGetFloatTask", "storeKey": "Float"})",
        R"({"type": "PPSetStringTask", "key": {"value": "Level"}})",
        R"({"type": "PPSetIntTask", "key": "Name", "value": {"value": 9}})",
    };
    for (const char* task : failing) EXPECT_EQ(Frame(Run(Load(Tree(task)))), State::Failure) << task;
    // Several failing tasks name "Level", so its value of 3 shows that none of them wrote to it or
    // deleted it.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Level"), 3);

    EXPECT_EQ(Frame(Run(Load(Tree(R"({"type": "PPDeleteAllTask"})")))), State::Success);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Level"));
}

}  // namespace
}  // namespace Valmora::Ostrel::Testing
