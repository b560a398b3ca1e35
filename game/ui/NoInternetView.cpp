#include "game/ui/NoInternetView.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Reachability.h"

namespace game {

void NoInternetView::OnEnable() {
    if (_okButton)
        _okButton->onClick.AddListener({this, &NoInternetView::OnOkButtonClick});
}

void NoInternetView::OnDisable() {
    if (_okButton)
        _okButton->onClick.RemoveListener({this, &NoInternetView::OnOkButtonClick});
}

void NoInternetView::Update() {
    const bool online = engine::Reachability::IsReachable();
    if (isShowing() && online) {
        Hide();
        PauseGame(false);
    } else if (!online && !isShowing()) {
        Show();
        PauseGame(pausesGame);
    }
}

void NoInternetView::OnDestroy() {
    PauseGame(false);
}

void NoInternetView::PauseGame(bool pause) {
    if (pause == paused_) {
        return;
    }
    paused_ = pause;
    if (pause) {
        resumeTimeScale_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    } else {
        engine::Time::SetTimeScale(resumeTimeScale_);
    }
}

void NoInternetView::OnOkButtonClick() {
    engine::Log::Error(
        "NoInternetView: the Wi-Fi settings cannot be opened: this platform has no bridge to "
        "the phone's settings screens");
}

}  // namespace game
