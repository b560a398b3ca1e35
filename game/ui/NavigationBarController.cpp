#include "game/ui/NavigationBarController.h"

namespace game {

void NavigationBarController::Awake() {
    currentView = {};
    currentBar = {};
}

void NavigationBarController::OnDestroy() {
    currentView = {};
    currentBar = {};
}

void NavigationBarController::SetView(NavigationBar* bar, UIView* view) {
    if (currentBar.Get() == bar) {
        return;
    }
    if (currentView) {
        currentView->Hide();
    }
    currentView = view;
    if (view) {
        view->Show();
    }
    if (NavigationBar* previous = currentBar.Get()) {
        previous->Disable();
    }
    currentBar = bar;
}

void NavigationBarController::LateUpdate() {
    // After every handler, routine and tween of the frame: the bar follows what is on screen.
    const bool shown = currentBar && (!currentView || currentView->isShowing());
    if (bar && bar->activeSelf() != shown) {
        bar->SetActive(shown);
    }
}

}  // namespace game
