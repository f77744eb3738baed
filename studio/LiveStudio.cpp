#include "studio/LiveStudio.h"

#include <chrono>
#include <csignal>

#include "engine/app/Application.h"

namespace Valmora::Ostrel::Studio {

namespace {

void AskToStop(int) {
    LiveView::RequestStop();
}

}  // namespace

LiveStudio::LiveStudio(StudioOptions studio, LiveViewOptions live)
    : server(std::move(studio)), hub(channel), view(channel, std::move(live)) {
    AddLiveRoutes(server.GetRouter(), channel, hub);
    Workspace& workspace = server.GetWorkspace();
    // The work waits for the game however long its frame takes: it refers to the request that
    // asked for it, so it must not run after that request was answered. Closing the channel
    // answers everything still waiting.
    workspace.SetAssetExecutor([this](const std::function<void()>& work) {
        LiveCommand command;
        command.kind = LiveCommand::Kind::Run;
        command.work = work;
        return channel.PostAndWait(std::move(command), std::chrono::hours(24)).ok;
    });
    workspace.SetWriteListener([this](const std::string& assetPath) {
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
    channel.Close();
    hub.Stop();
    server.Stop();
}

}  // namespace Valmora::Ostrel::Studio
