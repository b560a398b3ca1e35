#pragma once
// Waits for the service suite behind the remote settings and the analytics to report itself
// ready, checking once a second for at most a minute, then starts the remote settings
// (RemoteConfigControl::InitializeRemoteConfig) once. Keeps its object for the whole run; a
// second copy destroys its own object.

#include "engine/async/Scheduler.h"
#include "game/core/PersistentSingleton.h"
#include "game/services/RemoteSettingsServer.h"

namespace game {

class ServiceSuiteManager : public PersistentSingleton<ServiceSuiteManager> {
public:
    DependencyStatus dependencyStatus = DependencyStatus::Unavailable;
    bool isInitialized = false;
    float callRate = 1.0f;  // seconds of game time between checks
    float maxTime = 60;     // checks at most
    float time = 0;

protected:
    void Start() override;

private:
    engine::Routine CheckDependencies();
    void OnAnswer(DependencyStatus status);
};

}  // namespace game
