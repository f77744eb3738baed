#pragma once

#include <cstdint>

namespace Engine {

/// Where the presentation remembers what it made for an object (a text texture, a picture), so a
/// frame finds it without a lookup. Run-time only: never persisted, never copied meaningfully.
/// `owner` names the window that filled the slot; a slot of another (or a closed) window is
/// ignored, so objects may outlive windows safely.
struct RenderCacheSlot {
    std::uint64_t owner = 0;
    std::uint32_t index = 0;
    std::uint32_t serial = 0;
    /// The content version the cached item was made from.
    std::uint32_t version = 0;
};

}  // namespace Engine
