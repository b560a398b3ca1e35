#pragma once
// The remote-settings service as this desktop build simulates it: a service suite that reports
// itself ready a moment after start, and a server whose answers are set by configuration or a
// scenario (`remote KEY VALUE`). A fetch fails while the device is offline. A service of the
// World, so every test and run starts from its own settings.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/platform/JsonRecord.h"

namespace game {

struct RemoteServerSettings {
    bool online = true;         // the device reaches the network
    float readySeconds = 1.0f;  // the suite answers "ready" this long after the game starts
    float fetchSeconds = 0.5f;  // a fetch takes this long to come back
    std::map<std::string, std::string, std::less<>> answers;  // the server's values, as text
    VEXIL_RECORD(RemoteServerSettings, online, readySeconds, fetchSeconds, answers)
};

class RemoteSettingsServer {
public:
    using FetchDone = std::function<void(bool succeeded)>;

    explicit RemoteSettingsServer(RemoteServerSettings settings) : settings_(std::move(settings)) {}

    // The current World's server (a default one is installed on first use).
    static RemoteSettingsServer& Current();

    bool online() const { return settings_.online; }
    void SetOnline(bool online) { settings_.online = online; }
    void SetAnswer(std::string key, std::string value);
    const RemoteServerSettings& settings() const { return settings_; }

    // Calls `ready` once the suite has started, in real time, unless `owner` is gone by then.
    void WhenReady(engine::Object* owner, std::function<void()> ready) const;
    // Calls `done` when the fetch is over (unless `owner` is gone): succeeded when the device
    // was online by then.
    void Fetch(engine::Object* owner, FetchDone done) const;
    // The server's text for `key`, if it holds one (after a successful fetch).
    std::optional<std::string> Answer(std::string_view key) const;

private:
    RemoteServerSettings settings_;
};

}  // namespace game
