// Checking a tree after an edit, as the studio does on every change: the server's check entry point
// (`CheckDocument`: it looks for files changed on disk, loads the document with the loader
// `ostrel check` uses, and describes every node) on the enemy tree, each iteration with another
// value in one field. Beside it, in the same run: parsing the text as JSON only, and the loader's
// check alone. Target: under 5 ms for the enemy tree.
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "behaviour_tree/AssetCheck.h"
#include "engine/assets/AssetDatabase.h"
#include "framework/FrameworkTypes.h"
#include "studio/EditorRoutes.h"
#include "studio/Workspace.h"

namespace {

constexpr const char* kTree = "Trees/Enemy.tree.json";

/// Two versions of the enemy tree that differ in one value, as consecutive edits do.
struct Edits {
    std::string texts[2];

    Edits() {
        std::string text;
        if (!Engine::AssetDatabase::ReadText(Engine::AssetDatabase::Resolve(kTree), text)) std::abort();
        auto document = nlohmann::ordered_json::parse(text);
        for (int i = 0; i < 2; ++i) {
            document["root"]["children"][1]["children"][2]["waitTime"]["value"] = 0.5 + i;
            texts[i] = document.dump();
        }
    }
};

Edits& TheEdits() {
    static Edits edits;
    return edits;
}

void BM_ParseJsonOnly(benchmark::State& state) {
    const Edits& edits = TheEdits();
    std::size_t i = 0;
    for (auto _ : state) {
        auto document = nlohmann::ordered_json::parse(edits.texts[i++ & 1]);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMicrosecond);

void BM_LoaderCheckOnly(benchmark::State& state) {
    const Edits& edits = TheEdits();
    std::size_t i = 0;
    for (auto _ : state) {
        auto result = Valmora::Ostrel::CheckAssetText(edits.texts[i++ & 1], kTree);
        if (!result.Ok()) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LoaderCheckOnly)->Unit(benchmark::kMicrosecond);

void BM_StudioCheckAfterAnEdit(benchmark::State& state) {
    const Edits& edits = TheEdits();
    Valmora::Ostrel::Studio::Workspace workspace(Engine::AssetDatabase::GetRoot());
    std::size_t i = 0;
    for (auto _ : state) {
        auto check = Valmora::Ostrel::Studio::CheckDocument(workspace, kTree, edits.texts[i++ & 1]);
        if (!check["ok"].get<bool>()) state.SkipWithError(check["problem"].dump().c_str());
        benchmark::DoNotOptimize(check);
    }
}
BENCHMARK(BM_StudioCheckAfterAnEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Valmora::Ostrel::RegisterFrameworkTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
