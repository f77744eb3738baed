#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"

namespace Engine {
class Transform;
class Window;
}  // namespace Engine

/// Takes a screenshot once a named object is active and has stopped changing, then ends the run:
/// "the game-over panel, once it has slid in and faded up" as a one-line command.
///
/// Settled means that for `kSettleFrames` frames in a row nothing that shows of the object and
/// its active descendants changed: screen rectangles, group opacity, colours and fill of images,
/// texts and slider values (so a score still counting up is waited for), and the world position
/// of objects that are not UI. The object is looked up by name only while it is not found (it may
/// come with a later scene); a scene load that replaces it starts the wait again.
class SettledScreenshot final {
public:
    /// Frames without change that count as settled: a fifth of a second at 60 frames a second,
    /// longer than any pause inside the game's slides and counts.
    static constexpr int kSettleFrames = 12;

    SettledScreenshot(Engine::Window& window, std::string objectName, std::string path);
    ~SettledScreenshot();
    SettledScreenshot(const SettledScreenshot&) = delete;
    SettledScreenshot& operator=(const SettledScreenshot&) = delete;

    /// Starts watching at the end of every frame.
    void Install();
    [[nodiscard]] bool IsTaken() const;
    [[nodiscard]] const std::string& GetObjectName() const { return objectName; }

private:
    void Step();

    Engine::Window& window;
    std::string objectName;
    std::string path;
    Engine::Handle<Engine::Transform> watched;
    std::uint64_t lastLook = 0;
    int unchangedFrames = 0;
    bool requested = false;
    std::uint64_t frameToken = 0;
};
