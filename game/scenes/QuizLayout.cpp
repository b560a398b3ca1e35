// The flag quiz's screens: the mini-game menu, the quiz itself and its wrong-answer popup.

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shine.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/quiz/FlagPuzzleView.h"
#include "game/quiz/ItemAnswer.h"
#include "game/quiz/MinigameView.h"
#include "game/quiz/PopUpWrongFlagPuzzle.h"
#include "game/scenes/Scenes.h"
#include "game/ui/NavigationBarController.h"

namespace game {

using engine::Vector2;
using engine::ui::Text;

namespace {

constexpr Vector2 kMenuCard{900, 480};
constexpr Vector2 kAdBlock{1010, 210};
constexpr Vector2 kTopButton{180, 197};
// The answers' area, above the bottom banner: four slots of kAnswer, kAnswerGap apart.
constexpr float kAnswersBottom = 200;
constexpr Vector2 kAnswer{900, 146};
constexpr float kAnswerGap = 32;
constexpr int kAnswerCount = 4;
constexpr Vector2 kAnswers{920, kAnswerCount* kAnswer.y + (kAnswerCount - 1) * kAnswerGap};
// Just above the answers; the question's ribbon hangs from the top by its middle.
constexpr Vector2 kTimeBar{840, 70};
constexpr float kTimeBarBottom = kAnswersBottom + kAnswers.y + 12;
constexpr Vector2 kQuestionSize{840, 150};
constexpr float kQuestionY = -300;
const engine::Color kWrongRed = engine::Color::FromHex("#ff8a80");
// Dark enough that white parts of a flag stand out from it.
const engine::Color kFlagFrame = engine::Color::FromHex("#3d5f94");
// The flag's frame is the panel picture, whose card stands higher in it than its shadow below:
// its inner face lies 48 units inside its top and sides and 72 above its bottom. The flag fills
// that face but for a thin dark edge all round.
constexpr float kFrameFaceSide = 48;
constexpr float kFrameFaceBottom = 72;
constexpr float kFrameEdge = 6;
constexpr Vector2 kQuizFlagFrame{kQuizFlag.x + 2 * (kFrameFaceSide + kFrameEdge),
                                 kQuizFlag.y + kFrameFaceSide + kFrameFaceBottom + 2 * kFrameEdge};

// The screen's sky, which has no transparent pixel: copied without blending, the cheapest
// full-screen picture there is.
void Background(const Node& view, const UiArt& art) {
    auto* sky = view.Child("Background").Stretch().Add<engine::ui::RawImage>();
    sky->SetTexture(art.Picture("splash_background", engine::ui::kReferenceResolution).texture);
    sky->SetOpaqueTexture(true);
    view.CoversScreen();
}

engine::ui::Button* ButtonOf(const Node& node) {
    return node.Button().Get<engine::ui::Button>();
}

// A round button hanging from a top corner by its middle, so that its mirrored position (the
// quiz slides the top buttons in from there) lies wholly off the screen.
Node TopButton(const Node& view, std::string name, const UiArt& art, const char* picture,
               Vector2 corner, float x) {
    return view.Child(std::move(name))
        .Anchors(corner, corner)
        .At({x, -150})
        .Size(kTopButton)
        .Picture(art.Picture(picture, kTopButton));
}

// A ribbon with a line of text: the quiz's question, solved and wrong graphics.
Node Ribbon(const Node& parent, std::string name, const UiArt& art, const std::string& text,
            engine::Color tint = engine::Color::white) {
    Node ribbon = parent.Child(std::move(name)).Stretch().Picture(art.Sliced("panel_title"), tint);
    Node label = ribbon.Child("Text").Stretch().At({0, 6});
    label.rect()->SetSizeDelta({-200, -30});
    label.Label(text, 60, art.Font("Fredoka-Bold"));
    label.Get<Text>()->SetBestFit(true, 36);
    return ribbon;
}

// One of the popup's two choices along the board's bottom edge: its icon, then its caption.
engine::ui::Button* PopupChoice(const Node& panel, std::string name, const UiArt& art,
                                const char* picture, const char* icon, std::string caption,
                                Vector2 corner, float x) {
    Node choice = panel.Child(std::move(name))
                      .Anchor(corner)
                      .At({x, 60})
                      .Size({380, 170})
                      .Picture(art.Sliced(picture));
    choice.Child("Icon").Anchor({0, 0.5f}).At({30, 6}).Size({96, 96}).Picture(
        art.Picture(icon, {96, 96}));
    choice.Child("Caption")
        .Anchor({1, 0.5f})
        .At({-30, 8})
        .Size({220, 110})
        .Label(std::move(caption), 60, art.Font("Fredoka-Bold"));
    return ButtonOf(choice);
}

ItemAnswer* AnswerButton(const Node& group, int slot, const UiArt& art) {
    Node button = group.Child("Answer" + std::to_string(slot + 1))
                      .Anchors({0, 1}, {0, 1})
                      .At({kAnswers.x / 2, -(kAnswer.y / 2 + slot * (kAnswer.y + kAnswerGap))})
                      .Size(kAnswer);
    auto* fade = button.Add<engine::ui::CanvasGroup>();
    // Keys 1-4 answer in the order the answers show.
    auto* tap = ButtonOf(button.Shortcut(engine::ui::ShortcutKey::Numbered));
    Node background = button.Child("bgButton").Stretch().Picture(art.Sliced("button_white"));
    auto* shine = background.Add<engine::ui::Shine>();
    shine->duration = 0.6f;
    tap->SetTargetGraphic(background.Get<engine::ui::Image>());
    // Locked answers (while they fade in, once decided) keep their look.
    engine::ui::ColorBlock tints;
    tints.disabledColor = engine::Color::white;
    tap->SetColors(tints);
    Node green =
        button.Child("bgGreen").Stretch().Picture(art.Sliced("button_green"), {1, 1, 1, 0});
    green.Get<engine::ui::Image>()->SetRaycastTarget(false);
    Node name = button.Child("nameCountry").Stretch().At({0, 6});
    name.rect()->SetSizeDelta({-260, -24});
    name.Label("", 56, art.Font("Fredoka-Bold"), kInk);
    name.Get<Text>()->SetBestFit(true, 30);
    // Grown onto the button from its middle.
    Node tick = button.Child("objGreenTick")
                    .Anchors({1, 0.5f}, {1, 0.5f})
                    .At({-80, 4})
                    .Size({110, 113})
                    .Picture(art.Picture("tick", {110, 113}));
    tick.object()->SetActive(false);

    auto* touch = button.Child("touchFX").Anchor({0.5f, 0.5f}).Add<engine::ui::UIParticleBurst>();
    touch->count = 10;
    touch->speedMin = 200;
    touch->speedMax = 450;
    touch->lifetimeMin = 0.25f;
    touch->lifetimeMax = 0.45f;
    touch->gravity = {0, 0};
    touch->sprite = art.Picture("particle_dot", {32, 32});
    auto* win = button.Child("winFX").Anchor({0.5f, 0.5f}).Add<engine::ui::UIParticleBurst>();
    win->count = 40;
    win->sprite = art.Picture("particle_confetti", {32, 32});
    win->colors = {engine::Color::FromHex("#ffd166"), engine::Color::FromHex("#06d6a0"),
                   engine::Color::FromHex("#ef476f"), engine::Color::FromHex("#118ab2")};

    auto* item = button.Add<ItemAnswer>();
    item->nameCountry = name.Get<Text>();
    item->btnAnswer = tap;
    item->bgButton = background.Get<engine::ui::Image>();
    item->bgGreen = green.Get<engine::ui::Image>();
    item->objGreenTick = tick.object();
    item->uIShiny = shine;
    item->canvasGroup = fade;
    item->winFX = win;
    item->touchFX = touch;
    return item;
}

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
    // Top down on the card's inner face, which lies 48 units inside its top and sides and 72
    // above its bottom: the badge, the title, the line.
    Node round = card.Child("Badge")
                     .Anchor({0.5f, 1})
                     .At({0, -34})
                     .Size({180, 197})
                     .Picture(art.Picture(badge, {180, 197}));
    round.Child("Icon")
        .Anchor({0.5f, 0.5f})
        .At({0, 6})
        .Size({112, 112})
        .Picture(art.Picture(icon, {112, 112}));
    card.Child("Title").Anchor({0.5f, 0}).At({0, 150}).Size({780, 96}).Label(
        title, 76, art.Font("Fredoka-Bold"), kInk);
    card.Child("Line").Anchor({0.5f, 0}).At({0, 86}).Size({780, 62}).Label(
        line, 42, art.Font("Fredoka-SemiBold"), kInk);
    return card.Get<engine::ui::Button>();
}

}  // namespace

