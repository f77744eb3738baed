// ostrel eqs: one environment query for an agent placed in a scene, every item printed, and
// optionally the level drawn from above with the items coloured by score.

#include "apps/ostrel/EqsCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "apps/ostrel/ToolArguments.h"
#include "behaviour_tree/AssetCheck.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Keys.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Field.h"
#include "engine/core/NearestNames.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/present/PixelImage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "environment_query/EQSTester.h"
#include "environment_query/EnvironmentQuery.h"
#include "environment_query/EnvironmentQueryTypes.h"

namespace Valmora::Ostrel::Tool {

// RunQuery also passes this text to OptionsNamedIn to suggest a near match for a mistyped option,
// so an option left out here would not be suggested.
const char* const kEqsHelp =
    "ostrel eqs QUERY --scene SCENE --at X,Y,Z [--yaw D] [--target NAME] [--sampling S] [--seed S]\n"
    "           [--png FILE]\n"
    "\n"
    "Runs an environment query once for an agent placed in a scene and prints every item: its\n"
    "position, whether it is valid (and which test rejected it), each test's weight and score,\n"
    "the final score, and the pick. The scene's navigation mesh is baked from its static colliders.\n"
    "\n"
    "options:\n"
    "  --scene SCENE     the scene file (an asset path like Scenes/EqsYard.scene.json, or a file)\n"
    "  --at X,Y,Z        where the agent stands\n"
    "  --yaw DEGREES     which way the agent faces (default 0: along +z)\n"
    "  --target NAME     a scene object put into every key the query's tests name (PlayerPos, ...);\n"
    "                    without it those keys are empty and resolve to the world origin\n"
    "  --sampling S      the acceptance threshold, 0 (only the best) to 1 (default 0)\n"
    "  --seed S          the random seed of the pick (default 0)\n"
    "  --png FILE        draw the level from above: colliders grey, items red (0) to green (1),\n"
    "                    rejected items dark grey, the agent blue, the target orange, the pick ringed\n"
    "\n"
    "example:\n"
    "  ostrel eqs Queries/Cover.query.json --scene Scenes/EqsYard.scene.json --at 0,0,-6 \\\n"
    "      --target Player --seed 3 --png cover.png\n";

namespace {

// An empty query or scene, or an unset position, means the argument was not given; RunQuery
// refuses those before calling Run. The other defaults are the ones the help text promises.
struct Options {
    std::string query;
    std::string scene;
    // Optional because the origin is a valid place to stand, so no coordinates could mark a
    // missing --at.
    std::optional<Engine::Vector3> at;
    float yaw = 0.0f;
    std::string target;
    float sampling = 0.0f;
    std::uint32_t seed = 0;
    std::string png;
};

// Returns the usage exit code so a caller can report and leave in one statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "ostrel eqs: %s (see ostrel eqs --help)\n", problem.c_str());
    return kExitUsage;
}

/// A path on disk as given, else the asset path resolved against the assets folder.
std::filesystem::path OnDisk(const std::string& path) {
    // A path that exists from the current folder wins, so a local file hides an asset with the
    // same relative path.
    return std::filesystem::exists(path) ? std::filesystem::path(path) : Engine::AssetDatabase::Resolve(path);
}

/// The key names a part's fields hold ("keyName", "lineA.toKeyName", ...), for `--target`.
void CollectKeyNames(const std::vector<Engine::CollectedField>& fields, std::set<std::string>& names) {
    // Struct fields are searched recursively. The match is case sensitive: "keyName" and
    // "toKeyName" qualify, "keyNames" does not. An empty value names no key and is skipped.
    for (const Engine::CollectedField& field : fields) {
        if (field.field.kind == Engine::FieldKind::Struct) {
            CollectKeyNames(Engine::CollectFields(field.field), names);
        } else if (field.field.kind == Engine::FieldKind::String &&
                   (field.name == "keyName" || field.name.ends_with("KeyName")) &&
                   !field.field.GetString().empty()) {
            // The set drops a name shared by several tests and keeps the rest sorted, so Run makes
            // one key per name and prints them in a stable order.
            names.insert(field.field.GetString());
        }
    }
}

// The minimum widths keep the item table in columns: 1.5 as x becomes "  1.50". Values too wide
// for the field are printed in full and push the line to the right.
std::string Text(const Engine::Vector3& v) {
    return fmt::format("({:6.2f}, {:5.2f}, {:6.2f})", v.x, v.y, v.z);
}

// ---- the picture ----------------------------------------------------------------------------

/// The level seen from above, +z up the picture, a fixed number of pixels per metre.
class TopView {
public:
    // The longer side of the area becomes 720 pixels and the other follows at the same scale: 20 m
    // by 10 m gives 36 pixels per metre and a 720 by 360 image. The 1 m floor on the longest side
    // keeps the division away from zero.
    TopView(float minX, float minZ, float maxX, float maxZ) : minX(minX), maxZ(maxZ) {
        const float longest = std::max({maxX - minX, maxZ - minZ, 1.0f});
        scale = 720.0f / longest;
        image.width = static_cast<int>(std::ceil((maxX - minX) * scale));
        image.height = static_cast<int>(std::ceil((maxZ - minZ) * scale));
        // Pixels are stored row by row from the top, with red in the highest byte and alpha in the
        // lowest. Set relies on this layout and size.
        image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
                            0x1E2126FFu);
    }

