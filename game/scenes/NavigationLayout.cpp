// The Gameplay scene's bottom navigation: three tabs on a bar that stands on the bottom ad slot.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/Scenes.h"
#include "game/ui/NavigationBar.h"
#include "game/ui/NavigationBarController.h"

namespace game {

using engine::Vector2;

namespace {

constexpr int kTabCount = 3;
constexpr Vector2 kTabSize{320, 184};
constexpr Vector2 kIconSize{118, 118};
// The bar's own colour, under white icons; the selected tab's background is the orange pill.
const engine::Color kBarColor = engine::Color::FromHex("#3a78c9");

NavigationBar* AddTab(const Node& bar, const UiArt& art, int index, std::string name,
                      const char* icon, std::string caption, UIView* view) {
    const float across = (static_cast<float>(index) + 0.5f) / kTabCount;
    Node tab = bar.Child(std::move(name))
                   .Anchors({across, 0.5f}, {across, 0.5f})
                   .At({0, -4})
                   .Size(kTabSize)
                   .Picture(art.Sliced("button_orange"));
    tab.Button();
    // The icon hangs from above the middle, so that it sits in the middle of the bar unselected
    // (kUnselectedIconY) and rises above the tab's top edge when selected.
    const float iconAnchor = 0.5f - NavigationBar::kUnselectedIconY / kTabSize.y;
    Node iconNode = tab.Child("Icon")
                        .Anchors({0.5f, iconAnchor}, {0.5f, iconAnchor})
                        .At({0, NavigationBar::kUnselectedIconY})
                        .Size(kIconSize)
                        .Picture(art.Picture(icon, kIconSize));
    Node captionNode = tab.Child("Caption")
                           .Anchor({0.5f, 0})
                           .At({0, 10})
                           .Size({kTabSize.x - 20, 60})
                           .Label(std::move(caption), 42, art.Font("Fredoka-Bold"));
    captionNode.Get<engine::ui::Text>()->SetBestFit(true, 28);

    // Every tab starts unselected; the default tab's start step selects it.
    tab.Get<engine::ui::Image>()->SetColor({1, 1, 1, 0});
    captionNode.object()->SetActive(false);

    auto* navigation = tab.Add<NavigationBar>();
    navigation->View = view;
    navigation->iconRect = iconNode.rect();
    navigation->text = captionNode.object();
    tab.Get<engine::ui::Button>()->onClick.AddListener({navigation, &NavigationBar::OnClick});
    return navigation;
}

}  // namespace

void BuildNavigationBar(SceneLayout& layout, const NavigationTabs& tabs, int sortingOrder) {
    Node root = layout.Canvas("NavigationBarController", sortingOrder);
    root.Add<NavigationBarController>();
    // Drawn from the first frame on which the selected tab's screen shows.
    root.Get<engine::ui::Canvas>()->SetEnabled(false);
    Node bar = root.Child("Bar")
                   .Anchors({0, 0}, {1, 0})
                   .At({0, NavigationBarController::kAdSlotHeight})
                   .Size({0, NavigationBarController::kBarHeight})
                   .Picture(layout.art().Sliced("nav_bar"), kBarColor);
    bar.rect()->SetPivot({0.5f, 0});
    const UiArt& ui = layout.art();
    // The default tab first: its start step runs before the others'.
    NavigationBar* home = AddTab(bar, ui, 0, "TabHome", "icon_home", N_("Home"), tabs.home);
    home->StartCheck = true;
    AddTab(bar, ui, 1, "TabCollection", "icon_collection", N_("Collection"), tabs.collection);
    NavigationBar* minigame =
        AddTab(bar, ui, 2, "TabMinigame", "icon_minigame", N_("Mini Games"), tabs.minigame);
    minigame->mergeCheck = true;
    minigame->refreshHomeHint = tabs.refreshHomeHint;
}

}  // namespace game
