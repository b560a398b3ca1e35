#pragma once
// The remote settings as the ad code reads them: a plain record of the ad switches, intervals and
// unit ids, which the remote-settings holder is made of and names as the source while it lives,
// and an event it raises once it has taken fetched values. Without a source (a test that leaves
// the holder out, a scene that has none) every switch reads off and every value its fallback.

#include <concepts>
#include <string>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "game/core/ScreenAds.h"
#include "game/core/WorldOwned.h"

namespace game {

// Each field is named as its remote and stored key.
struct AdRemoteSettings {
    int inter_ad_capping_time = 12;
    int open_ad_capping_time = 35;
    std::string open_ad_id;
    std::string native_ad_id;
    std::string mrec_ad_id;
    std::string collap_id;
    bool open_ad_on_off = false;
    bool banner_ad_on_off = false;
    bool collap_ad_on_off = false;
    bool native_ad_on_off = true;
    bool mrec_ad_on_off = true;
    bool inter_ad_on_off = true;
    int time_refresh_banner = 30;
    int collap_life_time = 8;
};

class AdRemote {
public:
    // The holder: a component that is the record too.
    template <class Holder>
    requires std::derived_from<Holder, engine::Component> &&
        std::derived_from<Holder, AdRemoteSettings>
    static void SetSource(Holder* holder) {
        Source() = holder;
        // The screens ask whether to show their native blocks through core's hook.
        ScreenAds::Current().nativeAdsOn = [] { return On(&AdRemoteSettings::native_ad_on_off); };
    }
    static void ClearSource(const engine::Component* holder) {
        if (Source().Get() == holder) {
            Source().Reset();
        }
    }
    static const AdRemoteSettings* Current() {
        return dynamic_cast<const AdRemoteSettings*>(Source().Get());
    }

    static bool On(bool AdRemoteSettings::*setting) {
        const AdRemoteSettings* remote = Current();
        return remote && remote->*setting;
    }
    template <class T>
    static T Value(T AdRemoteSettings::*setting, T fallback) {
        const AdRemoteSettings* remote = Current();
        return remote ? remote->*setting : fallback;
    }

    // After a successful fetch, once the holder has taken the server's values.
    static engine::Event<>& Fetched() { return WorldOwned<Shared>().Fetched; }

private:
    // The World owns these (WorldOwned), so a new World has no source and no listeners.
    struct Shared {
        engine::Ref<engine::Component> source;
        engine::Event<> Fetched;
    };
    static engine::Ref<engine::Component>& Source() { return WorldOwned<Shared>().source; }
};

}  // namespace game
