#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/progression/JsonHelper.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/WeaponsData.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Engine::AtomicWriteStep;

AtomicWriteStep killAt = AtomicWriteStep::TemporaryCreated;

void KillHere(AtomicWriteStep step) {
    if (step == killAt) ::raise(SIGKILL);
}

constexpr AtomicWriteStep kSteps[] = {AtomicWriteStep::TemporaryCreated, AtomicWriteStep::HalfWritten,
                                      AtomicWriteStep::Written,          AtomicWriteStep::Flushed,
                                      AtomicWriteStep::Renamed,          AtomicWriteStep::FolderFlushed};

bool KilledAfterTheRename(AtomicWriteStep step) {
    return step == AtomicWriteStep::Renamed || step == AtomicWriteStep::FolderFlushed;
}

std::vector<WeaponsData> CatalogueWithPrice(int price) {
    WeaponsData weapon;
    weapon.price = price;
    weapon.WeaponDamage = 10;
    return std::vector<WeaponsData>(4, weapon);
}

// Runs `write` in a child process killed at `step`; returns whether the child died there.
template <class Write>
bool KilledWhile(AtomicWriteStep step, Write write) {
    const pid_t child = ::fork();
    if (child == 0) {
        killAt = step;
        Engine::FileSystem::SetAtomicWriteHook(&KillHere);
        write();
        _exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class CrashInjectionTest : public GameTest::GameFixture {};

TEST_F(CrashInjectionTest, AKilledWriteLeavesTheOldOrTheNewFileNeverATornOne) {
    int trials = 0, oldContent = 0, newContent = 0;

    const std::string oldCatalogue = JsonHelper::ToJson(CatalogueWithPrice(1));
    const std::string newCatalogue = JsonHelper::ToJson(CatalogueWithPrice(2));
    for (AtomicWriteStep step : kSteps) {
        SaveSystem::SaveArray(CatalogueWithPrice(1), SaveKeys::SaveWeaponData);
        ASSERT_TRUE(KilledWhile(
            step, [] { SaveSystem::SaveArray(CatalogueWithPrice(2), SaveKeys::SaveWeaponData); }));
        ++trials;
        const std::string after = ReadText(WeaponFile());
        EXPECT_EQ(after, KilledAfterTheRename(step) ? newCatalogue : oldCatalogue) << static_cast<int>(step);
        oldContent += after == oldCatalogue;
        newContent += after == newCatalogue;
    }

    for (AtomicWriteStep step : kSteps) {
        Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 1);
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        ASSERT_TRUE(KilledWhile(step, [] {
            Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 2);
            (void)Engine::PlayerPrefs::Save();
        }));
        ++trials;
        Engine::PlayerPrefs::Reload();
        const int coins = Engine::PlayerPrefs::GetInt(SaveKeys::MonyKey, -1);
        EXPECT_EQ(coins, KilledAfterTheRename(step) ? 2 : 1) << static_cast<int>(step);
        oldContent += coins == 1;
        newContent += coins == 2;
    }
    EXPECT_TRUE(KeptAside("prefs.json").empty()) << "no torn preferences file was ever found";
    EXPECT_EQ(oldContent + newContent, trials);
    std::printf("crash trials: %d, old content kept: %d, new content whole: %d, torn or empty: %d\n", trials,
                oldContent, newContent, trials - oldContent - newContent);
}

}  // namespace
