#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

enum class Transition { None, ColorTint };

// The tints of a button's states, multiplied into its target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

// A pressable element. A click (see EventSystem) invokes onClick while the button is
// interactable: its own switch on and no canvas group above it turned off. With the ColorTint
// transition its target graphic (the Graphic on its object unless set) fades to the colour of
// its state: disabled, pressed, highlighted (pointer over it) or normal.
//
//   button->onClick.AddListener({this, &ColorButton::OnClick});
class Button : public UIBehaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    UiEvent<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Its own switch and the canvas groups above it.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

    // What a click does, without a pointer: onClick, when the button is enabled and interactable.
    void Press();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Color StateColor() const;
    // Starts a fade to the current state's colour when it changed; `instant` skips the fade.
    void Refresh(bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    Color fadeFrom_ = Color::white;
    Color fadeTo_ = Color::white;
    float fadeElapsed_ = 0;
    bool fading_ = false;
};

}  // namespace engine::ui
