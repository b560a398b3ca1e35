#include "game/painting/FlagTemplate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Svg.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/painting/Flag.h"
#include "game/painting/FlagPictures.h"
#include "game/painting/LevelPictures.h"
#include "game/painting/PaletteLayout.h"
#include "game/painting/TutorialFlag.h"

namespace game {

namespace {

// A colour button is named by its colour, "#e70011", so a player's script can find it.
std::string ButtonName(engine::Color color) {
    std::string hex = color.ToHex();
    std::transform(hex.begin(), hex.end(), hex.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "#" + hex;
}

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

constexpr int kPaletteColumns = 4;
// The level a first run opens; guided when its flag is the two-layer one the tutorial expects.
constexpr int kFirstLevel = 1;
// Where the hand picture's fingertip is, as a pivot.
constexpr Vector2 kFingertip{61 / 132.0f, 1 - 14 / 156.0f};
constexpr float kHandAspect = 156 / 132.0f;

// Pixels for `units` canvas units, at least one.
int Pixels(float units, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

GameObject* Element(std::string name, engine::Transform* parent, Vector2 size) {
    GameObject* object = GameObject::CreateUI(std::move(name), parent);
    object->rectTransform()->SetSizeDelta(size);
    return object;
}

GameObject* Covering(std::string name, engine::Transform* parent, engine::Rect area) {
    GameObject* object = GameObject::CreateUI(std::move(name), parent);
    engine::RectTransform* rect = object->rectTransform();
    rect->SetAnchors(area.min(), area.max());
    rect->SetSizeDelta({0, 0});
    return object;
}

// Builds one country's level when the template is instantiated.
class FlagBuilder {
public:
    FlagBuilder(const CountryRecord& country, const FlagLook& look)
        : country_(country), look_(look), renderer_(engine::Renderer::Current()) {
        const FlagRecord& flag = country.flag;
        const float aspect = flag.width > 0 ? float(flag.height) / float(flag.width) : 0.75f;
        placement_ = PlaceLevel(look, aspect, static_cast<int>(country.palette.size()));
        size_ = placement_.flagSize;
    }

    GameObject* Build(engine::Transform* parent) {
        GameObject* root = Element(country_.countryName, parent, size_);
        // The root's pivot is the container's middle, so that the flag and its palette sit where
        // the placement puts them once the flag is attached at the container's centre.
        root->rectTransform()->SetPivot({0.5f, 0.5f - placement_.flagCentreY / size_.y});
        const bool guided = country_.id == kFirstLevel && country_.flag.layers.size() == 2;
        TutorialFlag* tutorialFlag = guided ? root->AddComponent<TutorialFlag>() : nullptr;
        flag_ = tutorialFlag ? tutorialFlag : root->AddComponent<Flag>();
        BuildLayers(root->transform());
        BuildEffects(root);
        BuildPalette(root->transform());
        if (tutorialFlag) {
            BuildFirstTutorial(*tutorialFlag);
        } else {
            BuildIdleHand(root);
        }
        return root;
    }

private:
    engine::Sprite UiPicture(const char* name, Vector2 size, bool keepAlpha = false) const {
        if (renderer_ == nullptr) {
            return {};
        }
        const std::string file = (look_.assets / "ui" / (std::string(name) + ".svg")).string();
        return engine::Sprite::FromTexture(renderer_->textures().LoadSvg(
            file, Pixels(size.x, look_.pixelsPerUnit), Pixels(size.y, look_.pixelsPerUnit),
            {.keepAlphaMask = keepAlpha}));
    }

    engine::Sprite FromPixels(const engine::Image& image, std::string name) const {
        return engine::Sprite::FromTexture(
            renderer_->CreateTexture(image, {.keepAlphaMask = true, .name = std::move(name)}));
    }

    FlagPictures Rasterise() const {
        if (renderer_ == nullptr) {
            return {};
        }
        const int width = Pixels(size_.x, look_.pixelsPerUnit);
        const int height = Pixels(size_.y, look_.pixelsPerUnit);
        if (std::optional<FlagPictures> prepared =
                LevelPictures::Take(country_.id, width, height)) {
            return std::move(*prepared);
        }
        const std::string file = (look_.assets / country_.flag.file).string();
        const auto document = engine::SvgDocument::FromFile(file);
        if (!document) {
            return {};
        }
        return RasteriseFlag(*document, country_.flag, Pixels(size_.x, look_.pixelsPerUnit),
                             Pixels(size_.y, look_.pixelsPerUnit));
    }

    void BuildLayers(engine::Transform* root) {
        FlagPictures pictures = Rasterise();
        const engine::Rect whole{0, 0, 1, 1};
        // The splash grows tenfold; from any point it then covers the flag.
        const float splash = std::sqrt(size_.x * size_.x + size_.y * size_.y) / 4;
        const engine::Sprite splashSprite = UiPicture("paint_splash", {splash, splash}, true);
        // Blank layers are not drawn: the paper under them shows, inside the outline.
        Covering("Paper", root, whole)->AddComponent<ui::Image>()->SetRaycastTarget(false);
        std::map<int, FlagLayer*> layers;
        for (std::size_t s = 0; s < country_.flag.paint.size(); ++s) {
            const int layerId = country_.flag.paint[s].layer;
            const StepPicture* picture = s < pictures.steps.size() ? &pictures.steps[s] : nullptr;
            if (picture && picture->image.empty()) {
                continue;  // draws nothing at this size
            }
            GameObject* object =
                Covering(layerId > 0 ? "Layer" + std::to_string(layerId) : "Decoration", root,
                         picture ? picture->area : whole);
            auto* image = object->AddComponent<ui::Image>();
            if (picture) {
                image->SetSprite(FromPixels(picture->image, country_.flag.file));
            }
            if (layerId == 0) {
                image->SetRaycastTarget(false);
                continue;
            }
            object->AddComponent<ui::SoftMask>()->SetShowMaskGraphic(false);
            GameObject* fx = Element("PaintFx", object->transform(), {splash, splash});
            auto* paintFx = fx->AddComponent<ui::Image>();
            paintFx->SetSprite(splashSprite);
            paintFx->SetRaycastTarget(false);
            fx->transform()->SetLocalScale(0);

            auto [found, first] = layers.try_emplace(layerId, nullptr);
            if (!first) {
                found->second->AddPicture(image, paintFx);
                continue;
            }
            const FlagLayerRecord& record = country_.flag.layers.at(layerId - 1);
            auto* layer = object->AddComponent<FlagLayer>();
            layer->_id = record.id;
            layer->_correctColor = record.color;
            layer->_paintFxImage = paintFx;
            found->second = layer;
        }
        // Hints fill layers in paint order.
        for (const auto& [id, layer] : layers) {
            flag_->_layers.emplace_back(layer);
        }
        auto* outline = Covering("Outline", root, whole)->AddComponent<ui::Image>();
        outline->SetRaycastTarget(false);
        if (!pictures.outline.empty()) {
            outline->SetSprite(FromPixels(pictures.outline, country_.flag.file + "#outline"));
        }
        flag_->_outLineImage = outline;
    }

    // A picture over the flag, hidden until an effect shows it; it never takes taps.
    GameObject* Mark(const char* name, const char* picture, engine::Transform* root) const {
        const float side = std::min(size_.x, size_.y) * 0.6f;
        GameObject* mark = Element(name, root, {side, side});
        auto* image = mark->AddComponent<ui::Image>();
        image->SetSprite(UiPicture(picture, {side, side}));
        image->SetRaycastTarget(false);
        mark->SetActive(false);
        return mark;
    }

    void BuildEffects(GameObject* root) {
        auto* fx = root->AddComponent<FlagFxManager>();
        fx->_winTick = Mark("WinTick", "tick", root->transform());
        fx->_loseFX = Mark("LoseFx", "cross", root->transform());
        auto* burst =
            Element("WinFx", root->transform(), {0, 0})->AddComponent<ui::UIParticleBurst>();
        burst->sprite = UiPicture("particle_confetti", {48, 48});
        burst->count = 48;
        burst->colors.clear();
        for (const FlagLayerRecord& layer : country_.flag.layers) {
            burst->colors.push_back(layer.color);
        }
        fx->_winFx = burst;
        flag_->_fxManager = fx;
    }

    void BuildPalette(engine::Transform* root) {
        const int count = static_cast<int>(country_.palette.size());
        const int columns = count <= kPaletteColumns ? count : (count + 1) / 2;
        const float cell = look_.buttonSize;
        const float gap = look_.buttonSpacing;
        GameObject* panel = GameObject::CreateUI("ColorButtons", root);
        engine::RectTransform* rect = panel->rectTransform();
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, -look_.paletteGap});
        rect->SetSizeDelta({columns * cell + (columns - 1) * gap, placement_.paletteHeight});
        auto* layout = panel->AddComponent<PaletteLayout>();
        layout->cellSize = cell;
        layout->spacing = gap;
        layout->columns = std::max(1, columns);

        const engine::Sprite face = UiPicture("colour_button", {cell, cell}, true);
        const float framed = cell * 1.25f;
        const engine::Sprite frame = UiPicture("colour_button_frame", {framed, framed});
        for (const PaletteColor& colour : country_.palette) {
            GameObject* object =
                Element(ButtonName(colour.color), panel->transform(), {cell, cell});
            auto* image = object->AddComponent<ui::Image>();
            image->SetSprite(face);
            image->SetAlphaHitTestMinimumThreshold(0.5f);
            // A button that may not be pressed (in the tutorial) is its own colour, darker: the
            // default half-transparent tint would mix it with the background behind it.
            ui::ColorBlock tints;
            tints.disabledColor = {0.6f, 0.6f, 0.6f, 1};
            object->AddComponent<ui::Button>()->SetColors(tints);
            auto* button = object->AddComponent<ColorButton>();
            button->ReloadColorButton(colour.color);
            object->rectTransform()->SetSizeDelta({cell, cell});

            GameObject* frameObject =
                Element("SelectedFrame", object->transform(), {framed, framed});
            auto* frameImage = frameObject->AddComponent<ui::Image>();
            frameImage->SetSprite(frame);
            frameImage->SetRaycastTarget(false);
            button->_selectedFrameImage = frameImage;
            button->Normalize();
            flag_->_colorButtons.emplace_back(button);
        }
        flag_->_colorButtonsPanel = panel;
    }

    // A hidden pointing hand whose fingertip is at the centre of `parent`.
    GameObject* Hand(std::string name, engine::Transform* parent) const {
        const Vector2 size{look_.buttonSize * 0.8f, look_.buttonSize * 0.8f * kHandAspect};
        GameObject* hand = Element(std::move(name), parent, size);
        hand->rectTransform()->SetPivot(kFingertip);
        auto* image = hand->AddComponent<ui::Image>();
        image->SetSprite(UiPicture("hand", size));
        image->SetRaycastTarget(false);
        hand->SetActive(false);
        return hand;
    }

    // A hand over the flag at the middle of a layer's first picture.
    GameObject* LayerHand(std::string name, const FlagLayer& layer,
                          engine::Transform* hands) const {
        const engine::RectTransform* area = layer.rectTransform();
        const engine::Rect where = engine::Rect::MinMaxRect(
            area->anchorMin().x, area->anchorMin().y, area->anchorMax().x, area->anchorMax().y);
        return Hand(std::move(name), Covering(name + "Place", hands, where)->transform());
    }

    ColorButton* ButtonOf(engine::Color color) const {
        for (const engine::Ref<ColorButton>& button : flag_->_colorButtons) {
            if (button->Color().ToHex() == color.ToHex()) {
                return button.Get();
            }
        }
        return nullptr;
    }

    void BuildFirstTutorial(TutorialFlag& flag) {
        flag._isFirstTutorialLevel = true;
        auto* tutorial = flag.gameObject()->AddComponent<FirstTutorialController>();
        tutorial->_redLayer = flag._layers[0];
        tutorial->_whiteLayer = flag._layers[1];
        tutorial->_redColorButton = ButtonOf(tutorial->_redLayer->CorrectColor());
        tutorial->_whiteColorButton = ButtonOf(tutorial->_whiteLayer->CorrectColor());
        engine::Transform* hands =
            Covering("TutorialHands", flag.transform(), {0, 0, 1, 1})->transform();
        tutorial->_redLayerTutorHand = LayerHand("RedLayerHand", *tutorial->_redLayer, hands);
        tutorial->_whiteLayerTutorHand = LayerHand("WhiteLayerHand", *tutorial->_whiteLayer, hands);
        tutorial->_redColorButtonTutorHand = Hand("Hand", tutorial->_redColorButton->transform());
        tutorial->_whiteColorButtonTutorHand =
            Hand("Hand", tutorial->_whiteColorButton->transform());
        flag._firstTutorial = tutorial;
    }

    // Made inactive so that it listens to the lists once they are filled.
    void BuildIdleHand(GameObject* root) {
        GameObject* holder = GameObject::CreateUI("IdleHand", root->transform());
        holder->SetActive(false);
        auto* tutorial = holder->AddComponent<NormalTutorialController>();
        tutorial->_layers = flag_->_layers;
        tutorial->_colorButtons = flag_->_colorButtons;
        tutorial->_tutorialHand = Hand("Hand", holder->transform());
        holder->SetActive(true);
        flag_->_tutorial = tutorial;
    }

    const CountryRecord& country_;
    const FlagLook& look_;
    engine::Renderer* renderer_;
    LevelPlacement placement_;
    Vector2 size_;
    Flag* flag_ = nullptr;
};

}  // namespace

LevelPlacement PlaceLevel(const FlagLook& look, float aspect, int paletteSize) {
    const int rows = paletteSize <= kPaletteColumns ? 1 : 2;
    LevelPlacement placement;
    placement.paletteHeight = rows * look.buttonSize + (rows - 1) * look.buttonSpacing;
    float maxHeight = look.maxFlagHeight;
    float low = 0;  // the band the flag is centred in, from the container's lower edge
    float high = 0;
    if (look.areaHeight > 0) {
        // The palette at the bottom of the area, the flag centred in the band above it; clear of
        // the floor too when that leaves a flag of a useful size.
        constexpr float kSmallestFlag = 240;
        const float abovePalette = placement.paletteHeight + look.paletteGap;
        low = std::max(abovePalette, look.flagFloor);
        if (look.areaHeight - low < kSmallestFlag) {
            low = abovePalette;
        }
        high = look.areaHeight;
        maxHeight = std::min(maxHeight, std::max(high - low, 1.0f));
    }
    Vector2 size{look.flagWidth, look.flagWidth * aspect};
    if (size.y > maxHeight) {
        size = size * (maxHeight / size.y);
    }
    placement.flagSize = size;
    placement.flagCentreY = look.areaHeight > 0 ? (low + high) / 2 - look.areaHeight / 2 : 0;
    return placement;
}

engine::Template MakeFlagTemplate(const CountryRecord& country, const FlagLook& look) {
    return [country, look](engine::Transform* parent) {
        return FlagBuilder(country, look).Build(parent);
    };
}

namespace {

// The levels AttachLevelTemplates made, for PrepareLevel.
struct Attached {
    CountryRecord country;
    FlagLook look;
};
std::map<int, Attached>& AttachedLevels() {
    static std::map<int, Attached> levels;
    return levels;
}

}  // namespace

void AttachLevelTemplates(CountryConfigCollection& countries, const Catalogue& catalogue,
                          const FlagLook& look) {
    AttachedLevels().clear();
    for (CountryConfig& config : countries.Configs) {
        if (const CountryRecord* country = catalogue.Find(config.ID)) {
            config.LevelTemplate = MakeFlagTemplate(*country, look);
            AttachedLevels().insert_or_assign(config.ID, Attached{*country, look});
        }
    }
}

void PrepareLevel(int countryId) {
    const auto found = AttachedLevels().find(countryId);
    if (found == AttachedLevels().end() || engine::Renderer::Current() == nullptr) {
        return;
    }
    const auto& [country, look] = found->second;
    const FlagRecord& flag = country.flag;
    const float aspect = flag.width > 0 ? float(flag.height) / float(flag.width) : 0.75f;
    const Vector2 size =
        PlaceLevel(look, aspect, static_cast<int>(country.palette.size())).flagSize;
    LevelPictures::Prepare(country, (look.assets / flag.file).string(),
                           Pixels(size.x, look.pixelsPerUnit), Pixels(size.y, look.pixelsPerUnit));
}

}  // namespace game
