#include "game/ui/NavigationBarController.h"

#include "engine/core/Time.h"

namespace game {

void NavigationBarController::Awake() {
    currentView() = {};
    currentBar() = {};
    canvas_ = GetComponent<engine::ui::Canvas>();
}

void NavigationBarController::OnDestroy() {
    currentView() = {};
    currentBar() = {};
}

void NavigationBarController::SetView(NavigationBar* bar, UIView* view) {
    if (currentBar().Get() == bar) {
        return;
    }
    if (currentView()) {
        currentView()->Hide();
    }
    currentView() = view;
    if (view) {
        view->Show();
    }
    if (NavigationBar* previous = currentBar().Get()) {
        previous->Disable();
    }
    currentBar() = bar;
    selectedFrame_() = engine::Time::frameCount();
}

bool NavigationBarController::isBarShown() const {
    return canvas_ && canvas_->enabled();
}

void NavigationBarController::LateUpdate() {
    // After every handler, routine and tween of the frame: the bar follows what is on screen.
    if (!canvas_) {
        return;
    }
    bool shown = canvas_->enabled();
    if (!currentBar()) {
        shown = false;
    } else if (!currentView() || currentView()->isShowing()) {
        shown = true;
    } else if (engine::Time::frameCount() != selectedFrame_()) {
        shown = false;
    }
    if (canvas_->enabled() != shown) {
        canvas_->SetEnabled(shown);
    }
}

}  // namespace game
