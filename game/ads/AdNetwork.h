#pragma once
// The ad networks as this desktop build has them: one simulated service that behaves like the
// mediation network and the second network together (their formats do not overlap). It starts
// after a delay, loads each format with a latency, fills or fails by the configured rates (or by
// the outcome a scenario or a test forces), and reports every event through the format's
// AdEvents on the main thread. The ad on screen is drawn by AdOverlay from what this service
// says is showing. A service of the World, which advances its clock (the rewarded countdown) each
// frame; the ad managers are its only clients. Its settings are in AdsSettings.h.
//
// While a full-screen ad shows, the game is suspended (engine/core/World.h): its clocks, tweens,
// routines and physics stand still while the ad's countdown runs on real time. The events the ad
// sends meanwhile reach the game once it is back, as a paused app's would.
//
//   AdNetwork& network = AdNetwork::Current();
//   network.Events(AdFormat::Interstitial).OnAdLoadedEvent += {this, &AdsManager::OnLoaded};
//   network.Load(AdFormat::Interstitial, unitId);
//   if (network.IsReady(AdFormat::Interstitial)) network.Show(AdFormat::Interstitial);

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Liveness.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/events/Event.h"

namespace game {

enum class AdFormat { Interstitial, Rewarded, Banner, Mrec, Collapsible, AppOpen, Native };
inline constexpr int kAdFormatCount = 7;

// The scenario names: "interstitial", "rewarded", "banner", "mrec", "collapsible", "appopen",
// "native".
std::string_view AdFormatName(AdFormat format);
std::optional<AdFormat> AdFormatFromName(std::string_view name);

// What the next loads and shows of a format do: fill; no fill (the load fails); or load and
// then fail to display (a view ad, which has no display step, fails its load instead).
enum class AdOutcome { Fill, NoFill, Fail };
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name);

enum class AdPosition { BottomCenter, Centered };

// What an event says about its ad.
struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string networkName;  // the ad source that filled it
    std::string adFormat;     // the network's name of the format: "INTER", "BANNER", ...
    std::string placement;
    double revenue = 0;            // US dollars
    int64_t valueMicros = 0;       // the same, as the second network pays it
    std::string currencyCode;      // of valueMicros
    std::string adapterClassName;  // the second network's mediation adapter
    std::string creative;          // what the placeholder shows
};

struct AdError {
    std::string message;
};

// Every event a format can report; a format reports only those that apply to it.
struct AdEvents {
    engine::Event<const AdInfo&> OnAdLoadedEvent;
    engine::Event<const AdError&> OnAdLoadFailedEvent;
    engine::Event<const AdInfo&> OnAdDisplayedEvent;
    engine::Event<const AdError&> OnAdDisplayFailedEvent;
    engine::Event<const AdInfo&> OnAdClickedEvent;
    engine::Event<const AdInfo&> OnAdHiddenEvent;
    engine::Event<const AdInfo&> OnAdRevenuePaidEvent;
    engine::Event<const AdInfo&> OnAdReceivedRewardEvent;
    engine::Event<const AdInfo&> OnAdExpandedEvent;  // the collapsible banner opened
};

struct AdsSettings;  // game/ads/AdsSettings.h

class AdNetwork {
public:
    explicit AdNetwork(AdsSettings settings);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The current World's network (a default one is installed on first use).
    static AdNetwork& Current();
    // The current World's network if it has one.
    static AdNetwork* Find();
    const AdsSettings& settings() const { return *settings_; }

    bool online() const { return online_; }
    void SetOnline(bool online) { online_ = online; }
    // From now on, instead of the fill rate.
    void SetOutcome(AdFormat format, AdOutcome outcome) { Slot(format).forced = outcome; }

    // Reports `onInitialized` after the start-up time; at once on the next frame when started.
    void Initialize(std::function<void()> onInitialized);
    bool IsInitialized() const { return initialized_; }

    AdEvents& Events(AdFormat format) { return Slot(format).events; }

    // Requests an ad; the answer is the loaded or the load-failed event. A new request replaces
    // a pending one.
    void Load(AdFormat format, std::string unitId);
    bool IsReady(AdFormat format) const { return Slot(format).ready; }

    // Full-screen formats: shows the loaded ad (displayed and paid events), or reports a
    // display failure.
    void Show(AdFormat format);
    // The full-screen ad on screen, if any.
    std::optional<AdFormat> Showing() const { return showing_; }
    const AdInfo* ShowingAd() const;
    // Seconds left before a rewarded video rewards; 0 once it has.
    float RewardCountdown() const;
    void CloseShown();        // the close button: hidden event
    void GrantShownReward();  // the video has played to its end: reward event
    void ClickShown();

    // View formats (banner, MREC, collapsible banner, native block): a loaded view stays held
    // until Destroy; SetVisible says whether it is drawn.
    void SetVisible(AdFormat format, bool visible);
    void SetPosition(AdFormat format, AdPosition position) { Slot(format).position = position; }
    void Destroy(AdFormat format);
    bool IsVisible(AdFormat format) const;
    AdPosition Position(AdFormat format) const { return Slot(format).position; }
    const AdInfo* ViewAd(AdFormat format) const;
    bool expanded() const { return expanded_; }
    // The collapsible banner opens (its expanded event) or folds back.
    void SetExpanded(bool expanded);
    // How high above the screen's lower edge the expanded collapsible banner may reach, in
    // reference units: the host says so for each screen it shows, and a new room starts a new
    // screen visit. The banner opens by itself when it appears, at most once a visit, and only
    // with room for at least kLeastExpandedHeight; otherwise it stays a banner. An expanded one
    // folds when the room shrinks below its height. Until a screen says, there is no room.
    static constexpr float kLeastExpandedHeight = 400;
    void SetExpandRoom(float room);
    float expandRoom() const { return expandRoom_; }
    void ClickView(AdFormat format);
    // A view ad's impression: the paid event (the second network's collapsible banner reports
    // the value in micro-units).
    void PayView(AdFormat format);

    // Advances the rewarded countdown by real seconds; the network's own frame hook calls it,
    // suspended or not.
    void Tick(float realDelta);

private:
    struct FormatSlot {
        AdEvents events;
        std::optional<AdOutcome> forced;
        bool ready = false;
        bool visible = false;
        AdPosition position = AdPosition::BottomCenter;
        AdInfo ad;
        uint64_t request = 0;  // names the latest load, so a replaced one answers nothing
    };

    FormatSlot& Slot(AdFormat format) { return slots_[static_cast<int>(format)]; }
    const FormatSlot& Slot(AdFormat format) const { return slots_[static_cast<int>(format)]; }
    // Runs `call` on the main thread after `seconds` of real time (the next frame for none),
    // unless this network is gone by then.
    void Later(float seconds, std::function<void()> call);
    bool Fills(AdFormat format);
    // A loaded view comes on screen: its impression is paid; a collapsible banner opens.
    void Appear(AdFormat format);
    AdInfo MakeAd(AdFormat format, std::string unitId);

    std::unique_ptr<const AdsSettings> settings_;
    engine::RandomSource random_;
    std::array<FormatSlot, kAdFormatCount> slots_;
    bool online_ = true;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> onInitialized_;
    std::optional<AdFormat> showing_;
    float watched_ = 0;
    bool rewarded_ = false;
    bool expanded_ = false;
    float expandRoom_ = 0;
    bool expandedThisVisit_ = false;
    engine::LifeToken alive_;
    engine::World* world_;
    engine::HookId tick_ = 0;
    engine::HookId suspender_ = 0;
};

}  // namespace game
