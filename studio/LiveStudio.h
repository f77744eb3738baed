#pragma once

#include <memory>
#include <string>

#include "studio/LiveChannel.h"
#include "studio/LiveHub.h"
#include "studio/LiveView.h"
#include "studio/StudioServer.h"

namespace Valmora::Ostrel::Studio {

/// The tree studio served beside a running game (`shooter --studio`, `ostrel run --studio`): the
/// editor and the live view on one address. While it runs, the game's frames go through its
/// `LiveView` (`Engine::Application::SetFrameGate`), and a file saved in the editor reloads the
/// trees that use it at the next frame. The editor works in a world of its own (the workspace's),
/// the game in its; only the live view's channel joins them.
///
/// Make it and start it on the game's thread, with the game's world current there.
class LiveStudio {
public:
    /// Throws `std::runtime_error` when the assets folder is not a folder.
    LiveStudio(StudioOptions studio, LiveViewOptions live);
    ~LiveStudio();
    LiveStudio(const LiveStudio&) = delete;
    LiveStudio& operator=(const LiveStudio&) = delete;

    /// Serves the studio and steers the frame loop; Ctrl+C and SIGTERM then ask the game to stop
    /// at its next frame. False with the reason in `problem` when it could not listen.
    [[nodiscard]] bool Start(std::string& problem);
    /// Stops steering and serving: waiting requests are answered, streams end. Harmless twice.
    void Stop();

    [[nodiscard]] std::string Address() const { return server.Address(); }
    [[nodiscard]] LiveView& View() { return view; }
    [[nodiscard]] StudioServer& Server() { return server; }

private:
    LiveChannel channel;
    StudioServer server;
    LiveHub hub;
    LiveView view;
    bool started = false;
};

}  // namespace Valmora::Ostrel::Studio
