// ostrel run: a tree on a bare agent, ticked frame by frame, with an optional trace of every
// state change, key change and observer report.

#include "apps/ostrel/RunCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "apps/ostrel/ToolArguments.h"
#include "behaviour_tree/AssetCheck.h"
#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "behaviour_tree/ObserverDecorator.h"
#include "behaviour_tree/TaskNode.h"
#include "behaviour_tree/WrapNode.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/NearestNames.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "studio/KeyText.h"
#include "studio/LiveStudio.h"

namespace Valmora::Ostrel::Tool {

// RunTree also feeds this text to OptionsNamedIn to suggest a near match for a word it cannot
// place, so an option left out here is never suggested. As a plain pointer to a literal it is
// ready before any dynamic initialisation, and the command table in main.cpp reads it then.
const char* const kRunHelp =
    "Runs a behaviour tree headless on a bare agent: a scene object \"Agent\" with a\n"
    "BehaviourRunner, in a scene, ticked through the engine's frame loop. With --scene the\n"
    "agent stands in that scene instead, among its geometry, navigation mesh and routes.\n"
    "\n"
    "options:\n"
    "  --scene FILE              load this scene file and run the tree on an agent in it\n"
    "  --agent NAME              the scene object that runs the tree (default: the first object\n"
    "                            with a BehaviourRunner, else a new object \"Agent\" at the origin)\n"
    "  --ticks N                 frames to run (default 10)\n"
    "  --dt S                    seconds per frame (default 0.1)\n"
    "  --blackboard-set KEY=VALUE  set a key before the first frame (repeatable)\n"
    "  --at TICK KEY=VALUE       set a key right before frame TICK (repeatable), to watch aborts\n"
    "  --trace                   print every node state change, key change and observer report,\n"
    "                            and the agent's position after each tick in which it moved\n"
    "  --studio [--port N] [--host ADDRESS]\n"
    "                            serve the tree studio with a live view of the agent's tree while\n"
    "                            it runs; frames then take --dt seconds of real time (default\n"
    "                            1/60 s) and, without --ticks, go on until Ctrl+C\n"
    "\n"
    "Values are read by the key's class: true/false, integers, floats, text, vectors as \"x,y\"\n"
    "or \"x,y,z\", quaternions as \"x,y,z,w\". A transform key takes the name of a scene object,\n"
    "created when it does not exist (PlayerPos=Player), or none to clear it (PlayerPos=none).\n"
    "\n"
    "example:\n"
    "  ostrel run Trees/Enemy.tree.json --ticks 12 --dt 0.1 --trace \\\n"
    "      --at 4 PlayerPos=Player --at 9 PlayerPos=none\n"
    "  ostrel run Trees/Patrol.tree.json --scene Scenes/PatrolDemo.scene.json --ticks 200 --trace\n"
    "  ostrel run Trees/Patrol.tree.json --scene Scenes/PatrolDemo.scene.json --studio\n";

namespace {

// One KEY=VALUE from the command line. The value stays text until its tick, since the key's class
// decides how it is read and the key is known only once the tree is loaded. `--at 4
// PlayerPos=Player` becomes {4, "PlayerPos", "Player"}.
struct KeySetting {
    int tick = 0;  // 0: before the first frame
    std::string key;
    std::string value;
};

struct Options {
    std::string file;
    std::string scene;  // a scene file to run in, or empty for a bare scene
    std::string agent;  // the object in the scene that runs the tree, or empty for the default
    // The frame loop reads 0 as no limit; --studio without --ticks sets that.
    int ticks = 10;
    float dt = 0.1f;
    bool trace = false;
    bool studio = false;
    // This flag and dtGiven record that the option was written, which the value cannot tell:
    // `--ticks 10` equals the default. With --studio only values that were not given are replaced.
    bool ticksGiven = false;
    bool dtGiven = false;
    // The --port and --host words with their values, in order, for ParseStudioOptions to judge.
    std::vector<std::string> studioArguments;
    // Kept in command-line order, which is also the order of application: of two settings for one
    // key and tick, the later is set last.
    std::vector<KeySetting> settings;
};

const char* StateText(State state) {
    switch (state) {
        case State::Success:
            return "Success";
        case State::Failure:
            return "Failure";
        case State::Aborted:
            return "Aborted";
        case State::Running:
            return "Running";
    }
    // Reached only by a value that is none of the four cases above.
    return "?";
}

/// "[ 3] Sequencer "Attack"": execution order, display name and node name.
std::string Label(const Node& node) {
    // The longest int has 11 characters, so with two brackets and the terminator at most 14 bytes
    // are used. The width of 2 keeps labels aligned up to order 99.
    char order[16];
    std::snprintf(order, sizeof order, "[%2d]", node.GetOrder());
    std::string text = std::string(order) + " " + GetNodeDisplayName(node.GetType());
    if (!node.GetName().empty()) text += " \"" + node.GetName() + "\"";
    return text;
}

// Gives a key without a value and a key holding empty text different forms, "none" and a pair of
// quotes, so a change between the two shows in the trace.
std::string ValueText(const Key& key) {
    if (key.GetValueObject().IsNone()) return "none";
    const std::string text = key.GetValueObject().ToString();
    return text.empty() ? "\"\"" : text;
}

/// Sets `key` from text by its class; a transform key's object is made when the scene has none of
/// that name, so a trace can show a target coming and going. An error text when the value does
/// not fit.
std::string SetKeyFromText(Key& key, const std::string& text) {
    // The studio's reader parses the value; this callback only turns an object name into a
    // transform. Find comes first so that an object already in the scene is used instead of a
    // second one of the same name.
    return Studio::SetKeyFromText(key, text, [](std::string_view name) -> Engine::Transform* {
        Engine::GameObject* object = Engine::SceneManager::Find(name);
        if (!object) object = &Engine::SceneManager::GetActiveScene().CreateGameObject(std::string(name));
        return &object->GetTransform();
    });
}

/// Collects the trace of one tick as lines, so that an observer's report can be written above
/// the aborts its jump caused (the jump runs inside the report, before a tracer hears of it).
class Tracer {
public:
    // Takes a snapshot of every node state and key value, then subscribes to their changes. The
    // snapshots are needed because the callbacks print "old -> new" but are not handed the old
    // value. Without a blackboard only nodes, observers and jumps are traced.
    Tracer(BehaviourTree& tree, Blackboard* blackboard) : tree(tree) {
        for (const auto& node : tree.GetNodes()) {
            Node* raw = node.get();
            // Read before subscribing, so that even the first change has a state to start from.
            announced[raw] = raw->GetLastState();
            raw->StateChanged().Subscribe([this, raw](State state) {
                // The protocol re-announces a result equal to the last one after the silent reset
                // to Running at the start of each update: a second success in a row.
                const State before = announced[raw];
                // With Running stored and Success arriving the line ends in "Running -> Success";
                // with Success stored and arriving again it ends in "Success again".
                Emit("  " + Label(*raw) + ": " +
                     (before == state ? std::string(StateText(state)) + " again"
                                      : std::string(StateText(before)) + " -> " + StateText(state)));
                announced[raw] = state;
            });
            // The class check makes the static_cast below valid; only these nodes have
            // OnNotifyObserver.
            if (raw->IsA<ObserverDecorator>()) {
                auto* observer = static_cast<ObserverDecorator*>(raw);
                observer->OnNotifyObserver().Subscribe(
                    [this, observer](bool result) { Report(*observer, result); });
            }
        }
        tree.Jumping.Subscribe([this](Node& target) {
            // The size before the push is the index of the empty line added next: with 5 lines
            // collected, the jump is paired with index 5. State changes caused by the jump land
            // after it. An index is kept because a pointer into the vector would not survive its
            // growth.
            pendingJumps.emplace_back(&target, lines.size());
            lines.emplace_back();  // filled by the report that made the jump
        });
        if (blackboard) {
            for (const auto& key : blackboard->GetAllKeys()) {
                if (!key) continue;
                Key* raw = key.get();
                values[raw] = ValueText(*raw);
                // By the time this runs the key already holds the new value, so the old text comes
                // from `values`, which is then brought up to date for the next change.
                raw->SubscribeValueChanged([this, raw] {
                    const std::string now = ValueText(*raw);
                    Emit("  key " + raw->GetName() + ": " + values[raw] + " -> " + now);
                    values[raw] = now;
                });
            }
        }
    }

