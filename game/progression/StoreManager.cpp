/*
 * Runs the two stores of the main menu from saved catalogue to cards on screen. `Start` reads the
 * stored selections, loads both catalogues over the editor's, applies the selections to the
 * previews and then builds the cards. The weapon and character sides share the templates `Load`,
 * `Repair`, `Save` and `GenerateCards`. Catalogue indices tie everything together: cards, names
 * and stored selections refer to entries by position, so entries are repaired in place and not
 * removed.
 */
#include "game/progression/StoreManager.h"

#include <fmt/format.h>

#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/weaponSwap.h"
#include "game/progression/CharacterCard.h"
#include "game/progression/MainMenuManager.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/WeaponCard.h"
#include "game/shared/SaveKeys.h"

namespace {

constexpr float kCardSpacing = 20.0f;

// Both pictures are needed; an entry with just one counts as broken.
bool HasPictures(const WeaponsData& entry) {
    return entry.weapon_Sprite && entry.Unlook_Sprite;
}
bool HasPictures(const CharacterData& entry) {
    return entry.Ch_Sprite && entry.Ch_Look_Sprite;
}

// An entry whose pictures are gone keeps what the store shows as numbers and loses its pictures
// and flags, so that it is skipped rather than shown broken.
WeaponsData Stripped(const WeaponsData& entry) {
    // Starts from a default entry, so whatever is not copied below falls back to its default.
    WeaponsData out;
    out.price = entry.price;
    out.WeaponDamage = entry.WeaponDamage;
    out.LevelToOpen = entry.LevelToOpen;
    return out;
}
CharacterData Stripped(const CharacterData& entry) {
    CharacterData out;
    out.price = entry.price;
    out.PlayerHealth = entry.PlayerHealth;
    out.LevelToOpen = entry.LevelToOpen;
    return out;
}

// Replaces broken entries in place, which keeps the index of the others. Either text may be null
// to stay silent; `{0}` in it becomes the entry's index. The texts arrive as parameters, hence
// `fmt::runtime` in place of a format checked at compile time.
template <class T>
void Repair(std::vector<T>& catalogue, const char* warning, const char* resetLog) {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (HasPictures(catalogue[i])) continue;
        if (warning) Engine::Debug::LogWarning(fmt::format(fmt::runtime(warning), i));
        catalogue[i] = Stripped(catalogue[i]);
        if (resetLog) Engine::Debug::Log(fmt::format(fmt::runtime(resetLog), i));
    }
}

// `catalogue` is both the fallback handed to the load and the place for its result. It is assigned
// only once `LoadList` has returned, so an exception from the load leaves the previous entries
// untouched.
template <class T>
void Load(std::vector<T>& catalogue, const char* key, const char* nullWarning, const char* failure) {
    try {
        catalogue = SaveSystem::LoadList(key, catalogue);
        Repair(catalogue, nullWarning, nullptr);
    } catch (const std::exception& error) {
        // The unreadable file was kept aside by the load; the editor catalogue stays, so the
        // player still has a working store and the free items.
        Engine::Debug::LogWarning(std::string(failure) + error.what());
    }
}

// Lets no standard exception out, so a failed save doesn't interrupt a selection. `SaveError` must
// be caught first, because it is itself a `std::exception` and the general handler would log it a
// second time.
template <class T>
void Save(const std::vector<T>& catalogue, const char* key) {
    try {
        SaveSystem::SaveArray(catalogue, key);
    } catch (const SaveError&) {
        // Already logged by the saved files, which keep the catalogue and retry it; the save notice
        // tells the player. The store goes on with the catalogue in memory.
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("Could not save the catalogue: ") + error.what());
    }
}

