#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RenderCache.h"

namespace Engine {

/// A picture: an image file (PNG) under the assets folder, shared by every image that shows it.
/// In a scene file an image names it inline, `{"type": "Sprite", "path": "Pictures/coin.png"}`,
/// or by the path of a sprite asset file holding that object.
class Sprite final : public Object {
    ENGINE_OBJECT(Sprite, Object)

public:
    Sprite() = default;
    /// A sprite for the picture file at `picturePath` (relative to the assets folder).
    [[nodiscard]] static std::shared_ptr<Sprite> FromFile(std::string picturePath);

    [[nodiscard]] const std::string& GetPath() const { return path; }
    void SetPath(std::string value) { path = std::move(value); }

    /// The presentation's cache of the decoded picture (run-time only).
    [[nodiscard]] RenderCacheSlot& GetRenderCache() const { return renderCache; }

    void VisitFields(FieldVisitor& visit) override;

private:
    std::string path;
    mutable RenderCacheSlot renderCache;
};

}  // namespace Engine
