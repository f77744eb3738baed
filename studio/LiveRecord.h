#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "behaviour_tree/State.h"

namespace Valmora::Ostrel {
class Key;
}

namespace Valmora::Ostrel::Studio {

// What the running game hands to the studio's server threads. Everything here is plain data: no
// engine, scene or framework object crosses threads, and the per-frame parts have fixed sizes, so
// the game fills them into storage reserved once and never allocates for them.

/// Copies `source` into `target` (a fixed array), cut to fit; true when it had to be cut.
template <std::size_t N>
bool CopyText(char (&target)[N], const std::string& source) {
    const std::size_t count = source.size() < N - 1 ? source.size() : N - 1;
    source.copy(target, count);
    target[count] = '\0';
    return count < source.size();
}

/// A blackboard value as the page shows it.
struct LiveValue {
    enum class Kind : std::uint8_t { None, Bool, Integer, Float, Vector2, Vector3, Quaternion, Text, Object };
    Kind kind = Kind::None;
    /// `text` holds the start of a longer text.
    bool cut = false;
    std::int64_t integer = 0;  ///< Bool (0 or 1), Integer
    float numbers[4] = {};     ///< Float, Vector2, Vector3, Quaternion
    char text[48] = {};        ///< Text; Object: the scene object's name

    friend bool operator==(const LiveValue&, const LiveValue&) = default;
};

/// The value `key` holds now, read by its class (a key of a class the page does not know reads as
/// none). Allocates nothing.
void CaptureLiveValue(const Key& key, LiveValue& out);

/// The value as text: "true", "3", "1.5", "(1, 2, 3)", "\"text\"", the object's name, "none".
[[nodiscard]] std::string FormatLiveValue(const LiveValue& value);

/// Something that happened to the followed agent's trees or blackboard, in the order it happened.
/// Nodes are named by their slot in the agent's `LiveStructure`, keys by their index in its keys.
struct LiveEvent {
    enum class Kind : std::uint8_t {
        Entered,   ///< `slot` was entered (it runs)
        Finished,  ///< `slot` ended with `state`: Success, Failure or Aborted
        Key,       ///< `key` changed to `value`
        Abort,     ///< an observer's report made the tree jump to `slot`, its container
    };
    Kind kind = Kind::Entered;
    State state = State::Running;
    /// Abort: the observer's `ObserverAbort` setting (1 self, 2 lower priority, 3 both).
    std::uint8_t abortMode = 0;
    /// Abort: the running node lay in the container's branch, so the branch itself was aborted
    /// (otherwise a lower-priority branch was).
    bool abortedOwnBranch = false;
    std::int32_t slot = -1;
    std::int32_t key = -1;
    /// Abort: the observer that reported; -1 when its report was not heard (it left the tree).
    std::int32_t observer = -1;
    /// Finished with Aborted by a jump: how many events earlier its Abort event stands (0: none).
    /// Relative, so it stays right when events of several frames are put one after the other.
    std::int32_t causeDistance = 0;
    /// The version of the structure whose slots and keys the event names.
    std::uint32_t structure = 0;
    std::int64_t frame = 0;
    float time = 0.0f;
    LiveValue value;
};

/// One agent of the loaded scenes (an object with a behaviour runner), as the list and the map
/// show it.
struct LiveAgent {
    static constexpr int kMaxPatrolPoints = 8;

