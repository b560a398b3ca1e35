// The painting mode's three screens: home over the world map, the painting screen around the
// flag, and the completion screen that celebrates it.

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/ads/AdSlots.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "game/painting/CompleteView.h"
#include "game/painting/FlagManager.h"
#include "game/painting/GameplayView.h"
#include "game/painting/HomeView.h"
#include "game/scenes/Scenes.h"
#include "game/ui/NavigationBarController.h"
#include "game/ui/SettingsView.h"

namespace game {

using engine::Color;
using engine::Vector2;
using engine::ui::Text;
using Key = engine::ui::ShortcutKey;

namespace {

// The round buttons of the shipped art, at their own proportions.
constexpr Vector2 kRoundButton{200, 219};
constexpr Vector2 kCompleteFlag{780, 520};
constexpr Vector2 kReferenceSize{1080, 1920};

// The painting screen from the bottom up: the banner slot, the hint button above it, the level
// (flag and palette), the title ribbon and the top buttons.
constexpr float kHintBottom = kBannerSlot.y + 30;
constexpr float kRibbonTop = 290;  // below the top edge
constexpr float kRibbonHeight = 190;
constexpr float kLevelMargin = 30;
constexpr float kLevelBottom = kHintBottom + kRoundButton.y + kLevelMargin;
constexpr float kLevelTop = kRibbonTop + kRibbonHeight + kLevelMargin;  // below the top edge

// The canvas's height in units: the canvas follows the screen's width.
float CanvasHeight() {
    const engine::Vector2 screen = engine::ui::Screen::size();
    return screen.x > 0 ? screen.y * kReferenceSize.x / screen.x : kReferenceSize.y;
}

engine::ui::Button* ButtonOf(const Node& node) {
    return node.Button().Get<engine::ui::Button>();
}

Node RoundButton(const Node& parent, std::string name, const UiArt& art, const char* picture) {
    return parent.Child(std::move(name))
        .Size(kRoundButton)
        .Picture(art.Picture(picture, kRoundButton));
}

// A wide coloured button with its caption.
Node TextButton(const Node& parent, std::string name, const UiArt& art, const char* picture,
                const std::string& caption, Vector2 size) {
    Node button = parent.Child(std::move(name)).Size(size).Picture(art.Sliced(picture));
    button.Child("Caption").Stretch().At({0, 8}).Label(caption, 68, art.Font("Fredoka-Bold"));
    return button;
}

// The screen's title ribbon with its text, named `textName`.
Text* TitleRibbon(const Node& parent, std::string textName, const UiArt& art, Vector2 anchor,
                  Vector2 at, float width) {
    Node ribbon = parent.Child("TitleRibbon")
                      .Anchor(anchor)
                      .At(at)
                      .Size({width, 190})
                      .Picture(art.Sliced("panel_title"));
    RibbonLook look = kScreenRibbon;
    look.size.x = width;
    return RibbonLabel(ribbon, std::move(textName), "", art, look);
}

void ShowSettings() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    UIManager::Instance()->GetView<SettingsView>()->Show();
}

}  // namespace

engine::GameObject* BuildHomeScreen(HomeView* home, const UiArt& art) {
    const Node view(home->gameObject());
    ButtonOf(RoundButton(view, "SettingsButton", art, "button_settings")
                 .Anchor({1, 1})
                 .At({-40, -60})
                 .Shortcut(Key::Menu))
        ->onClick.AddListener(&ShowSettings);

    Node counter = view.Child("HintCounter")
                       .Anchor({0.5f, 1})
                       .At({0, -80})
                       .Size({300, 130})
                       .Picture(art.Sliced("button_white"));
    counter.Child("Icon")
        .Anchor({0, 0.5f})
        .At({20, 0})
        .Size({110, 114})
        .Picture(art.Picture("badge_hint", {110, 114}));
    home->hintAmountText = counter.Child("hintAmountText")
                               .Anchor({0.5f, 0.5f})
                               .At({50, 6})
                               .Size({170, 110})
                               .Label("0", 72, art.Font("Fredoka-Bold"), kInk)
                               .Get<Text>();

    // How far the player is: under the hint counter, clear of the map's country label.
    Node progress = view.Child("ProgressPill")
                        .Anchor({0.5f, 1})
                        .At({0, -215})
                        .Size({300, 84})
                        .Picture(art.Sliced("button_white"));
    home->Progress = progress.Child("Progress")
                         .Stretch()
                         .At({0, 4})
                         .Label("0 / 0", 52, art.Font("Fredoka-Bold"), kInk)
                         .Get<Text>();

    // Clear of the navigation bar and the banner under it.
    Node play = TextButton(view, "ButtonPlay", art, "button_green", N_("Play"), {620, 220})
                    .Anchor({0.5f, 0})
                    .At({0, NavigationBarController::kScreenBottom + 60});
    ButtonOf(play.Shortcut(Key::Submit))
        ->onClick.AddListener({home, &HomeView::OnStartButtonClick});

    // Once, after the last country: the whole world in colour behind a message and confetti.
    Node allDone = view.Child("AllDone").Stretch();
    allDone.Child("Dim").Stretch().Fill({0, 0, 0, 0.35f});
    const Node board =
        PopupWithTitle(allDone, art, "Board", {0.5f, 0.58f}, {900, 820}, "Title", N_("Well done!"))
            .panel;
    board.Child("Trophy")
        .Anchor({0.5f, 1})
        .At({0, -130})
        .Size({170, 170})
        .Picture(art.Picture("icon_trophy", {170, 170}), Color::FromHex("#f5b301"));
    board.Child("Message")
        .Anchor({0.5f, 0.5f})
        .At({0, -40})
        .Size({780, 190})
        .Label(N_("You have painted the flag of every country: the whole world is in colour!"), 50,
               art.Font("Fredoka-SemiBold"), kInk)
        .BestFit(30);
    Node keepPlaying =
        TextButton(board, "_allDoneButton", art, "button_green", N_("Keep playing"), {520, 170})
            .Anchor({0.5f, 0})
            .At({0, 110});
    ButtonOf(keepPlaying)->onClick.AddListener({home, &HomeView::CloseAllDone});
    home->AllDoneConfetti = allDone.Child("Confetti")
                                .Anchor({0.5f, 0.75f})
                                .Size({0, 0})
                                .Add<engine::ui::UIParticleBurst>();
    home->AllDoneConfetti->count = 120;
    home->AllDoneConfetti->sprite = art.Picture("particle_confetti", {48, 48});
    home->AllDoneConfetti->colors = {Color::FromHex("#e70011"), Color::FromHex("#ffd100"),
                                     Color::FromHex("#009a44"), Color::FromHex("#0057b8"),
                                     Color::white};
    home->AllDone = allDone.object();
    allDone.object()->SetActive(false);
    return play.object();
}

