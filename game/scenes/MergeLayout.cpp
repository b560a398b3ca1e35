// The merge game's scene: the box under the camera, the spawner with its holder and aiming line,
// the eleven flags, the lose zone, and the interface around them (score, best score, the next
// flag, the pause button and the three popups).

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Screen.h"
#include "game/ads/AdCalls.h"
#include "game/merge/DetectLose.h"
#include "game/merge/Evolution.h"
#include "game/merge/LineDrop.h"
#include "game/merge/MergeBurst.h"
#include "game/merge/MergeCombo.h"
#include "game/merge/MergeFlag.h"
#include "game/merge/MergePause.h"
#include "game/merge/Spawner.h"
#include "game/scenes/MergeArt.h"
#include "game/scenes/MergeLayout.h"
#include "game/scenes/Scenes.h"
#include "game/ui/AdViewCover.h"
#include "game/ui/NoInternetView.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The world: the camera shows 16 units from top to bottom (8 either side of the origin) on the
// reference screen; the box stands above the bottom banner and below the score bar.
constexpr float kSizeMarkerX = 7.4840002f;  // the camera's size is this plus its margin: 8
constexpr float kInnerHalfWidth = 3.7f;
constexpr float kWallThickness = 0.3f;
constexpr float kFloorTop = -6.0f;
constexpr float kFloorThickness = 0.35f;
constexpr float kRim = 3.2f;
// The walls reach on, unseen, far above the rim, so that nothing ever leaves the box sideways.
constexpr float kWallTop = 12.0f;
constexpr float kLoseZoneHeight = 1.0f;
constexpr float kDropY = 4.6f;
constexpr float kHolderLift = 1.3f;

// The sky picture's own size (assets/ui/splash_background.svg).
constexpr Vector2 kSkyArt{540, 960};

const Color kPaper = Color::white;
const Color kGold = Color::FromHex("#FFB931");

enum WorldOrder {
    kBackground = -100,
    kBoxBack = -20,
    kZone = -15,
    kAimingLine = -10,
    kFlags = 0,
    kBoxFront = 10,
    kLoseLine,
    kHolder,
    kBurst = 20,
    kCombo = 30,
};

GameObject* WorldChild(GameObject* parent, std::string name, Vector2 at = {}) {
    GameObject* child = GameObject::Create(std::move(name), parent->transform());
    child->transform()->SetLocalPosition({at.x, at.y, 0});
    return child;
}

engine::SpriteRenderer* AddSprite(GameObject* object, const engine::Sprite& sprite, int order,
                                  Color color = Color::white) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    renderer->SetColor(color);
    return renderer;
}

// A static solid block of the box, `size` world units, centred at `at` (box space).
void Wall(GameObject* box, std::string name, Vector2 at, Vector2 size) {
    GameObject* wall = WorldChild(box, std::move(name), at);
    auto* shape = wall->AddComponent<engine::BoxCollider2D>();
    shape->SetSize(size);
    shape->SetFriction(0.3f);
}

// A white bar of the box with its ink outline, `width` x `height` world units.
std::string WallSvg(float width, float height) {
    const float w = width * 100, h = height * 100;
    return fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg"
        R"svg(<rect x="3" y="3" width="{2}" height="{3}" rx="{4}" fill="#ffffff" stroke="#2b4c7e" stroke-width="6"/>)svg"
        R"svg(</svg>)svg",
        w, h, w - 6, h - 6, std::min(w, h) / 2 - 3);
}

// The box's inside, drawn behind the flags.
std::string GlassSvg() {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="740" height="920" viewBox="0 0 740 920">)svg"
           R"svg(<defs><linearGradient id="glass" x1="0" y1="0" x2="0" y2="1">)svg"
           R"svg(<stop offset="0" stop-color="#ffffff" stop-opacity="0.10"/>)svg"
           R"svg(<stop offset="1" stop-color="#ffffff" stop-opacity="0.42"/></linearGradient></defs>)svg"
           R"svg(<rect width="740" height="920" fill="url(#glass)"/></svg>)svg";
}

