#include "game/ads/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/AdsSettings.h"
#include "game/core/ScreenAds.h"

namespace game {

namespace {

// After the routines, delayed calls and tweens of the frame, before LateUpdate draws the ads.
constexpr int kTickOrder = engine::UpdateOrder::Tweens + 100;

constexpr std::array<std::string_view, kAdFormatCount> kFormatNames = {
    "interstitial", "rewarded", "banner", "mrec", "collapsible", "appopen", "native"};
// How each network names the format in its reports.
constexpr std::array<std::string_view, kAdFormatCount> kNetworkFormatNames = {
    "INTER", "REWARDED", "BANNER", "MREC", "BANNER", "APP_OPEN", "NATIVE"};
constexpr std::array<std::string_view, 4> kCreatives = {
    "Flag Frenzy: paint all 231!", "Sunny Isles Resort", "Puzzle Pals", "Metro Runner 3"};

bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
           format == AdFormat::AppOpen;
}

}  // namespace

std::string_view AdFormatName(AdFormat format) {
    return kFormatNames[static_cast<int>(format)];
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
    for (int i = 0; i < kAdFormatCount; ++i) {
        if (kFormatNames[i] == name) {
            return static_cast<AdFormat>(i);
        }
    }
    return std::nullopt;
}

std::optional<AdOutcome> AdOutcomeFromName(std::string_view name) {
    if (name == "fill")
        return AdOutcome::Fill;
    if (name == "nofill")
        return AdOutcome::NoFill;
    if (name == "fail")
        return AdOutcome::Fail;
    return std::nullopt;
}

namespace {
constexpr std::array<AdUnitSettings AdsSettings::*, kAdFormatCount> kUnits = {
    &AdsSettings::interstitial, &AdsSettings::rewarded, &AdsSettings::banner, &AdsSettings::mrec,
    &AdsSettings::collapsible,  &AdsSettings::appOpen,  &AdsSettings::native};
}  // namespace

const AdUnitSettings& AdsSettings::Unit(AdFormat format) const {
    return this->*kUnits[static_cast<int>(format)];
}

AdUnitSettings& AdsSettings::Unit(AdFormat format) {
    return this->*kUnits[static_cast<int>(format)];
}

