#pragma once
// The game's remotely tunable settings: ad switches and intervals, ad unit ids, banner timers,
// rate-prompt rules and the boot's loading time. Every reader uses the public fields of
// RemoteConfigControl::instance() directly, and the ad code the record of its own ones that this
// holder is made of (AdRemoteSettings); each field is named as its remote and stored key.
//
// Once the service suite is ready (ServiceSuiteManager) it loads the stored values, registers
// them as the service's defaults and fetches once; after a successful fetch it takes the
// server's values, tells the ad code (AdRemote::Fetched, where the ad managers take their unit
// ids), saves, and starts consent gathering (GDPRManager). A failed fetch changes nothing and
// starts nothing. A value of the wrong kind or out of its range, stored or fetched, is logged and
// gives way to its default. The object stays for the whole run, since readers outlive the start
// scene.

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/ads/AdRemote.h"
#include "game/ads/GDPRManager.h"
#include "game/core/PersistentSingleton.h"
#include "game/services/RemoteSettingsServer.h"

namespace game {

class RemoteConfigControl : public PersistentSingleton<RemoteConfigControl>,
                            public AdRemoteSettings {
public:
    engine::Ref<GDPRManager> gDPRManager;
    std::function<void()> OnFetchDone;  // after every fetch attempt
    // The store defaults of the app-open, native and medium-rectangle unit ids: the deployment's
    // ids (config/game.json), set by the scene, so that those ads load before any fetch.
    struct DeploymentIds {
        std::string open_ad_id;
        std::string native_ad_id;
        std::string mrec_ad_id;
    };
    DeploymentIds deploymentIds;

    // With the ad switches, intervals and unit ids of AdRemoteSettings:
    int time_load_startapp = 6;
    bool banner_ad_MAX_on_off = true;
    int level_show_rate = 1;
    bool show_rate_off_country = false;
    bool rate_on_off = true;

    // Runs once per object: a later call (a second readiness answer) is logged and ignored, so
    // nothing is fetched, pushed or started twice.
    void InitializeRemoteConfig();
    void LoadData();
    void FetchDataAsync();
    void FetchComplete(FetchTask task);
    void RefrectProperties();
    void SaveData();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool initialized_ = false;
};

}  // namespace game
