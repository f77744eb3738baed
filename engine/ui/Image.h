#pragma once

#include <memory>

#include "engine/core/Enum.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

/// How an image covers its rectangle.
enum class ImageType {
    /// The whole picture (or a plain colour block without one), stretched over the rectangle.
    Simple = 0,
    /// Only the `fillAmount` part, cut by `fillMethod` from `fillOrigin`.
    Filled = 1,
};

/// How a filled image is cut.
enum class FillMethod {
    /// Origin 0 fills from the left, 1 from the right.
    Horizontal = 0,
    /// Origin 0 fills from the bottom, 1 from the top.
    Vertical = 1,
    /// A sweep around the centre; origin 0 starts at the bottom, 1 right, 2 top, 3 left.
    Radial360 = 2,
};

/// A picture, or a plain colour block when it has none, drawn in its rectangle and tinted by
/// `color`. A filled image (a health bar) shows `fillAmount` of itself.
class Image final : public Graphic {
    ENGINE_OBJECT(Image, Graphic)

public:
    /// The picture; none draws a block of `color`.
    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    [[nodiscard]] ImageType GetImageType() const { return imageType; }
    void SetImageType(ImageType value) { imageType = value; }
    [[nodiscard]] FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    [[nodiscard]] int GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value; }
    [[nodiscard]] bool GetFillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    /// In [0, 1]; values outside are clipped when set (a health of 150 over a bar of 100 shows full).
    /// A file may hold any number; reading clips it to the same range as the setter.
    [[nodiscard]] float GetFillAmount() const { return Mathf::Clamp01(fillAmount); }
    void SetFillAmount(float value);
    /// Keep the picture's proportions inside the rectangle (centred) instead of stretching it.
    [[nodiscard]] bool GetPreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    void VisitFields(FieldVisitor& visit) override;

private:
    std::shared_ptr<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

}  // namespace Engine

ENGINE_ENUM(Engine::ImageType, {"Simple", Engine::ImageType::Simple}, {"Filled", Engine::ImageType::Filled})
ENGINE_ENUM(Engine::FillMethod, {"Horizontal", Engine::FillMethod::Horizontal},
            {"Vertical", Engine::FillMethod::Vertical}, {"Radial360", Engine::FillMethod::Radial360})
