/*
 * Checks how catalogues of weapons and characters are written to JSON files and read back.
 * Catalogue supplies three known weapons that serve both as saved data and as the default passed
 * to LoadList. The tests go from exact output, through a plain round trip, to files that cannot be
 * read at all and files with single bad values. An unreadable file is moved aside and the load
 * throws, while a repairable one is copied aside and filled in from the default.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/progression/CharacterData.h"
#include "game/progression/JsonHelper.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/WeaponsData.h"
#include "game/shared/SaveKeys.h"
#include "tests/game/GameTestSupport.h"

namespace {

using GameTest::fs::path;

// The name becomes a path: Rifle gives Pictures/Store/Rifle.png.
std::shared_ptr<Engine::Sprite> Picture(const std::string& name) {
    return Engine::Sprite::FromFile("Pictures/Store/" + name + ".png");
}

// A null picture leaves both sprites unset, which the writer turns into JSON null. Otherwise the
// second sprite is the same name with Locked added.
WeaponsData Weapon(int price, int damage, const char* picture, int level, bool bought) {
    WeaponsData w;
    w.price = price;
    w.WeaponDamage = damage;
    if (picture) {
        w.weapon_Sprite = Picture(picture);
        w.Unlook_Sprite = Picture(std::string(picture) + "Locked");
    }
    w.LevelToOpen = level;
    w.is_Puy = bought;
    return w;
}

// Positions matter, since the tests address entries by index: 0 is the pistol, 1 the rifle at 120,
// 2 the shotgun at 260.
std::vector<WeaponsData> Catalogue() {
    return {Weapon(0, 10, "Pistol", 1, true), Weapon(120, 8, "Rifle", 1, false),
            Weapon(260, 12, "Shotgun", 2, false)};
}

class SaveSystemTest : public GameTest::GameFixture {};

TEST_F(SaveSystemTest, CataloguesAreWrittenByteForByteUnderTheirKeys) {
    auto weapons = Catalogue();
    weapons[2] = Weapon(260, 12, nullptr, 2, false);
    weapons[1].is_select = true;
    SaveSystem::SaveArray(weapons, SaveKeys::SaveWeaponData);
    // The key is joined to "files" without a separator, so the result is one file name,
    // filesSaveWeaponData.json, directly in the data folder.
    EXPECT_EQ(SaveSystem::GetPath(SaveKeys::SaveWeaponData),
              (folder / "files").string() + "SaveWeaponData.json");
    EXPECT_EQ(
        ReadText(WeaponFile()),
        R"({"Items":[{"price":0,"WeaponDamage":10,"weapon_Sprite":"Pictures/Store/Pistol.png",)"
        R"("Unlook_Sprite":"Pictures/Store/PistolLocked.png","LevelToOpen":1,"is_Puy":true,"is_select":false},)"
        R"({"price":120,"WeaponDamage":8,"weapon_Sprite":"Pictures/Store/Rifle.png",)"
        R"("Unlook_Sprite":"Pictures/Store/RifleLocked.png","LevelToOpen":1,"is_Puy":false,"is_select":true},)"
        R"({"price":260,"WeaponDamage":12,"weapon_Sprite":null,"Unlook_Sprite":null,"LevelToOpen":2,)"
        R"("is_Puy":false,"is_select":false}]})");

    CharacterData tank;
    tank.price = 450;
    tank.PlayerHealth = 250;
    tank.Ch_Sprite = Picture("Tank");
    tank.Ch_Look_Sprite = Picture("TankLocked");
    tank.LevelToOpen = 3;
    SaveSystem::SaveArray(std::vector<CharacterData>{tank}, SaveKeys::SaveCharacterData);
    EXPECT_EQ(ReadText(CharacterFile()),
              R"({"Items":[{"price":450,"PlayerHealth":250,"Ch_Sprite":"Pictures/Store/Tank.png",)"
              R"("Ch_Look_Sprite":"Pictures/Store/TankLocked.png","LevelToOpen":3,"is_Puy":false}]})");

    // An empty list still writes a file with an empty Items array, and it replaces the tank saved
    // before.
    SaveSystem::SaveArray(std::vector<CharacterData>{}, SaveKeys::SaveCharacterData);
    EXPECT_EQ(ReadText(CharacterFile()), R"({"Items":[]})");
    EXPECT_FALSE(GameTest::fs::exists(folder / "files")) << "names are appended, no folder is made";
}

TEST_F(SaveSystemTest, ALoadGivesBackTheSameRecordsAndPictures) {
    const auto defaults = Catalogue();
    EXPECT_EQ(SaveSystem::LoadList(SaveKeys::SaveWeaponData, defaults).size(), 3u) << "no file: the default";

    auto saved = Catalogue();
    // Differs from the default's 120 and false, so the checks below can tell a value read from the
    // file from one filled in by default. A price of 0 is a valid value and is not repaired.
    saved[1].price = 0;
    saved[1].is_Puy = true;
    SaveSystem::SaveArray(saved, SaveKeys::SaveWeaponData);
    const auto loaded = SaveSystem::LoadList(SaveKeys::SaveWeaponData, defaults);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[1].price, 0);
    EXPECT_TRUE(loaded[1].is_Puy);
    ASSERT_TRUE(loaded[2].Unlook_Sprite);
    EXPECT_EQ(loaded[2].Unlook_Sprite->GetPath(), "Pictures/Store/ShotgunLocked.png");
    // No warning and no copy kept aside: a file that needs no repair is left as it is.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, WeaponFile().string()));
    EXPECT_TRUE(KeptAside("filesSaveWeaponData.json").empty());
}

TEST_F(SaveSystemTest, AnUnreadableCatalogueIsKeptAsideBeforeAnythingElseHappens) {
    // In order: empty, cut off in the middle, not JSON, no Items, Items that is not an array, and
    // an array at the top level. The last case is valid JSON padded with spaces, so its size
    // alone, 12 bytes over the limit, makes it fail.
    const std::string cases[] = {
        "",
        R"({"Items":[{"price":0,"WeaponDamage":10,"weap)",
        "not a catalogue",
        "{}",
        R"({"Items":{"price":1}})",
        R"([{"price":1}])",
        // Found by fuzzing: a number beyond any type ended the game instead of being kept aside.
        R"({"Items":[{"price":1e400,"WeaponDamage":10}]})",
        R"({"Items":[]})" + std::string(SaveSystem::kMaxFileBytes, ' '),
    };
    for (const std::string& text : cases) {
        // Cut to 40 characters because the last case is larger than the file limit.
        SCOPED_TRACE(text.substr(0, 40));
        WriteText(WeaponFile(), text);
        try {
            (void)SaveSystem::LoadList(SaveKeys::SaveWeaponData, Catalogue());
            ADD_FAILURE() << "the load should fail";
        } catch (const SaveError& error) {
            // The message has to name the file and say that it was kept, since the caller gets no
            // list back.
            EXPECT_NE(std::string(error.what()).find(WeaponFile().string()), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find("kept as"), std::string::npos) << error.what();
        }
        // The file was moved, not copied, so the next load would find none and use the default.
        EXPECT_FALSE(GameTest::fs::exists(WeaponFile()));
        const auto aside = KeptAside("filesSaveWeaponData.json");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside.front()), text) << "the player's file is kept whole";
        // Removed so that the next case again finds exactly one file kept aside.
        GameTest::fs::remove(aside.front());
    }
}

TEST_F(SaveSystemTest, BadValuesAreRepairedFromTheDefaultAndReported) {
    // Entry 0 is owned but its price is text; entry 1 has a negative price and an unknown picture;
    // entry 2 is missing; entries beyond the game's catalogue are dropped.
    WriteText(
        WeaponFile(),
        R"({"Items":[{"price":"free","WeaponDamage":10,"weapon_Sprite":"Pictures/Store/Pistol.png",)"
        R"("Unlook_Sprite":"Pictures/Store/PistolLocked.png","LevelToOpen":1,"is_Puy":true,"is_select":false},)"
        R"({"price":-5,"WeaponDamage":8,"weapon_Sprite":"Pictures/Nowhere.png",)"
        R"("Unlook_Sprite":"Pictures/Store/RifleLocked.png","LevelToOpen":1,"is_Puy":true,"is_select":false}]})");
    const auto loaded = SaveSystem::LoadList(SaveKeys::SaveWeaponData, Catalogue());
    ASSERT_EQ(loaded.size(), 3u);
    // The text "free" is replaced by the default entry's price, which is 0 for the pistol.
    EXPECT_EQ(loaded[0].price, 0);
    EXPECT_TRUE(loaded[0].is_Puy) << "what the player owns survives a bad neighbour value";
    // Only the bad field is replaced: -5 becomes the default 120, while is_Puy stays true as in
    // the file, although the default says false.
    EXPECT_EQ(loaded[1].price, 120);
    EXPECT_TRUE(loaded[1].is_Puy);
    ASSERT_TRUE(loaded[1].weapon_Sprite);
    EXPECT_EQ(loaded[1].weapon_Sprite->GetPath(), "Pictures/Store/Rifle.png");
    // The file has two entries, so the third comes whole from the default.
    EXPECT_EQ(loaded[2].price, 260);
    for (const char* problem :
         {"$.Items[0].price: expected a whole number", "$.Items[1].price: -5 is outside",
          "$.Items[1].weapon_Sprite: unknown picture", "$.Items[2]: missing"}) {
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, problem)) << problem;
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, WeaponFile().string() + ": "));
    const auto aside = KeptAside("filesSaveWeaponData.json");
    ASSERT_EQ(aside.size(), 1u) << "the original stays readable";
    EXPECT_EQ(ReadText(aside.front()), ReadText(WeaponFile())) << "copied: in place until a save replaces it";

    std::vector<std::string> problems;
    auto five = Catalogue();
    five.push_back(Weapon(1, 1, "Minigun", 1, false));
    five.push_back(Weapon(2, 2, "Minigun", 1, true));
    // Here the three loaded weapons act as the default, and their number sets the length of the
    // result. Of the five entries, indexes 3 and 4 are dropped, with one problem reported for
    // each.
    const auto fitted = JsonHelper::FromJson<WeaponsData>(JsonHelper::ToJson(five), &loaded, &problems);
    EXPECT_EQ(fitted.size(), 3u);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "$.Items[3]: dropped, the game knows 3 entries");
}

}  // namespace