    void Emit(std::string line) { lines.push_back(std::move(line)); }

    // Prints what was collected and starts afresh. Both containers must be cleared together, as
    // pendingJumps holds indices into `lines`. RunTree calls it once before the first tick and
    // then after each traced tick.
    void Flush() {
        for (const std::string& line : lines) std::printf("%s\n", line.c_str());
        lines.clear();
        pendingJumps.clear();
    }

private:
    // Writes one observer report. If the observer's container was the target of a jump still
    // waiting for its reason, the report fills the line reserved for that jump; otherwise it is
    // appended with an explanation from WhyNoJump.
    void Report(ObserverDecorator& observer, bool result) {
        WrapNode* container = observer.GetContainerNode();
        const std::string head = "  observer " + Label(observer) + " on " +
                                 (container ? Label(*container) : std::string("nothing")) + " reports " +
                                 (result ? "true" : "false");
        const Node* current = tree.GetCurrentNode();
        // Tells the two kinds of abort apart: a current node below the container means the branch
        // aborts itself, any other means it takes over from another branch.
        const bool inside = container && current && BehaviourTree::IsSubNode(container, current);
        // Searched from the newest entry back, because one container can be jumped to more than
        // once in a tick and the latest jump is the one to match.
        for (auto it = pendingJumps.rbegin(); it != pendingJumps.rend(); ++it) {
            if (it->first != container) continue;
            const std::string why =
                inside ? "aborts self: " + Label(*current) + " runs in its branch"
                       : "aborts lower priority: " + (current ? Label(*current) : "nothing") +
                             " runs after its branch";
            // Written in place, not appended, so the cause stands above the state changes it
            // brought about.
            lines[it->second] = head + " => jump to " + Label(*container) + " (" + why + ")";
            // A reverse iterator's base() lies one past its element, so the base of the next one
            // is the element itself. With three entries and `it` on the last, it.base() is the end
            // and next(it).base() is index 2. The loop must stop here, since erase invalidates its
            // iterators.
            pendingJumps.erase(std::next(it).base());
            return;
        }
        Emit(head + ": nothing aborted (" + WhyNoJump(observer, container, current, inside, result) + ")");
    }

