#include "game/ui/NoInternetView.h"

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "game/ads/AdsManager.h"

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
    } else if (!online && !isShowing()) {
        Show();
        // A medium rectangle left on screen by a popup below would cover the only button; no ad
        // loads offline anyway.
        if (AdsManager* ads = AdsManager::instance()) {
            ads->HideMRECs();
        }
    }
}

void NoInternetView::OnOkButtonClick() {
    engine::Log::Error(
        "NoInternetView: the Wi-Fi settings cannot be opened: this platform has no bridge to "
        "the phone's settings screens");
}

}  // namespace game
