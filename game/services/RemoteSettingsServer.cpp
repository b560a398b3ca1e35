#include "game/services/RemoteSettingsServer.h"

#include "engine/async/Scheduler.h"
#include "engine/core/World.h"

namespace game {

RemoteSettingsServer& RemoteSettingsServer::Current() {
    engine::World* world = engine::World::Current();
    if (RemoteSettingsServer* server = world->GetService<RemoteSettingsServer>()) {
        return *server;
    }
    return *world->EmplaceService<RemoteSettingsServer>(RemoteServerSettings{});
}

void RemoteSettingsServer::SetAnswer(std::string key, std::string value) {
    settings_.answers.insert_or_assign(std::move(key), std::move(value));
}

void RemoteSettingsServer::WhenReady(engine::Object* owner, std::function<void()> ready) const {
    engine::DelayedCall(settings_.readySeconds, std::move(ready), engine::TimeMode::Realtime,
                        owner);
}

void RemoteSettingsServer::Fetch(engine::Object* owner, FetchDone done) const {
    engine::DelayedCall(
        settings_.fetchSeconds, [done = std::move(done)] { done(Current().online()); },
        engine::TimeMode::Realtime, owner);
}

std::optional<std::string> RemoteSettingsServer::Answer(std::string_view key) const {
    const auto found = settings_.answers.find(key);
    if (found == settings_.answers.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace game
