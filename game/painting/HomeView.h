#pragma once
// The home screen over the world map: the hint counter, the player's progress ("57 / 231"), the
// next level picked and the map glided to it, the daily gift offered when it is ready, and the
// Start button that opens the painting screen. A first run skips it and goes straight into level
// 1. The first time every country is completed it celebrates once (the whole map in colour, a
// message, confetti) before the random replays begin; that it did is saved
// (saved::allDoneCelebrated).
//
// The scene's layout binds the Start button (and a quick tap on the map) to OnStartButtonClick,
// the daily gift button to OnDaillyGiftClick, and fills the fields.

#include "engine/async/Task.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/core/UIView.h"
#include "game/ui/DailyGiftView.h"

namespace game {

class HomeView : public UIView {
public:
    // Shown as a routine: the counter and the level are settled one frame later.
    void Show() override;
    void UpdateHint();
    void OnStartButtonClick();
    // The gift opens after an interstitial chance, if it is still there when the ad closes.
    void OnDaillyGiftClick();

    engine::Ref<engine::ui::Text> hintAmountText;
    engine::Ref<engine::ui::Text> Progress;  // "N / 231": the countries completed
    // The one-time celebration: a popup over the home screen with its confetti and the button
    // that closes it.
    engine::Ref<engine::GameObject> AllDone;
    engine::Ref<engine::ui::UIParticleBurst> AllDoneConfetti;
    void CloseAllDone();
    engine::Ref<DailyGiftView> dailyGift;
    // Set by Start, cleared by the next Show: the map then glides to the next level.
    bool isShow = false;

protected:
    void Start() override;

private:
    engine::Routine ShowRoutine();
    void OfferDailyGift();
    // The progress text; true when every country is completed.
    bool UpdateProgress();
    void Celebrate();
};

}  // namespace game
