#include "engine/ui/Button.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowInteraction(*gameObject());
}

Graphic* Button::targetGraphic() const {
    if (Graphic* graphic = targetGraphic_.Get())
        return graphic;
    return GetComponent<Graphic>();
}

Color Button::StateColor() const {
    Color state = !IsInteractable() ? colors_.disabledColor
                  : pointerDown_    ? colors_.pressedColor
                  : pointerInside_  ? colors_.highlightedColor
                                    : colors_.normalColor;
    return state * colors_.colorMultiplier;
}

void Button::Refresh(bool instant) {
    Graphic* graphic = targetGraphic();
    if (!graphic || transition_ != Transition::ColorTint)
        return;
    Color target = StateColor();
    if (instant || colors_.fadeDuration <= 0) {
        graphic->SetTint(target);
        fading_ = false;
        fadeTo_ = target;
        return;
    }
    if (target == fadeTo_ && (fading_ || graphic->tint() == target))
        return;
    fadeFrom_ = graphic->tint();
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fading_ = true;
}

void Button::OnEnable() {
    Refresh(true);
    FocusSystem::Current().Register(this);
}

void Button::OnDisable() {
    if (FocusSystem* focus = FocusSystem::Find())
        focus->Unregister(this);
    pointerInside_ = pointerDown_ = false;
    if (Graphic* graphic = targetGraphic(); graphic && transition_ == Transition::ColorTint) {
        graphic->SetTint(Color::white);
    }
    fadeTo_ = Color::white;
    fading_ = false;
}

void Button::Update() {
    // Interactability can change from outside (a canvas group, SetInteractable) at any time.
    Refresh(false);
    if (!fading_)
        return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    float t = Mathf::Clamp01(fadeElapsed_ / colors_.fadeDuration);
    if (Graphic* graphic = targetGraphic())
        graphic->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1)
        fading_ = false;
}

void Button::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    Refresh(false);
}

void Button::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    Refresh(false);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    Refresh(false);
}

void Button::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    Refresh(false);
}

}  // namespace engine::ui
