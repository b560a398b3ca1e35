#pragma once
// Playing without a pointer: one focus model for every screen. The arrow keys (a controller's
// D-pad or left stick) move a focus ring between the elements a player could tap now, by where
// they are on screen; Tab and Shift+Tab step through them in reading order; Space (controller A)
// presses the focused one, as a tap would; Enter presses it too once the player has moved the
// focus, and is the screen's default button (a Submit KeyShortcut) until then. The ring appears at
// the first key or controller press and hides at the next pointer or touch input. A screen's first
// focus is its main button, the one Enter presses, where it has one; else its first element in
// reading order.
//
// Every enabled Button takes part without a line of code; an element that takes taps without a
// Button (a flag's layer) joins with a Focusable. "Could tap now" is the rule of the key
// shortcuts (see CanTapNow): a popup's buttons are reachable and nothing beneath it is.
//
// A play field that reads the arrows and Space itself (the merge game's drop point, a zoomed
// map) claims them for a frame with ClaimKeys, each frame it wants them.

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/events/Event.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"

namespace engine::ui {

// Whether a player could tap `element` now: it is active, on a shown canvas, and the interface's
// topmost hit at its centre is the element itself (or a child of it). With `ownCanvasMayCover`,
// other elements of its own canvas may lie over it (a flag's layers over one another): only
// another canvas (a popup) covering it counts.
bool CanTapNow(const UIBehaviour& element, bool ownCanvasMayCover = false);
// The button's own switch and its canvas groups, then CanTapNow.
bool CanPressNow(const Button& button);
// Rows from the top of the screen, each left to right, by the elements' centres.
void SortInReadingOrder(std::vector<UIBehaviour*>& elements);

// An element the focus can rest on that is no Button. Pressing it (Space, Enter, A) invokes
// onPress. With a tabOrder of 0 or more it is a tab stop of its screen: while any such stop could
// be tapped, Tab and Shift+Tab step through those stops alone, in tabOrder.
class Focusable : public UIBehaviour {
public:
    UiEvent<> onPress;
    // Told when the focus comes (true) and goes (false); an element that shows its focus itself
    // sets drawsRing false.
    std::function<void(bool)> onFocusChanged;
    int tabOrder = -1;
    bool drawsRing = true;
    // For an element that its view can bring into sight (a layer of a zoomed flag panned away):
    // whether it can now, which makes it reachable though it cannot be tapped where it is; the
    // focus coming to it then calls bringIntoView.
    std::function<bool()> canBringIntoView;
    std::function<void()> bringIntoView;

    // Enabled, its graphic (if any) a ray-cast target, and CanTapNow under other elements of
    // its own canvas, or else out of sight where canBringIntoView says so.
    bool CanFocusNow() const;
    // Enabled and CanTapNow as above: it can be tapped where it is.
    bool InSight() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Marks a tree (the simulated ads) whose controls the ring reaches only when the player moves
// it there: it never starts on them by itself, so a reflexive Space clicks no ad.
class NoAutoFocus : public UIBehaviour {};

class FocusSystem {
public:
    // Before the key shortcuts, so that Enter on a focused element is not also a Submit.
    static constexpr int kPriority = InputSystem::kPriority + 190;  // EarlyUpdate
    static constexpr int kDrawPriority = 150;                       // Render, over the canvases

    explicit FocusSystem(World& world);
    ~FocusSystem();
    FocusSystem(const FocusSystem&) = delete;
    FocusSystem& operator=(const FocusSystem&) = delete;

    static FocusSystem& Current();
    static FocusSystem* Find();

    void Register(UIBehaviour* element);
    void Unregister(UIBehaviour* element);

    // The element focused, or null; the ring shows only while ringShown().
    UIBehaviour* focused() const;
    bool ringShown() const { return ringShown_; }
    // Moves the focus (and shows the ring). Null clears it.
    void Focus(UIBehaviour* element);
    // The arrows and Space (A) go to a play field in the next frame, not to the ring.
    void ClaimKeys() { claimedUntil_ = frame_ + 1; }
    // Whether Enter pressed the focused element in this frame (then it is no Submit).
    bool submitTaken() const { return submitTaken_; }

    // The elements a player could tap now, in reading order (rows from the top, left to right).
    std::vector<UIBehaviour*> Reachable() const;

    void Draw(Graphics& graphics);

private:
    void Process();
    bool Reachable(const UIBehaviour* element) const;
    UIBehaviour* FirstFocus(const std::vector<UIBehaviour*>& reachable) const;
    void Move(Vector2 direction, const std::vector<UIBehaviour*>& reachable);
    void Step(int by, const std::vector<UIBehaviour*>& reachable);
    void Press(UIBehaviour* element);
    void SetRing(bool shown);

    World& world_;
    HookId hook_ = 0;
    HookId drawHook_ = 0;
    std::vector<UIBehaviour*> elements_;
    Ref<UIBehaviour> focused_;
    bool ringShown_ = false;
    bool submitTaken_ = false;
    bool chosen_ = false;  // the player moved the focus since it was last placed for them
    // The ring's triangles, kept between frames so that drawing it allocates nothing.
    std::vector<Vertex> ringVertices_;
    std::vector<int> ringIndices_;
    long long frame_ = 0;
    long long claimedUntil_ = -1;
};

}  // namespace engine::ui
