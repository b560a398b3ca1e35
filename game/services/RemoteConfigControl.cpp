#include "game/services/RemoteConfigControl.h"

#include <charconv>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/services/RemoteSettingsServer.h"

namespace game {

namespace {

using Rc = RemoteConfigControl;
using Field = std::variant<int Rc::*, bool Rc::*, std::string Rc::*>;
using Value = std::variant<int, bool, std::string_view>;

struct Setting {
    std::string_view key;
    Field field;
    Value storeDefault;  // used when the store lacks the key
    bool stored = true;
};

// Each setting with the value it takes from an empty store. The ad unit ids are deployment
// settings that the ad networks' issue brings; until then they default to empty.
const Setting kSettings[] = {
    {"time_load_startapp", &Rc::time_load_startapp, 6},
    {"inter_ad_capping_time", &Rc::inter_ad_capping_time, 12},
    {"open_ad_capping_time", &Rc::open_ad_capping_time, 35},
    {"open_ad_id", &Rc::open_ad_id, std::string_view{}},
    {"native_ad_id", &Rc::native_ad_id, std::string_view{}},
    {"mrec_ad_id", &Rc::mrec_ad_id, std::string_view{}},
    {"collap_id", &Rc::collap_id, std::string_view{}, false},
    {"open_ad_on_off", &Rc::open_ad_on_off, false},
    {"banner_ad_on_off", &Rc::banner_ad_on_off, false},
    {"collap_ad_on_off", &Rc::collap_ad_on_off, false},
    {"banner_ad_MAX_on_off", &Rc::banner_ad_MAX_on_off, false},
    {"native_ad_on_off", &Rc::native_ad_on_off, false},
    {"mrec_ad_on_off", &Rc::mrec_ad_on_off, false},
    {"inter_ad_on_off", &Rc::inter_ad_on_off, false},
    {"level_show_rate", &Rc::level_show_rate, 1},
    {"show_rate_off_country", &Rc::show_rate_off_country, false},
    {"rate_on_off", &Rc::rate_on_off, false},
    {"time_refresh_banner", &Rc::time_refresh_banner, 1},
    {"collap_life_time", &Rc::collap_life_time, 8},
};

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// A number read as the server sends it, truncated toward zero ("7.9" is 7).
std::optional<int> ParseInt(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

// Takes the server's text into the field; text of the wrong kind leaves the field as it was.
void Take(Rc& control, const Setting& setting, const std::string& text) {
    const bool taken = std::visit(Overloaded{
                                      [&](int Rc::*field) {
                                          const auto value = ParseInt(text);
                                          if (value) {
                                              control.*field = *value;
                                          }
                                          return value.has_value();
                                      },
                                      [&](bool Rc::*field) {
                                          const auto value = ParseBool(text);
                                          if (value) {
                                              control.*field = *value;
                                          }
                                          return value.has_value();
                                      },
                                      [&](std::string Rc::*field) {
                                          control.*field = text;
                                          return true;
                                      },
                                  },
                                  setting.field);
    if (!taken) {
        engine::Log::Warn("remote settings: \"{}\" = \"{}\" is not a value of its kind; kept",
                          setting.key, text);
    }
}

}  // namespace

void RemoteConfigControl::Start() {
    RemoteSettingsServer::Current().WhenReady(this, [this] { InitializeRemoteConfig(); });
}

void RemoteConfigControl::InitializeRemoteConfig() {
    LoadData();
    engine::Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfigControl::LoadData() {
    for (const Setting& setting : kSettings) {
        std::visit(Overloaded{
                       [&](int Rc::*field) {
                           this->*field = engine::Prefs::GetInt(
                               setting.key, std::get<int>(setting.storeDefault));
                       },
                       [&](bool Rc::*field) {
                           const int fallback = std::get<bool>(setting.storeDefault) ? 1 : 0;
                           this->*field = engine::Prefs::GetInt(setting.key, fallback) != 0;
                       },
                       [&](std::string Rc::*field) {
                           this->*field = engine::Prefs::GetString(
                               setting.key, std::get<std::string_view>(setting.storeDefault));
                       },
                   },
                   setting.field);
    }
}

void RemoteConfigControl::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    RemoteSettingsServer::Current().Fetch(this,
                                          [this](bool succeeded) { FetchComplete(succeeded); });
}

void RemoteConfigControl::FetchComplete(bool succeeded) {
    if (succeeded) {
        engine::Log::Info("Fetch completed successfully!");
        engine::Log::Info("Remote data loaded and ready (last fetch time {:.1f} s).",
                          engine::Time::realtimeSinceStartup());
        RefrectProperties();
    } else {
        engine::Log::Info("Fetch encountered an error.");
        engine::Log::Info("Fetch failed for unknown reason");
    }
    if (OnFetchDone) {
        OnFetchDone();
    }
}

void RemoteConfigControl::RefrectProperties() {
    const RemoteSettingsServer& server = RemoteSettingsServer::Current();
    for (const Setting& setting : kSettings) {
        if (const auto text = server.Answer(setting.key)) {
            Take(*this, setting, *text);
        }
    }
    if (AppOpenAdManager* appOpen = AppOpenAdManager::instance()) {
        appOpen->ID_TIER_1 = open_ad_id;
    }
    SaveData();
    if (gDPRManager) {
        gDPRManager->StartFetchData();
    }
}

void RemoteConfigControl::SaveData() {
    collap_ad_on_off = true;
    for (const Setting& setting : kSettings) {
        if (!setting.stored) {
            continue;
        }
        std::visit(
            Overloaded{
                [&](int Rc::*field) { engine::Prefs::SetInt(setting.key, this->*field); },
                [&](bool Rc::*field) { engine::Prefs::SetInt(setting.key, this->*field ? 1 : 0); },
                [&](std::string Rc::*field) {
                    engine::Prefs::SetString(setting.key, this->*field);
                },
            },
            setting.field);
    }
}

}  // namespace game
