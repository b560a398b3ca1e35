// The flag quiz's screens: the mini-game menu, the quiz itself and its wrong-answer popup.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/quiz/MinigameView.h"
#include "game/scenes/Scenes.h"
#include "game/ui/NavigationBarController.h"

namespace game {

using engine::Vector2;
using engine::ui::Text;
using engine::ui::TextAnchor;

namespace {

constexpr Vector2 kMenuCard{900, 480};
constexpr Vector2 kAdBlock{1010, 210};

// A menu entry: a card with a round badge holding the game's icon, its name and a line about it.
engine::ui::Button* MenuCard(const Node& view, std::string name, const UiArt& art, float y,
                             const char* badge, const char* icon, const std::string& title,
                             const std::string& line) {
    Node card = view.Child(std::move(name))
                    .Anchor({0.5f, 0.5f})
                    .At({0, y})
                    .Size(kMenuCard)
                    .Picture(art.Sliced("panel"))
                    .Button();
    card.rect()->SetPivot({0.5f, 0.5f});
    Node round = card.Child("Badge")
                     .Anchor({0.5f, 1})
                     .At({0, -40})
                     .Size({200, 219})
                     .Picture(art.Picture(badge, {200, 219}));
    round.Child("Icon").Anchor({0.5f, 0.5f}).At({0, 7}).Size({125, 125}).Picture(
        art.Picture(icon, {125, 125}));
    card.Child("Title")
        .Anchor({0.5f, 0})
        .At({0, 120})
        .Size({800, 100})
        .Label(title, 80, art.Font("Fredoka-Bold"), kInk);
    card.Child("Line")
        .Anchor({0.5f, 0})
        .At({0, 45})
        .Size({800, 70})
        .Label(line, 44, art.Font("Fredoka-SemiBold"), kInk);
    return card.Get<engine::ui::Button>();
}

}  // namespace

void BuildMinigameScreen(MinigameView* menu, const UiArt& art) {
    const Node view(menu->gameObject());
    view.Child("Background")
        .Stretch()
        .Picture(art.Picture("splash_background", engine::ui::kReferenceResolution));
    Node ribbon = view.Child("TitleRibbon")
                      .Anchor({0.5f, 1})
                      .At({0, -70})
                      .Size({760, 190})
                      .Picture(art.Sliced("panel_title"));
    ribbon.Child("Title").Stretch().At({0, 6}).Label("Mini Games", 80, art.Font("Fredoka-Bold"));
    // A native ad block just above the navigation bar, under both cards, never over one.
    menu->nativeAds = BuildNativeAdBlock(
        Node(view.Child("NativeAdSlot")
                 .Anchor({0.5f, 0})
                 .At({0, NavigationBarController::kScreenBottom + 30})
                 .Size(kAdBlock)
                 .object()),
        art, kAdBlock);
    // Both cards stand between the title and the ad block, whatever the screen's height.
    Node cards = view.Child("Cards").Anchors({0, 0}, {1, 1});
    cards.rect()->SetOffsetMin({0, NavigationBarController::kScreenBottom + 30 + kAdBlock.y + 30});
    cards.rect()->SetOffsetMax({0, -280});
    menu->btnFlagPuzzle = MenuCard(cards, "btnFlagPuzzle", art, 255, "button_round_blue", "icon_quiz",
                                   "Flag Quiz", "Name the country of each flag");
    menu->btnFlagMerge = MenuCard(cards, "btnFlagMerge", art, -255, "button_round_green",
                                  "icon_minigame", "Flag Merge", "Drop flags, merge the pairs");
}

}  // namespace game