    // Explains a missing jump by elimination: the first check that holds gives the reason. Order
    // matters, because the first two checks make `container` and `current` non-null for those that
    // follow, and "no jump" is left for when none fits.
    static std::string WhyNoJump(const ObserverDecorator& observer, const WrapNode* container,
                                 const Node* current, bool inside, bool result) {
        if (!container) return "it has no container";
        if (!current) return "nothing has run yet";
        // A lower order runs earlier: with the container at 5 and the current node at 3, the
        // report concerns a branch that comes later.
        if (current->GetOrder() < container->GetOrder()) return Label(*current) + " runs before it";
        // The class is tested first, since the cast to TaskNode is valid only for a task.
        const bool ignores =
            current->IsA<TaskNode>() && static_cast<const TaskNode*>(current)->IgnoreAbortSelf();
        // The current node is in the observer's own branch, so only aborting self is in question,
        // and that takes a false result.
        if (inside) {
            if (!AbortsSelf(observer.GetObserverAbort())) return "it does not abort self";
            if (result) return "true keeps its branch running";
            return ignores ? Label(*current) + " ignores aborts" : "no jump";
        }
        // From here the current node is outside the branch and not before it, so the question is
        // whether the branch may take over, which takes a true result.
        if (!result) return "false: nothing to resume";
        const auto& conditions = container->GetObserverConditions();
        if (conditions.empty()) return "its container has no lower-priority observer";
        // One false entry is enough to hold the branch back. If the reporting observer is true and
        // another on the same container is false, the other is named as the reason.
        for (const auto& [other, value] : conditions) {
            if (!value) return Label(*other) + " last reported false";
        }
        return ignores ? Label(*current) + " ignores aborts" : "no jump";
    }

