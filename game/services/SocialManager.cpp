#include "game/services/SocialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/ReportingClients.h"

namespace game {

void SocialManager::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    SocialClient& client = SocialClient::Current();
    if (client.IsInitialized()) {
        client.ActivateApp();
        return;
    }
    client.Init(
        [] {
            SocialClient& started = SocialClient::Current();
            if (started.IsInitialized()) {
                started.ActivateApp();
            } else {
                engine::Log::Info("Failed to Initialize the social client");
            }
        },
        [](bool gameShown) { engine::Time::SetTimeScale(gameShown ? 1.0f : 0.0f); });
}

}  // namespace game