// Rebuilds one column from scratch. The check on the template and the parent comes before the
// clearing, so a missing template leaves the existing cards alone.
template <class Card, class T>
void GenerateCards(StoreManager& store, const std::shared_ptr<Engine::Template>& card,
                   Engine::Transform* parent, const std::vector<T>& catalogue, const char* missingError) {
    if (!card || !parent) {
        Engine::Debug::LogError(missingError);
        return;
    }
    // Takes the last child each time and relies on the immediate destruction lowering the child
    // count; a deferred one would keep this loop running.
    while (parent->GetChildCount() > 0) {
        Engine::DestroyImmediate(&parent->GetChild(parent->GetChildCount() - 1)->GetGameObject());
    }
    // Counts the cards made, while `i` counts catalogue entries. If entry 1 of three has no
    // pictures, entry 2 takes place 1 in the column, without a gap, but its card is still set up
    // with index 2.
    int k = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (!HasPictures(catalogue[i])) continue;
        Engine::GameObject& made = card->Instantiate(parent);
        if (auto* rect = made.GetComponent<Engine::RectTransform>()) {
            // Anchored to the top centre of the column, so the negative offsets run downwards from
            // its upper edge.
            rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            rect->SetAnchoredPosition(store.CalculateCardPosition(k, rect->GetSizeDelta().y, kCardSpacing));
        }
        if (auto* component = made.GetComponent<Card>()) component->SetUp(&store, static_cast<int>(i));
        made.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        made.SetActive(true);
        ++k;
    }
}

}  // namespace

Engine::Transform* StoreManager::WeaponStoreParent() const {
    return WeaponStorePerant.Get();
}
Engine::Transform* StoreManager::CharacterStoreParent() const {
    return CharacterStorePerant.Get();
}

// The order matters: the stored selections can be checked only once the catalogues are loaded, and
// the weapon selection must be valid before the character preview takes it over. The cards come
// last, when the catalogues and selections they show are settled.
void StoreManager::Start() {
    Engine::Debug::Log("=== StoreManager Start() ===");
    SetupParentContainers();
    if (MainMenuManager* menu = MainMenuManager::instance()) {
        WeaponIndexSelect = menu->ChackPlayerPrafs(SaveKeys::WeaponIndex, 0);
        CharacterIndexSelect = menu->ChackPlayerPrafs(SaveKeys::PlayerIndex, 0);
    } else {
        Engine::Debug::LogWarning("MainMenuManager.instance is null! Using default values.");
        WeaponIndexSelect = 0;
        CharacterIndexSelect = 0;
    }
    LoadWeaponData();
    LoadCharacterData();

    std::vector<weaponSwap*> swaps;
    GetGameObject().GetScene().FindObjectsOfType(swaps);
    // Takes the first one found. `unActiveCharacters` below replaces it when the shown character
    // carries its own.
    _weaponSwap = swaps.empty() ? Engine::Handle<weaponSwap>() : Engine::Handle<weaponSwap>(swaps.front());
    if (swaps.empty()) {
        Engine::Debug::LogWarning("weaponSwap component not found! Some functionality may be limited.");
        Engine::Debug::LogError(
            "No weaponSwap component found in the scene! Please assign one manually in the Inspector.");
    }

    // A stored index may not fit the loaded catalogue: 5 with four weapons becomes 0. With an
    // empty catalogue 0 is out of range too, and `unActiveWeapon` then just warns and returns.
    if (WeaponIndexSelect < 0 || WeaponIndexSelect >= static_cast<int>(weaponsData.size()))
        WeaponIndexSelect = 0;
    unActiveWeapon(WeaponIndexSelect);
    // Checked against the previews in `Characters`, not against the entries of `_CharacterData`.
    if (CharacterIndexSelect < 0 || CharacterIndexSelect >= static_cast<int>(Characters.size()))
        CharacterIndexSelect = 0;
    unActiveCharacters(CharacterIndexSelect);

    Engine::Debug::Log("Generating cards...");
    GenerateCardWeapon();
    GenerateCardWeCharacter();
    Engine::Debug::Log("=== StoreManager Start() Complete ===");
}

namespace {

// The sign is tested before the cast, since a negative index would turn into a huge unsigned
// number. The name lists may be shorter than the catalogues; entries beyond their end get an empty
// name.
std::string NameAt(const std::vector<std::string>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < names.size()
               ? names[static_cast<std::size_t>(index)]
               : std::string();
}

}  // namespace

std::string StoreManager::GetWeaponName(int index) const {
    return NameAt(weaponNames, index);
}

std::string StoreManager::GetCharacterName(int index) const {
    return NameAt(characterNames, index);
}

// Reads the cards from the columns' children, so no separate list has to be kept in step when
// cards are rebuilt. Each child is asked for both card types, and children with neither are passed
// over.
void StoreManager::ShowCardStatus() const {
    for (const Engine::Transform* column : {WeaponStorePerant.Get(), CharacterStorePerant.Get()}) {
        if (!column) continue;
        for (std::size_t i = 0; i < column->GetChildCount(); ++i) {
            Engine::GameObject& card = column->GetChild(i)->GetGameObject();
            if (auto* weaponCard = card.GetComponent<WeaponCard>()) weaponCard->ShowStatus();
            if (auto* characterCard = card.GetComponent<CharacterCard>()) characterCard->ShowStatus();
        }
    }
}