void BuildPaintingScreen(GameplayView* gameplay, const UiArt& art) {
    const Node view(gameplay->gameObject());
    view.Child("Background")
        .Stretch()
        .Picture(art.Picture("splash_background", engine::ui::kReferenceResolution));
    view.CoversScreen();
    gameplay->_homeButton = ButtonOf(RoundButton(view, "_homeButton", art, "button_home")
                                         .Anchor({0, 1})
                                         .At({40, -60})
                                         .Shortcut(Key::Back));
    gameplay->_settingButton = ButtonOf(RoundButton(view, "_settingButton", art, "button_settings")
                                            .Anchor({1, 1})
                                            .At({-40, -60})
                                            .Shortcut(Key::Menu));
    gameplay->_countryNameTMP =
        TitleRibbon(view, "_countryNameTMP", art, {0.5f, 1}, {0, -kRibbonTop}, 860);

    // Between the ribbon and the hint button: the flag with its palette below it, placed by the
    // level templates (PaintingFlagLook), so that no colour button ever lies under another control.
    Node container = view.Child("_flagContainer").Stretch();
    container.rect()->SetOffsetMin({0, kLevelBottom});
    container.rect()->SetOffsetMax({0, -kLevelTop});
    gameplay->_flagContainer = container.rect();
    container.PlainChild("FlagManager").Add<FlagManager>();

    // Above the bottom banner.
    Node hint =
        RoundButton(view, "_hintButton", art, "button_hint").Anchor({0.5f, 0}).At({0, kHintBottom});
    hint.Shortcut(Key::Hint);
    gameplay->_hintButton = ButtonOf(hint);
    Node count = hint.Child("Count").Anchor({1, 1}).At({10, 10}).Size({90, 94}).Picture(
        art.Picture("badge_count", {90, 94}));
    gameplay->_hintCountTMP = count.Child("_hintCountTMP")
                                  .Stretch()
                                  .At({0, 4})
                                  .Label("0", 52, art.Font("Fredoka-Bold"))
                                  .Get<Text>();
    gameplay->_adsIconImage = hint.Child("_adsIconImage")
                                  .Anchor({1, 1})
                                  .At({10, 10})
                                  .Size({90, 93})
                                  .Picture(art.Picture("badge_ad", {90, 93}))
                                  .Get<engine::ui::Image>();
}

