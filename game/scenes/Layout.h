#pragma once
// A small fluent builder for the scenes' object trees, so that a layout reads like a scene file:
//
//   SceneLayout layout(assets);
//   Node canvas = layout.Canvas("Canvas", 0);
//   Node panel = canvas.Child("_contentPanel").Anchor({0.5f, 0.5f}).Size({900, 1000})
//                      .Picture(layout.art().Sliced("panel"));
//   view->_closeButton = panel.Child("_closeButton").Anchor({1, 1}).Size({200, 222})
//                             .Picture(layout.art().Picture("button_close", {200, 222}))
//                             .Button().Get<engine::ui::Button>();
//
// Every root starts inactive and the layout activates them all, in order, when it ends: as when a
// scene file loads, each component's fields are wired before its Awake and OnEnable run.
// Interface sizes are canvas units of the 1080 x 1920 reference screen (ui::kReferenceResolution).
// A popup's board with its title ribbon is made by PopupWithTitle.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"

namespace engine::ui {
enum class ShortcutKey;
}

namespace game {

// The interface pictures of assets/ui, rasterised for the screen the scene is built on. Without
// a renderer (tests) a picture is an empty sprite, which an image draws as its plain colour.
class UiArt {
public:
    explicit UiArt(std::filesystem::path assets);

    // The picture `name` (a file of assets/ui without ".svg") for a rectangle of `size`.
    engine::Sprite Picture(std::string_view name, engine::Vector2 size) const;
    // Has these pictures drawn side by side, each on a thread of its own, so that Picture finds
    // them made: for a screen that must show at once (the loading screen of a start).
    struct Wanted {
        std::string_view name;
        engine::Vector2 size;
    };
    void DrawAtOnce(std::initializer_list<Wanted> pictures) const;
    // A stretchable picture at its own size, with the border listed for it in assets/ui/ui.json.
    engine::Sprite Sliced(std::string_view name) const;
    // A picture drawn from SVG text for a rectangle of `size`; `name` keys it in the cache.
    engine::Sprite Svg(const std::string& name, std::string_view svg, engine::Vector2 size) const;
    // A font of assets/fonts ("Fredoka-SemiBold").
    std::string Font(std::string_view name) const;

private:
    struct Slice {
        float width = 0, height = 0;
        engine::SpriteBorder border;
    };

    std::filesystem::path assets_;
    std::map<std::string, Slice, std::less<>> slices_;
    float pixelsPerUnit_;  // screen pixels per canvas unit
};

// One object of a layout: a handle with chainable setters.
class Node {
public:
    explicit Node(engine::GameObject* object) : object_(object) {}

    // An interface child; a child with a plain transform.
    Node Child(std::string name) const;
    Node PlainChild(std::string name) const;

    // Placement. Anchor puts the anchors and the pivot at one point of the parent.
    Node Anchor(engine::Vector2 point) const;
    Node Anchors(engine::Vector2 min, engine::Vector2 max) const;
    Node At(engine::Vector2 anchoredPosition) const;
    Node Size(engine::Vector2 size) const;
    Node Stretch() const;

    // A view's own canvas: drawn on its own at `sortingOrder`, with its fade group.
    Node ViewCanvas(int sortingOrder) const;
    // The view's canvas brings an opaque background over the whole screen as its first child
    // (see Canvas::SetCoversScreen): nothing under it is drawn while it shows.
    Node CoversScreen() const;
    Node Picture(const engine::Sprite& sprite, engine::Color color = engine::Color::white) const;
    Node Fill(engine::Color color) const;  // a plain rectangle
    Node Label(std::string text, int fontSize, const std::string& font,
               engine::Color color = engine::Color::white,
               engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter) const;
    // The label shrinks from its size down to `minSize` (then wraps) to fit its rectangle.
    Node BestFit(int minSize) const;
    Node Button() const;
    // The key that presses this node's button when a player could tap it: Back (Escape, a
    // phone's back key) on the control that closes a popup or leaves a screen, Submit (Enter)
    // on a screen's default button. See engine/ui/KeyShortcut.h.
    Node Shortcut(engine::ui::ShortcutKey key) const;

    template <class T, class... Args>
    T* Add(Args&&... args) const {
        return object_->AddComponent<T>(std::forward<Args>(args)...);
    }
    template <class T>
    T* Get() const {
        return object_->GetComponent<T>();
    }
    engine::GameObject* object() const { return object_; }
    engine::RectTransform* rect() const { return object_->rectTransform(); }

private:
    engine::GameObject* object_;
};

// How a title ribbon sits on its board: the popups' look by default, kScreenRibbon on the boards
// of the full screens.
struct RibbonLook {
    engine::Vector2 at{0, 70};  // from the board's top edge
    engine::Vector2 size{760, 210};
    engine::Vector2 textAt{0, 0};
    int fontSize = 84;
};
inline constexpr RibbonLook kScreenRibbon{{0, 60}, {820, 190}, {0, 6}, 76};

// The title text on `ribbon`, fitted to the ribbon's band (it shrinks, then wraps).
engine::ui::Text* RibbonLabel(const Node& ribbon, std::string name, std::string text,
                              const UiArt& art, const RibbonLook& look);

// A popup's board with its title ribbon.
struct TitledPopup {
    Node panel;
    engine::ui::Text* title;
};
// The board `panelName` (the sliced "panel" picture) at `anchor` with `size`, and across its top
// edge the "TitleRibbon" holding the text `titleName`, which reads `title`.
TitledPopup PopupWithTitle(const Node& parent, const UiArt& art, std::string panelName,
                           engine::Vector2 anchor, engine::Vector2 size, std::string titleName,
                           std::string title, const RibbonLook& look = {});

class SceneLayout {
public:
    explicit SceneLayout(const std::filesystem::path& assets) : art_(assets) {}
    ~SceneLayout();
    SceneLayout(const SceneLayout&) = delete;
    SceneLayout& operator=(const SceneLayout&) = delete;

    // A root with a plain transform.
    Node Object(std::string name);
    // A root interface canvas fitted to the screen, scaled from the reference screen.
    Node Canvas(std::string name, int sortingOrder);

    const UiArt& art() const { return art_; }

private:
    Node Root(engine::GameObject* object);

    UiArt art_;
    std::vector<engine::Ref<engine::GameObject>> roots_;
};

}  // namespace game