namespace {

// Replaces a configured value outside [min, max] by its default, saying so.
template <class T>
void CheckRange(T& value, T min, T max, T fallback, std::string_view name) {
    if (!(value >= min && value <= max)) {
        engine::Log::Warn("ads settings: {} = {} is out of range [{}, {}]; using {}", name, value,
                          min, max, fallback);
        value = fallback;
    }
}

bool IsHexId(std::string_view id) {
    return id.size() == 16 &&
           id.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// Out-of-range simulation values fall back to their defaults; ad unit ids of the wrong form are
// only reported, since the network is the one to refuse them.
AdsSettings Checked(AdsSettings settings) {
    const AdsSettings defaults;
    constexpr float kLongestWait = 120;  // seconds: anything longer is a typing slip
    CheckRange(settings.initSeconds, 0.0f, kLongestWait, defaults.initSeconds, "initSeconds");
    CheckRange(settings.watchSeconds, 0.0f, kLongestWait, defaults.watchSeconds, "watchSeconds");
    if (settings.sources.empty()) {
        engine::Log::Warn("ads settings: no ad source; using {}", defaults.sources.front());
        settings.sources = defaults.sources;
    }
    for (int i = 0; i < kAdFormatCount; ++i) {
        const auto format = static_cast<AdFormat>(i);
        AdUnitSettings& unit = settings.Unit(format);
        const std::string name(AdFormatName(format));
        CheckRange(unit.fillRate, 0.0f, 1.0f, 1.0f, name + ".fillRate");
        CheckRange(unit.loadSeconds, 0.0f, kLongestWait, 1.0f, name + ".loadSeconds");
        CheckRange(unit.revenue, 0.0, 1.0, 0.002, name + ".revenue");
        const bool mediation = i <= static_cast<int>(AdFormat::Mrec);
        const bool wellFormed = mediation ? IsHexId(unit.unitId) : unit.unitId.size() == 38;
        if (!unit.unitId.empty() && !wellFormed) {
            engine::Log::Warn("ads settings: the {} unit id '{}' is not {}", name, unit.unitId,
                              mediation ? "16 hexadecimal digits" : "38 characters long");
        }
    }
    return settings;
}

}  // namespace

AdNetwork::AdNetwork(AdsSettings settings)
    // Without a seed of its own, the network starts from the program's generator as it stands
    // (a copy, so the game's own draws are left alone): the same --seed plays the same ads.
    : settings_(std::make_unique<const AdsSettings>(Checked(std::move(settings)))),
      random_(engine::Random::source()),
      world_(engine::World::Current()) {
    if (settings_->seed != 0) {
        random_.Seed(settings_->seed);
    }
    // Whether or not anything draws the ads, a rewarded video counts down. A full-screen ad is
    // an activity of its own on a phone: the game is paused behind it, and only the ad's own
    // clock runs.
    if (world_) {
        tick_ = world_->AddHook(
            engine::FramePhase::Update, kTickOrder, [this] { Tick(engine::Time::realDeltaTime()); },
            engine::WhileSuspended::Run);
        suspender_ = world_->AddSuspender([this] { return showing_.has_value(); });
        // The screens ask the switch and report their room through core's hooks.
        ScreenAds& screens = world_->GetService<ScreenAds>() ? *world_->GetService<ScreenAds>()
                                                             : *world_->EmplaceService<ScreenAds>();
        screens.screenShown = [this](float room) { SetExpandRoom(room); };
        screens.owner = this;
    }
}

AdNetwork::~AdNetwork() {
    if (world_) {
        world_->RemoveHook(tick_);
        world_->RemoveSuspender(suspender_);
        ScreenAds* screens = world_->GetService<ScreenAds>();
        if (screens && screens->owner == this) {
            screens->screenShown = nullptr;
            screens->owner = nullptr;
        }
    }
}

void AdNetwork::Later(float seconds, std::function<void()> call) {
    // The network may be replaced (a new World service) while its answers are on their way.
    auto answer = [alive = alive_.watch(), call = std::move(call)] {
        if (alive) {
            call();
        }
    };
    if (seconds <= 0) {
        engine::MainThreadDispatcher::Enqueue(std::move(answer));
    } else {
        engine::DelayedCall(seconds, std::move(answer), engine::TimeMode::Realtime);
    }
}

AdNetwork& AdNetwork::Current() {
    engine::World* world = engine::World::Current();
    if (AdNetwork* network = world->GetService<AdNetwork>()) {
        return *network;
    }
    return *world->EmplaceService<AdNetwork>(AdsSettings{});
}

AdNetwork* AdNetwork::Find() {
    engine::World* world = engine::World::Current();
    return world ? world->GetService<AdNetwork>() : nullptr;
}

void AdNetwork::Initialize(std::function<void()> onInitialized) {
    if (initialized_) {
        Later(0, std::move(onInitialized));
        return;
    }
    onInitialized_.push_back(std::move(onInitialized));
    if (initializing_) {
        return;
    }
    initializing_ = true;
    Later(settings_->initSeconds, [this] {
        initialized_ = true;
        for (auto& report : std::exchange(onInitialized_, {})) {
            report();
        }
    });
}

bool AdNetwork::Fills(AdFormat format) {
    if (const auto& forced = Slot(format).forced) {
        return *forced == AdOutcome::Fill || (*forced == AdOutcome::Fail && IsFullScreen(format));
    }
    return random_.value() < settings_->Unit(format).fillRate;
}

AdInfo AdNetwork::MakeAd(AdFormat format, std::string unitId) {
    const AdUnitSettings& unit = settings_->Unit(format);
    AdInfo ad;
    ad.format = format;
    ad.adUnitId = std::move(unitId);
    ad.networkName =
        settings_->sources[random_.Range(0, static_cast<int>(settings_->sources.size()))];
    ad.adFormat = kNetworkFormatNames[static_cast<int>(format)];
    // Auctions clear around the configured price, never at nothing.
    ad.revenue = unit.revenue * random_.Range(0.5f, 1.5f);
    ad.valueMicros = std::llround(ad.revenue * 1e6);
    ad.currencyCode = "USD";
    ad.adapterClassName = "Simulated" + ad.networkName + "Adapter";
    ad.creative = kCreatives[random_.Range(0, static_cast<int>(kCreatives.size()))];
    return ad;
}

void AdNetwork::Load(AdFormat format, std::string unitId) {
    FormatSlot& slot = Slot(format);
    const uint64_t request = ++slot.request;
    const bool fills = online_ && Fills(format);
    const std::string error = !online_ ? "No network connection" : "No fill";
    AdInfo ad = MakeAd(format, std::move(unitId));
    Later(settings_->Unit(format).loadSeconds, [this, format, request, fills, error, ad] {
        FormatSlot& answered = Slot(format);
        if (answered.request != request) {
            return;
        }
        if (!fills) {
            answered.ready = false;
            answered.events.OnAdLoadFailedEvent.Invoke(AdError{error});
            return;
        }
        answered.ready = true;
        answered.ad = ad;
        if (answered.visible) {
            Appear(format);  // a view asked for before it filled appears now
        }
        answered.events.OnAdLoadedEvent.Invoke(ad);
    });
}

void AdNetwork::Show(AdFormat format) {
    FormatSlot& slot = Slot(format);
    if (!slot.ready || showing_ || slot.forced == AdOutcome::Fail) {
        const std::string error = !slot.ready ? "No ad loaded"
                                  : showing_  ? "Another ad is showing"
                                              : "Display failed";
        slot.ready = false;
        Later(0, [this, format, error] {
            Slot(format).events.OnAdDisplayFailedEvent.Invoke({error});
        });
        return;
    }
    slot.ready = false;
    showing_ = format;
    watched_ = 0;
    rewarded_ = false;
    Later(0, [this, format] {
        FormatSlot& shown = Slot(format);
        shown.events.OnAdDisplayedEvent.Invoke(shown.ad);
        shown.events.OnAdRevenuePaidEvent.Invoke(shown.ad);
    });
}

const AdInfo* AdNetwork::ShowingAd() const {
    return showing_ ? &Slot(*showing_).ad : nullptr;
}

float AdNetwork::RewardCountdown() const {
    return rewarded_ ? 0.0f : std::max(0.0f, settings_->watchSeconds - watched_);
}

void AdNetwork::CloseShown() {
    if (!showing_) {
        return;
    }
    const AdFormat format = *std::exchange(showing_, std::nullopt);
    Later(0, [this, format] { Slot(format).events.OnAdHiddenEvent.Invoke(Slot(format).ad); });
}

void AdNetwork::GrantShownReward() {
    if (showing_ != AdFormat::Rewarded || rewarded_) {
        return;
    }
    rewarded_ = true;
    Later(0, [this] {
        FormatSlot& slot = Slot(AdFormat::Rewarded);
        slot.events.OnAdReceivedRewardEvent.Invoke(slot.ad);
    });
}

void AdNetwork::ClickShown() {
    if (showing_) {
        const AdFormat format = *showing_;
        Later(0, [this, format] { Slot(format).events.OnAdClickedEvent.Invoke(Slot(format).ad); });
    }
}

void AdNetwork::Tick(float realDelta) {
    if (showing_ == AdFormat::Rewarded && !rewarded_) {
        watched_ += realDelta;
        if (watched_ >= settings_->watchSeconds) {
            GrantShownReward();
        }
    }
}

void AdNetwork::SetVisible(AdFormat format, bool visible) {
    FormatSlot& slot = Slot(format);
    const bool appears = visible && !slot.visible && slot.ready;
    slot.visible = visible;
    if (appears) {
        Appear(format);
    }
}

void AdNetwork::Appear(AdFormat format) {
    PayView(format);
    if (format == AdFormat::Collapsible) {
        expanded_ = false;
        // A network that respects its host: never over the controls or the play area, and not
        // again on every reload while the player stays on one screen.
        if (expandRoom_ >= kLeastExpandedHeight && !expandedThisVisit_) {
            SetExpanded(true);
        }
    }
}

void AdNetwork::SetExpandRoom(float room) {
    expandRoom_ = std::max(0.0f, room);
    expandedThisVisit_ = false;
    if (expanded_ && expandRoom_ < kLeastExpandedHeight) {
        expanded_ = false;
    }
}

void AdNetwork::SetExpanded(bool expanded) {
    const bool opens = expanded && !expanded_;
    expanded_ = expanded;
    expandedThisVisit_ = expandedThisVisit_ || opens;
    if (opens) {
        Later(0, [this] {
            FormatSlot& banner = Slot(AdFormat::Collapsible);
            banner.events.OnAdExpandedEvent.Invoke(banner.ad);
        });
    }
}

void AdNetwork::ClickView(AdFormat format) {
    Later(0, [this, format] {
        FormatSlot& slot = Slot(format);
        if (slot.visible && slot.ready) {
            slot.events.OnAdClickedEvent.Invoke(slot.ad);
        }
    });
}

void AdNetwork::PayView(AdFormat format) {
    Later(0, [this, format] {
        FormatSlot& slot = Slot(format);
        if (slot.ready) {
            slot.events.OnAdRevenuePaidEvent.Invoke(slot.ad);
        }
    });
}

void AdNetwork::Destroy(AdFormat format) {
    FormatSlot& slot = Slot(format);
    ++slot.request;
    slot.ready = false;
    slot.visible = false;
    if (format == AdFormat::Collapsible) {
        expanded_ = false;
    }
}

bool AdNetwork::IsVisible(AdFormat format) const {
    return Slot(format).visible && Slot(format).ready;
}

const AdInfo* AdNetwork::ViewAd(AdFormat format) const {
    return Slot(format).ready ? &Slot(format).ad : nullptr;
}

}  // namespace game