void BuildMinigameScreen(MinigameView* menu, const UiArt& art) {
    const Node view(menu->gameObject());
    Background(view, art);
    Node ribbon = view.Child("TitleRibbon")
                      .Anchor({0.5f, 1})
                      .At({0, -70})
                      .Size({760, 190})
                      .Picture(art.Sliced("panel_title"));
    ribbon.Child("Title").Stretch().At({0, 6}).Label(N_("Mini Games"), 80,
                                                     art.Font("Fredoka-Bold"));
    // A native ad block just above the navigation bar, under both cards, never over one.
    menu->nativeAds =
        BuildNativeAdBlock(Node(view.Child("NativeAdSlot")
                                    .Anchor({0.5f, 0})
                                    .At({0, NavigationBarController::kScreenBottom + 30})
                                    .Size(kAdBlock)
                                    .object()),
                           art, kAdBlock);
    // Both cards stand between the title and the ad block, whatever the screen's height.
    Node cards = view.Child("Cards").Anchors({0, 0}, {1, 1});
    cards.rect()->SetOffsetMin({0, NavigationBarController::kScreenBottom + 30 + kAdBlock.y + 30});
    cards.rect()->SetOffsetMax({0, -280});
    // With native ads off the cards take the block's room too.
    menu->nativeAdsNeighbour = cards.rect();
    menu->nativeAdsRoom = {kAdBlock.y + 30, 0};
    menu->btnFlagPuzzle =
        MenuCard(cards, "btnFlagPuzzle", art, 255, "button_round_blue", "icon_quiz",
                 N_("Flag Quiz"), N_("Name the country of each flag"));
    menu->btnFlagMerge =
        MenuCard(cards, "btnFlagMerge", art, -255, "button_round_green", "icon_minigame",
                 N_("Flag Merge"), N_("Drop flags, merge the pairs"));
}