    // Expects x0 <= x1 and z0 <= z1. The larger z becomes the upper row because z grows up the
    // picture while rows are counted downwards. Both edges are inclusive, so a box thinner than a
    // pixel still leaves a mark.
    void Rect(float x0, float z0, float x1, float z1, std::uint32_t rgba) {
        const int left = PixelX(x0);
        const int right = PixelX(x1);
        const int top = PixelY(z1);
        const int bottom = PixelY(z0);
        // Clipping is needed even for a box that ends exactly at the area's edge: with a width of
        // 720, PixelX(maxX) can give 720, one past the last column.
        for (int y = std::max(top, 0); y <= std::min(bottom, image.height - 1); ++y) {
            for (int x = std::max(left, 0); x <= std::min(right, image.width - 1); ++x) Set(x, y, rgba);
        }
    }
    /// A disc of `radius` pixels, or a ring `thickness` pixels wide when `thickness` is given.
    void Disc(const Engine::Vector3& at, float radius, std::uint32_t rgba, float thickness = 0.0f) {
        // The centre stays fractional, and each pixel is judged by the distance from its own
        // middle, hence the 0.5 added below.
        const float cx = (at.x - minX) * scale;
        const float cy = (maxZ - at.z) * scale;
        // The extra pixel makes up for truncating the centre in the loops. A radius of 4 scans 5
        // pixels to each side, an 11 by 11 square.
        const int reach = static_cast<int>(std::ceil(radius)) + 1;
        for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
            for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // For the pick's ring, radius 10 and thickness 2.5 keep distances from 7.5 to 10,
                // which leaves the item's own disc of radius 4 visible inside.
                const bool inside = thickness > 0.0f ? (d <= radius && d >= radius - thickness) : d <= radius;
                if (inside && x >= 0 && y >= 0 && x < image.width && y < image.height) Set(x, y, rgba);
            }
        }
    }
    [[nodiscard]] const Engine::PixelImage& Image() const { return image; }

private:
    int PixelX(float x) const { return static_cast<int>((x - minX) * scale); }
    int PixelY(float z) const { return static_cast<int>((maxZ - z) * scale); }
    // Does no bounds check; Rect and Disc clip their coordinates before calling it.
    void Set(int x, int y, std::uint32_t rgba) {
        image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                     static_cast<std::size_t>(x)] = rgba;
    }

    // The world position of the picture's top left corner is (minX, maxZ), and both pixel
    // conversions measure from it.
    float minX;
    float maxZ;
    float scale = 1.0f;
    Engine::PixelImage image;
};

