#pragma once

#include "engine/events/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

enum class MovementType {
    Unrestricted,  // the content may be dragged anywhere
    Elastic,       // past its edges it stretches and springs back
    Clamped,       // it stops at its edges
};

// A scroll view: the content (a child rectangle, usually taller than the viewport) follows the
// dragging pointer, keeps moving after a release and slows down (inertia, decelerationRate per
// second), and the mouse wheel moves it by scrollSensitivity per notch. Positions are compared in
// the viewport's space; the viewport is the scroll view's own rectangle unless one is set (give
// it a RectMask2D to clip the content). Motion runs on unscaled time, so it goes on while the
// game is paused.
//
// normalizedPosition: 0 shows the content's bottom (or left) edge, 1 its top (or right) edge; a
// content smaller than the viewport reads as 1 (vertical) or 0 (horizontal) aligned.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    UiEvent<Vector2> onValueChanged;  // the normalized position, after every change

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // the velocity left after a second
    float scrollSensitivity = 30;     // canvas units per wheel notch

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    // Moves the content, at once, just far enough that `child` (an element of it) lies inside
    // the viewport, as far as the content reaches.
    void ScrollIntoView(const RectTransform& child);

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    // Lays out the content if needed, then measures it and the viewport in viewport space.
    void UpdateBounds();
    // How far the content must move to be back inside after moving by delta (0 when it is).
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedAxis(int axis, float value);
    bool LocalCursor(const PointerEventData& data, Vector2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Bounds viewBounds_, contentBounds_;
    Bounds previousView_, previousContent_;
    Vector2 previousPosition_;
};

}  // namespace engine::ui
