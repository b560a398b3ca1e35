#include "game/scenes/Layout.h"

#include "game/core/LocalizedText.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/render/Renderer.h"
#include "engine/render/Svg.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Screen.h"
#include "game/ui/ScreenHelpers.h"

namespace game {

using engine::Vector2;

namespace {

// The pictures are drawn for a 540-wide screen: one of their units is two canvas units.
constexpr float kCanvasUnitsPerArtUnit = 2;
// Image's own scale: a sprite at 100 pixels per unit draws one canvas unit per pixel.
constexpr float kImagePixelsPerUnit = 100;

}  // namespace

UiArt::UiArt(std::filesystem::path assets)
    : assets_(std::move(assets)),
      pixelsPerUnit_(static_cast<float>(engine::ui::Screen::width()) /
                     engine::ui::kReferenceWidth) {
    const std::filesystem::path index = assets_ / "ui" / "ui.json";
    const engine::FileContents file = engine::ReadFile(index);
    const auto document = engine::ParseJsonText(file.text);
    if (!document.is_object()) {
        engine::Log::Error("{}: not readable as JSON; stretchable pictures draw unsliced",
                           index.string());
        return;
    }
    for (const auto& [name, entry] : document.items()) {
        if (!entry.is_object() || !entry.contains("Slice")) {
            continue;  // a picture drawn at any size
        }
        const nlohmann::json& slice = entry["Slice"];
        const auto number = [](const nlohmann::json& value) { return value.is_number(); };
        if (!slice.is_array() || slice.size() != 4 ||
            !std::all_of(slice.begin(), slice.end(), number) ||
            !number(entry.value("Width", nlohmann::json())) ||
            !number(entry.value("Height", nlohmann::json()))) {
            engine::Log::Error(
                "{}: entry \"{}\" needs a number Width and Height and a Slice of four numbers; "
                "it draws unsliced",
                index.string(), name);
            continue;
        }
        // Listed as left, top, right, bottom.
        slices_[name] = {entry["Width"].get<float>(),
                         entry["Height"].get<float>(),
                         {slice[0].get<float>(), slice[3].get<float>(), slice[2].get<float>(),
                          slice[1].get<float>()}};
    }
}

engine::Sprite UiArt::Picture(std::string_view name, Vector2 size) const {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (renderer == nullptr) {
        return {};
    }
    const std::string file = (assets_ / "ui" / (std::string(name) + ".svg")).string();
    const int width = std::max(1, static_cast<int>(size.x * pixelsPerUnit_ + 0.5f));
    const int height = std::max(1, static_cast<int>(size.y * pixelsPerUnit_ + 0.5f));
    return engine::Sprite::FromTexture(renderer->textures().LoadSvg(file, width, height));
}

engine::Sprite UiArt::Svg(const std::string& name, std::string_view svg, Vector2 size) const {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (renderer == nullptr)
        return {};
    const auto document = engine::SvgDocument::FromText(svg, name);
    const int width = std::max(1, static_cast<int>(size.x * pixelsPerUnit_ + 0.5f));
    const int height = std::max(1, static_cast<int>(size.y * pixelsPerUnit_ + 0.5f));
    const auto image = document ? document->Render(width, height) : std::nullopt;
    if (!image || image->empty())
        return {};
    return engine::Sprite::FromTexture(renderer->textures().FromPixels(
        "ui-art:" + name + "@" + std::to_string(width) + "x" + std::to_string(height), *image));
}

engine::Sprite UiArt::Sliced(std::string_view name) const {
    const auto found = slices_.find(name);
    if (found == slices_.end()) {
        engine::Log::Error("ui art: \"{}\" has no slice border in ui.json", name);
        return {};
    }
    const Slice& slice = found->second;
    const float artScale = kCanvasUnitsPerArtUnit * pixelsPerUnit_;  // texture pixels per art unit
    engine::Sprite sprite =
        Picture(name, Vector2{slice.width, slice.height} * kCanvasUnitsPerArtUnit);
    sprite.pixelsPerUnit = kImagePixelsPerUnit * pixelsPerUnit_;
    sprite.border = {slice.border.left * artScale, slice.border.bottom * artScale,
                     slice.border.right * artScale, slice.border.top * artScale};
    return sprite;
}

std::string UiArt::Font(std::string_view name) const {
    return (assets_ / "fonts" / (std::string(name) + ".ttf")).string();
}

TitledPopup PopupWithTitle(const Node& parent, const UiArt& art, std::string panelName,
                           Vector2 anchor, Vector2 size, std::string titleName, std::string title,
                           const RibbonLook& look) {
    const Node panel =
        parent.Child(std::move(panelName)).Anchor(anchor).Size(size).Picture(art.Sliced("panel"));
    const Node ribbon = panel.Child("TitleRibbon")
                            .Anchor({0.5f, 1})
                            .At(look.at)
                            .Size(look.size)
                            .Picture(art.Sliced("panel_title"));
    return {panel, RibbonLabel(ribbon, std::move(titleName), std::move(title), art, look)};
}

namespace {

// Around the white titles on the orange ribbons.
const engine::Color kRibbonOutline = engine::Color::FromHex("#7a2e00");

}  // namespace

engine::ui::Text* RibbonLabel(const Node& ribbon, std::string name, std::string text,
                              const UiArt& art, const RibbonLook& look) {
    // On the ribbon's band, clear of its folded ends: a long title (a country's name) shrinks,
    // then takes two lines, and is never cut.
    constexpr float kEnds = 90;
    constexpr float kBand = 112.0f / 190.0f;  // of the ribbon's height
    auto* label = ribbon.Child(std::move(name))
                      .Anchor({0.5f, 0.5f})
                      .At(look.textAt + Vector2{0, 4})
                      .Size({look.size.x - 2 * kEnds, look.size.y * kBand})
                      .Label(std::move(text), look.fontSize, art.Font("Fredoka-Bold"))
                      .BestFit(look.fontSize / 2)
                      .Get<engine::ui::Text>();
    // White on the orange band reads at under 2:1; a dark outline takes it past 4.5:1.
    label->SetOutline(kRibbonOutline, std::max(2.0f, look.fontSize / 22.0f));
    return label;
}

Node Node::Child(std::string name) const {
    return Node(engine::GameObject::CreateUI(std::move(name), object_->transform()));
}

Node Node::PlainChild(std::string name) const {
    return Node(engine::GameObject::Create(std::move(name), object_->transform()));
}

Node Node::Anchor(Vector2 point) const {
    rect()->SetAnchors(point, point);
    rect()->SetPivot(point);
    return *this;
}

Node Node::Anchors(Vector2 min, Vector2 max) const {
    rect()->SetAnchors(min, max);
    return *this;
}

Node Node::At(Vector2 anchoredPosition) const {
    rect()->SetAnchoredPosition(anchoredPosition);
    return *this;
}

Node Node::Size(Vector2 size) const {
    rect()->SetSizeDelta(size);
    return *this;
}

Node Node::Stretch() const {
    rect()->Stretch();
    return *this;
}

Node Node::ViewCanvas(int sortingOrder) const {
    auto* canvas = Add<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    Add<engine::ui::CanvasGroup>();
    return *this;
}

Node Node::CoversScreen() const {
    if (auto* canvas = Get<engine::ui::Canvas>())
        canvas->SetCoversScreen(true);
    else
        engine::Log::Error("layout: {} covers the screen but is no canvas", object_->GetName());
    return *this;
}

Node Node::Picture(const engine::Sprite& sprite, engine::Color color) const {
    auto* image = Add<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    if (!sprite.border.empty()) {
        image->SetType(engine::ui::ImageType::Sliced);
    }
    return *this;
}

Node Node::Fill(engine::Color color) const {
    return Picture({}, color);
}

Node Node::Label(std::string text, int fontSize, const std::string& font, engine::Color color,
                 engine::ui::TextAnchor alignment) const {
    auto* label = Add<engine::ui::Text>();
    label->SetText(text);
    // The layout's texts are English message ids; the label shows them translated, shrunk to
    // its rectangle when a language says it at greater length.
    if (!text.empty()) {
        Add<LocalizedText>()->SetMessage(std::move(text));
        label->SetBestFit(true, std::max(10, fontSize / 2));
    }
    label->SetFont(font);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return *this;
}

Node Node::BestFit(int minSize) const {
    if (auto* label = Get<engine::ui::Text>()) {
        label->SetBestFit(true, minSize);
    }
    return *this;
}

Node Node::Button() const {
    Add<engine::ui::Button>();
    return *this;
}

Node Node::Shortcut(engine::ui::ShortcutKey key) const {
    Add<engine::ui::KeyShortcut>(key);
    return *this;
}

SceneLayout::~SceneLayout() {
    for (const auto& root : roots_) {
        if (root) {
            root->SetActive(true);
        }
    }
}

Node SceneLayout::Root(engine::GameObject* object) {
    object->SetActive(false);
    roots_.emplace_back(object);
    return Node(object);
}

Node SceneLayout::Object(std::string name) {
    return Root(engine::GameObject::Create(std::move(name)));
}

Node SceneLayout::Canvas(std::string name, int sortingOrder) {
    Node canvas = Root(engine::GameObject::CreateUI(std::move(name)));
    canvas.Add<engine::ui::Canvas>()->SetSortingOrder(sortingOrder);
    canvas.Add<engine::ui::CanvasScaler>();
    return canvas;
}

}  // namespace game
