#include "game/services/ServiceSuiteManager.h"

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "game/services/RemoteConfigControl.h"

namespace game {

void ServiceSuiteManager::Start() {
    engine::StartCoroutine(this, CheckDependencies());
}

engine::Routine ServiceSuiteManager::CheckDependencies() {
    while (!isInitialized && time < maxTime) {
        time += 1;
        RemoteSettingsServer::Current().CheckDependencies(
            this, [this](DependencyStatus status) { OnAnswer(status); });
        co_await engine::Delay(callRate);
    }
}

void ServiceSuiteManager::OnAnswer(DependencyStatus status) {
    dependencyStatus = status;
    if (status != DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all dependencies: unavailable");
        return;
    }
    // Checks started before the first "available" answer answer too; the settings start once.
    if (isInitialized) {
        return;
    }
    engine::Log::Info("Service suite dependencies available");
    isInitialized = true;
    if (RemoteConfigControl* remote = RemoteConfigControl::instance()) {
        remote->InitializeRemoteConfig();
    }
}

}  // namespace game
