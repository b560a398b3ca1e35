#pragma once
// The no-internet screen: it covers the game whenever the device reports no network and goes
// away by itself as soon as one is there. No other code shows or hides it: it watches the
// network every frame, whether it shows or not, from the moment the scene starts. The report is
// the device's (an interface up with an address), not a test that a server answers, so a
// network without internet access counts as one.
//
// A medium rectangle does not cover it: the scene's AdViewCover holds the ad back while it shows,
// and the popup that asked for the ad gets it back once the network returns.
//
// Its button would open the device's Wi-Fi settings through the phone's host; this build has no
// such bridge, so the press is logged as the failure it is and the screen stays.

#include "engine/ui/Button.h"
#include "game/core/UIView.h"

namespace game {

class NoInternetView : public UIView {
public:
    engine::Ref<engine::ui::Button> _okButton;
    // Layout data: the game beneath stands still while the screen shows (the merge game, whose
    // pile would otherwise go on to a loss the player cannot see), and is handed back as it was.
    bool pausesGame = false;

    void OnOkButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PauseGame(bool pause);

    float resumeTimeScale_ = 1;
    bool paused_ = false;
};

}  // namespace game
