#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/ads/AdSlots.h"
#include "game/painting/HomeView.h"
#include "game/scenes/Scenes.h"
#include "game/ui/DailyGiftBox.h"
#include "game/ui/DailyGiftView.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

constexpr int kBoxCount = 3;

engine::ui::Button* ButtonOf(const Node& node) {
    return node.Button().Get<engine::ui::Button>();
}

}  // namespace

DailyGiftView* BuildDailyGiftView(const Node& parent, const UiArt& art, int sortingOrder) {
    Node view = parent.Child("DailyGiftView").Stretch().ViewCanvas(sortingOrder);
    view.Child("Dim").Stretch().Fill({0, 0, 0, 0.6f});
    auto* gift = view.Add<DailyGiftView>();

    // Above the medium rectangle that shows under the popup, so that it never covers a control.
    const Node panel =
        PopupWithTitle(view, art, "Panel", {0.5f, 0}, {940, 1000}, "Title", N_("Daily Gift")).panel;
    panel.At({0, kMrecSlot.y + 40});
    gift->TutorialLabelText =
        panel.Child("TutorialLabelText")
            .Anchor({0.5f, 1})
            .At({0, -200})
            .Size({860, 120})
            .Label(std::string(DailyGiftView::kReadyText), 52, art.Font("Fredoka-SemiBold"), kInk)
            .Get<engine::ui::Text>();

    Node reward = panel.Child("RewardView").Stretch();
    gift->RewardView = reward.object();
    for (int i = 0; i < kBoxCount; ++i) {
        Node box = reward.Child("Gift" + std::to_string(i + 1))
                       .Anchor({0.5f, 0.45f})
                       .At({(i - 1) * 280.0f, 0})
                       .Size({240, 240})
                       .Picture(art.Picture("gift_closed", {240, 240}));
        ButtonOf(box)->onClick.AddListener([gift] { gift->ShowConfirmView(); });
        gift->GiftsAnimator.push_back(box.Add<DailyGiftBox>());
    }
    // Over the boxes while they may not be opened: it takes their taps.
    // Locked, each box wears a padlock, and the time left until the next gift shows under them.
    Node block = reward.Child("Block").Stretch().Fill({1, 1, 1, 0}).Button();
    for (int i = 0; i < kBoxCount; ++i) {
        block.Child("Lock" + std::to_string(i + 1))
            .Anchor({0.5f, 0.45f})
            .At({(i - 1) * 280.0f + 70, -70})
            .Size({110, 110})
            .Picture(art.Picture("badge_lock", {110, 110}));
    }
    gift->TimeLeftText = block.Child("TimeLeftText")
                             .Anchor({0.5f, 0.45f})
                             .At({0, -200})
                             .Size({820, 90})
                             .Label("", 52, art.Font("Fredoka-Bold"), kInk)
                             .BestFit(32)
                             .Get<engine::ui::Text>();
    gift->Block = block.object();
    gift->Block->SetActive(false);

    Node confirm = panel.Child("ConfirmView").Stretch();
    gift->ConfirmView = confirm.object();
    confirm.Child("OpenGift")
        .Anchor({0.5f, 0.58f})
        .Size({300, 300})
        .Picture(art.Picture("gift_open", {300, 300}));
    gift->ValueText = confirm.Child("ValueText")
                          .Anchor({0.5f, 0.35f})
                          .Size({600, 120})
                          .Label(N_("1 Hint"), 72, art.Font("Fredoka-Bold"), kInk)
                          .Get<engine::ui::Text>();
    gift->_winFx = confirm.Child("_winFx")
                       .Anchor({0.5f, 0.58f})
                       .Size({10, 10})
                       .Add<engine::ui::UIParticleBurst>();

    // The claim buttons slide out from the middle and fade in when a box opens.
    Node claim = confirm.Child("ButtonClaim")
                     .Anchor({0.5f, 0.14f})
                     .Size({400, 170})
                     .Picture(art.Picture("button_green", {400, 170}), {1, 1, 1, 0});
    claim.Child("Label").Stretch().Label(N_("Claim"), 64, art.Font("Fredoka-Bold"));
    ButtonOf(claim.Shortcut(engine::ui::ShortcutKey::Submit))->onClick.AddListener([gift] {
        gift->OnClaimClick();
    });
    gift->ButtonClaim = claim.rect();

    Node x2 = confirm.Child("ButtonX2")
                  .Anchor({0.5f, 0.14f})
                  .Size({400, 170})
                  .Picture(art.Picture("button_orange", {400, 170}));
    x2.Add<engine::ui::CanvasGroup>()->SetAlpha(0);
    x2.Child("Icon").Anchor({0, 0.5f}).At({40, 0}).Size({90, 90}).Picture(
        art.Picture("icon_video", {90, 90}));
    x2.Child("Label").Stretch().At({40, 0}).Label("x2", 64, art.Font("Fredoka-Bold"));
    ButtonOf(x2)->onClick.AddListener([gift] { gift->OnClaimByAdsClick(); });
    gift->ButtonX2 = x2.rect();
    confirm.object()->SetActive(false);

    Node close = panel.Child("CloseButton")
                     .Anchor({1, 1})
                     .At({30, 30})
                     .Size({180, 200})
                     .Picture(art.Picture("button_close", {180, 200}));
    // Hidden on the first opening of a run, when a gift must be claimed: Back then does nothing.
    ButtonOf(close.Shortcut(engine::ui::ShortcutKey::Back))->onClick.AddListener([gift] {
        gift->Close();
    });
    gift->CloseButton = close.object();
    return gift;
}

void BuildDailyGiftButton(HomeView* home, const UiArt& art, DailyGiftView* gift) {
    Node button = Node(home->gameObject())
                      .Child("GiftButton")
                      .Anchor({0, 1})
                      .At({40, -60})
                      .Size({200, 200})
                      .Picture(art.Picture("button_round_orange", {200, 200}));
    button.Child("Icon").Stretch().Picture(art.Picture("icon_gift", {200, 200}));
    ButtonOf(button)->onClick.AddListener({home, &HomeView::OnDaillyGiftClick});
    Node noti = button.Child("Noti")
                    .Anchor({1, 1})
                    .At({-30, -30})
                    .Size({70, 70})
                    .Picture(art.Picture("badge_count", {70, 70}));
    noti.Child("Mark").Stretch().Label("!", 48, art.Font("Fredoka-Bold"));
    noti.object()->SetActive(false);
    gift->Noti = noti.object();
}

}  // namespace game