std::string HolderSvg(const char* body, const char* shine) {
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="140" height="56" viewBox="0 0 140 56">)"
        R"(<rect x="3" y="3" width="134" height="34" rx="17" fill="{0}" stroke="#2b4c7e" stroke-width="5"/>)"
        R"(<rect x="18" y="9" width="70" height="8" rx="4" fill="{1}"/>)"
        R"(<path d="M58 36 L70 53 L82 36 Z" fill="{0}" stroke="#2b4c7e" stroke-width="5" stroke-linejoin="round"/>)"
        R"(</svg>)",
        body, shine);
}

std::string ZoneSvg() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="740" height="100" viewBox="0 0 740 100">)"
           R"(<rect width="740" height="100" fill="#ffffff"/></svg>)";
}

std::string LoseLineSvg() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="740" height="10" viewBox="0 0 740 10">)"
           R"(<line x1="6" y1="5" x2="734" y2="5" stroke="#ff4d5a" stroke-width="6" )"
           R"(stroke-linecap="round" stroke-dasharray="22 16"/></svg>)";
}

std::string BurstSvg() {
    std::string rays;
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const double angle = 2 * std::numbers::pi * i / kRays;
        const double tip = i % 2 == 0 ? 96 : 70;
        const double side = angle + std::numbers::pi / kRays * 0.45;
        const double other = angle - std::numbers::pi / kRays * 0.45;
        rays += fmt::format(R"(<path d="M{:.1f} {:.1f} L{:.1f} {:.1f} L{:.1f} {:.1f} Z"/>)",
                            100 + 30 * std::cos(side), 100 + 30 * std::sin(side),
                            100 + tip * std::cos(angle), 100 + tip * std::sin(angle),
                            100 + 30 * std::cos(other), 100 + 30 * std::sin(other));
    }
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">)"
        R"(<g fill="#FFE066" stroke="#ffffff" stroke-width="4" stroke-linejoin="round">{}</g>)"
        R"(<circle cx="100" cy="100" r="44" fill="none" stroke="#ffffff" stroke-width="10"/></svg>)",
        rays);
}

// The template of one flag piece: held at first (no body, no collider), its merge burst as its
// first child.
engine::Template FlagTemplate(const MergeLevel& level, int id, engine::Sprite token,
                              engine::Sprite burst) {
    return [&level, id, token = std::move(token),
            burst = std::move(burst)](engine::Transform* parent) {
        GameObject* flag = GameObject::Create(MergeFlag::TagOf(id), parent);
        flag->SetActive(false);
        flag->SetTag(MergeFlag::TagOf(id));
        AddSprite(flag, token, kFlags);
        auto* body = flag->AddComponent<engine::Rigidbody2D>();
        body->SetSimulated(false);
        body->SetMass(std::numbers::pi_v<float> * level.radius * level.radius);
        body->SetLinearDrag(0.1f);
        // Upright flags read at a glance; an upright picture is also a plain copy for the
        // software renderer, where a turned one is a far slower textured mesh.
        body->SetFreezeRotation(true);
        auto* circle = flag->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(level.radius);
        circle->SetFriction(0.12f);
        circle->SetBounciness(0.05f);
        circle->SetEnabled(false);

        GameObject* vfx = GameObject::Create("vfx", flag->transform());
        vfx->SetActive(false);
        vfx->transform()->SetLocalScale(level.radius * 2.6f);
        AddSprite(vfx, burst, kBurst);
        vfx->AddComponent<MergeBurst>();

        auto* piece = flag->AddComponent<MergeFlag>();
        piece->Id = id;
        piece->sprites = {token};
        flag->SetActive(true);
        return flag;
    };
}

engine::ui::Button* ButtonOf(const Node& node) {
    return node.Button().Get<engine::ui::Button>();
}

// One of the evolution card's flag icons: kept to its shape, letting touches through.
constexpr float kTypeIcon = 70;

engine::ui::Image* TypeIcon(const Node& pair, std::string name, float x) {
    auto* icon = pair.Child(std::move(name))
                     .Anchor({0, 0.5f})
                     .At({x, 0})
                     .Size({kTypeIcon, kTypeIcon})
                     .Picture({})
                     .Get<engine::ui::Image>();
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    return icon;
}

Node TextButton(const Node& parent, std::string name, const UiArt& art, const char* picture,
                const std::string& caption, Vector2 size) {
    Node button = parent.Child(std::move(name)).Size(size).Picture(art.Sliced(picture));
    button.Child("Caption").Stretch().At({0, 8}).Label(caption, 64, art.Font("Fredoka-Bold"));
    return button;
}

