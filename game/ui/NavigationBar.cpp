#include "game/ui/NavigationBar.h"

#include "game/core/Session.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"
#include "game/ui/NavigationBarController.h"

namespace game {

namespace {

constexpr engine::Color kSelectedBackground{1, 1, 1, 1};
constexpr engine::Color kUnselectedBackground{1, 1, 1, 0};

}  // namespace

void NavigationBar::Awake() {
    image = GetComponent<engine::ui::Image>();
}

void NavigationBar::Start() {
    if (Session::Current().backToHome && mergeCheck) {
        Select();
        Session::Current().backToHome = false;
        if (refreshHomeHint) {
            refreshHomeHint();
        }
    }
    if (StartCheck) {
        // The merge tab wins whichever tab starts first: the default tab steps back while the
        // flag is still up, and also once another tab has already been selected.
        if (Session::Current().backToHome ||
            (NavigationBarController::currentBar() &&
             NavigationBarController::currentBar().Get() != this)) {
            Disable();
        } else {
            Select();
        }
    }
}

void NavigationBar::OnClick() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    Select();
}

void NavigationBar::Select() {
    NavigationBarController::SetView(this, View.Get());
    SetLook(true);
}

void NavigationBar::Disable() {
    SetLook(false);
}

bool NavigationBar::isSelected() const {
    return NavigationBarController::currentBar().Get() == this;
}

void NavigationBar::SetLook(bool selected) {
    if (image) {
        image->SetColor(selected ? kSelectedBackground : kUnselectedBackground);
    }
    if (iconRect) {
        // Only the height changes: the icon stays where the layout put it across.
        const engine::Vector2 at = iconRect->anchoredPosition();
        iconRect->SetAnchoredPosition({at.x, selected ? kSelectedIconY : kUnselectedIconY});
    }
    if (text) {
        text->SetActive(selected);
    }
}

}  // namespace game