    BehaviourTree& tree;
    std::vector<std::string> lines;
    // Jump targets paired with the index of their reserved entry in `lines`, in the order the
    // jumps were made; Report removes an entry once it has filled the line.
    std::vector<std::pair<const Node*, std::size_t>> pendingJumps;
    // The state last announced by each node. It is kept apart from the node's own state, which can
    // go back to Running without an announcement.
    std::map<const Node*, State> announced;
    // The text last shown for each key, needed as the left side of the next "old -> new" line.
    std::map<const Key*, std::string> values;
};

// Splits at the first '=', so a value may hold more of them: "a=b=c" gives key "a" and value
// "b=c". An empty value passes, an empty key does not, and on false nothing is added to `out`.
bool ParseKeySetting(std::string_view text, int tick, std::vector<KeySetting>& out) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    out.push_back({tick, std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))});
    return true;
}

std::string PositionText(const Engine::Vector3& position) {
    // snprintf never writes past the buffer: a position with huge coordinates is cut short.
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(position.x),
                  static_cast<double>(position.y), static_cast<double>(position.z));
    return text;
}

/// Loads `file` (a path, or a path under the assets folder) as the active scene, as a game load
/// does: its navigation mesh is baked and its routes registered. False, after saying why, when it
/// cannot be read.
bool LoadScene(const std::string& file) {
    const std::filesystem::path path(file);
    // A path that exists is made absolute, so it no longer depends on the working folder; any
    // other text is passed on unchanged, to be taken as a path under the assets folder.
    const std::string asset = std::filesystem::exists(path) ? std::filesystem::absolute(path).string() : file;
    // The build list holds just this scene, which is why index 0 is loaded below.
    Engine::SceneManager::SetBuildList({asset});
    // Must exist before the load, or the errors logged during it would not be collected.
    Engine::ScopedLogCapture capture;
    if (Engine::SceneManager::LoadSceneImmediate(0)) return true;
    // The engine logged the reason already; repeat it where the tool's errors go.
    for (const auto& entry : capture.entries) {
        if (entry.level == Engine::LogLevel::Error) std::fprintf(stderr, "%s\n", entry.message.c_str());
    }
    return false;
}

/// The runner that runs `asset`: on the object named `name`, or by default on the first object
/// that carries a runner, else on a new object "Agent" at the origin. Null when there is no
/// object of that name.
BehaviourRunner* PlaceAgent(const std::shared_ptr<BehaviourTree>& asset, const std::string& name) {
    Engine::Scene& scene = Engine::SceneManager::GetActiveScene();
    Engine::GameObject* agent = nullptr;
    // A name that was asked for must be found: there is no fallback to another object or to a new
    // one, so a misspelling reaches the caller as null.
    if (!name.empty()) {
        agent = scene.Find(name);
        if (!agent) return nullptr;
    } else {
        for (const auto& object : scene.GetAllObjects()) {
            if (object->GetComponent<BehaviourRunner>()) {
                agent = object.get();
                break;
            }
        }
    }
    // A runner already there is reused. A named object without one leaves this block with `agent`
    // set and is given a runner below, as a new "Agent" is.
    if (agent) {
        if (auto* runner = agent->GetComponent<BehaviourRunner>()) {
            // The scene's own tree gives way to the one being tried; a runner that had none was
            // switched off when it woke.
            runner->SetSharedBehaviourTree(asset);
            runner->SetEnabled(true);
            return runner;
        }
    } else {
        agent = &scene.CreateGameObject("Agent");
    }
    // The object is switched off while the runner is added, so that the runner wakes only after it
    // has its tree. The earlier flag is put back afterwards, so an agent that was inactive in the
    // scene stays so.
    const bool active = agent->IsActiveSelf();
    agent->SetActive(false);
    auto& runner = agent->AddComponent<BehaviourRunner>();
    runner.SetSharedBehaviourTree(asset);
    agent->SetActive(active);
    return &runner;
}

