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

constexpr Vector2 kMenuCard{900, 560};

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
                     .At({0, -50})
                     .Size({240, 263})
                     .Picture(art.Picture(badge, {240, 263}));
    round.Child("Icon").Anchor({0.5f, 0.5f}).At({0, 8}).Size({150, 150}).Picture(
        art.Picture(icon, {150, 150}));
    card.Child("Title")
        .Anchor({0.5f, 0})
        .At({0, 150})
        .Size({800, 100})
        .Label(title, 80, art.Font("Fredoka-Bold"), kInk);
    card.Child("Line")
        .Anchor({0.5f, 0})
        .At({0, 80})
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
                      .At({0, -90})
                      .Size({760, 190})
                      .Picture(art.Sliced("panel_title"));
    ribbon.Child("Title").Stretch().At({0, 6}).Label("Mini Games", 80, art.Font("Fredoka-Bold"));
    // Both cards stand between the title and the navigation bar, whatever the screen's height.
    Node cards = view.Child("Cards").Anchors({0, 0}, {1, 1});
    cards.rect()->SetOffsetMin({0, NavigationBarController::kScreenBottom + 40});
    cards.rect()->SetOffsetMax({0, -300});
    menu->btnFlagPuzzle = MenuCard(cards, "btnFlagPuzzle", art, 310, "button_round_blue", "icon_quiz",
                                   "Flag Quiz", "Name the country of each flag");
    menu->btnFlagMerge = MenuCard(cards, "btnFlagMerge", art, -310, "button_round_green",
                                  "icon_minigame", "Flag Merge", "Drop flags, merge the pairs");
}

}  // namespace game
