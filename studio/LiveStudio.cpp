/*
 * Joins the editor's server to the running game through one shared channel: a save in the
 * workspace is posted there as a reload command, and the view, set as the engine's frame gate,
 * works on the same channel.
 */
#include "studio/LiveStudio.h"

#include <csignal>

#include "engine/app/Application.h"

namespace Valmora::Ostrel::Studio {

namespace {

// A signal handler is given no object, so the request goes through a static call.
void AskToStop(int) {
    LiveView::RequestStop();
}

}  // namespace

LiveStudio::LiveStudio(StudioOptions studio, LiveViewOptions live)
    : server(std::move(studio)), hub(channel), view(channel, std::move(live)) {
    AddLiveRoutes(server.GetRouter(), channel, hub);
    // A save is the editor's, in the workspace's world; the game reads the file again in its own.
    server.GetWorkspace().SetWriteListener([this](const std::string& assetPath) {
        LiveCommand command;
        command.kind = LiveCommand::Kind::Reload;
        command.file = assetPath;
        (void)channel.Post(std::move(command));
    });
}

LiveStudio::~LiveStudio() {
    Stop();
}

bool LiveStudio::Start(std::string& problem) {
    // Comes first, so that a failure leaves no gate or signal handler to undo.
    if (!server.Start(problem)) return false;
    hub.Start();
    Engine::Application::SetFrameGate(&view);
    std::signal(SIGINT, AskToStop);
    std::signal(SIGTERM, AskToStop);
    started = true;
    return true;
}

void LiveStudio::Stop() {
    if (!started) return;
    started = false;
    Engine::Application::SetFrameGate(nullptr);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // Closed before the hub and the server, which both use it, are stopped.
    channel.Close();
    hub.Stop();
    server.Stop();
}

}  // namespace Valmora::Ostrel::Studio
