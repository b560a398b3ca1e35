// The rate prompt: a dimmed backdrop, a panel that slides in from below with its title, a row of
// five stars, the feedback panel that grows beneath the stars and the submit buttons.

#include "game/scenes/RateLayout.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/KeyShortcut.h"
#include "game/scenes/Scenes.h"
#include "game/ui/RateManager.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

constexpr int kStarCount = 5;
constexpr float kStarSize = 150;
constexpr float kStarGap = 170;

}  // namespace

RateManager* BuildRateManager(const Node& parent, const UiArt& art, int sortingOrder) {
    Node root = parent.Child("RateManager").Stretch().ViewCanvas(sortingOrder);
    auto* rate = root.Add<RateManager>();
    rate->canvas = root.Get<engine::ui::Canvas>();
    rate->canvasGroup = root.Get<engine::ui::CanvasGroup>();
    rate->canvas->SetEnabled(false);

    // The backdrop closes the prompt once it is open, and so does Back.
    Node backdrop = root.Child("btnBackdrop")
                        .Stretch()
                        .Fill({0, 0, 0, 0.6f})
                        .Button()
                        .Shortcut(engine::ui::ShortcutKey::Back);
    rate->btnBackdrop = backdrop.Get<engine::ui::Button>();

    Node container =
        root.Child("container").Anchor({0.5f, 0.5f}).Size({940, 900}).Picture(art.Sliced("panel"));
    rate->container = container.rect();
    // The panel takes its own taps, so only the dim around it closes the prompt.
    container.Button();
    rate->titleObject = container.Child("Title")
                            .Anchor({0.5f, 1})
                            .At({0, -140})
                            .Size({860, 140})
                            .Label(N_("Enjoying Vexil?"), 72, art.Font("Fredoka-Bold"), kInk)
                            .object();
    rate->topPoint = container.Child("topPoint").Anchor({0.5f, 1}).At({0, -130}).rect();

    Node stars = container.Child("starRow")
                     .Anchor({0.5f, 0.5f})
                     .At({0, 40})
                     .Size({kStarGap * kStarCount, kStarSize});
    rate->starRow = stars.rect();
    for (int i = 0; i < kStarCount; ++i) {
        Node star = stars.Child("Star" + std::to_string(i + 1))
                        .Anchor({0.5f, 0.5f})
                        .At({(static_cast<float>(i) - 2) * kStarGap, 0})
                        .Size({kStarSize, kStarSize})
                        .Picture(art.Picture("star_silver", {kStarSize, kStarSize}))
                        .Button();
        star.Get<engine::ui::Button>()->onClick.AddListener([rate, i] { rate->OnStarClick(i); });
        Node on =
            star.Child("On").Stretch().Picture(art.Picture("star_gold", {kStarSize, kStarSize}));
        rate->starsOn.push_back(on.object());
    }

    Node feedback =
        container.Child("feedbackObj").Anchor({0.5f, 0.5f}).At({0, -20}).Size({820, 260});
    feedback.Child("Box").Stretch().Picture(art.Sliced("button_white"));
    feedback.Child("Prompt").Stretch().Label(N_("Tell us what we can do better"), 48,
                                             art.Font("Fredoka-SemiBold"), kInk);
    rate->feedbackObj = feedback.object();
    feedback.object()->SetActive(true);
    feedback.rect()->SetLocalScale(0.0f);

    const Node gray =
        container.Child("objSubmitGray").Anchor({0.5f, 0}).At({0, 130}).Size({520, 150});
    gray.Picture(art.Sliced("button_white"), Color::FromHex("#b8b8b8"))
        .Child("Label")
        .Stretch()
        .Label(N_("Submit"), 60, art.Font("Fredoka-Bold"));
    rate->objSubmitGray = gray.object();
    const Node green =
        container.Child("objSubmitGreen").Anchor({0.5f, 0}).At({0, 130}).Size({520, 150});
    // Enter submits, as on the screen's other popups.
    green.Picture(art.Picture("button_green", {520, 150}))
        .Button()
        .Shortcut(engine::ui::ShortcutKey::Submit)
        .Child("Label")
        .Stretch()
        .Label(N_("Submit"), 60, art.Font("Fredoka-Bold"));
    green.Get<engine::ui::Button>()->onClick.AddListener([rate] { rate->HidePopup(); });
    rate->objSubmitGreen = green.object();
    return rate;
}

}  // namespace game
