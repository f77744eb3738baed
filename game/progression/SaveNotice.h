#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/storage/SavedFiles.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

/// A strip along the bottom of the screen, over the menu and the levels alike, that tells the
/// player that progress cannot be saved (a full disk, a data folder that refuses files) while
/// `Engine::SavedFiles` fails, and goes as soon as a save succeeds again. The game goes on
/// meanwhile and every save point retries.
///
/// `Install` makes it once from `kTemplate`; it lives in the persistent scene, so scene loads keep
/// it. The template's layout is the designer's; this class only shows and hides `panel` and sets
/// `message`.
class SaveNotice final : public Engine::Component {
    ENGINE_OBJECT(SaveNotice, Engine::Component)

public:
    static constexpr const char* kTemplate = "Templates/SaveNotice.template.json";

    /// The notice, made from `kTemplate` when none is alive. Null (with an error logged) when the
    /// template cannot be loaded: the game then plays without the notice.
    static SaveNotice* Install();
    /// The notice if one is alive.
    [[nodiscard]] static SaveNotice* Find() { return Current().Get(); }

    /// What the notice says for `problem`.
    [[nodiscard]] static std::string MessageFor(Engine::SaveProblem problem);
    /// Whether the notice is up.
    [[nodiscard]] bool IsShowing() const;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    // Late, so that it also reflects a save made by this frame's updates.
    void LateUpdate() override;

private:
    // The current world's notice (a game's, not the process's).
    [[nodiscard]] static Engine::Handle<SaveNotice>& Current();

    Engine::Handle<Engine::GameObject> panel;
    Engine::Handle<Engine::Text> message;
};