void StoreManager::SetupParentContainers() {
    Engine::Debug::Log("Setting up parent containers...");
    // A column that isn't assigned is skipped here without a message; `GenerateCards` reports it
    // later.
    for (Engine::Transform* parent : {WeaponStorePerant.Get(), CharacterStorePerant.Get()}) {
        if (!parent) continue;
        if (auto* rect = parent->GetGameObject().GetComponent<Engine::RectTransform>()) {
            rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect->SetPivot({0.5f, 1.0f});
        }
    }
    Engine::Debug::Log("Parent containers setup complete!");
}

// The weapon entries loaded earlier, or set in the editor, serve as the fallback for the file, so
// calling this again starts from the current list.
void StoreManager::LoadWeaponData() {
    Load(weaponsData, SaveKeys::SaveWeaponData, "Weapon {0} has null sprites. This weapon will be skipped.",
         "Failed to load weapon data: ");
}

void StoreManager::LoadCharacterData() {
    Load(_CharacterData, SaveKeys::SaveCharacterData,
         "Character {0} has null sprites. This character will be skipped.",
         "Failed to load character data: ");
}

void StoreManager::SaveWeapons() const {
    Save(weaponsData, SaveKeys::SaveWeaponData);
}
void StoreManager::SaveCharacters() const {
    Save(_CharacterData, SaveKeys::SaveCharacterData);
}

// Does not change `WeaponIndexSelect`; that is up to the caller, as in `SelectWeapon`. The flags
// are cleared and the catalogue saved even when there is no preview to update.
void StoreManager::unActiveWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(weaponsData.size())) {
        Engine::Debug::LogWarning("Invalid weapon index: " + std::to_string(index));
        return;
    }
    for (WeaponsData& entry : weaponsData) entry.is_select = false;
    if (weaponSwap* swap = _weaponSwap.Get()) {
        swap->SetWeapon(index);
    } else {
        Engine::Debug::LogWarning(
            "Cannot set weapon: weaponSwap component is not assigned! Please assign it in the Inspector.");
    }
    SaveWeapons();
}

// Hides all previews before showing one, so two are not left visible together. An index outside
// `Characters` changes and saves nothing.
void StoreManager::unActiveCharacters(int index) {
    if (index < 0 || index >= static_cast<int>(Characters.size())) {
        Engine::Debug::LogWarning("Invalid character index: " + std::to_string(index));
        return;
    }
    for (const auto& character : Characters) {
        if (Engine::GameObject* object = character.Get()) object->SetActive(false);
    }
    if (Engine::GameObject* shown = Characters[static_cast<std::size_t>(index)].Get()) {
        shown->SetActive(true);
        CharacterIndexSelect = index;
        // Later weapon changes must reach the character now on screen, so its own `weaponSwap`
        // takes over and gets the selected weapon at once. A character without one leaves the
        // earlier handle in place.
        if (weaponSwap* swap = shown->GetComponent<weaponSwap>()) {
            _weaponSwap = Engine::Handle<weaponSwap>(swap);
            swap->SetWeapon(WeaponIndexSelect);
        }
    }
    // Stores the member and not `index`: with an empty handle at `index` the selection has not
    // changed.
    Engine::PlayerPrefs::SetInt(SaveKeys::PlayerIndex, CharacterIndexSelect);
    SaveCharacters();
}

void StoreManager::SelectWeapon(int weaponIndex) {
    // Checked here as well, because `unActiveWeapon` returns nothing that would tell of a refused
    // index, and the bad number would then be stored below.
    if (weaponIndex < 0 || weaponIndex >= static_cast<int>(weaponsData.size())) return;
    unActiveWeapon(weaponIndex);
    WeaponIndexSelect = weaponIndex;
    Engine::PlayerPrefs::SetInt(SaveKeys::WeaponIndex, weaponIndex);
}

// Each card sits one card height plus one spacing below the last. With a height of 100 and a
// spacing of 20, index 0 gives 0, index 1 gives -120 and index 2 gives -240.
Engine::Vector2 StoreManager::CalculateCardPosition(int index, float cardHeight, float spacing) const {
    return {0.0f, -(static_cast<float>(index) * cardHeight + static_cast<float>(index) * spacing)};
}

