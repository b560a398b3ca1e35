#include "game/services/RemoteConfigControl.h"

#include <ctime>
#include <string_view>
#include <variant>

#include <fmt/chrono.h>

#include "engine/core/Log.h"
#include "game/core/SavedState.h"

namespace game {

namespace {

using Rc = RemoteConfigControl;

// The values an integer setting may take; anything else is a mistake on the server or in the
// store and must not act (a negative interval, a loading time of hours). A timer that runs again
// and again also has a least value: below it, one that is taken is raised to it (0 s between
// banner refreshes would show banners without end).
struct Range {
    int min, max;
    int least = min;
};

// Each setting is kept under its stored key (SavedState), which also gives its store default.
struct IntSetting {
    StoredKey<int> stored;
    int Rc::*field;
    Range range;
};
struct BoolSetting {
    StoredKey<bool> stored;
    bool Rc::*field;
};
struct TextSetting {
    StoredKey<std::string_view> stored;
    std::string Rc::*field;
    // An ad unit id whose default is a deployment value (config/game.json), not a constant.
    std::string RemoteConfigControl::DeploymentIds::*deployment = nullptr;
};

struct Setting {
    std::variant<IntSetting, BoolSetting, TextSetting> kind;
    bool stored = true;
    std::string_view key = std::visit([](const auto& s) { return s.stored.name; }, kind);
};

constexpr Range kLoadingSeconds{0, 60};
constexpr Range kIntervalSeconds{0, 3600};
constexpr Range kBannerSeconds{0, 600, 1};
constexpr Range kLevelCount{0, 10000};
constexpr size_t kMaxIdLength = 200;

// In the order the fetched values are read. The store defaults of the ad unit ids of the app-open,
// native and medium-rectangle ads are the deployment's ids (config/game.json), so that those ads
// load before any fetch; the collapsible banner's id stays with its manager.
namespace remote = saved::remote;
const Setting kSettings[] = {
    {IntSetting{remote::time_load_startapp, &Rc::time_load_startapp, kLoadingSeconds}},
    {IntSetting{remote::inter_ad_capping_time, &Rc::inter_ad_capping_time, kIntervalSeconds}},
    {BoolSetting{remote::open_ad_on_off, &Rc::open_ad_on_off}},
    {IntSetting{remote::open_ad_capping_time, &Rc::open_ad_capping_time, kIntervalSeconds}},
    {TextSetting{remote::open_ad_id, &Rc::open_ad_id, &Rc::DeploymentIds::open_ad_id}},
    {TextSetting{remote::native_ad_id, &Rc::native_ad_id, &Rc::DeploymentIds::native_ad_id}},
    {TextSetting{remote::mrec_ad_id, &Rc::mrec_ad_id, &Rc::DeploymentIds::mrec_ad_id}},
    {TextSetting{remote::collap_id, &Rc::collap_id}, false},
    {BoolSetting{remote::banner_ad_on_off, &Rc::banner_ad_on_off}},
    {BoolSetting{remote::collap_ad_on_off, &Rc::collap_ad_on_off}},
    {BoolSetting{remote::banner_ad_MAX_on_off, &Rc::banner_ad_MAX_on_off}},
    {BoolSetting{remote::native_ad_on_off, &Rc::native_ad_on_off}},
    {BoolSetting{remote::mrec_ad_on_off, &Rc::mrec_ad_on_off}},
    {BoolSetting{remote::inter_ad_on_off, &Rc::inter_ad_on_off}},
    {IntSetting{remote::level_show_rate, &Rc::level_show_rate, kLevelCount}},
    {BoolSetting{remote::show_rate_off_country, &Rc::show_rate_off_country}},
    {BoolSetting{remote::rate_on_off, &Rc::rate_on_off}},
    {IntSetting{remote::time_refresh_banner, &Rc::time_refresh_banner, kBannerSeconds}},
    {IntSetting{remote::collap_life_time, &Rc::collap_life_time, kBannerSeconds}},
};

// The order in which the store is written: the integers and switches, the ids, then the banner
// timers and the collapsible switch. "collap_id" is never written.
constexpr std::string_view kSaveOrder[] = {
    "time_load_startapp",   "inter_ad_capping_time", "open_ad_on_off",
    "open_ad_capping_time", "banner_ad_on_off",      "banner_ad_MAX_on_off",
    "native_ad_on_off",     "mrec_ad_on_off",        "inter_ad_on_off",
    "level_show_rate",      "show_rate_off_country", "rate_on_off",
    "open_ad_id",           "native_ad_id",          "mrec_ad_id",
    "time_refresh_banner",  "collap_life_time",      "collap_ad_on_off",
};

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang 14, which the fuzz build uses).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

const Setting& Find(std::string_view key) {
    for (const Setting& setting : kSettings) {
        if (setting.key == key) {
            return setting;
        }
    }
    std::abort();  // the two tables name the same keys
}

std::string StoreDefault(const Rc& control, const TextSetting& setting) {
    if (setting.deployment) {
        return control.deploymentIds.*setting.deployment;
    }
    return std::string(setting.stored.fallback);
}

bool InRange(double value, Range range) {
    return value >= range.min && value <= range.max;
}

// A value in range, raised to the range's least value with a warning when below it.
int AtLeast(std::string_view where, std::string_view key, int value, Range range) {
    if (value >= range.least) {
        return value;
    }
    engine::Log::Warn("{}: \"{}\" = {} is below its least value; {} is used", where, key, value,
                      range.least);
    return range.least;
}

std::string DateText(FetchInfo::Clock::time_point when) {
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(FetchInfo::Clock::to_time_t(when)));
}