// A popup: a dim that keeps the finger off the box, and a panel with its title ribbon. Hidden.
Node Popup(const Node& canvas, std::string name, const UiArt& art, Vector2 panelSize,
           engine::ui::Text** title, const std::string& caption) {
    Node popup = canvas.Child(std::move(name)).Stretch();
    popup.Child("Dim").Stretch().Fill({0, 0, 0, 0.55f});
    // Above the medium rectangle that shows at the bottom with every popup.
    const RibbonLook ribbon{{0, 70}, {panelSize.x - 120, 200}, {0, 6}, 80};
    const TitledPopup board =
        PopupWithTitle(popup, art, "Panel", {0.5f, 0.68f}, panelSize, "Title", caption, ribbon);
    const Node panel = board.panel;
    engine::ui::Text* text = board.title;
    if (title)
        *title = text;
    popup.object()->SetActive(false);
    return panel;
}

// The top bar, left to right: the pause button, the score, the best score and the next and held
// levels, each card a white pill whose face lies 20 units inside its ends and 29 above its
// bottom (the rest is its rim and shadow).
constexpr float kBarMargin = 20;
constexpr float kBarGap = 12;
constexpr Vector2 kPauseButton{140, 153};
constexpr float kScoreCardWidth = 260;
constexpr float kBestCardWidth = 360;
constexpr Vector2 kEvolutionCard{230, 200};
constexpr float kCardHeight = 170;
constexpr float kPillEnd = 20;
constexpr float kScoreCardX = kBarMargin + kPauseButton.x + kBarGap;
constexpr float kBestCardX = kScoreCardX + kScoreCardWidth + kBarGap;
constexpr float kTrophy = 70;
// The captions, in the score cards' units (drawn at twice this size).
constexpr int kCaptionSize = 21;

// A white card of the top bar with a two-line text ("score \n <size=36>0"), drawn at twice its
// font sizes so the number reads at a glance; with an icon, the text stands beside it.
engine::ui::Text* ScoreCard(const Node& bar, std::string name, std::string field, const UiArt& art,
                            float x, float width, const char* icon, std::string caption) {
    Node card = bar.Child(std::move(name))
                    .Anchor({0, 1})
                    .At({x, 0})
                    .Size({width, kCardHeight})
                    .Picture(art.Sliced("button_white"));
    const float iconRoom = icon ? 14 + kTrophy : 0;
    if (icon) {
        card.Child("Icon")
            .Anchor({0, 0.5f})
            .At({14, 4})
            .Size({kTrophy, kTrophy})
            .Picture(art.Picture(icon, {kTrophy, kTrophy}), kGold);
    }
    // Between the icon (if any) and the pill's right end, clear of its rim.
    const float textWidth = width - iconRoom - 2 * kPillEnd;
    Node text = card.Child(std::move(field))
                    .Anchor({0.5f, 0.5f})
                    .At({iconRoom / 2, -2})
                    .Size({textWidth / 2, 76});
    text.rect()->SetLocalScale(2);
    return text.Label(caption, kCaptionSize, art.Font("Fredoka-Bold"), kInk)
        .Get<engine::ui::Text>();
}

// The no-internet screen's canvas, above the game's.
constexpr int kNoInternetOrder = 30;