void StoreManager::GenerateCardWeapon() {
    GenerateCards<WeaponCard>(*this, CardWeaponStore, WeaponStorePerant.Get(), weaponsData,
                              "CardWeaponStore or WeaponStorePerant is null!");
}

void StoreManager::GenerateCardWeCharacter() {
    GenerateCards<CharacterCard>(*this, _CharacterCard, CharacterStorePerant.Get(), _CharacterData,
                                 "_CharacterCard or CharacterStorePerant is null!");
}

// Null is refused, so the current assignment can't be cleared this way. The new component is given
// the selected weapon straight away, if that index fits the catalogue.
void StoreManager::AssignWeaponSwap(weaponSwap* weaponSwapComponent) {
    if (!weaponSwapComponent) {
        Engine::Debug::LogError("Cannot assign null weaponSwap component!");
        return;
    }
    _weaponSwap = Engine::Handle<weaponSwap>(weaponSwapComponent);
    Engine::Debug::Log("weaponSwap component manually assigned: " + weaponSwapComponent->GetObjectName());
    if (WeaponIndexSelect >= 0 && WeaponIndexSelect < static_cast<int>(weaponsData.size())) {
        weaponSwapComponent->SetWeapon(WeaponIndexSelect);
    }
}

bool StoreManager::IsWeaponSwapAssigned() const {
    return _weaponSwap.Get() != nullptr;
}

// Touches only entries that lack a picture; intact ones keep their values and flags. Both
// catalogues are saved even when nothing needed repair. The cards are not rebuilt here.
void StoreManager::ResetCorruptedData() {
    Engine::Debug::Log("Resetting corrupted weapon and character data...");
    Repair(weaponsData, nullptr, "Reset weapon {0} data");
    Repair(_CharacterData, nullptr, "Reset character {0} data");
    SaveWeapons();
    SaveCharacters();
    Engine::Debug::Log("Data reset complete. Please reassign sprites in the Inspector.");
}

void StoreManager::DebugCardPositioning() const {
    for (Engine::Transform* parent : {WeaponStorePerant.Get(), CharacterStorePerant.Get()}) {
        if (!parent) continue;
        for (Engine::Transform* child : parent->GetChildren()) {
            const auto* rect = child->GetGameObject().GetComponent<Engine::RectTransform>();
            // A child without a `RectTransform` is logged at (0, 0), the same as a first card in
            // its proper place.
            const Engine::Vector2 at = rect ? rect->GetAnchoredPosition() : Engine::Vector2{};
            Engine::Debug::Log(fmt::format("{} / {}: ({}, {})", parent->GetObjectName(),
                                           child->GetObjectName(), at.x, at.y));
        }
    }
}

// Logs the index held by the preview itself, which can be compared with `WeaponIndexSelect` from
// `DebugDataStatus`.
void StoreManager::DebugWeaponSwapStatus() const {
    const weaponSwap* swap = _weaponSwap.Get();
    Engine::Debug::Log(
        swap ? fmt::format("weaponSwap: {} shows weapon {}", swap->GetObjectName(), swap->GetWeaponIndex())
             : std::string("weaponSwap: none"));
}

void StoreManager::DebugDataStatus() const {
    Engine::Debug::Log(fmt::format("Weapons: {} (selected {}), characters: {} (selected {})",
                                   weaponsData.size(), WeaponIndexSelect, _CharacterData.size(),
                                   CharacterIndexSelect));
}

void StoreManager::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("CardWeaponStore", CardWeaponStore);
    visit.Field("WeaponStorePerant", WeaponStorePerant);
    visit.Field("weaponsData", weaponsData);
    visit.Field("WeaponIndexSelect", WeaponIndexSelect);
    visit.Field("Characters", Characters);
    visit.Field("_CharacterData", _CharacterData);
    visit.Field("_CharacterCard", _CharacterCard);
    visit.Field("CharacterStorePerant", CharacterStorePerant);
    visit.Field("CharacterIndexSelect", CharacterIndexSelect);
    visit.Field("_weaponSwap", _weaponSwap);
    // The names are visited here as fields of the component, while `SaveWeapons` and
    // `SaveCharacters` write only the catalogue vectors.
    visit.Field("weaponNames", weaponNames);
    visit.Field("characterNames", characterNames);
    Super::VisitFields(visit);
}
