#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace Engine {

/// A line of the debug overlay, in world space.
struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color = Color::White();
    /// Game time from which the line is no longer drawn; lines drawn for one frame only carry
    /// the time they were drawn at and `frameOnly`.
    float endTime = 0.0f;
    bool frameOnly = true;
};

/// Lines and rays drawn over the world for debugging (the behaviour trees' debug-drawing tasks,
/// perception cones). A line with duration 0 lasts for the frame it was drawn in; a longer one
/// until that much game time has passed. The window draws them over the level; headless runs
/// keep them for tests. At most `kMaxLines` lines live at once; further lines are dropped until
/// old ones expire.
class DebugDraw final {
public:
    static constexpr std::size_t kMaxLines = 4096;

    static void Line(const Vector3& from, const Vector3& to, const Color& color = Color::White(),
                     float duration = 0.0f);
    /// A line from `origin` to `origin + direction` (the direction's length is the ray's).
    static void Ray(const Vector3& origin, const Vector3& direction, const Color& color = Color::White(),
                    float duration = 0.0f);

    /// The lines that will be drawn this frame. Valid until the next draw call or frame end.
    [[nodiscard]] static const std::vector<DebugLine>& GetLines();
    /// The lines that were live when the last frame ended (what that frame showed).
    [[nodiscard]] static const std::vector<DebugLine>& GetLastFrameLines();
    /// Lines refused because `kMaxLines` were live.
    [[nodiscard]] static std::size_t GetDroppedCount();

    /// The frame loop's side: keeps the frame's lines as the last frame's, then removes the lines
    /// whose time is over (frame-only lines always; timed lines once the next frame would start
    /// at or after their end time).
    static void EndFrame();
    /// Removes every line (scene unload, tests).
    static void Clear();
};

}  // namespace Engine
