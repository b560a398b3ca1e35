#pragma once
// The daily gift popup of the Gameplay scene: once per local calendar day the player opens one of
// its boxes, sees a reward of 1 to 3 hints and claims it plainly (after an interstitial) or
// doubled (after a rewarded ad). The day of the last claim is stored under "KEY_DAILY" as
// "YYYY-MM-DD"; the device's local day comes from engine::DeviceClock. Only this view writes
// that key.
//
// The scene's layout makes the pages, buttons and texts and fills the fields below; the boxes
// call ShowConfirmView, the claim buttons OnClaimClick and OnClaimByAdsClick, the close button
// Close. The home screen opens the popup by itself when IsReady() and a level is completed.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/core/Localization.h"
#include "game/core/SavedState.h"
#include "game/core/UIView.h"

namespace game {

class DailyGiftView : public UIView {
public:
    static constexpr std::string_view RESET = saved::dailyGiftDate.name;
    static constexpr std::string_view kReadyText = N_("Click on the box to claim reward");
    static constexpr std::string_view kTomorrowText = N_("Comeback tomorow to get rewards");

    // Whether a gift can be claimed today; the very first call records yesterday and says yes.
    bool IsReady();

    void Show() override;
    void ShowConfirmView();
    void OnClaimClick();
    void OnClaimByAdsClick();
    void Close();

    int hintValue() const { return _hintValue; }
    // "Next gift in 5 h 12 min": the time left until the next local day, to the minute (rounded
    // up, so never "0 min" before midnight).
    static std::string TimeLeftUntilTomorrow();

protected:
    void Update() override;

public:
    engine::Ref<engine::GameObject> RewardView;
    engine::Ref<engine::GameObject> ConfirmView;
    engine::Ref<engine::GameObject> Noti;
    engine::Ref<engine::GameObject> Block;
    engine::Ref<engine::GameObject> CloseButton;
    engine::Ref<engine::RectTransform> ButtonClaim;  // carries an Image
    engine::Ref<engine::RectTransform> ButtonX2;     // carries a CanvasGroup
    engine::Ref<engine::ui::Text> ValueText;
    engine::Ref<engine::ui::Text> TutorialLabelText;
    // Under the locked boxes while the gift is not ready: "Next gift in 5 h 12 min".
    engine::Ref<engine::ui::Text> TimeLeftText;
    std::vector<engine::Ref<engine::Component>> GiftsAnimator;  // the boxes' idle animations
    engine::Ref<engine::ui::UIParticleBurst> _winFx;

private:
    // The stored day of the last claim; text that is no date reads as none (logged).
    std::optional<engine::DeviceClock::LocalDate> lastDate() const;
    // Both claims end here once their ad is done: `value` hints, the day stored.
    void Claim(int value);
    // What an ad's callback holds: the popup may be gone when the ad ends.
    engine::Ref<DailyGiftView> Self() { return engine::Ref<DailyGiftView>(this); }

    bool _firstShow = false;  // shown before in this run of the game
    bool _warnedFutureDate = false;
    int _hintValue = 0;
    engine::TweenHandle _x2Pulse;
};

}  // namespace game