void BuildCompleteScreen(CompleteView* complete, const UiArt& art,
                         std::function<engine::Sprite(int countryId)> fullFlagPicture) {
    const Node view(complete->gameObject());
    view.Child("Background")
        .Stretch()
        .Picture(art.Picture("splash_background", engine::ui::kReferenceResolution));
    view.CoversScreen();
    complete->_homeButton = ButtonOf(RoundButton(view, "_homeButton", art, "button_home")
                                         .Anchor({0, 1})
                                         .At({40, -60})
                                         .Shortcut(Key::Back));
    complete->_settingsButton = ButtonOf(
        RoundButton(view, "_settingsButton", art, "button_settings").Anchor({1, 1}).At({-40, -60}));

    const TitledPopup board = PopupWithTitle(view, art, "_contentPanel", {0.5f, 0.62f}, {940, 1000},
                                             "_countryNameTMP", "", kScreenRibbon);
    const Node panel = board.panel;
    complete->_contentPanel = panel.rect();
    complete->_countryNameTMP = board.title;
    panel.Child("Tick")
        .Anchor({1, 1})
        .At({-10, -150})
        .Size({150, 150})
        .Picture(art.Picture("tick", {150, 150}));
    Node flag = panel.Child("_flagImage").Anchor({0.5f, 0.5f}).At({0, 40}).Size(kCompleteFlag);
    complete->_flagImage = flag.Picture({}).Get<engine::ui::Image>();
    complete->_flagImage->SetPreserveAspect(true);
    complete->_flagImage->SetOutline(kFlagEdge, kFlagEdgeWidth);
    complete->fullFlagPicture = std::move(fullFlagPicture);
    panel.Child("CapitalCaption")
        .Anchor({0.5f, 0})
        .At({0, 175})
        .Size({800, 70})
        .Label(N_("Capital"), 48, art.Font("Fredoka-SemiBold"), kInk);
    complete->_capitalNameTMP = panel.Child("_capitalNameTMP")
                                    .Anchor({0.5f, 0})
                                    .At({0, 90})
                                    .Size({800, 90})
                                    .Label("", 64, art.Font("Fredoka-Bold"), kInk)
                                    .BestFit(30)
                                    .Get<Text>();

    Node buttons = view.Child("_buttonsPanel").Anchor({0.5f, 0}).At({0, 200}).Size({940, 400});
    complete->_buttonsPanel = buttons.rect();
    complete->_nextButton =
        ButtonOf(TextButton(buttons, "_nextButton", art, "button_green", N_("Next"), {560, 190})
                     .Anchor({0.5f, 1})
                     .Shortcut(Key::Submit));
    Node hints = TextButton(buttons, "_getHintsButton", art, "button_orange", "+2", {440, 170})
                     .Anchor({0, 0})
                     .At({0, 20});
    hints.Child("Video").Anchor({0, 0.5f}).At({40, 4}).Size({96, 96}).Picture(
        art.Picture("icon_video", {96, 96}));
    hints.Child("Hint").Anchor({1, 0.5f}).At({-40, 4}).Size({96, 99}).Picture(
        art.Picture("badge_hint", {96, 99}));
    complete->_getHintsButton = ButtonOf(hints);
    complete->_viewMoreButton = ButtonOf(
        TextButton(buttons, "_viewMoreButton", art, "button_blue", N_("View more"), {440, 170})
            .Anchor({1, 0})
            .At({0, 20}));
}

FlagLook PaintingFlagLook(const std::filesystem::path& assets) {
    FlagLook look;
    look.assets = assets;
    look.pixelsPerUnit = static_cast<float>(engine::ui::Screen::width()) / kReferenceSize.x;
    look.paletteGap = 60;
    look.areaHeight = std::max(CanvasHeight() - kLevelBottom - kLevelTop, 1.0f);
    // While a flag is judged the medium rectangle shows at the bottom: the flag stays above it.
    look.flagFloor = kMrecSlot.y + kLevelMargin - kLevelBottom;
    return look;
}

std::function<engine::Sprite(int countryId)> FlagPicturesIn(
    std::filesystem::path assets, std::shared_ptr<const Catalogue> catalogue, Vector2 box) {
    const float pixelsPerUnit =
        static_cast<float>(engine::ui::Screen::width()) / engine::ui::kReferenceWidth;
    return
        [assets = std::move(assets), catalogue = std::move(catalogue), pixelsPerUnit, box](int id) {
            engine::Renderer* renderer = engine::Renderer::Current();
            const CountryRecord* record = catalogue ? catalogue->Find(id) : nullptr;
            if (renderer == nullptr || record == nullptr) {
                return engine::Sprite{};
            }
            // The largest picture of the flag's proportions that fits the frame.
            const float aspect = static_cast<float>(std::max(1, record->flag.width)) /
                                 static_cast<float>(std::max(1, record->flag.height));
            const float width = std::min(box.x, box.y * aspect) * pixelsPerUnit;
            const int pixelsWide = std::max(1, static_cast<int>(width + 0.5f));
            const int pixelsHigh = std::max(1, static_cast<int>(width / aspect + 0.5f));
            return engine::Sprite::FromTexture(renderer->textures().LoadSvg(
                (assets / record->flag.file).string(), pixelsWide, pixelsHigh));
        };
}

std::function<engine::Sprite(int countryId)> FullFlagPictures(
    std::filesystem::path assets, std::shared_ptr<const Catalogue> catalogue) {
    return FlagPicturesIn(std::move(assets), std::move(catalogue), kCompleteFlag);
}

std::function<engine::Sprite(int countryId)> FullFlagPictures(
    std::filesystem::path assets, std::shared_ptr<const Catalogue> catalogue, Vector2 frame) {
    return FlagPicturesIn(std::move(assets), std::move(catalogue), frame);
}

}  // namespace game
