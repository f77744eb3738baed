/*
 * Checks how the assets folder is found from two inputs: the value of an environment variable and
 * the folder of the running program. The fixture builds a scratch tree with marked and unmarked
 * assets folders, and a table of cases passes pairs of inputs to Locate and compares the root or
 * the problem it returns. Both inputs are arguments, so the tests need not change the real
 * environment. The last tests cover the program's actual folder and a load with no root set.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRootLocator.h"

namespace {

namespace fs = std::filesystem;
using Engine::AssetRootLocator;

/// A scratch folder holding a source tree with a build inside it and an install prefix:
///   src/assets/BuildSettings.json       src/build/debug/bin/   src/build/debug/tests/
///   prefix/bin/   prefix/share/valmora-shooter/assets/BuildSettings.json   (and the same under src/build/)
///   loose/bin/    loose/assets/ (no marker)   env-assets/
class AssetRootLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing X characters in place, so the pattern must be a writable
        // string, and it holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "asset-root-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        MakeAssets(scratch / "src/assets");
        fs::create_directories(scratch / "src/build/debug/bin");
        fs::create_directories(scratch / "src/build/debug/tests");
        fs::create_directories(scratch / "prefix/bin");
        MakeAssets(scratch / "prefix/share/valmora-shooter/assets");
        // An install inside the source tree: its own copy must beat the walk up.
        MakeAssets(scratch / "src/build/prefix/share/valmora-shooter/assets");
        fs::create_directories(scratch / "loose/bin");
        fs::create_directories(scratch / "loose/assets");
        fs::create_directories(scratch / "env-assets");
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed clean-up there instead of throwing, so
        // leftovers do not fail the test.
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }
    // The marker file is what makes a folder count in the search; loose/assets is created without
    // it on purpose.
    static void MakeAssets(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / AssetRootLocator::kMarkerFile) << R"({"scenes": []})";
    }

    fs::path scratch;
};

struct LookupCase {
    const char* what;
    const char* environment;    // relative to the scratch folder; "" when unset
    const char* executableDir;  // relative to the scratch folder; "" when unknown
    const char* expectedRoot;   // relative to the scratch folder; "" when none is found
};

TEST_F(AssetRootLocatorTest, LooksInOrderEnvironmentInstallThenFoldersAbove) {
    // The env-assets folder has no marker yet is accepted: a folder named by the variable is taken
    // as it is, while the search from the program's folder passes over an unmarked one.
    const LookupCase cases[] = {
        {"the variable wins over an install", "env-assets", "prefix/bin", "env-assets"},
        {"the variable wins over a source tree", "env-assets", "src/build/debug/bin", "env-assets"},
        {"an installed program", "", "prefix/bin", "prefix/share/valmora-shooter/assets"},
        {"a program in a build tree", "", "src/build/debug/bin", "src/assets"},
        {"a test in a build tree", "", "src/build/debug/tests", "src/assets"},
        {"a program beside the assets", "", "src", "src/assets"},
        {"an install inside a source tree prefers its own", "", "src/build/prefix/bin",
         "src/build/prefix/share/valmora-shooter/assets"},
        {"an assets/ folder without the marker is passed over", "", "loose/bin", ""},
        {"nothing to go on", "", "", ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty entry has to stay empty; joined to the scratch folder, it would name that
        // folder instead of standing for an unset variable.
        const std::string environment = *c.environment ? (scratch / c.environment).string() : "";
        const fs::path executableDir = *c.executableDir ? scratch / c.executableDir : fs::path();
        const AssetRootLocator::Result result = AssetRootLocator::Locate(environment, executableDir);
        if (*c.expectedRoot) {
            EXPECT_TRUE(result.Found()) << result.problem;
            EXPECT_EQ(result.root, scratch / c.expectedRoot);
            EXPECT_TRUE(result.problem.empty());
        } else {
            EXPECT_FALSE(result.Found()) << result.root;
            // When nothing is found, the message must name both ways to supply a folder.
            EXPECT_NE(result.problem.find("--assets DIR"), std::string::npos) << result.problem;
            EXPECT_NE(result.problem.find("SHOOTER_ASSETS"), std::string::npos) << result.problem;
        }
    }
}

TEST_F(AssetRootLocatorTest, AVariableNamingNoFolderIsAnErrorNotAFallThrough) {
    const fs::path missing = scratch / "no-such-folder";
    // The second argument alone would lead to src/assets, as the table above shows, so a failure
    // here proves that the variable was not skipped.
    const AssetRootLocator::Result result =
        AssetRootLocator::Locate(missing.string(), scratch / "src/build/debug/bin");
    EXPECT_FALSE(result.Found()) << "a source tree above must not quietly replace the folder asked for";
    EXPECT_EQ(result.problem, "SHOOTER_ASSETS names " + missing.string() + ", which is not a folder");
}

TEST_F(AssetRootLocatorTest, TheExecutableFolderIsThisTestProgramsOwn) {
    const fs::path folder = AssetRootLocator::ExecutableDirectory();
    ASSERT_FALSE(folder.empty());
    // Ties the check to the name of the test program; if that changes, this line must follow.
    EXPECT_TRUE(fs::exists(folder / "engine_tests")) << folder;
}

TEST_F(AssetRootLocatorTest, LoadingWithoutAnAssetsFolderSaysWhyInsteadOfReadingTheWorkingFolder) {
    // An empty path means that no root is set, and Load must then return null with a reason.
    Engine::AssetDatabase::SetRoot(fs::path());
    std::string error;
    EXPECT_EQ(Engine::AssetDatabase::Load("BuildSettings.json", &error), nullptr);
    EXPECT_EQ(error, "BuildSettings.json: $: no assets folder was set");
}

}  // namespace
