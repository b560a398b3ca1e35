#pragma once

#include <cstdint>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

enum class RenderMode {
    ScreenSpaceOverlay,  // on top of the world, in screen pixels
    ScreenSpaceCamera,   // the same here: the game's camera canvases draw as overlays
    WorldSpace,          // placed by its own transform, not fitted to the screen
};

// The root of a tree of interface elements that are drawn and hit-tested together: a component on
// a UI object (GameObject::CreateUI). A disabled canvas draws nothing and receives no pointer
// events, which is how views are shown and hidden. Canvases are drawn in ascending sortingOrder
// (on equal orders, the older first) and ray-cast the other way round; inside a canvas, later
// siblings draw over earlier ones. A canvas under another one is part of it unless it
// overrides sorting, in which case it is drawn and ray-cast on its own with its own order.
//
// A root canvas in a screen-space mode is fitted to the screen each frame: its rectangle covers
// the screen in canvas units and its scale turns them into pixels (CanvasScaler sets the scale;
// without one it is 1). A world-space canvas is left where its transform puts it and drawn with
// its world coordinates taken as screen pixels: there is no camera projection for canvases.
//
//   GameObject* view = GameObject::CreateUI("HomeView");
//   auto* canvas = view->AddComponent<ui::Canvas>();
//   view->AddComponent<ui::CanvasScaler>();  // laid out for 1080 x 1920
//   view->AddComponent<ui::CanvasGroup>();
//   GameObject* play = GameObject::CreateUI("Play", view->transform());
//   play->rectTransform()->SetSize({400, 140});
//   play->AddComponent<ui::Image>()->SetSprite(playSprite);
//   play->AddComponent<ui::Button>()->onClick.AddListener({this, &HomeView::OnStartButtonClick});
//   canvas->SetEnabled(false);  // hidden until shown
//
// The toolkit lives in engine::ui; its Image is ui::Image, not the CPU picture engine::Image.
class Canvas : public UIBehaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Drawn and ray-cast as a unit of its own: a root, or a nested canvas overriding sorting.
    bool sortsOnItsOwn() const { return overrideSorting_ || isRootCanvas(); }
    // Enabled, active, and every canvas above it enabled too.
    bool isShown() const;
    // Pixels per canvas unit of the root canvas, as last fitted.
    float scaleFactor() const;

    // A screen that brings its own opaque background, stretched over the whole canvas as its
    // first graphic: while it is shown at full alpha nothing under it can be seen, so neither the
    // canvases below it nor the world are drawn.
    bool coversScreen() const { return coversScreen_; }
    void SetCoversScreen(bool on) { coversScreen_ = on; }

    // For the canvas system: orders canvases of equal sortingOrder by age.
    std::uint64_t registrationOrder() const { return registrationOrder_; }

    void Describe(NodeParts& parts) override { parts.canvas = this; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasSystem;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool coversScreen_ = false;
    float scaleFactor_ = 1;
    std::uint64_t registrationOrder_ = 0;
};

}  // namespace engine::ui