// Call this after the query has run, since it reads the items and the pick left in it. Shapes
// overwrite each other without blending, so the drawing order decides what stays visible:
// colliders, items, the pick's ring, the agent, then the target.
bool DrawPicture(const std::string& file, Engine::Scene& scene, const EQS::EnvironmentQuery& query,
                 const Engine::Vector3& agent, const Engine::Transform* target) {
    std::vector<Engine::Collider*> colliders;
    scene.FindObjectsOfType(colliders);
    // Starting from a 2 m square around the agent gives a usable area even with no colliders or
    // items. The target does not widen it; Disc clips whatever falls outside.
    float minX = agent.x - 1.0f, minZ = agent.z - 1.0f, maxX = agent.x + 1.0f, maxZ = agent.z + 1.0f;
    // Grows the area to hold a point with a 1 m margin on each side.
    const auto include = [&](float x, float z) {
        minX = std::min(minX, x - 1.0f);
        maxX = std::max(maxX, x + 1.0f);
        minZ = std::min(minZ, z - 1.0f);
        maxZ = std::max(maxZ, z + 1.0f);
    };
    for (const Engine::Collider* collider : colliders) {
        const Engine::Bounds bounds = collider->GetBounds();
        include(bounds.GetMin().x, bounds.GetMin().z);
        include(bounds.GetMax().x, bounds.GetMax().z);
    }
    for (const EQS::EQItem& item : query.GetItems()) include(item.GetPosition().x, item.GetPosition().z);
    TopView view(minX, minZ, maxX, maxZ);
    // Taller boxes are drawn lighter and later, so obstacles stand out from the floor below them.
    std::sort(colliders.begin(), colliders.end(), [](const Engine::Collider* a, const Engine::Collider* b) {
        // Compares the height of the top face, not the size of the box: a thin shelf at 2 m is
        // painted over a 1 m block.
        return a->GetBounds().GetMax().y < b->GetBounds().GetMax().y;
    });
    for (const Engine::Collider* collider : colliders) {
        const Engine::Bounds bounds = collider->GetBounds();
        // Tops from 0 to 3 m map to greys from 70 to 190; 1.5 m gives 130. The clamp also keeps
        // each channel within its byte: a 5 m wall would otherwise give 270 and spill into the
        // neighbouring channel.
        const float height = std::clamp(bounds.GetMax().y, 0.0f, 3.0f);
        const auto grey = static_cast<std::uint32_t>(70.0f + 40.0f * height);
        view.Rect(bounds.GetMin().x, bounds.GetMin().z, bounds.GetMax().x, bounds.GetMax().z,
                  (grey << 24) | (grey << 16) | ((grey + 8u) << 8) | 0xFFu);
    }
    for (const EQS::EQItem& item : query.GetItems()) {
        view.Disc(item.GetPosition(), 4.0f, EQS::ItemColor(item).ToRGBA8());
    }
    // A negative index means nothing was picked, and must be ruled out before the cast to an
    // unsigned index.
    if (query.GetPickedIndex() >= 0) {
        view.Disc(query.GetItems()[static_cast<std::size_t>(query.GetPickedIndex())].GetPosition(), 10.0f,
                  0xFFFFFFFFu, 2.5f);
    }
    view.Disc(agent, 7.0f, 0x3C8CFFFFu);
    if (target) view.Disc(target->GetPosition(), 7.0f, 0xFF9628FFu);
    std::string error;
    if (!Engine::SavePng(file, view.Image(), &error)) {
        std::fprintf(stderr, "ostrel eqs: cannot write %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

// ---- the run --------------------------------------------------------------------------------

void PrintItems(const EQS::EnvironmentQuery& query) {
    // Reads the results the last run left in the query and its tests, so the query must have run
    // first. Item numbers are positions in this list, the same numbering as the picked index.
    const auto& items = query.GetItems();
    std::size_t valid = 0;
    for (const EQS::EQItem& item : items) valid += item.IsValid() ? 1 : 0;
    std::printf("%zu items, %zu valid\n", items.size(), valid);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const EQS::EQItem& item = items[i];
        std::string line = fmt::format("#{:<4} {}  ", i, Text(item.GetPosition()));
        line += item.IsValid() ? fmt::format("{:<28}", "valid")
                               : fmt::format("{:<28}", "rejected by " + std::string(item.GetMessage()));
        for (const auto& test : query.GetTests()) {
            // Empty slots and muted tests get no column.
            if (!test || test->IsMuted()) continue;
            const auto weights = test->GetLastWeights();
            const auto scores = test->GetLastScores();
            line += " | " + EQS::GetPartName(test->GetType());
            // Weights and scores are matched to items by index. Each list is checked on its own
            // because it may be shorter than the item list; a missing value is left out instead of
            // being shown as zero.
            if (i < weights.size()) line += fmt::format(" w={:.3g}", weights[i]);
            if (i < scores.size()) line += fmt::format(" s={:.3f}", scores[i]);
        }
        line += fmt::format(" | score {:.3f}", item.GetScore());
        // Compared as signed numbers, so the negative index of a run without a pick matches no
        // item.
        if (static_cast<int>(i) == query.GetPickedIndex()) line += "  <= pick";
        std::printf("%s\n", line.c_str());
    }
}

// Loads the query, then the scene, prepares physics and navigation, places the agent, fills the
// blackboard, and only then runs the query and reports. A query, scene or picture file that fails
// gives kExitBadFile, an unknown target kExitUsage. Early returns do no cleanup here because
// RunQuery tears the engine down after whichever code comes back.
int Run(const Options& options, const Engine::Vector3& at) {
    const AssetCheckResult loaded = CheckAssetFile(OnDisk(options.query));
    if (!loaded.Ok()) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return kExitBadFile;
    }
    // A file can load without errors and still hold another kind of asset; the cast then gives
    // null.
    auto query = std::dynamic_pointer_cast<EQS::EnvironmentQuery>(loaded.asset);
    if (!query) {
        std::fprintf(stderr, "%s: $.type: expected an EnvironmentQuery file, found a %s\n",
                     options.query.c_str(), loaded.asset->GetType().Name().c_str());
        return kExitBadFile;
    }

    // The scene manager takes ownership, so this reference holds until RunQuery calls Shutdown.
    Engine::Scene& scene =
        Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("ostrel eqs"));
    try {
        const std::filesystem::path file = OnDisk(options.scene);
        std::string text;
        if (!Engine::AssetDatabase::ReadText(file, text)) {
            std::fprintf(stderr, "%s: $: the file is missing or cannot be read\n", options.scene.c_str());
            return kExitBadFile;
        }
        Engine::SceneLoader::LoadTextInto(scene, text, options.scene);
    } catch (const Engine::AssetError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kExitBadFile;
    }
    Engine::Application::BeginPlay();
    Engine::Application::RunFrame(0.0f);
    // The mesh is baked from the scene's colliders, so physics must have the current transforms
    // before Bake. A mesh that already exists at this point is kept.
    Engine::Physics::SyncTransforms();
    if (!Engine::NavMesh::HasNavMesh()) (void)Engine::NavMesh::Bake(scene);

    Engine::Transform* target = nullptr;
    if (!options.target.empty()) {
        // Looked up before the agent is created, so "--target Querier" can only find an object of
        // the scene itself.
        Engine::GameObject* object = scene.Find(options.target);
        if (!object) {
            std::fprintf(stderr, "ostrel eqs: the scene has no object \"%s\"%s\n", options.target.c_str(),
                         scene.DidYouMeanObject(options.target).c_str());
            return kExitUsage;
        }
        target = &object->GetTransform();
    }
    Engine::GameObject& agent = scene.CreateGameObject("Querier");
    agent.GetTransform().SetPosition(at);
    agent.GetTransform().SetEulerAngles({0.0f, options.yaw, 0.0f});

    // Only the query's tests are searched for key names.
    std::set<std::string> keyNames;
    for (const auto& test : query->GetTests()) {
        if (test) CollectKeyNames(Engine::CollectFields(*test), keyNames);
    }
    auto blackboard = std::make_shared<Blackboard>();
    // Each name gets its own key, and all of them hold the same transform: tests naming PlayerPos
    // and CoverFrom would both see the --target object. Without a target the value is null.
    for (const std::string& name : keyNames) {
        auto key = std::make_shared<TransformKey>();
        key->Engine::Object::SetName(name);
        key->SetValue(target);
        blackboard->AddKey(key);
    }

    std::printf("%s (%s) in %s, agent at %s facing %g degrees\n", options.query.c_str(),
                query->GetName().c_str(), options.scene.c_str(), Text(at).c_str(),
                static_cast<double>(options.yaw));
    if (!keyNames.empty()) {
        std::string names;
        for (const std::string& name : keyNames) names += (names.empty() ? "" : ", ") + name;
        std::printf("keys %s: %s\n", names.c_str(),
                    target ? (options.target + " at " + Text(target->GetPosition())).c_str()
                           : "empty (no --target: they resolve to the world origin)");
    }
    // Seeded after the scene's frame and right before the query, so random numbers drawn while the
    // scene starts cannot shift the pick for a given seed.
    Engine::Random::InitState(options.seed);
    query->SetQuerier(&agent.GetTransform());
    query->SetBlackboard(blackboard);
    // The querier and blackboard must be set before this call. It leaves the items, test scores
    // and picked index in the query, where PrintItems and DrawPicture read them.
    const std::optional<EQS::EQItem> pick = query->GetRandomlyItemBySampling(options.sampling);
    // Printed even without a pick, so the rejecting tests can be seen.
    PrintItems(*query);
    if (pick) {
        std::printf("pick: #%d at %s, score %.3f (sampling %g, seed %u)\n", query->GetPickedIndex(),
                    Text(pick->GetPosition()).c_str(), static_cast<double>(pick->GetScore()),
                    static_cast<double>(options.sampling), options.seed);
    } else {
        std::printf("pick: none (sampling %g)\n", static_cast<double>(options.sampling));
    }
    if (!options.png.empty()) {
        // A picture that cannot be written changes the exit code, though the results are already
        // printed.
        if (!DrawPicture(options.png, scene, *query, at, target)) return kExitBadFile;
        std::printf("picture: %s\n", options.png.c_str());
    }
    return kExitOk;
}