void BuildInterface(SceneLayout& layout, Spawner* spawner, MergePause* pause, DetectLose* zone,
                    const std::vector<engine::Sprite>& icons) {
    const UiArt& art = layout.art();
    Node canvas = layout.Canvas("Canvas", 0);

    Node bar = canvas.Child("TopBar").Anchors({0, 1}, {1, 1}).At({0, -40}).Size({0, 170});
    bar.rect()->SetPivot({0.5f, 1});
    Node pauseButton = bar.Child("btnPause")
                           .Anchor({0, 1})
                           .At({kBarMargin, 0})
                           .Size(kPauseButton)
                           .Picture(art.Picture("button_round_orange", kPauseButton));
    for (float x : {-19.0f, 19.0f}) {
        pauseButton.Child("Bar")
            .Anchor({0.5f, 0.5f})
            .At({x, 7})
            .Size({23, 67})
            .Fill(kPaper)
            .Get<engine::ui::Image>()
            ->SetRaycastTarget(false);
    }
    pause->btnPause = ButtonOf(pauseButton.Shortcut(engine::ui::ShortcutKey::Pause));
    pause->btnPause->onClick.AddListener({pause, &MergePause::PauseClick});
    spawner->pauseButton = pause->btnPause;
    spawner->score = ScoreCard(bar, "Score", "score", art, kScoreCardX, kScoreCardWidth, nullptr,
                               N_("score \n <size=36>0"));
    spawner->highScore = ScoreCard(bar, "HighScore", "highScore", art, kBestCardX, kBestCardWidth,
                                   "icon_trophy", "");

    // A little taller than the score cards, so that both captions and both icons stand on its
    // face: its face lies 34 units above its bottom and 16 below its top.
    Node next = bar.Child("Evolution")
                    .Anchor({1, 1})
                    .At({-kBarMargin, 0})
                    .Size(kEvolutionCard)
                    .Picture(art.Sliced("button_white"));
    // The next level on the left; the held one slides in beside it, 100 units to its right. Each
    // caption over its icon, as large as the score cards' captions.
    constexpr float kPairWidth = 100 + kTypeIcon;
    constexpr float kPairX = (kEvolutionCard.x - kPairWidth) / 2;
    constexpr float kCaptionX = kPairX + kTypeIcon / 2 - 50;
    next.Child("NextCaption")
        .Anchor({0, 0})
        .At({kCaptionX, 124})
        .Size({100, 54})
        .Label(N_("next"), 2 * kCaptionSize, art.Font("Fredoka-Bold"), kInk);
    next.Child("NowCaption")
        .Anchor({0, 0})
        .At({kCaptionX + 100, 124})
        .Size({100, 54})
        .Label(N_("now"), 2 * kCaptionSize, art.Font("Fredoka-Bold"), kInk);
    Node pair = next.Child("Icons").Anchor({0, 0}).At({kPairX, 46}).Size({kPairWidth, kTypeIcon});
    auto* evolution = next.Add<Evolution>();
    evolution->iconSprites = icons;
    evolution->nextTypeImage = TypeIcon(pair, "nextTypeImage", 0);
    evolution->currentTypeImage = TypeIcon(pair, "currentTypeImage", 100);
    if (!icons.empty())
        evolution->nextTypeImage->SetSprite(icons.front());

    // The new-flag popup: the spawner shows it, its button closes it.
    Node flagPanel = Popup(canvas, "PopupNewFlag", art, {820, 820}, nullptr, N_("New flag!"));
    spawner->popupNewFlag = flagPanel.object()->transform()->parent()->gameObject();
    spawner->newFlagIcon = flagPanel.Child("newFlagIcon")
                               .Anchor({0.5f, 0.5f})
                               .At({0, 60})
                               .Size({320, 320})
                               .Picture({})
                               .Get<engine::ui::Image>();
    spawner->newFlagIcon->SetPreserveAspect(true);
    // Under the flag, clear of it and of the button below.
    spawner->newFlagName = flagPanel.Child("newFlagName")
                               .Anchor({0.5f, 0})
                               .At({0, 218})
                               .Size({760, 80})
                               .Label("", 56, art.Font("Fredoka-Bold"), kInk)
                               .BestFit(28)  // a long name in some languages
                               .Get<engine::ui::Text>();
    auto closeNewFlag = [popup = engine::Ref<GameObject>(spawner->popupNewFlag.Get())] {
        if (popup)
            popup->SetActive(false);
        if (Spawner* owner = Spawner::Instance())
            owner->ButtonClick();
        ads::LoadBannerAds();
    };
    ButtonOf(TextButton(flagPanel, "btnClose", art, "button_green", N_("Great!"), {460, 160})
                 .Anchor({0.5f, 0})
                 .At({0, 50})
                 .Shortcut(engine::ui::ShortcutKey::Back))
        ->onClick.AddListener(closeNewFlag);
    // An announcement, not a question: a tap anywhere on it closes it too.
    ButtonOf(Node(spawner->popupNewFlag.Get()))->onClick.AddListener(closeNewFlag);

    // The pause popup.
    Node pausePanel = Popup(canvas, "PopupPause", art, {820, 900}, nullptr, N_("Paused"));
    pause->popupPause = pausePanel.object()->transform()->parent()->gameObject();
    pause->btnContinue = ButtonOf(
        TextButton(pausePanel, "btnContinue", art, "button_green", N_("Continue"), {560, 170})
            .Anchor({0.5f, 0.5f})
            .At({0, 150})
            .Shortcut(engine::ui::ShortcutKey::Back));
    pause->btnRestart = ButtonOf(
        TextButton(pausePanel, "btnRestart", art, "button_orange", N_("Restart"), {560, 170})
            .Anchor({0.5f, 0.5f})
            .At({0, -40}));
    pause->btnHome =
        ButtonOf(TextButton(pausePanel, "btnHome", art, "button_blue", N_("Home"), {560, 170})
                     .Anchor({0.5f, 0.5f})
                     .At({0, -230}));
    pause->btnContinue->onClick.AddListener({pause, &MergePause::OnContinueClick});
    pause->btnRestart->onClick.AddListener({pause, &MergePause::Restart});
    pause->btnHome->onClick.AddListener({pause, &MergePause::Home});

    // The lose popup: "Score" or "New Score" over the final score.
    engine::ui::Text* title = nullptr;
    Node losePanel = Popup(canvas, "PopupLose", art, {820, 820}, &title, N_("Score"));
    zone->PopupLose = losePanel.object()->transform()->parent()->gameObject();
    zone->scoreText = title;
    spawner->loseScore = losePanel.Child("loseScore")
                             .Anchor({0.5f, 0.5f})
                             .At({0, 80})
                             .Size({700, 200})
                             .Label("0", 150, art.Font("Fredoka-Bold"), kInk)
                             .Get<engine::ui::Text>();
    Node buttons = losePanel.Child("Buttons").Anchor({0.5f, 0}).At({0, 60}).Size({720, 170});
    engine::ui::Button* again = ButtonOf(
        TextButton(buttons, "btnRestart", art, "button_green", N_("Play again"), {400, 170})
            .Anchor({0, 0.5f}));
    engine::ui::Button* home =
        ButtonOf(TextButton(buttons, "btnHome", art, "button_blue", N_("Home"), {290, 170})
                     .Anchor({1, 0.5f}));
    again->onClick.AddListener({pause, &MergePause::Restart});
    home->onClick.AddListener({pause, &MergePause::Home});

    // Over the whole game, popups included, while the device is offline; the game stands still
    // beneath it and goes on as it was once the network is back.
    NoInternetView* offline = BuildNoInternetView(canvas, art, kNoInternetOrder);
    offline->pausesGame = true;
    layout.Object("AdViewCover").Add<AdViewCover>()->coveringViews = {offline};
}

}  // namespace

