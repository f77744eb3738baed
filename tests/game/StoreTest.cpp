/*
 * Drives the main menu's store by pressing its buttons, then reads the outcome back from the
 * labels, the PlayerPrefs, the character previews and the saved catalogues. A test first seeds the
 * coins, the level, the selections or a catalogue file, and only then opens the menu, because the
 * store takes its starting state from them. Purchases go on to open a store column and press a
 * card's button. The cards are reached by their position in the column, which differs from the
 * catalogue index once an entry has been skipped.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Diagnostics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/weaponSwap.h"
#include "game/progression/CharacterCard.h"
#include "game/progression/MainMenuManager.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/StoreManager.h"
#include "game/progression/WeaponCard.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

// The main menu's catalogues: Pistol 0 (owned), Rifle 120, Shotgun 260 from level 2, Minigun 520
// from level 4; Scout 0 (owned), Soldier 200 from level 2, Tank 450 from level 3.
constexpr int kRifle = 1;
// A catalogue index, which serves as a column position only while every earlier entry has a card.
// When the rifle is skipped, the shotgun keeps index 2 but moves to position 1.
constexpr int kShotgun = 2;
constexpr int kSoldier = 1;

class StoreTest : public GameTest::GameFixture {
protected:
    // Looked up on each call instead of being kept, since some tests open the menu more than once.
    StoreManager& Store() { return Get<StoreManager>(); }

    // The card at `position` in a column (found through the column: a closed store's cards are
    // inactive and so not found by name).
    template <class Card>
    Card& CardAt(Engine::Transform* column, std::size_t position) {
        // ASSERT_LT cannot be used here: on failure it returns without a value, and this function
        // has to return a reference.
        EXPECT_LT(position, column->GetChildCount());
        return *column->GetChild(position)->GetGameObject().GetComponent<Card>();
    }
    WeaponCard& Weapon(std::size_t position) {
        return CardAt<WeaponCard>(Store().WeaponStoreParent(), position);
    }
    CharacterCard& Character(std::size_t position) {
        return CardAt<CharacterCard>(Store().CharacterStoreParent(), position);
    }
    // The label is a child of the card's button and carries more than prices: it also reads
    // "Ready" for an owned weapon and "LV 2" for a locked one.
    static std::string PriceOf(WeaponCard& card) {
        return card.GetGetButton()
            ->GetGameObject()
            .GetTransform()
            .Find("Price")
            ->GetGameObject()
            .GetComponent<Engine::Text>()
            ->GetText();
    }
    // The same lookup for a character card, whose label hangs under the select button. An owned
    // character reads "Select" here.
    static std::string PriceOf(CharacterCard& card) {
        return card.GetSelectButton()
            ->GetGameObject()
            .GetTransform()
            .Find("Price")
            ->GetGameObject()
            .GetComponent<Engine::Text>()
            ->GetText();
    }
    // Asks for the icon's own active flag, not that of its parents, so the answer also holds for
    // the cards of a closed store.
    static bool CoinIconShown(WeaponCard& card) {
        return card.GetGetButton()
            ->GetGameObject()
            .GetTransform()
            .Find("CoinIcon")
            ->GetGameObject()
            .IsActiveSelf();
    }
    // Gives the sprite's path, or "none" for an image without a sprite, so a missing picture fails
    // the comparison with a readable text.
    static std::string PictureOf(Engine::Component& card) {
        auto* image = card.GetGameObject()
                          .GetTransform()
                          .Find("Picture")
                          ->GetGameObject()
                          .GetComponent<Engine::Image>();
        return image->GetSprite() ? image->GetSprite()->GetPath() : "none";
    }
    // The weapon the shown character preview holds.
    int ShownWeapon() {
        // Takes the first active preview. The -1 for no active preview matches no catalogue index,
        // so a missing character cannot pass for the pistol at 0.
        for (const auto& preview : Store().Characters) {
            if (preview.Get() && preview.Get()->IsActiveSelf())
                return preview.Get()->GetComponent<weaponSwap>()->GetWeaponIndex();
        }
        return -1;
    }
    // Presses a menu button and lets 60 frames pass before the caller goes on to the cards. A
    // failed press leaves only this helper, not the calling test.
    void OpenStore(const char* button) {
        ASSERT_TRUE(Object(button).GetComponent<Engine::Button>()->Press());
        Frames(60);
    }
};

SHOOTER_IGNORE_FALSE_RESTRICT_BEGIN
TEST_F(StoreTest, BuyingNeedsTheWholePriceAndSavesThePurchaseInTheSamePress) {
    // The rifle costs 120, so 120 coins are just enough and 119 are one short. Together they pin
    // the rule down to "at least the price".
    for (const int coins : {120, 119}) {
        SCOPED_TRACE(coins);
        const bool affordable = coins >= 120;
        // The first pass leaves the rifle owned and the coins spent. Both the preferences and the
        // weapon file must go, or the second pass would start with that purchase.
        Engine::PlayerPrefs::DeleteAll();
        GameTest::fs::remove(WeaponFile());
        Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, coins);
        OpenMenu();
        OpenStore("WeaponStoreButton");
        // Forgets the sounds made while opening the store, so the single Click expected below
        // belongs to the rifle's button. It is expected for a refused purchase too.
        Engine::AudioSystem::ClearRecords();
        WeaponCard& rifle = Weapon(kRifle);
        ASSERT_TRUE(rifle.GetGetButton()->Press());

        EXPECT_EQ(Label("Coins"), "+" + std::to_string(affordable ? 0 : coins));
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::MonyKey, -1), affordable ? 0 : coins);
        EXPECT_EQ(PriceOf(rifle), affordable ? "Ready" : "120");
        EXPECT_EQ(CoinIconShown(rifle), !affordable);
        EXPECT_EQ(ShownWeapon(), affordable ? kRifle : 0);
        // The -1 is the default handed to GetInt, so reading it back means the key was never
        // written: a refused purchase selects nothing.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::WeaponIndex, -1), affordable ? kRifle : -1);
        // The file was removed above and the default list is empty, so four entries mean that the
        // catalogue has been saved since, even when the purchase was refused.
        const auto saved = SaveSystem::LoadList<WeaponsData>(SaveKeys::SaveWeaponData, {});
        ASSERT_EQ(saved.size(), 4u);
        EXPECT_EQ(saved[kRifle].is_Puy, affordable);
        // A bought weapon has its price set to 0 in the catalogue, whereas a bought character
        // keeps its price.
        EXPECT_EQ(saved[kRifle].price, affordable ? 0 : 120);
        EXPECT_FALSE(saved[kRifle].is_select) << "a selection clears the flags before saving";
        EXPECT_EQ(Engine::AudioSystem::CountRecords(Engine::AudioPlayKind::PlayOneShot, "Click"), 1u);
    }
}
SHOOTER_IGNORE_FALSE_RESTRICT_END

TEST_F(StoreTest, ItemsAboveThePlayersLevelAreLocked) {
    // The shotgun and the soldier both open at level 2, so levels 1 and 2 lie on either side of
    // the limit and show that reaching the level is enough.
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        Engine::PlayerPrefs::SetInt(SaveKeys::LevelKey, level);
        // The menu is opened again in each pass so that the cards follow the level just stored.
        OpenMenu();
        const bool locked = level < 2;
        WeaponCard& shotgun = Weapon(kShotgun);
        EXPECT_EQ(PriceOf(shotgun), locked ? "LV 2" : "260");
        EXPECT_EQ(shotgun.GetGetButton()->IsInteractable(), !locked);
        EXPECT_EQ(CoinIconShown(shotgun), !locked);
        EXPECT_EQ(PictureOf(shotgun),
                  locked ? "Pictures/Store/ShotgunLocked.png" : "Pictures/Store/Shotgun.png");
        CharacterCard& soldier = Character(kSoldier);
        EXPECT_EQ(PriceOf(soldier), locked ? "LV 2" : "200");
        EXPECT_EQ(soldier.GetSelectButton()->IsInteractable(), !locked);
        EXPECT_EQ(PictureOf(soldier),
                  locked ? "Pictures/Store/SoldierLocked.png" : "Pictures/Store/Soldier.png");
        EXPECT_EQ(Label("Level"), std::to_string(level));
    }
}

// What every card tells beside the store's own label, as the catalogue and the coins change: the
// item in use is framed, a price above the coins is marked too dear, a locked item names its level.
TEST_F(StoreTest, TheCardsMarkTheItemInUseAndTellWhatIsTooDearOrLocked) {
    // What one card displays, gathered so that a whole card can be compared with one row of
    // expected values.
    struct Shown {
        std::string name;
        bool marked;
        std::string note;
        bool tooDear;
    };
    // Reads the name, the mark and the note from the card's own children. The price label is
    // passed in because the two kinds of card keep it under differently named buttons.
    const auto shown = [](Engine::Component& card, Engine::Text* price) {
        Engine::Transform& t = card.GetTransform();
        const auto text = [&t](const char* child) {
            return t.Find(child)->GetGameObject().GetComponent<Engine::Text>()->GetText();
        };
        // The too-dear colour of the cards' templates is the only one with a strong red.
        const Engine::Color colour = price->GetColor();
        // The limit on green keeps a white label, (1, 1, 1), from counting as too dear, since its
        // red is just as strong.
        return Shown{text("Name"), t.Find("SelectedMark")->GetGameObject().IsActiveSelf(), text("Note"),
                     colour.g < 0.9f && colour.r > 0.9f};
    };
    const auto weapon = [&](std::size_t i) {
        WeaponCard& card = Weapon(i);
        return shown(card, card.GetGetButton()
                               ->GetGameObject()
                               .GetTransform()
                               .Find("Price")
                               ->GetGameObject()
                               .GetComponent<Engine::Text>());
    };
    const auto character = [&](std::size_t i) {
        CharacterCard& card = Character(i);
        return shown(card, card.GetSelectButton()
                               ->GetGameObject()
                               .GetTransform()
                               .Find("Price")
                               ->GetGameObject()
                               .GetComponent<Engine::Text>());
    };
    // Adds the expected name to the later messages, because the many calls share these lines and a
    // failure could not otherwise be traced to its card.
    const auto expect = [](const Shown& got, const Shown& want) {
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.marked, want.marked) << want.name;
        EXPECT_EQ(got.note, want.note) << want.name;
        EXPECT_EQ(got.tooDear, want.tooDear) << want.name;
    };

    // With 130 coins the rifle at 120 is within reach, the shotgun lacks 260 - 130 = 130 and the
    // soldier 200 - 130 = 70. Level 2 opens both of these but neither the minigun nor the tank.
    Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 130);
    Engine::PlayerPrefs::SetInt(SaveKeys::LevelKey, 2);
    OpenMenu();
    expect(weapon(0), {"Pistol", true, "In use", false});
    expect(weapon(1), {"Rifle", false, "", false});
    expect(weapon(2), {"Shotgun", false, "Need 130 more", true});
    // The lock outranks the price: 520 is far above 130 coins, yet the note names the level and
    // the price is not coloured as too dear.
    expect(weapon(3), {"Minigun", false, "Unlocks at level 4", false});
    expect(character(0), {"Scout", true, "In use", false});
    expect(character(1), {"Soldier", false, "Need 70 more", true});
    expect(character(2), {"Tank", false, "Unlocks at level 3", false});

    // Buying the rifle moves the frame to it and leaves 10 coins, which every other card follows.
    OpenStore("WeaponStoreButton");
    // 130 - 120 leaves 10 coins, so the shotgun now lacks 250 and the soldier 190, though neither
    // of those cards was pressed.
    ASSERT_TRUE(Weapon(kRifle).GetGetButton()->Press());
    expect(weapon(0), {"Pistol", false, "Owned", false});
    expect(weapon(1), {"Rifle", true, "In use", false});
    expect(weapon(2), {"Shotgun", false, "Need 250 more", true});
    expect(character(1), {"Soldier", false, "Need 190 more", true});
    // Choosing the pistol again moves the frame back, without a purchase.
    ASSERT_TRUE(Weapon(0).GetGetButton()->Press());
    expect(weapon(0), {"Pistol", true, "In use", false});
    expect(weapon(1), {"Rifle", false, "Owned", false});
}

TEST_F(StoreTest, StoredSelectionsOutsideTheCataloguesFallBackToTheFirstItem) {
    // The last valid indices are 3 for weapons and 2 for characters, so both stored values lie
    // past the end.
    Engine::PlayerPrefs::SetInt(SaveKeys::WeaponIndex, 7);
    Engine::PlayerPrefs::SetInt(SaveKeys::PlayerIndex, 9);
    OpenMenu();
    EXPECT_EQ(Store().WeaponIndexSelect, 0);
    EXPECT_EQ(Store().CharacterIndexSelect, 0);
    EXPECT_EQ(ShownWeapon(), 0);
    // An inactive object is not found by name, so finding only the scout means that the scout's
    // preview is the one shown.
    EXPECT_NE(Engine::SceneManager::Find("PreviewScout"), nullptr);
    EXPECT_EQ(Engine::SceneManager::Find("PreviewSoldier"), nullptr);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::WeaponIndex, -1), 7) << "rewritten only by a selection";
    // The character index is written back as 0 merely by opening the menu, unlike the weapon
    // index, which keeps its 7.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::PlayerIndex, -1), 0);
}

TEST_F(StoreTest, ABoughtCharacterKeepsItsPriceAndTheNextPressOnlySelects) {
    Engine::PlayerPrefs::SetInt(SaveKeys::LevelKey, 2);
    Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 200);
    // The rifle is selected in advance so that the soldier's preview, shown only after the
    // purchase, can be seen to take over a weapon other than the first.
    Engine::PlayerPrefs::SetInt(SaveKeys::WeaponIndex, kRifle);
    OpenMenu();
    OpenStore("CharacterStoreButton");
    CharacterCard& soldier = Character(kSoldier);
    ASSERT_TRUE(soldier.GetSelectButton()->Press());
    EXPECT_EQ(Label("Coins"), "+0");
    EXPECT_EQ(PriceOf(soldier), "Select");
    // Since the price stays at 200, ownership rests on is_Puy alone, and the next press must go by
    // that flag to avoid charging again.
    EXPECT_EQ(Store()._CharacterData[kSoldier].price, 200);
    EXPECT_TRUE(Store()._CharacterData[kSoldier].is_Puy);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::PlayerIndex, -1), kSoldier);
    EXPECT_NE(Engine::SceneManager::Find("PreviewSoldier"), nullptr);
    EXPECT_EQ(Engine::SceneManager::Find("PreviewScout"), nullptr);
    EXPECT_EQ(Store().CharacterIndexSelect, kSoldier);
    EXPECT_EQ(Engine::SceneManager::Find("PreviewSoldier")->GetComponent<weaponSwap>()->GetWeaponIndex(),
              kRifle)
        << "the newly shown character holds the selected weapon";

    // Puts the stored selection back to the scout. Otherwise the last check would pass on the
    // value left by the first press, even if the second did nothing.
    Engine::PlayerPrefs::SetInt(SaveKeys::PlayerIndex, 0);
    ASSERT_TRUE(soldier.GetSelectButton()->Press());
    EXPECT_EQ(Label("Coins"), "+0") << "no second charge";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SaveKeys::PlayerIndex, -1), kSoldier);
}

TEST_F(StoreTest, EntriesWithoutPicturesAreRepairedAndGetNoCard) {
    // The rifle's entry has a null weapon_Sprite but a valid locked picture, and is marked both
    // owned and selected, so each of the fields that the repair clears starts out set.
    WriteText(
        WeaponFile(),
        R"({"Items":[{"price":0,"WeaponDamage":10,"weapon_Sprite":"Pictures/Store/Pistol.png",)"
        R"("Unlook_Sprite":"Pictures/Store/PistolLocked.png","LevelToOpen":1,"is_Puy":true,"is_select":false},)"
        R"({"price":0,"WeaponDamage":8,"weapon_Sprite":null,"Unlook_Sprite":"Pictures/Store/RifleLocked.png",)"
        R"("LevelToOpen":1,"is_Puy":true,"is_select":true},)"
        R"({"price":260,"WeaponDamage":12,"weapon_Sprite":"Pictures/Store/Shotgun.png",)"
        R"("Unlook_Sprite":"Pictures/Store/ShotgunLocked.png","LevelToOpen":2,"is_Puy":false,"is_select":false},)"
        R"({"price":520,"WeaponDamage":6,"weapon_Sprite":"Pictures/Store/Minigun.png",)"
        R"("Unlook_Sprite":"Pictures/Store/MinigunLocked.png","LevelToOpen":4,"is_Puy":false,"is_select":false}]})");
    OpenMenu();
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Weapon 1 has null sprites. This weapon will be skipped."));
    const WeaponsData& rifle = Store().weaponsData[kRifle];
    EXPECT_EQ(rifle.WeaponDamage, 8);
    // One missing picture is enough to drop both, along with ownership and selection, while the
    // other data, such as the damage of 8, stays. The entry remains in the list, so later indices
    // do not shift.
    EXPECT_FALSE(rifle.weapon_Sprite || rifle.Unlook_Sprite || rifle.is_Puy || rifle.is_select);

    Engine::Transform* column = Store().WeaponStoreParent();
    ASSERT_EQ(column->GetChildCount(), 3u);
    EXPECT_EQ(Weapon(1).GetWeaponIndex(), kShotgun) << "the column skips the entry, the binding does not";
    const auto* second = column->GetChild(1)->GetGameObject().GetComponent<Engine::RectTransform>();
    // The second card lies one card height plus a gap of 20 below the top: at a height of 100 that
    // is y = -120. The skipped entry leaves no hole in the column.
    EXPECT_FLOAT_EQ(second->GetAnchoredPosition().y, -(20.0f + second->GetSizeDelta().y));
}

TEST_F(StoreTest, ACorruptCatalogueIsKeptAsideAndTheStoreStartsFromItsOwn) {
    // The text breaks off inside the first item, so it cannot be parsed as JSON.
    WriteText(CharacterFile(), R"({"Items":[{"price":0,"PlayerHealth":1)");
    OpenMenu();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Failed to load character data: " + CharacterFile().string()));
    const auto aside = KeptAside("filesSaveCharacterData.json");
    ASSERT_EQ(aside.size(), 1u);
    // The copy set aside holds the unreadable text unchanged, so the player's data is not lost
    // when the store writes its own list.
    EXPECT_EQ(ReadText(aside.front()), R"({"Items":[{"price":0,"PlayerHealth":1)");
    EXPECT_EQ(Store()._CharacterData.size(), 3u);
    EXPECT_EQ(Store().CharacterStoreParent()->GetChildCount(), 3u);
    // The default given here is empty, so three entries mean that a readable catalogue is again
    // stored under the usual key.
    EXPECT_EQ(SaveSystem::LoadList<CharacterData>(SaveKeys::SaveCharacterData, {}).size(), 3u);
}

}  // namespace