void BuildFlagPuzzleScreen(FlagPuzzleView* quiz, const UiArt& art,
                           std::function<engine::Sprite(int countryId)> fullFlagPicture) {
    const Node view(quiz->gameObject());
    Background(view, art);

    // Escape steps back to the menu, Enter asks the next question once Next is up.
    quiz->btnBack = ButtonOf(TopButton(view, "btnBack", art, "button_prev", {0, 1}, 140)
                                 .Shortcut(engine::ui::ShortcutKey::Back));
    quiz->btnSetting = ButtonOf(TopButton(view, "btnSetting", art, "button_settings", {1, 1}, -140)
                                    .Shortcut(engine::ui::ShortcutKey::Menu));
    Node hint = TopButton(view, "btnHint", art, "button_hint", {1, 1}, -360);
    hint.Child("Video").Anchor({1, 1}).At({10, 10}).Size({90, 93}).Picture(
        art.Picture("badge_ad", {90, 93}));
    quiz->btnHint = ButtonOf(hint.Shortcut(engine::ui::ShortcutKey::Hint));

    // Top down: the question on its ribbon, the flag in its frame, the time bar, the answers.
    Node question =
        view.Child("questionObj").Anchor({0.5f, 1}).At({0, kQuestionY}).Size(kQuestionSize);
    question.rect()->SetPivot({0.5f, 0.5f});
    Ribbon(question, "Question", art, N_("Which country's flag is this?"));
    Ribbon(question, "Solved", art, N_("Correct!"));
    quiz->questionObj = question.object();
    Node wrong = view.Child("wrongObj").Anchor({0.5f, 1}).At({0, kQuestionY}).Size(kQuestionSize);
    wrong.rect()->SetPivot({0.5f, 0.5f});
    Ribbon(wrong, "Wrong", art, N_("Not this one!"), kWrongRed);
    wrong.object()->SetActive(false);
    quiz->wrongObj = wrong.object();

    // The flag stands in the middle of what the question and the time bar leave, however tall
    // the screen.
    Node area = view.Child("FlagArea").Anchors({0, 0}, {1, 1});
    area.rect()->SetOffsetMin({0, kTimeBarBottom + kTimeBar.y + 13});
    area.rect()->SetOffsetMax({0, kQuestionY - kQuestionSize.y / 2});
    Node frame = area.Child("FlagFrame")
                     .Anchor({0.5f, 0.5f})
                     .Size(kQuizFlagFrame)
                     .Picture(art.Sliced("panel"), kFlagFrame);
    Node flag = frame.Child("flagImg")
                    .Anchor({0.5f, 0.5f})
                    .At({0, (kFrameFaceBottom - kFrameFaceSide) / 2})
                    .Size(kQuizFlag);
    quiz->flagImg = flag.Picture({}).Get<engine::ui::Image>();
    quiz->flagImg->SetPreserveAspect(true);
    quiz->fullFlagPicture = std::move(fullFlagPicture);

    Node track = view.Child("TimeBar")
                     .Anchor({0.5f, 0})
                     .At({0, kTimeBarBottom})
                     .Size(kTimeBar)
                     .Picture(art.Picture("bar_track", kTimeBar));
    Node fill = track.Child("slidingTimeBar").Stretch().Picture(art.Picture("bar_fill", kTimeBar));
    quiz->slidingTimeBar = fill.Get<engine::ui::Image>();
    quiz->slidingTimeBar->SetType(engine::ui::ImageType::Filled);
    quiz->slidingTimeBar->SetFillMethod(engine::ui::FillMethod::Horizontal);
    quiz->slidingTimeBar->SetFillOrigin(0);

    // The buttons rest under answerGroup; answerTempHold, the same rectangle drawn above it,
    // holds them while they move.
    Node group = view.Child("answerGroup").Anchor({0.5f, 0}).At({0, kAnswersBottom}).Size(kAnswers);
    Node hold =
        view.Child("answerTempHold").Anchor({0.5f, 0}).At({0, kAnswersBottom}).Size(kAnswers);
    quiz->answerGroup = group.rect();
    quiz->answerTempHold = hold.rect();
    for (int slot = 0; slot < kAnswerCount; ++slot) {
        quiz->answerItemList.push_back(AnswerButton(group, slot, art));
    }

    // Hung from the top: FlagPuzzleView slides it between kNextShownY and below the screen.
    Node next = view.Child("btnNext")
                    .Anchors({0.5f, 1}, {0.5f, 1})
                    .At({0, FlagPuzzleView::kNextHiddenOffset - engine::ui::kReferenceHeight})
                    .Size({560, 190})
                    .Picture(art.Sliced("button_green"));
    next.Child("Caption").Stretch().At({0, 8}).Label(N_("Next"), 72, art.Font("Fredoka-Bold"));
    quiz->btnNext = ButtonOf(next.Shortcut(engine::ui::ShortcutKey::Submit));
}