void Reject(std::string_view where, std::string_view key, std::string_view value,
            std::string_view problem) {
    engine::Log::Warn("{}: \"{}\" = {} is {}; its default stays", where, key, value, problem);
}

// Takes a fetched value into the field; a value of the wrong kind or out of range leaves the
// field at its default, which is what was registered with the service.
void Take(Rc& control, const Setting& setting, const RemoteValue& value) {
    constexpr std::string_view kWhere = "remote settings";
    std::visit(Overloaded{
                   [&](const IntSetting& s) {
                       const auto number = value.Number();
                       if (!number) {
                           Reject(kWhere, setting.key, value.Dump(), "not a number");
                       } else if (!InRange(*number, s.range)) {
                           Reject(kWhere, setting.key, value.Dump(), "out of range");
                       } else {
                           control.*s.field = AtLeast(kWhere, setting.key,
                                                      static_cast<int>(*number),  // toward zero
                                                      s.range);
                       }
                   },
                   [&](const BoolSetting& s) {
                       if (const auto flag = value.Boolean()) {
                           control.*s.field = *flag;
                       } else {
                           Reject(kWhere, setting.key, value.Dump(), "not a switch");
                       }
                   },
                   [&](const TextSetting& s) {
                       const auto text = value.Text();
                       if (!text || text->size() > kMaxIdLength) {
                           Reject(kWhere, setting.key, value.Dump(), "not an ad unit id");
                       } else {
                           control.*s.field = *text;
                       }
                   },
               },
               setting.kind);
}

}  // namespace

void RemoteConfigControl::Awake() {
    if (ClaimInstance()) {
        AdRemote::SetSource(this);
    }
}

void RemoteConfigControl::OnDestroy() {
    AdRemote::ClearSource(this);
    PersistentSingleton::OnDestroy();
}

void RemoteConfigControl::InitializeRemoteConfig() {
    if (initialized_) {
        engine::Log::Warn("RemoteConfig already initialized; a second start is ignored");
        return;
    }
    initialized_ = true;
    LoadData();
    RemoteSettingsServer::Values defaults;
    for (const Setting& setting : kSettings) {
        std::visit(
            Overloaded{[&](const auto& s) { defaults[std::string(setting.key)] = this->*s.field; }},
            setting.kind);
    }
    RemoteSettingsServer::Current().SetDefaults(std::move(defaults));
    engine::Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfigControl::LoadData() {
    constexpr std::string_view kWhere = "stored settings";
    for (const Setting& setting : kSettings) {
        std::visit(Overloaded{
                       [&](const IntSetting& s) {
                           const int value = SavedState::Get(s.stored);
                           const bool good = InRange(value, s.range);
                           if (!good) {
                               Reject(kWhere, setting.key, std::to_string(value), "out of range");
                           }
                           this->*s.field = good ? AtLeast(kWhere, setting.key, value, s.range)
                                                 : s.stored.fallback;
                       },
                       [&](const BoolSetting& s) { this->*s.field = SavedState::Get(s.stored); },
                       [&](const TextSetting& s) {
                           this->*s.field = SavedState::Get(s.stored, StoreDefault(*this, s));
                       },
                   },
                   setting.kind);
    }
}

void RemoteConfigControl::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    RemoteSettingsServer::Current().Fetch(this, 0, [this](FetchTask task) { FetchComplete(task); });
}

void RemoteConfigControl::FetchComplete(FetchTask task) {
    switch (task) {
        case FetchTask::Canceled:
            engine::Log::Info("Fetch canceled.");
            break;
        case FetchTask::Faulted:
            engine::Log::Info("Fetch encountered an error.");
            break;
        case FetchTask::Completed:
            engine::Log::Info("Fetch completed successfully!");
            break;
    }
    RemoteSettingsServer& server = RemoteSettingsServer::Current();
    const FetchInfo& info = server.info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                engine::Log::Info("Fetch throttled until {}", DateText(info.throttledEndTime));
            } else {
                engine::Log::Info("Fetch failed for unknown reason");
            }
            break;
        case LastFetchStatus::Success:
            server.Activate();
            engine::Log::Info("Remote data loaded and ready (last fetch time {}).",
                              DateText(info.fetchTime));
            RefrectProperties();
            break;
        case LastFetchStatus::NoFetchYet:
            break;
    }
    if (OnFetchDone) {
        OnFetchDone();
    }
}

void RemoteConfigControl::RefrectProperties() {
    const RemoteSettingsServer& server = RemoteSettingsServer::Current();
    for (const Setting& setting : kSettings) {
        Take(*this, setting, server.GetValue(setting.key));
    }
    AdRemote::Fetched().Invoke();
    SaveData();
    if (gDPRManager) {
        gDPRManager->StartFetchData();
    }
}

void RemoteConfigControl::SaveData() {
    collap_ad_on_off = true;
    for (std::string_view key : kSaveOrder) {
        std::visit(
            Overloaded{
                [&](const auto& s) { SavedState::Set(s.stored, this->*s.field); },
            },
            Find(key).kind);
    }
}

}  // namespace game