// Ends what BeginPlay started, including the active scene. Each return in RunTree after BeginPlay
// calls this first; the returns before it have nothing to end.
void Shutdown() {
    Engine::SceneManager::Shutdown();
    Engine::Time::Driver::Reset();
    Engine::Application::EndPlay();
}

// Hands back the exit code, so a caller can report and leave in one statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "ostrel run: %s (see ostrel run --help)\n", problem.c_str());
    return kExitUsage;
}

}  // namespace

// Works in stages, each of which can end the run: read the options, build the studio, check the
// tree file, place the agent, look up the keys, then tick. Wrong arguments give kExitUsage and
// unreadable files kExitBadFile. Most checks come before BeginPlay, where leaving needs no
// Shutdown.
int RunTree(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const bool hasNext = i + 1 < arguments.size();
        if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--studio") {
            // --port and --host are recognised only once this is set, so they have to follow
            // --studio.
            options.studio = true;
        } else if (options.studio && (arg == "--port" || arg == "--host")) {
            if (!hasNext) return Usage(arg + " needs a value");
            options.studioArguments.push_back(arg);
            options.studioArguments.push_back(arguments[++i]);
        } else if (arg == "--ticks") {
            options.ticksGiven = true;
            // The number must fill the whole word, so "12x" is refused. hasNext is tested first,
            // which keeps the read inside the list.
            if (!hasNext || !ParseInteger(std::string_view(arguments[i + 1]), options.ticks) ||
                options.ticks < 0) {
                return Usage("--ticks needs a count");
            }
            ++i;
        } else if (arg == "--dt") {
            // Asking for exactly one float refuses "0.1,0.2" as well as text. Zero passes here and
            // is refused later only with --studio.
            const auto value = hasNext ? ParseFloats(arguments[i + 1], 1) : std::nullopt;
            if (!value || (*value)[0] < 0.0f) return Usage("--dt needs seconds");
            options.dt = (*value)[0];
            options.dtGiven = true;
            ++i;
        } else if (arg == "--scene" || arg == "--agent") {
            // An empty word is refused because an empty string in Options means that the option
            // was not given.
            if (!hasNext || arguments[i + 1].empty())
                return Usage(arg + " needs a " + (arg == "--scene" ? "file" : "name"));
            (arg == "--scene" ? options.scene : options.agent) = arguments[i + 1];
            ++i;
        } else if (arg == "--blackboard-set") {
            if (!hasNext || !ParseKeySetting(arguments[i + 1], 0, options.settings)) {
                return Usage("--blackboard-set needs KEY=VALUE");
            }
            ++i;
        } else if (arg == "--at") {
            int tick = 0;
            // Needs two more words. Ticks start at 1, since 0 marks the --blackboard-set values.
            // ParseKeySetting comes last because it adds to the settings, which should happen only
            // for a valid tick.
            if (i + 2 >= arguments.size() || !ParseInteger(std::string_view(arguments[i + 1]), tick) ||
                tick < 1 || !ParseKeySetting(arguments[i + 2], tick, options.settings)) {
                return Usage("--at needs a tick from 1 and KEY=VALUE");
            }
            i += 2;
        } else if (!arg.starts_with("-") && options.file.empty()) {
            // Only the first bare word is the tree file; a second one ends in the error below.
            options.file = arg;
        } else {
            return Usage("unexpected \"" + arg + "\"" +
                         Engine::DidYouMean(arg, Engine::OptionsNamedIn(kRunHelp)));
        }
    }
    if (options.file.empty()) return Usage("no tree file given");
    options.file = ResolveFileArgument(options.file);
    options.scene = ResolveFileArgument(options.scene);

    // The studio first: it makes its folder the asset database's root, before anything is read.
    std::unique_ptr<Studio::LiveStudio> studio;
    if (options.studio) {
        if (!options.ticksGiven) options.ticks = 0;
        if (!options.dtGiven) options.dt = 1.0f / 60.0f;
        // Tested after the default is filled in. Without the studio a step of zero is allowed.
        if (options.dt <= 0.0f) return Usage("--dt must be above 0 with --studio");
        Studio::StudioOptions served;
        served.assets = Engine::AssetDatabase::GetRoot();
        std::string problem;
        if (served.assets.empty()) return Usage(Engine::AssetDatabase::GetRootProblem());
        if (!Studio::ParseStudioOptions(options.studioArguments, false, served, problem))
            return Usage(problem);
        Studio::LiveViewOptions live;
        live.frameTime = options.dt;
        // Caught here so that a studio that cannot be built ends with kExitUsage; the handler in
        // main would return kExitBadFile.
        try {
            studio = std::make_unique<Studio::LiveStudio>(std::move(served), std::move(live));
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "ostrel run: %s\n", failure.what());
            return kExitUsage;
        }
    }

    const AssetCheckResult loaded = CheckAssetFile(options.file);
    if (!loaded.Ok()) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return kExitBadFile;
    }
    // The check accepts other kinds of asset too, such as a blackboard, and for those the cast
    // gives null.
    auto asset = std::dynamic_pointer_cast<BehaviourTree>(loaded.asset);
    if (!asset) {
        std::fprintf(stderr, "%s: $.type: expected a BehaviourTree file, found a %s\n", options.file.c_str(),
                     loaded.kind.c_str());
        return kExitBadFile;
    }

    // A bare scene starts with no objects, so there would be nothing for the name to match.
    if (!options.agent.empty() && options.scene.empty()) return Usage("--agent needs --scene");
    Engine::Application::BeginPlay();
    if (options.scene.empty()) {
        Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("ostrel run"));
    } else if (!LoadScene(options.scene)) {
        Shutdown();
        return kExitBadFile;
    }
    // Null comes back only when a named object is missing, so the message below can rely on
    // options.agent being set.
    BehaviourRunner* placed = PlaceAgent(asset, options.agent);
    if (!placed) {
        std::fprintf(stderr, "ostrel run: the scene has no object \"%s\"%s\n", options.agent.c_str(),
                     Engine::SceneManager::GetActiveScene().DidYouMeanObject(options.agent).c_str());
        Shutdown();
        return kExitUsage;
    }
    BehaviourRunner& runner = *placed;
    Engine::GameObject& agent = runner.GetGameObject();
    // Taken from the runner and not from `asset`, so that the trace and the printed states belong
    // to the tree the runner holds.
    BehaviourTree& tree = *runner.GetBehaviourTree();
    Blackboard* blackboard = runner.GetBlackboard().get();

    // Every key named must exist before anything runs: a typo should not wait for tick 9.
    std::vector<std::pair<const KeySetting*, Key*>> settings;
    for (const KeySetting& setting : options.settings) {
        std::shared_ptr<Key> key;
        if (!blackboard || !blackboard->TryFindKey(setting.key, key)) {
            const std::string known = blackboard ? " (" + blackboard->DescribeKeysFor(setting.key, true) + ")"
                                                 : std::string(" (it has none)");
            std::fprintf(stderr, "ostrel run: the tree's blackboard has no key \"%s\"%s\n",
                         setting.key.c_str(), known.c_str());
            Shutdown();
            return kExitUsage;
        }
        // The first pointer refers into options.settings, which must not grow from here on.
        settings.emplace_back(&setting, key.get());
    }

    std::unique_ptr<Tracer> tracer;
    // Created before the tick 0 settings are applied, so that their key changes are traced too.
    if (options.trace) tracer = std::make_unique<Tracer>(tree, blackboard);
    if (studio) {
        std::string problem;
        if (!studio->Start(problem)) {
            std::fprintf(stderr, "ostrel run --studio: %s\n", problem.c_str());
            Shutdown();
            return kExitUsage;
        }
        studio->View().Follow(&agent);
        std::printf("Tree studio: open %s in a browser to watch \"%s\" live (Ctrl+C stops)\n",
                    studio->Address().c_str(), agent.GetName().c_str());
    }
    const std::string ticks =
        options.ticks > 0 ? std::to_string(options.ticks) + " ticks" : std::string("ticks");
    std::printf("%s on \"%s\"%s%s: %s of %gs\n", options.file.c_str(), agent.GetName().c_str(),
                options.scene.empty() ? "" : " in ", options.scene.c_str(), ticks.c_str(),
                static_cast<double>(options.dt));
    // A piped stdout is usually buffered; without this the studio's address could stay unseen
    // while the run goes on.
    std::fflush(stdout);
    // Read before any setting is applied, so a move made by those settings shows up at the first
    // tick.
    Engine::Vector3 lastPosition = agent.GetTransform().GetPosition();

    int exitCode = kExitOk;
    // Applies the settings of one tick. A value that does not fit is reported and the others are
    // still tried; the exit code then ends the loop before its next pass. A failure at tick 0
    // means no frame runs, one at tick 4 still lets frame 4 finish.
    auto apply = [&](int tick) {
        for (const auto& [setting, key] : settings) {
            if (setting->tick != tick) continue;
            // Written before the key is set, so the change it causes is listed below it.
            if (tracer) tracer->Emit("  set " + setting->key + " = " + setting->value);
            const std::string problem = SetKeyFromText(*key, setting->value);
            if (!problem.empty()) {
                std::fprintf(stderr, "ostrel run: %s\n", problem.c_str());
                exitCode = kExitUsage;
            }
        }
    };
    // Keeps the heading out of the trace when there is nothing to list under it.
    const bool setsFirst = std::any_of(settings.begin(), settings.end(),
                                       [](const auto& entry) { return entry.first->tick == 0; });
    if (tracer && setsFirst) tracer->Emit("before the first tick:");
    apply(0);
    if (tracer) tracer->Flush();
    // With the studio, the live view steers each frame: it may pause, step and pace them.
    Studio::LiveView* view = studio ? &studio->View() : nullptr;
    for (int tick = 1; (options.ticks == 0 || tick <= options.ticks) && exitCode == kExitOk; ++tick) {
        float dt = options.dt;
        if (view) {
            // Asked on every pass, also while no frame is being run, so a paused session can still
            // be ended.
            if (Engine::EngineSystems::IsQuitRequested()) break;
            const std::optional<float> steered = view->BeforeFrame(options.dt);
            if (!steered) {
                // No frame runs on this pass. The decrement cancels the loop's increment, so at
                // tick 5 the count goes to 4 and back to 5, and --at ticks count only frames that
                // ran.
                --tick;
                continue;
            }
            dt = *steered;
        }
        if (tracer) tracer->Emit("tick " + std::to_string(tick) + ":");
        // Set before the frame, so the tree sees the new values within this same tick.
        apply(tick);
        Engine::Application::RunFrame(dt);
        if (view) view->AfterFrame();
        if (tracer) {
            const Engine::Vector3 position = agent.GetTransform().GetPosition();
            if (position != lastPosition)
                tracer->Emit("  " + agent.GetName() + " at " + PositionText(position));
            lastPosition = position;
            char summary[96];
            std::snprintf(summary, sizeof summary, "  => tree %s at t=%.2fs", StateText(tree.GetState()),
                          static_cast<double>(Engine::Time::GetTime()));
            tracer->Emit(summary);
            tracer->Flush();
        } else if (!studio) {
            // A live run shows its ticks in the studio; sixty lines a second would say nothing.
            std::printf("tick %d: %s\n", tick, StateText(tree.GetState()));
        }
    }
    tracer.reset();
    // The live view follows an object of the scene, so the studio stops before Shutdown takes the
    // scene down.
    if (studio) studio->Stop();
    Shutdown();
    return exitCode;
}

}  // namespace Valmora::Ostrel::Tool