void BuildWrongFlagPuzzlePopup(PopUpWrongFlagPuzzle* popup, const UiArt& art) {
    const Node view(popup->gameObject());
    view.Child("Dim").Stretch().Fill({0, 0, 0, 0.6f});
    // Above the medium rectangle that the quiz shows at the bottom with it.
    const Node panel =
        PopupWithTitle(view, art, "_contentPanel", {0.5f, 1}, {900, 820}, "Title", N_("Oops!"))
            .panel;
    panel.At({0, -260});
    panel.Child("Cross")
        .Anchor({0.5f, 1})
        .At({0, -170})
        .Size({170, 175})
        .Picture(art.Picture("cross", {170, 175}));
    panel.Child("Message")
        .Anchor({0.5f, 1})
        .At({0, -370})
        .Size({780, 170})
        .Label(N_("Try this flag again,\nor watch a video to skip it."), 50,
               art.Font("Fredoka-SemiBold"), kInk);
    popup->btnReplay = PopupChoice(panel, "btnReplay", art, "button_green", "icon_replay",
                                   N_("Replay"), {0, 0}, 50);
    // Enter takes the free way on; skipping costs a video, so it takes a tap.
    Node(popup->btnReplay->gameObject()).Shortcut(engine::ui::ShortcutKey::Submit);
    popup->btnSkip =
        PopupChoice(panel, "btnSkip", art, "button_orange", "icon_video", N_("Skip"), {1, 0}, -50);
}

}  // namespace game