/// The `count` numbers of an option's value into `out`; false when the value is missing or is not
/// that many numbers.
bool ReadNumbers(bool hasValue, const std::string& value, std::size_t count, std::vector<float>& out) {
    // On failure the output keeps its earlier contents, so callers must not read it then.
    if (!hasValue) return false;
    std::optional<std::vector<float>> numbers = ParseFloats(value, count);
    if (!numbers) return false;
    out = std::move(*numbers);
    return true;
}

}  // namespace

// Checks the whole command line before any engine work, so a usage error found here returns with
// nothing to tear down.
int RunQuery(const std::vector<std::string>& arguments) {
    Options options;
    std::vector<float> numbers;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const bool hasNext = i + 1 < arguments.size();
        // Empty when no argument follows; hasNext tells that apart from an empty value that was
        // really given.
        const std::string next = hasNext ? arguments[i + 1] : std::string();
        if (arg == "--scene" && hasNext) {
            options.scene = next;
        } else if (arg == "--at") {
            // The value is taken by position, whatever it starts with, so "--at -1,0,2" works
            // despite the dash.
            if (!ReadNumbers(hasNext, next, 3, numbers)) return Usage("--at needs X,Y,Z");
            options.at = Engine::Vector3{numbers[0], numbers[1], numbers[2]};
        } else if (arg == "--yaw") {
            if (!ReadNumbers(hasNext, next, 1, numbers)) return Usage("--yaw needs degrees");
            options.yaw = numbers[0];
        } else if (arg == "--target" && hasNext) {
            options.target = next;
        } else if (arg == "--sampling") {
            // The order matters: the number is looked at only once ReadNumbers has succeeded.
            if (!ReadNumbers(hasNext, next, 1, numbers) || numbers[0] < 0.0f || numbers[0] > 1.0f)
                return Usage("--sampling needs a number from 0 to 1");
            options.sampling = numbers[0];
        } else if (arg == "--seed") {
            if (!hasNext || !ParseInteger(std::string_view(next), options.seed)) {
                return Usage("--seed needs a whole number from 0 to 4294967295");
            }
        } else if (arg == "--png" && hasNext) {
            options.png = next;
        } else if (!arg.starts_with("-") && options.query.empty()) {
            // The first word without a dash is the query; a second one ends as unexpected. The
            // continue skips the extra step below, because this argument has no value after it.
            options.query = arg;
            continue;
        } else {
            return Usage("unexpected \"" + arg + "\"" +
                         Engine::DidYouMean(arg, Engine::OptionsNamedIn(kEqsHelp)));
        }
        // Steps over the value the option has just used.
        ++i;
    }
    if (options.query.empty()) return Usage("no query file given");
    if (options.scene.empty()) return Usage("no --scene given");
    if (!options.at) return Usage("no --at given");
    // The code is held while the engine is torn down, so a failed run is cleaned up too. By now
    // Run's query and blackboard handles, which refer to objects in the scene, have been released,
    // before Shutdown ends the scene.
    const int code = Run(options, *options.at);
    Engine::SceneManager::Shutdown();
    Engine::Time::Driver::Reset();
    Engine::Application::EndPlay();
    return code;
}

}  // namespace Valmora::Ostrel::Tool
