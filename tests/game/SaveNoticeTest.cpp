/*
 * Checks what the player is told, and what is kept, while progress cannot be written, first with a
 * disk that refuses bytes and then with a data folder that cannot be created. In both tests the
 * failure begins, the game plays on from memory, the cause is removed, and the next retry has to
 * write everything and hide the notice. The retries come from the automatic saving installed in
 * StartedGame and run as frames pass, so the tests wait by running frames.
 */
#include <csignal>
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "engine/app/ProjectSettings.h"
#include "engine/storage/SavedFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/SaveNotice.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/StoreManager.h"
#include "game/progression/WeaponCard.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

// The kernel refuses every byte this process writes to a file for as long as it lives, as a full
// disk does: the game's real write path fails (with "File too large"), not a stand-in for it.
class DiskRefusesBytes final {
public:
    // The order matters: the old limit is read first so that Lift can restore it, and the signal
    // is ignored before the limit drops, so no write can meet the limit with the old handler in
    // place.
    DiskRefusesBytes() {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // else the first refused byte ends the process
        rlimit none = saved;
        // Only the soft limit is lowered. A process may raise that again up to its hard limit,
        // which Lift relies on; a lowered hard limit could not be raised without privileges.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // Restores the limit even when a failed ASSERT leaves the test early; otherwise later tests in
    // this process could not write files either.
    ~DiskRefusesBytes() { Lift(); }
    // A copy would restore the limit when it is destroyed, while the original is still meant to
    // hold it down.
    DiskRefusesBytes(const DiskRefusesBytes&) = delete;
    DiskRefusesBytes& operator=(const DiskRefusesBytes&) = delete;

    // Runs its work once, so the destructor does nothing after an explicit call. The limit goes
    // back before the handler, for the same reason as in the constructor but in reverse.
    void Lift() {
        if (lifted) return;
        lifted = true;
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
    bool lifted = false;
};

class SaveNoticeTest : public GameTest::GameFixture {
protected:
    void StartedGame() override {
        ASSERT_TRUE(Engine::ProjectSettings::Load());  // the levels' layers
        // As the program runs: flushes at the end of frames and retries.
        Engine::PlayerPrefs::InstallAutoSave();
    }

    // A failed ASSERT returns from this helper only; the calling test goes on.
    void Tap(const std::string& name) {
        const auto* rect = Object(name).GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        Engine::UIInput::Tap(*rect);
        Frame();
    }
    void BuyTheRifle() {
        Tap("WeaponStoreButton");
        Frames(60);
        // Child 1 is the second card, which matches weaponsData[1] in the checks after the
        // purchase.
        auto* rifle =
            Get<StoreManager>().WeaponStoreParent()->GetChild(1)->GetGameObject().GetComponent<WeaponCard>();
        ASSERT_NE(rifle, nullptr);
        Engine::UIInput::Tap(*rifle->GetGetButton()->GetGameObject().GetComponent<Engine::RectTransform>());
        Frame();
    }
    // The notice as the player sees it: its strip active, and what it says.
    std::string Notice() {
        // A missing notice gives a text of its own, so a comparison with the empty string proves
        // both that the notice exists and that it is hidden.
        SaveNotice* notice = SaveNotice::Find();
        if (!notice) return "<no notice>";
        return notice->IsShowing() ? Label("SaveNoticeText") : std::string();
    }
    // Two frames more than the interval, so that a retry falls due within the wait.
    void WaitForARetry() { Frames(static_cast<int>(Engine::SavedFiles::kRetryIntervalFrames) + 2); }
};

TEST_F(SaveNoticeTest, AFullDiskKeepsTheOldFilesTellsThePlayerAndSavesOnceItCan) {
    Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 500);
    ASSERT_NE(SaveNotice::Install(), nullptr);
    OpenMenu();
    Frames(2);
    EXPECT_EQ(Notice(), "");
    // Both files are read after the menu has run some frames and before the disk fills up, to
    // compare with later.
    const std::string prefs = ReadText(Engine::PlayerPrefs::FilePath());
    const std::string weapons = ReadText(WeaponFile());

    DiskRefusesBytes full;
    BuyTheRifle();
    // 500 coins less the rifle's 120.
    EXPECT_EQ(Label("Coins"), "+380") << "the game goes on";
    EXPECT_EQ(Notice(), "Progress cannot be saved: the disk is full.\nThe game goes on and tries again.");
    EXPECT_EQ(ReadText(Engine::PlayerPrefs::FilePath()), prefs) << "the old files stay whole";
    EXPECT_EQ(ReadText(WeaponFile()), weapons);
    EXPECT_TRUE(KeptAside(".prefs.json.tmp-").empty()) << "a refused write leaves nothing behind";
    EXPECT_TRUE(KeptAside(".filesSaveWeaponData.json.tmp-").empty());
    EXPECT_TRUE(SaveSystem::LoadList<WeaponsData>(SaveKeys::SaveWeaponData, {}).at(1).is_Puy)
        << "a store opened later in the run sees the purchase the disk refused, and cannot save over it";

    // The notice stays up in a level, where the retries go on failing without more errors.
    Tap("CloseStoreButton");
    Frames(60);
    Tap("PlayButton");
    Frames(2);
    ASSERT_EQ(Engine::SceneManager::GetActiveSceneIndex(), 1);
    WaitForARetry();
    EXPECT_EQ(Notice(), "Progress cannot be saved: the disk is full.\nThe game goes on and tries again.");
    // The count covers the whole test so far: the failed purchase, the level change and the retry
    // together logged one error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Progress could not be saved: "));

    full.Lift();
    WaitForARetry();
    EXPECT_EQ(Notice(), "") << "the next retry saved everything";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Progress is saved again."));
    // Starting again makes the checks below depend on what the files hold, not on what memory
    // kept.
    Restart();
    OpenMenu();
    EXPECT_EQ(Label("Coins"), "+380");
    EXPECT_TRUE(Get<StoreManager>().weaponsData[1].is_Puy) << "the purchase reached the disk";
}

TEST_F(SaveNoticeTest, ADataFolderThatCannotBeMadeIsShownFromTheStartUntilItCanBe) {
    WriteText(folder / "blocker", "a file where the data folder's parent should be");
    Engine::PersistentData::SetPersistentDataPath(folder / "blocker" / "data");
    Engine::PlayerPrefs::Reload();
    Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 500);
    // What the program checks at start, before anything could be lost.
    EXPECT_FALSE(Engine::SavedFiles::CheckFolder(Engine::PersistentData::GetPersistentDataPath()));
    ASSERT_NE(SaveNotice::Install(), nullptr);
    OpenMenu();
    EXPECT_EQ(
        Notice(),
        "Progress cannot be saved: the data folder cannot be written.\nThe game goes on and tries again.");
    EXPECT_EQ(Label("Coins"), "+500") << "the menu works from what is in memory";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << log.entries.front().message;

    // With the file gone, both blocker and the data folder inside it can be created, which the
    // retry has to do before it can write.
    GameTest::fs::remove(folder / "blocker");
    WaitForARetry();
    EXPECT_EQ(Notice(), "");
    const GameTest::fs::path data = folder / "blocker" / "data";
    EXPECT_NE(ReadText(data / "prefs.json").find("500"), std::string::npos);
    EXPECT_TRUE(GameTest::fs::exists(data / "filesSaveWeaponData.json"));
    EXPECT_TRUE(GameTest::fs::exists(data / "filesSaveCharacterData.json"));
    Engine::PersistentData::SetPersistentDataPath(folder);
}

}  // namespace