const std::array<MergeLevel, 11>& MergeLevels() {
    // Eleven well-known flags from small to large; a wide flag shows the part `focus` picks.
    static const std::array<MergeLevel, 11> levels = {{
        {"jp", "Japan", 0.36f, 0.5f, 1},
        {"se", "Sweden", 0.47f, 0.5f, 3},
        {"de", "Germany", 0.60f, 0.5f, 6},
        {"fr", "France", 0.74f, 0.5f, 10},
        {"br", "Brazil", 0.89f, 0.5f, 15},
        {"ca", "Canada", 1.05f, 0.5f, 21},
        {"in", "India", 1.23f, 0.5f, 28},
        {"kr", "South Korea", 1.43f, 0.5f, 36},
        {"cn", "China", 1.65f, 0.0f, 45},
        {"gb", "United Kingdom", 1.90f, 0.5f, 55},
        {"us", "United States", 2.18f, 0.0f, 66},
    }};
    return levels;
}

void BuildMergeScene(const std::filesystem::path& assets) {
    SceneLayout layout(assets);
    const float pixelsPerUnit = static_cast<float>(engine::ui::Screen::height()) / 16.0f;
    const MergeArt art(assets, pixelsPerUnit);

    Node cameraNode = layout.Object("Main Camera");
    cameraNode.object()->SetTag("MainCamera");
    auto* camera = cameraNode.Add<engine::Camera>();
    camera->SetOrthographicSize(8);
    camera->SetBackgroundColor(Color::FromHex("#5fb4f5"));
    // The sky never changes: drawn once into a cached picture, since redrawing it every frame
    // would cost about as much as all the flags together. It fills the screen whatever its
    // proportions, so it stays out of the box, which the spawner widens or narrows.
    Node sky = layout.Object("Sky");
    auto* skyCache = sky.Add<engine::WorldCache>();
    skyCache->SetSortingOrder(kBackground);
    // The first thing in the world and opaque: copied over the camera's background unblended.
    skyCache->SetBackdrop(camera->backgroundColor());
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        // At the picture's own proportions, as large as it takes to cover the screen.
        const std::string file = (assets / "ui" / "splash_background.svg").string();
        const float screenWidth = static_cast<float>(engine::ui::Screen::width());
        const float screenHeight = static_cast<float>(engine::ui::Screen::height());
        const float cover = std::max(screenWidth / kSkyArt.x, screenHeight / kSkyArt.y);
        engine::Sprite picture = engine::Sprite::FromTexture(
            renderer->textures().LoadSvg(file, static_cast<int>(std::ceil(kSkyArt.x * cover)),
                                         static_cast<int>(std::ceil(kSkyArt.y * cover))));
        picture.pixelsPerUnit = pixelsPerUnit;
        AddSprite(WorldChild(sky.object(), "Background"), picture, kBackground);
    }

    // The box and its lose zone; the drop point's bounds live in the box, so they follow its
    // width on screens of other proportions.
    Node boxNode = layout.Object("Box");
    GameObject* box = boxNode.object();
    const float wallX = kInnerHalfWidth + kWallThickness / 2;
    const float wallHeight = kWallTop - (kFloorTop - kFloorThickness);
    const float wallY = (kWallTop + kFloorTop - kFloorThickness) / 2;
    Wall(box, "WallLeft", {-wallX, wallY}, {kWallThickness, wallHeight});
    Wall(box, "WallRight", {wallX, wallY}, {kWallThickness, wallHeight});
    Wall(box, "Floor", {0, kFloorTop - kFloorThickness / 2},
         {2 * (kInnerHalfWidth + kWallThickness), kFloorThickness});
    // The box's translucent inside never changes either: it goes into the sky's picture (at the
    // box's place, widened with it), instead of being blended over the sky on every frame.
    GameObject* boxBack = WorldChild(sky.object(), "BoxBack");
    AddSprite(WorldChild(boxBack, "Glass", {0, (kRim + kFloorTop) / 2}),
              art.Svg("glass", GlassSvg(), {2 * kInnerHalfWidth, kRim - kFloorTop}), kBoxBack);
    // The walls and the floor in front of the flags, each its own picture so that little is
    // blended.
    const float wallPictureHeight = kRim - kFloorTop + kFloorThickness;
    for (const float side : {-1.0f, 1.0f}) {
        AddSprite(WorldChild(box, side < 0 ? "WallLeftPicture" : "WallRightPicture",
                             {side * (kInnerHalfWidth + kWallThickness / 2),
                              kRim - wallPictureHeight / 2}),
                  art.Svg("wall", WallSvg(kWallThickness, wallPictureHeight),
                          {kWallThickness, wallPictureHeight}),
                  kBoxFront);
    }
    const float floorWidth = 2 * (kInnerHalfWidth + kWallThickness);
    AddSprite(WorldChild(box, "FloorPicture", {0, kFloorTop - kFloorThickness / 2}),
              art.Svg("floor", WallSvg(floorWidth, kFloorThickness), {floorWidth, kFloorThickness}),
              kBoxFront);

    GameObject* zoneObject = WorldChild(box, "LoseZone", {0, kRim - kLoseZoneHeight / 2});
    zoneObject->SetLayer(LineDrop::kIgnoreRaycastLayer);
    auto* zoneShape = zoneObject->AddComponent<engine::BoxCollider2D>();
    zoneShape->SetSize({2 * kInnerHalfWidth, kLoseZoneHeight});
    zoneShape->SetTrigger(true);
    AddSprite(zoneObject, art.Svg("zone", ZoneSvg(), {2 * kInnerHalfWidth, kLoseZoneHeight}), kZone,
              {1, 1, 1, 0.2f});
    auto* zone = zoneObject->AddComponent<DetectLose>();
    AddSprite(WorldChild(box, "LoseLine", {0, kRim - kLoseZoneHeight}),
              art.Svg("lose-line", LoseLineSvg(), {2 * kInnerHalfWidth, 0.1f}), kLoseLine);

    const float largestSpawned = MergeLevels()[Spawner::kMaxSpawnedLevel].radius;
    GameObject* left = WorldChild(box, "MoveLeft", {-(kInnerHalfWidth - largestSpawned), kDropY});
    GameObject* right = WorldChild(box, "MoveRight", {kInnerHalfWidth - largestSpawned, kDropY});
    // The walls' inner faces, which narrow with the box on tall screens while the flags do not.
    GameObject* leftFace = WorldChild(box, "WallLeftFace", {-kInnerHalfWidth, kDropY});
    GameObject* rightFace = WorldChild(box, "WallRightFace", {kInnerHalfWidth, kDropY});
    Node sizeMarker = layout.Object("Size");
    sizeMarker.object()->transform()->SetPosition({kSizeMarkerX, 0, 0});

    // The spawner: merged flags are its children; the held flag hangs from the drop point.
    Node spawnerNode = layout.Object("Spawner");
    GameObject* dropPoint = WorldChild(spawnerNode.object(), "SpawnPoint", {0, kDropY});
    GameObject* holderObject = WorldChild(dropPoint, "Holder", {0, kHolderLift});
    const Vector2 holderSize{1.4f, 0.56f};
    auto* holder = AddSprite(
        holderObject, art.Svg("holder", HolderSvg("#FFB931", "#ffe3a1"), holderSize), kHolder);
    GameObject* aim = WorldChild(dropPoint, "LineDrop");
    auto* line = aim->AddComponent<engine::LineRenderer>();
    line->SetWidth(0.06f);
    line->SetColor({1, 1, 1, 0.75f});
    line->SetSortingOrder(kAimingLine);
    aim->AddComponent<LineDrop>();

    Node comboNode = layout.Object("MergeCombo");
    auto* combo = comboNode.Add<MergeCombo>();
    const Color comboFill = kGold;
    const Color comboEdge = Color::FromHex("#2b4c7e");
    for (const char* word :
         {N_("Combo!"), N_("Great!"), N_("Awesome!"), N_("Amazing!"), N_("Super!")}) {
        combo->texts.push_back(art.Word(Tr(word), 0.9f, comboFill, comboEdge));
    }
    combo->comboImage = [](engine::Transform* parent) {
        GameObject* picture = GameObject::Create("ComboImage", parent);
        picture->transform()->SetLocalScale(0.3f);
        picture->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(kCombo);
        return picture;
    };

    auto* spawner = spawnerNode.Add<Spawner>();
    spawner->holder = holder;
    spawner->holderSprites = {holder->sprite(),
                              art.Svg("holder-open", HolderSvg("#ffe3a1", "#ffffff"), holderSize)};
    spawner->spawnTransform = dropPoint->transform();
    spawner->moveRange = {left->transform(), right->transform()};
    spawner->wallFaces = {leftFace->transform(), rightFace->transform()};
    spawner->boxTransform = box->transform();
    spawner->boxBack = boxBack->transform();
    spawner->size = sizeMarker.object()->transform();
    spawner->screenCamera = camera;
    spawner->mergeCombo = combo;
    const engine::Sprite burst = art.Svg("burst", BurstSvg(), {1, 1});
    std::vector<engine::Sprite> icons;
    for (std::size_t id = 0; id < MergeLevels().size(); ++id) {
        const MergeLevel& level = MergeLevels()[id];
        const engine::Sprite token = art.FlagToken(level.iso, level.focus, 2 * level.radius);
        spawner->flagTemplates.push_back(FlagTemplate(level, static_cast<int>(id), token, burst));
        spawner->scores.push_back(level.score);
        spawner->flagNames.emplace_back(level.name);
        icons.push_back(token);
    }
    spawner->weight1 = {70, 30};
    spawner->weight2 = {50, 35, 15};
    spawner->weight3 = {40, 30, 20, 10};
    spawner->defaultWeight = {34, 27, 20, 12, 5, 2};

    auto* pause = layout.Object("MergePause").Add<MergePause>();
    BuildInterface(layout, spawner, pause, zone, icons);
}

}  // namespace game