    std::uint32_t id = 0;  ///< the live view's own number for it; stable while the agent lives
    char name[48] = {};
    char tree[80] = {};  ///< the tree asset's path, or its name when it has no file
    bool alive = true;
    bool hasSight = false;
    bool seeing = false;  ///< its sight holds a target
    std::uint8_t patrolCount = 0;
    float x = 0.0f, z = 0.0f;
    float yaw = 0.0f;        ///< degrees, 0 looking along +z, clockwise seen from above
    float distance = -1.0f;  ///< to the hero; negative without one
    float fov = 0.0f, nearRange = 0.0f, farRange = 0.0f;
    float patrol[kMaxPatrolPoints][2] = {};
};

/// An item of the followed agent's last environment query.
struct LiveItem {
    float x = 0.0f, z = 0.0f;
    float score = 0.0f;
    bool valid = false;
};

/// The level seen from above: its static boxes, drawn once per scene.
struct LiveLevel {
    struct Box {
        float minX, minZ, maxX, maxZ, top;
    };
    std::vector<Box> boxes;
    /// The patrol routes laid out in the scene (`AIWay`), each a list of (x, z).
    std::vector<std::vector<std::pair<float, float>>> routes;
};

/// The shape of the followed agent's trees: made when the agent is followed or its tree changes.
struct LiveStructure {
    /// Where a node sits in the node above it, as in a tree file.
    enum class Place : std::uint8_t { Root, Child, Decorator, Service, NestedRoot };
    struct Node {
        std::int32_t tree = 0;     ///< index in `trees`
        std::int32_t order = 0;    ///< execution order within its own tree (the root -1)
        std::int32_t parent = -1;  ///< slot of the node above (a nested root: the node that runs it)
        Place place = Place::Root;
        std::string type;
        std::string displayName;
        std::string nodeName;
        std::string description;
    };
    struct Tree {
        std::string file;  ///< asset path of the tree file; empty for a tree made in code
        std::int32_t firstSlot = 0;
        std::int32_t count = 0;
        std::int32_t host = -1;  ///< slot of the node that runs it (a sub-tree task); -1 for the agent's own
    };
    struct KeyInfo {
        std::string name;
        std::string type;
        bool sync = false;
        LiveValue value;  ///< when the structure was made
    };

    std::uint32_t agent = 0;
    std::uint32_t version = 0;
    std::string agentName;
    std::vector<Tree> trees;
    std::vector<Node> nodes;  ///< every node of every tree, tree by tree in execution order
    std::vector<KeyInfo> keys;
};

/// Something to tell the designer that is not a node's or key's doing: a tree reloaded, a file
/// that did not load.
struct LiveNotice {
    bool ok = true;
    std::string file;
    std::string message;
    std::int64_t frame = 0;
    float time = 0.0f;
};

/// What the game hands over after a frame: the latest of everything the page shows, and the
/// events since the last hand-over. Vectors are reserved once to their limits (`Reserve`), so
/// filling and handing over allocate nothing; the rarely made parts come as shared pointers.
struct LiveFrame {
    static constexpr std::size_t kMaxAgents = 256;
    static constexpr std::size_t kMaxSlots = 4096;
    static constexpr std::size_t kMaxItems = 1024;

    std::int64_t frame = 0;
    float time = 0.0f;
    bool paused = false;
    float pace = 1.0f;           ///< game seconds per real second asked for (0: as fast as it goes)
    float slowMotion = 1.0f;     ///< the page's slow motion, a factor of the pace
    std::uint32_t followed = 0;  ///< agent id, 0 for none
    std::int64_t ticks = 0;      ///< ticks of the followed agent's tree since it was followed

    std::vector<LiveAgent> agents;
    /// `agents` (and the hero) were read in this frame; they are handed over only then.
    bool agentsRead = false;
    bool hasHero = false;
    float heroX = 0.0f, heroZ = 0.0f;

    /// Per slot of the followed agent's structure: `kStarted` when on the running path, plus the
    /// last announced state (`State` values) in the low bits.
    static constexpr std::uint8_t kStarted = 0x80;
    std::vector<std::uint8_t> states;
    /// Slot of the node the agent's own tree entered last; -1 for none.
    std::int32_t current = -1;

    std::uint32_t itemsVersion = 0;  ///< changes with every new run of the followed agent's query
    char query[96] = {};             ///< asset path of that query
    std::vector<LiveItem> items;
    std::int32_t picked = -1;

    std::vector<LiveEvent> events;
    std::uint64_t lostEvents = 0;  ///< events dropped because no room was left (a page far behind)
    std::vector<LiveNotice> notices;

    std::shared_ptr<const LiveStructure> structure;  ///< set when it changed
    std::shared_ptr<const LiveLevel> level;          ///< set when the scene changed

    void Reserve(std::size_t events);
    /// Takes the state `from` shows now (frame, pace, agents when read, node states, the query's
    /// items when they are new), keeping this frame's storage; its events and notices are not state.
    void TakeStateOf(const LiveFrame& from);
    /// Forgets what was handed on (events, notices, the structure and level), keeping the storage.
    void ClearHandedOver();
};

}  // namespace Valmora::Ostrel::Studio
