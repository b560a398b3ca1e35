// The collection tab's screen (a title, the count, a native ad block and the grid of completed
// flags, or an empty state), its tile template, and the country card that a tile opens.

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Focus.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/NativeAds.h"
#include "game/collection/FlagCollectionView.h"
#include "game/collection/PopUpCountryInfo.h"
#include "game/collection/SwipeController.h"
#include "game/scenes/Scenes.h"
#include "game/ui/NavigationBarController.h"

namespace game {

using engine::Color;
using engine::Vector2;
using engine::ui::Text;
using engine::ui::TextAnchor;

namespace {

// The grid: three tiles a row across the screen, in the frame picture's own proportions.
constexpr Vector2 kTile{320, 340};
constexpr Vector2 kTileSpacing{24, 28};
// A tile's flag hangs 40 from its top in a box of kTileFlag; its face ends 40 above its bottom.
constexpr float kTileFlagTop = 40;
constexpr float kTileNameBottom = 42;
constexpr float kTileNameGap = 6;  // clear of the flag's box
constexpr Vector2 kTileName{264,
                            kTile.y - kTileFlagTop - kTileFlag.y - kTileNameGap - kTileNameBottom};
// Above the bottom navigation bar and its banner; below the title, the count and the ad block.
constexpr float kGridTop = 540;
constexpr float kGridTopWithoutAd = 280;  // just under the count
constexpr float kGridBottom = NavigationBarController::kScreenBottom + 10;
constexpr Vector2 kAdBlock{1010, 210};

constexpr Vector2 kCardBoard{940, 1180};
constexpr Vector2 kCardFlag{780, 440};
constexpr float kFactHeight = 96;

const Color kPaleInk = Color::FromHex("#8fa3c4");
const Color kCover = Color::FromHex("#dfe7f3");

Text* BestFitLabel(const Node& node, std::string text, int size, int minSize,
                   const std::string& font, Color color, TextAnchor alignment) {
    Text* label = node.Label(std::move(text), size, font, color, alignment).Get<Text>();
    label->SetBestFit(true, minSize);
    label->SetSupportRichText(false);  // catalogue text is shown as stored
    return label;
}

// Pressed tiles darken a little; a tile waiting for its entry does not look greyed out.
void TileTint(engine::ui::Button* button) {
    engine::ui::ColorBlock colors = button->colors();
    colors.disabledColor = Color::white;
    button->SetColors(colors);
}

engine::GameObject* BuildTile(engine::Transform* content, const std::string& font,
                              const engine::Sprite& frame) {
    Node tile(engine::GameObject::CreateUI("Tile", content));
    // Wired before it wakes, as a template is; the collection activates it.
    tile.object()->SetActive(false);
    tile.Size(kTile).Picture(frame).Button();
    auto* item = tile.Add<ItemFlagCollection>();
    item->btnFlag = tile.Get<engine::ui::Button>();
    TileTint(item->btnFlag.Get());

    Node border = tile.Child("FlagFrame")
                      .Anchor({0.5f, 1})
                      .At({0, -kTileFlagTop})
                      .Size(kTileFlag)
                      .Fill(Color::FromHex("#c9d3e3"));
    border.Get<engine::ui::Image>()->SetRaycastTarget(false);
    // Hung from the box's top centre, so every flag's top lines up with its row's.
    border.rect()->SetPivot({0.5f, 1});
    item->flagFrame = border.rect();
    item->flagBox = kTileFlag;
    Node flag = border.Child("flagImg").Stretch().Picture({});
    flag.rect()->SetOffsetMin({item->flagEdge, item->flagEdge});
    flag.rect()->SetOffsetMax({-item->flagEdge, -item->flagEdge});
    item->flagImg = flag.Get<engine::ui::Image>();
    item->flagImg->SetRaycastTarget(false);

    // Between the flag's box and the card's bottom rim, a two-line name included.
    item->nameText = BestFitLabel(
        tile.Child("nameText").Anchor({0.5f, 0}).At({0, kTileNameBottom}).Size(kTileName), "", 38,
        22, font, kInk, TextAnchor::MiddleCenter);

    // A blank card until the tile's entry, when it pops in with its flag.
    Node cover = tile.Child("Cover").Stretch().Picture(frame, kCover);
    cover.Get<engine::ui::Image>()->SetRaycastTarget(false);
    item->canvasGroup = cover.Add<engine::ui::CanvasGroup>();
    item->canvasGroup->SetBlocksRaycasts(false);
    return tile.object();
}

void BuildEmptyState(FlagCollectionView* collection, const Node& view, const UiArt& art) {
    Node empty = view.Child("emptyState")
                     .Anchor({0.5f, 0})
                     .At({0, kGridBottom + 150})
                     .Size({900, 640})
                     .Picture(art.Sliced("panel"));
    empty.Child("Icon")
        .Anchor({0.5f, 1})
        .At({0, -70})
        .Size({200, 200})
        .Picture(art.Picture("icon_collection", {200, 200}), kPaleInk);
    empty.Child("Title")
        .Anchor({0.5f, 1})
        .At({0, -300})
        .Size({800, 100})
        .Label(N_("No flags yet"), 72, art.Font("Fredoka-Bold"), kInk);
    empty.Child("Hint")
        .Anchor({0.5f, 1})
        .At({0, -400})
        .Size({760, 160})
        .Label(N_("Paint a country's flag and it joins your collection here."), 46,
               art.Font("Fredoka-SemiBold"), kPaleInk);
    collection->emptyState = empty.object();
    empty.object()->SetActive(false);
}

// A caption on the left of the board and its value, named `valueName`, on the right.
Text* FactRow(const Node& board, const char* caption, std::string valueName, float y,
              const UiArt& art) {
    Node row = board.Child(caption).Anchor({0.5f, 0}).At({0, y}).Size({820, kFactHeight});
    row.Child("Caption")
        .Anchor({0, 0.5f})
        .Size({290, kFactHeight})
        .Label(caption, 46, art.Font("Fredoka-SemiBold"), kPaleInk, TextAnchor::MiddleLeft);
    return BestFitLabel(row.Child(std::move(valueName)).Anchor({1, 0.5f}).Size({530, kFactHeight}),
                        "", 56, 28, art.Font("Fredoka-Bold"), kInk, TextAnchor::MiddleRight);
}

engine::ui::Button* ButtonOf(const Node& node) {
    return node.Button().Get<engine::ui::Button>();
}

}  // namespace

void BuildFlagCollectionScreen(FlagCollectionView* collection, const UiArt& art,
                               std::function<engine::Sprite(int countryId)> tilePicture) {
    const Node view(collection->gameObject());
    view.Child("Background").Stretch().Picture(art.Picture("splash_background", {1080, 1920}));
    view.CoversScreen();

    Node ribbon = view.Child("TitleRibbon")
                      .Anchor({0.5f, 1})
                      .At({0, -40})
                      .Size({760, 170})
                      .Picture(art.Sliced("panel_title"));
    ribbon.Child("Title").Stretch().At({0, 6}).Label(N_("Collection"), 76,
                                                     art.Font("Fredoka-Bold"));
    collection->countText = view.Child("countText")
                                .Anchor({0.5f, 1})
                                .At({0, -222})
                                .Size({600, 70})
                                .Label("", 50, art.Font("Fredoka-Bold"), kInk)
                                .Get<Text>();

    // Between the count and the grid: seen on every visit, never over a tile.
    collection->nativeAds = BuildNativeAdBlock(
        Node(view.Child("NativeAdSlot").Anchor({0.5f, 1}).At({0, -308}).Size(kAdBlock).object()),
        art, kAdBlock);

    Node viewport = view.Child("scrollRect").Anchors({0, 0}, {1, 1});
    viewport.rect()->SetOffsetMin({0, kGridBottom});
    viewport.rect()->SetOffsetMax({0, -kGridTop});
    // With native ads off the grid starts just under the count.
    collection->nativeAdsNeighbour = viewport.rect();
    collection->nativeAdsRoom = {0, kGridTop - kGridTopWithoutAd};
    viewport.Add<engine::ui::RectMask2D>();
    // The whole viewport takes drags, also between the tiles.
    viewport.Fill(Color::white.WithAlpha(0));
    auto* scroll = viewport.Add<engine::ui::ScrollRect>();
    scroll->vertical = true;
    scroll->horizontal = false;
    collection->scrollRect = scroll;

    Node content = viewport.Child("content").Anchors({0, 1}, {1, 1});
    content.rect()->SetPivot({0.5f, 1});
    content.rect()->SetSizeDelta({0, 0});
    auto* grid = content.Add<engine::ui::GridLayoutGroup>();
    grid->cellSize = kTile;
    grid->spacing = kTileSpacing;
    grid->padding = {.left = 0, .right = 0, .top = 16, .bottom = 48};
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->constraint = engine::ui::GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    content.Add<engine::ui::ContentSizeFitter>()->verticalFit = engine::ui::FitMode::PreferredSize;
    scroll->SetContent(content.rect());
    collection->content = content.rect();

    BuildEmptyState(collection, view, art);

    // Tiles are made long after the layout is gone: the template keeps what it needs. The frame
    // is drawn at the tile's size, so each one is a single plain copy.
    collection->itemTemplate = [font = art.Font("Fredoka-SemiBold"),
                                frame = art.Picture("tile", kTile)](engine::Transform* parent) {
        return BuildTile(parent, font, frame);
    };
    collection->tilePicture = std::move(tilePicture);
}

void BuildCountryCard(PopUpCountryInfo* card, const UiArt& art,
                      std::function<engine::Sprite(int countryId)> fullFlagPicture) {
    const Node view(card->gameObject());
    // The collection hides while the card is open: the card brings its own screen.
    view.Child("Background").Stretch().Picture(art.Picture("splash_background", {1080, 1920}));
    view.CoversScreen();
    view.Child("Backdrop").Stretch().Fill(Color::FromHex("#0b1a33").WithAlpha(0.35f));

    const TitledPopup popup = PopupWithTitle(view, art, "boardRect", {0.5f, 0.5f}, kCardBoard,
                                             "countryName", "", {{0, 60}, {840, 190}, {0, 10}, 72});
    const Node board = popup.panel.At({0, 150});
    card->boardRect = board.rect();
    card->swipeController = board.Add<SwipeController>();
    // One line on the ribbon's band: a long name gets smaller rather than spilling off it.
    card->countryName = popup.title;
    engine::RectTransform* name = card->countryName->rectTransform();
    name->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    name->SetSizeDelta({660, 84});
    card->countryName->SetBestFit(true, 28);
    card->countryName->SetSupportRichText(false);

    Node frame = board.Child("FlagFrame")
                     .Anchor({0.5f, 1})
                     .At({0, -200})
                     .Size(kCardFlag)
                     .Fill(Color::FromHex("#c9d3e3"));
    frame.rect()->SetPivot({0.5f, 1});
    card->flagFrame = frame.rect();
    card->flagBox = kCardFlag;
    Node flag = frame.Child("flagImg").Stretch().Picture({});
    flag.rect()->SetOffsetMin({4, 4});
    flag.rect()->SetOffsetMax({-4, -4});
    card->flagImg = flag.Get<engine::ui::Image>();
    card->fullFlagPicture = std::move(fullFlagPicture);

    card->capitalName = FactRow(board, N_("Capital"), "capitalName", 400, art);
    card->currency = FactRow(board, N_("Currency"), "currency", 290, art);
    card->population = FactRow(board, N_("Population"), "population", 180, art);
    card->area = FactRow(board, N_("Area"), "area", 70, art);

    // A veil over the whole board that thickens as it flies off.
    Node mask = board.Child("maskImg").Stretch().Picture(art.Sliced("panel"),
                                                         Color::FromHex("#eaf1fb").WithAlpha(0));
    card->maskImg = mask.Get<engine::ui::Image>();
    card->maskImg->SetRaycastTarget(false);

    // Under the board, clear of it and of the banner; they do not fly with it.
    card->btnPrev = ButtonOf(view.Child("btnPrev")
                                 .Anchor({0.5f, 0})
                                 .At({-300, 250})
                                 .Size({232, 254})
                                 .Picture(art.Picture("button_prev", {232, 254})));
    card->btnNext = ButtonOf(view.Child("btnNext")
                                 .Anchor({0.5f, 0})
                                 .At({300, 250})
                                 .Size({232, 254})
                                 .Picture(art.Picture("button_next", {232, 254})));
    // At the board's top-right corner, but not on the board, so it stays put while it flies.
    // Escape or a phone's back key closes the card as this button does.
    card->btnCancel = ButtonOf(view.Child("btnCancel")
                                   .Anchor({0.5f, 0.5f})
                                   .At({kCardBoard.x / 2 - 40, 150 + kCardBoard.y / 2 + 10})
                                   .Size({180, 200})
                                   .Picture(art.Picture("button_close", {180, 200}))
                                   .Shortcut(engine::ui::ShortcutKey::Back));
}

engine::GameObject* BuildNativeAdBlock(const Node& parent, const UiArt& art, Vector2 size) {
    Node block = parent.Child("NativeAds").Stretch().Picture(art.Sliced("button_white"));
    auto* ad = block.Add<NativeAds>();
    block.Add<engine::ui::NoAutoFocus>();
    const float icon = size.y - 60;
    ad->bigIcon = block.Child("bigIcon")
                      .Anchor({0, 0.5f})
                      .At({34, 0})
                      .Size({icon, icon})
                      .Picture(art.Picture("icon_ad", {icon, icon}))
                      .Get<engine::ui::Image>();
    ad->smallIconChoice = block.Child("smallIconChoice")
                              .Anchor({1, 1})
                              .At({-40, -34})
                              .Size({44, 44})
                              .Picture(art.Picture("icon_info", {44, 44}))
                              .Get<engine::ui::Image>();
    const float textLeft = 34 + icon + 30;
    const float textWidth = size.x - textLeft - 300;
    ad->headline = BestFitLabel(
        block.Child("headline").Anchor({0, 0.5f}).At({textLeft, 26}).Size({textWidth, 80}), "", 46,
        28, art.Font("Fredoka-Bold"), kInk, TextAnchor::MiddleLeft);
    ad->advertiser = BestFitLabel(
        block.Child("advertiser").Anchor({0, 0.5f}).At({textLeft, -44}).Size({textWidth, 60}), "",
        36, 24, art.Font("Fredoka-SemiBold"), kPaleInk, TextAnchor::MiddleLeft);
    Node cta = block.Child("Cta")
                   .Anchor({1, 0.5f})
                   .At({-40, -18})
                   .Size({240, 110})
                   .Picture(art.Sliced("button_green"));
    ad->cta = BestFitLabel(cta.Child("cta").Stretch().At({0, 6}), "", 44, 26,
                           art.Font("Fredoka-Bold"), Color::white, TextAnchor::MiddleCenter);
    Node badge = block.Child("AdBadge").Anchor({0, 1}).At({22, -14}).Size({128, 40}).Fill(
        Color::FromHex("#f5b301"));
    badge.Child("Label").Stretch().Label(N_("Ad"), 30, art.Font("Fredoka-Bold"), Color::white);

    // Until an ad has come: a plain, clearly marked slot.
    Node load = block.Child("load").Stretch().Picture(art.Sliced("button_white"),
                                                      Color::FromHex("#eef3fa"));
    load.Child("Label").Stretch().Label(N_("Sponsored  ·  loading…"), 44,
                                        art.Font("Fredoka-SemiBold"), kPaleInk);
    Node loadBadge = load.Child("AdBadge").Anchor({0, 1}).At({22, -14}).Size({128, 40}).Fill(
        Color::FromHex("#f5b301"));
    loadBadge.Child("Label").Stretch().Label(N_("Ad"), 30, art.Font("Fredoka-Bold"), Color::white);
    ad->load = load.object();

    auto* loader = block.Add<NativeAdsAdOnce>();
    loader->nativeAd = ad;
    // Its view shows it.
    block.object()->SetActive(false);
    return block.object();
}

}  // namespace game
