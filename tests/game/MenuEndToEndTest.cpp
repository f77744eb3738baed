/*
 * Follows one purchase through the real menu, from a tap on a card to the state found after a
 * restart. Taps go through UIInput with a frame after each, and StoreManager is looked up on every
 * use, so nothing found before Restart() is relied on after it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/weaponSwap.h"
#include "game/progression/StoreManager.h"
#include "game/progression/WeaponCard.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

class MenuEndToEndTest : public GameTest::GameFixture {
protected:
    void Tap(const Engine::GameObject& object) {
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << object.GetName();
        Engine::UIInput::Tap(*rect);
        Frame();
    }
    // Looks the manager up anew each time, because the one from before a restart must not be used
    // afterwards.
    StoreManager& Store() { return Get<StoreManager>(); }
};

// A player opens the weapon store, buys the rifle by tapping its card, quits, and starts again.
TEST_F(MenuEndToEndTest, APurchaseMadeThroughTheUiIsThereAfterARestart) {
    Engine::PlayerPrefs::SetInt(SaveKeys::MonyKey, 500);
    OpenMenu();
    Tap(Object("WeaponStoreButton"));
    Frames(60);
    ASSERT_EQ(Label("StoreTitle"), "Weapons");

    Engine::Transform* column = Store().WeaponStoreParent();
    ASSERT_EQ(column->GetChildCount(), 4u);
    auto* rifle = column->GetChild(1)->GetGameObject().GetComponent<WeaponCard>();
    Tap(rifle->GetGetButton()->GetGameObject());
    // The rifle costs 120: 500 - 120 = 380.
    EXPECT_EQ(Label("Coins"), "+380");
    EXPECT_EQ(Label("Price"), "Get") << "the pistol card comes first";
    Tap(Object("CloseStoreButton"));
    Frames(60);
    EXPECT_EQ(Engine::SceneManager::Find("StorePanel"), nullptr);

    Restart();
    OpenMenu();
    EXPECT_EQ(Label("Coins"), "+380");
    // Buying also selects the weapon, and both facts are restored, along with a price of 0 for the
    // owned item.
    EXPECT_EQ(Store().WeaponIndexSelect, 1);
    EXPECT_TRUE(Store().weaponsData[1].is_Puy);
    EXPECT_EQ(Store().weaponsData[1].price, 0);
    EXPECT_EQ(Object("PreviewScout").GetComponent<weaponSwap>()->GetWeaponIndex(), 1);
    Engine::GameObject* shown = Engine::SceneManager::Find("Rifle");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTransform().GetParent()->GetObjectName(), "PreviewScout");
    // The preview shows just the selected weapon; the pistol must not be found beside it.
    EXPECT_EQ(Engine::SceneManager::Find("Pistol"), nullptr);

    Tap(Object("WeaponStoreButton"));
    Frames(60);
    // The card is fetched again, since the earlier pointer belongs to the menu before the restart.
    auto* again = Store().WeaponStoreParent()->GetChild(1)->GetGameObject().GetComponent<WeaponCard>();
    EXPECT_TRUE(again->GetWeaponsData().is_Puy);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
