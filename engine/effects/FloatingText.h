#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/RenderCache.h"

namespace Engine {

/// Text floating in the world (the damage number over a hit character): drawn at the object's
/// position at a screen-relative size, it rises up the screen (world +z in the top-down view) at
/// `riseSpeed` units per second, fades out over the last `fadeFraction` of its lifetime and, with
/// `destroyOnEnd`, destroys its object when the lifetime is over. A template carries it; the
/// game sets the text after instantiating.
///
/// Numbers that pop up at one spot together (a burst of pellets, a rifle's pair) would print over
/// each other: with `stack`, a new text that finds young texts started near the same spot takes
/// the first free place of a small fan around the spot (beside, then above them), from its first
/// frame on. It starts where it was made, so the maker sees its own position until then.
class FloatingText final : public Component {
    ENGINE_OBJECT(FloatingText, Component)

public:
    FloatingText() = default;
    ~FloatingText() override;

    [[nodiscard]] const std::string& GetText() const { return text; }
    void SetText(std::string value);
    [[nodiscard]] const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    /// In pixels on the portrait default window; the presentation scales it with the window.
    [[nodiscard]] int GetFontSize() const { return fontSize; }
    [[nodiscard]] float GetRiseSpeed() const { return riseSpeed; }
    void SetRiseSpeed(float value) { riseSpeed = value; }
    [[nodiscard]] float GetLifetime() const { return lifetime; }
    void SetLifetime(float value) { lifetime = value; }
    /// Seconds of game time since the text appeared.
    [[nodiscard]] float GetAge() const { return age; }
    /// 1 until the fade starts, then down to 0 at the end of the lifetime.
    [[nodiscard]] float GetOpacity() const;

    [[nodiscard]] std::uint32_t GetContentVersion() const { return contentVersion; }
    /// The presentation's cache (run-time only).
    [[nodiscard]] RenderCacheSlot& GetRenderCache() const { return renderCache; }

    /// Places of the fan, world (x, z) offsets from the spot; the first is the spot itself.
    static constexpr int kStackPlaces = 6;
    /// Texts younger than this (seconds) still hold their place at a spot.
    static constexpr float kStackSeconds = 0.45f;
    /// Texts started closer than this (world units) share a spot.
    static constexpr float kStackRadius = 1.0f;
    /// The fan place this text took (0 before its first frame and without `stack`).
    [[nodiscard]] int GetStackPlace() const { return stackPlace; }

    /// Every enabled floating text on an active object.
    [[nodiscard]] static const std::vector<FloatingText*>& GetActiveTexts();

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// Moves the text to the first place of the fan at its spot that no young text holds.
    void TakeStackPlace();

    std::string text;
    Color color{1.0f, 0.95f, 0.4f, 1.0f};
    int fontSize = 26;
    float riseSpeed = 1.5f;
    float lifetime = 1.0f;
    float fadeFraction = 0.4f;
    bool destroyOnEnd = true;
    bool stack = true;

    float age = 0.0f;  // run-time
    bool placed = false;
    int stackPlace = 0;
    Vector3 spot;
    std::uint32_t contentVersion = 1;
    mutable RenderCacheSlot renderCache;
};

}  // namespace Engine
