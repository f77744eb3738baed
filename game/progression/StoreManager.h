#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "game/progression/CharacterData.h"
#include "game/progression/WeaponsData.h"

namespace Engine {
class GameObject;
class Template;
class Transform;
}  // namespace Engine
class weaponSwap;

/// The main menu's two stores: owns the weapon and character catalogues, the selections and the
/// two columns of cards built from the catalogues at start. Buying and selecting happen on the
/// cards (`WeaponCard`, `CharacterCard`), which call back here; every selection is saved at once.
class StoreManager final : public Engine::Component {
    ENGINE_OBJECT(StoreManager, Engine::Component)

public:
    [[nodiscard]] Engine::Transform* WeaponStoreParent() const;
    [[nodiscard]] Engine::Transform* CharacterStoreParent() const;

    /// Load the catalogue files over the editor catalogues and repair entries without pictures.
    /// A file that cannot be read leaves the editor catalogue in place (the file is kept aside).
    void LoadWeaponData();
    void LoadCharacterData();

    /// Clears every weapon's selection flag, shows weapon `index` on the preview, saves the
    /// weapon catalogue.
    void unActiveWeapon(int index);
    /// Shows character preview `index` (holding the selected weapon), stores it under
    /// `PlayerIndex` and saves the character catalogue.
    void unActiveCharacters(int index);
    /// Selects weapon `weaponIndex` and stores the choice under `WeaponIndex`.
    void SelectWeapon(int weaponIndex);

    /// Rebuild the card columns from the catalogues (entries without pictures get no card).
    void GenerateCardWeapon();
    void GenerateCardWeCharacter();
    /// Stretches both columns over their parents, pivot at the top centre.
    void SetupParentContainers();
    /// Where card `index` sits in its column.
    [[nodiscard]] Engine::Vector2 CalculateCardPosition(int index, float cardHeight, float spacing) const;

    void AssignWeaponSwap(weaponSwap* weaponSwapComponent);
    [[nodiscard]] bool IsWeaponSwapAssigned() const;

    /// The name shown on the card of catalogue entry `index` (empty when the editor gave none):
    /// names are the store's content, not part of the saved catalogue records.
    [[nodiscard]] std::string GetWeaponName(int index) const;
    [[nodiscard]] std::string GetCharacterName(int index) const;
    /// Has every card of both columns show its status again (see `StoreCardStatus`): after a
    /// purchase or a selection, which change what the other cards tell too.
    void ShowCardStatus() const;

    /// Editor command: repairs entries with missing pictures and saves both catalogues.
    void ResetCorruptedData();

    /// Diagnostics written to the log.
    void DebugCardPositioning() const;
    void DebugWeaponSwapStatus() const;
    void DebugDataStatus() const;

    std::vector<WeaponsData> weaponsData;
    int WeaponIndexSelect = 0;
    std::vector<Engine::Handle<Engine::GameObject>> Characters;
    std::vector<CharacterData> _CharacterData;
    int CharacterIndexSelect = 0;
    /// The cards' item names, in catalogue order.
    std::vector<std::string> weaponNames;
    std::vector<std::string> characterNames;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Start() override;

private:
    void SaveWeapons() const;
    void SaveCharacters() const;

    std::shared_ptr<Engine::Template> CardWeaponStore;
    Engine::Handle<Engine::Transform> WeaponStorePerant;
    std::shared_ptr<Engine::Template> _CharacterCard;
    Engine::Handle<Engine::Transform> CharacterStorePerant;
    Engine::Handle<weaponSwap> _weaponSwap;
};
