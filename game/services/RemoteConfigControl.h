#pragma once
// The game's remotely tunable settings: ad switches and intervals, ad unit ids, banner timers,
// rate-prompt rules and the boot's loading time. Every reader uses the public fields of
// RemoteConfigControl::instance() directly; each field is named as its remote and stored key.
//
// Once the service suite is ready it loads the stored values, fetches once, and after a
// successful fetch takes the server's values, hands the app-open unit id to its manager, saves
// and starts consent gathering (GDPRManager). A failed fetch changes nothing and starts nothing.
// The object stays for the whole run, since readers outlive the start scene.

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/ads/GDPRManager.h"
#include "game/ads/PersistentSingleton.h"

namespace game {

class RemoteConfigControl : public PersistentSingleton<RemoteConfigControl> {
public:
    engine::Ref<GDPRManager> gDPRManager;
    std::function<void()> OnFetchDone;  // after every fetch attempt

    int time_load_startapp = 6;
    int inter_ad_capping_time = 12;
    int open_ad_capping_time = 35;
    std::string open_ad_id;
    std::string native_ad_id;
    std::string mrec_ad_id;
    std::string collap_id;
    bool open_ad_on_off = false;
    bool banner_ad_on_off = false;
    bool collap_ad_on_off = false;
    bool banner_ad_MAX_on_off = true;
    bool native_ad_on_off = true;
    bool mrec_ad_on_off = true;
    bool inter_ad_on_off = true;
    int level_show_rate = 1;
    bool show_rate_off_country = false;
    bool rate_on_off = true;
    int time_refresh_banner = 30;
    int collap_life_time = 8;

    void InitializeRemoteConfig();
    void LoadData();
    void FetchDataAsync();
    void FetchComplete(bool succeeded);
    void RefrectProperties();
    void SaveData();

protected:
    // Waits for the service suite, then InitializeRemoteConfig.
    void Start() override;
};

}  // namespace game
