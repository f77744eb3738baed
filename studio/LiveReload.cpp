/*
 * Finds the running agents that depend on a changed file and gives them a freshly read tree.
 * `FilesUsed` walks an asset's fields and gathers the paths behind it; `ReloadTreesUsing` tests
 * each runner's tree against that set, groups the matches by tree file, then clears the asset
 * cache and loads each file once for its whole group. The search ends before loading begins, since
 * it works on the trees the agents have now. Results are appended to the caller's list of notices.
 */
#include "studio/LiveReload.h"

#include <map>
#include <memory>
#include <set>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Field.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Valmora::Ostrel::Studio {

namespace {

/// The files an asset was read from, its own and those of every asset it refers to, however deep.
class FilesUsed final : public Engine::FieldVisitor {
public:
    std::set<std::string> files;

    // Marking the object before visiting its fields ends the walk where assets refer to each other
    // in a ring. An object without a path adds no file, but its fields are still followed.
    void Walk(Engine::Object& object) {
        if (!seen.insert(&object).second) return;
        if (std::string path = Engine::AssetDatabase::GetPath(object); !path.empty())
            files.insert(std::move(path));
        object.VisitFields(*this);
    }

    // Structs and lists are opened so that references inside them are found too. The name and the
    // last argument are not used, so list elements are passed with placeholders. Null references
    // and other kinds of field add nothing.
    void Visit(std::string_view, const Engine::FieldRef& field, std::uint32_t) override {
        switch (field.kind) {
            case Engine::FieldKind::ObjectRef:
                if (const std::shared_ptr<Engine::Object> target = field.objectOps->get(field.data))
                    Walk(*target);
                break;
            case Engine::FieldKind::Struct:
                field.structOps->visit(field.data, *this);
                break;
            case Engine::FieldKind::List: {
                const std::size_t count = field.listOps->size(field.data);
                for (std::size_t i = 0; i < count; ++i) Visit({}, field.listOps->element(field.data, i), 0);
                break;
            }
            default:
                break;
        }
    }

private:
    std::set<const Engine::Object*> seen;
};

LiveNotice Notice(bool ok, std::string file, std::string message) {
    LiveNotice notice;
    notice.ok = ok;
    notice.file = std::move(file);
    notice.message = std::move(message);
    notice.frame = Engine::Time::GetFrameCount();
    notice.time = Engine::Time::GetTime();
    return notice;
}

std::string Agents(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " agent" : " agents");
}

}  // namespace

// `changed` is compared as text with the paths the asset database gives, so it must be spelt the
// same way.
void ReloadTreesUsing(const std::string& changed, const AssetCheckOptions& options,
                      std::vector<LiveNotice>& notices) {
    // Which runners run a tree that uses the file, grouped by their tree's file.
    std::map<std::string, std::vector<Engine::Handle<BehaviourRunner>>> affected;
    // Runners may share a tree asset, so the answer is kept per asset and its fields are walked
    // once.
    std::map<const BehaviourTree*, bool> uses;
    Engine::SceneManager::ForEachScene([&](Engine::Scene& scene) {
        for (const auto& object : scene.GetAllObjects()) {
            auto* runner = object->GetComponent<BehaviourRunner>();
            const std::shared_ptr<BehaviourTree>& asset = runner ? runner->GetSharedBehaviourTree() : nullptr;
            if (!asset) continue;
            auto known = uses.find(asset.get());
            if (known == uses.end()) {
                FilesUsed used;
                used.Walk(*asset);
                known = uses.emplace(asset.get(), used.files.count(changed) > 0).first;
            }
            const std::string path = Engine::AssetDatabase::GetPath(*asset);
            if (known->second && !path.empty()) affected[path].emplace_back(runner);
        }
    });
    if (affected.empty()) {
        notices.push_back(Notice(true, changed, changed + " saved; no running agent's tree uses it"));
        return;
    }
    // Read afresh: the cache holds what the files said when the game read them.
    Engine::AssetDatabase::ClearCache();
    for (const auto& [path, runners] : affected) {
        const AssetCheckResult loaded = CheckAssetFile(Engine::AssetDatabase::Resolve(path), options);
        // Null if the file holds another class of asset, which gets its own message below. A
        // failure ends the work for this tree file, and the loop goes on with the next.
        auto tree = std::dynamic_pointer_cast<BehaviourTree>(loaded.asset);
        if (!loaded.Ok() || !tree) {
            const std::string why = loaded.Ok() ? path + ": not a behaviour tree file" : loaded.error;
            const bool one = runners.size() == 1;
            notices.push_back(
                Notice(false, path,
                       why + " — " + Agents(runners.size()) +
                           (one ? " keeps running the tree it had" : " keep running the tree they had")));
            continue;
        }
        std::size_t count = 0;
        for (const Engine::Handle<BehaviourRunner>& handle : runners) {
            // The handle is resolved again here, so `count` takes in just the runners that still
            // exist.
            if (BehaviourRunner* runner = handle.Get()) {
                runner->ReloadBehaviourTree(tree);
                ++count;
            }
        }
        // If patrol.tree uses the changed guard.board and two agents run it, the text is
        // "patrol.tree reloaded into 2 agents (it uses guard.board)".
        notices.push_back(Notice(true, path,
                                 path + " reloaded into " + Agents(count) +
                                     (path == changed ? std::string() : " (it uses " + changed + ")")));
    }
}

}  // namespace Valmora::Ostrel::Studio
