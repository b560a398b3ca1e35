#include "game/painting/FlagTemplate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Svg.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/core/ColorNames.h"
#include "game/core/ColourNamesSetting.h"
#include "game/core/LocalizedText.h"
#include "game/painting/Flag.h"
#include "game/painting/FlagPictures.h"
#include "game/painting/FlagZoom.h"
#include "game/painting/LevelPictures.h"
#include "game/painting/PaletteLayout.h"
#include "game/painting/SharpFlag.h"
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
// The colour name's band across a button, of the button's side, on the middle of its face (0.05
// above the button's): as wide as the face's disc (0.86 of the side), and high enough for a name
// of two lines, so that every colour's name reads whole in every language.
constexpr float kNameBandWidth = 0.86f;
constexpr float kNameBandHeight = 0.36f;
constexpr float kFaceRaise = 0.05f;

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

LevelPlacement PlaceCountry(const CountryRecord& country, const FlagLook& look) {
    const FlagRecord& flag = country.flag;
    const float aspect = flag.width > 0 ? float(flag.height) / float(flag.width) : 0.75f;
    return PlaceLevel(look, aspect, static_cast<int>(country.palette.size()));
}

// The pictures a level shares with every other of its flag's size, and the sizes in canvas units
// of the elements that show them.
struct LevelArt {
    LevelArt(const FlagLook& look, Vector2 flag)
        // The splash grows tenfold; from any point it then covers the flag.
        : splashSide(std::sqrt(flag.x * flag.x + flag.y * flag.y) / 4),
          markSide(std::min(flag.x, flag.y) * 0.6f),
          frameSide(look.buttonSize * 1.25f),
          handSize{look.buttonSize * 0.8f, look.buttonSize * 0.8f * kHandAspect} {
        const auto picture = [&](const char* name, Vector2 size, bool keepAlphaMask = false) {
            return SvgPicture{(look.assets / "ui" / (std::string(name) + ".svg")).string(),
                              Pixels(size.x, look.pixelsPerUnit),
                              Pixels(size.y, look.pixelsPerUnit), keepAlphaMask};
        };
        splash = picture("paint_splash", {splashSide, splashSide}, true);
        tick = picture("tick", {markSide, markSide});
        cross = picture("cross", {markSide, markSide});
        confetti = picture("particle_confetti", {kConfettiSide, kConfettiSide});
        button = picture("colour_button", {look.buttonSize, look.buttonSize}, true);
        frame = picture("colour_button_frame", {frameSide, frameSide});
        hand = picture("hand", handSize);
    }

    std::vector<SvgPicture> All() const {
        return {splash, tick, cross, confetti, button, frame, hand};
    }

    static constexpr float kConfettiSide = 48;
    float splashSide;
    float markSide;  // the tick and the cross
    float frameSide;
    Vector2 handSize;
    SvgPicture splash, tick, cross, confetti, button, frame, hand;
};

// Builds one country's level when the template is instantiated.
class FlagBuilder {
public:
    FlagBuilder(const CountryRecord& country, const FlagLook& look)
        : country_(country),
          look_(look),
          renderer_(engine::Renderer::Current()),
          placement_(PlaceCountry(country, look)),
          size_(placement_.flagSize),
          art_(look, size_) {}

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
        LogDrawing();
        return root;
    }

private:
    // One line a spawn, so that a run's log shows whether its levels were drawn ahead.
    void LogDrawing() const {
        if (renderer_ == nullptr) {
            return;
        }
        if (drawnNow_ == 0) {
            engine::Log::Info("painting: level {} ({}) spawned with every picture drawn ahead",
                              country_.id, country_.countryName);
        } else {
            engine::Log::Info("painting: level {} ({}) spawned drawing {} of its pictures",
                              country_.id, country_.countryName, drawnNow_);
        }
    }

    // A shared picture, rasterised now unless an earlier level or a worker has drawn it.
    engine::Sprite Picture(const SvgPicture& picture) {
        if (renderer_ == nullptr) {
            return {};
        }
        engine::TextureCache& textures = renderer_->textures();
        const engine::TextureOptions options{.keepAlphaMask = picture.keepAlphaMask};
        drawnNow_ += textures.HasSvg(picture.file, picture.width, picture.height, options) ? 0 : 1;
        return engine::Sprite::FromTexture(
            textures.LoadSvg(picture.file, picture.width, picture.height, options));
    }

    // The flag's pictures, prepared on a worker or else rasterised now. Taking prepared ones also
    // hands the shared pictures drawn with them to the texture cache: it runs before Picture.
    FlagTextures Rasterise() {
        if (renderer_ == nullptr) {
            return {};
        }
        const int width = Pixels(size_.x, look_.pixelsPerUnit);
        const int height = Pixels(size_.y, look_.pixelsPerUnit);
        if (std::optional<FlagTextures> prepared =
                LevelPictures::Take(country_.id, width, height)) {
            return std::move(*prepared);
        }
        ++drawnNow_;
        const std::string file = (look_.assets / country_.flag.file).string();
        const auto document = engine::SvgDocument::FromFile(file);
        if (!document) {
            return {};
        }
        return MakeFlagTextures(RasteriseFlag(*document, country_.flag, width, height),
                                country_.flag.file);
    }

    void BuildLayers(engine::Transform* flagRoot) {
        FlagTextures pictures = Rasterise();
        const engine::Rect whole{0, 0, 1, 1};
        const float splash = art_.splashSide;
        const engine::Sprite splashSprite = Picture(art_.splash);
        // The flag's frame clips the pictures, which the zoom scales and moves within it.
        GameObject* frame = Covering("FlagView", flagRoot, whole);
        frame->AddComponent<ui::RectMask2D>();
        auto* zoom = frame->AddComponent<FlagZoom>();
        GameObject* content = Covering("FlagContent", frame->transform(), whole);
        zoom->_content = content->rectTransform();
        zoom->_flag = flag_;
        // Zoomed in, the part in view drawn again at the zoom's resolution.
        SharpFlag* sharp = nullptr;
        if (renderer_ != nullptr) {
            sharp = frame->AddComponent<SharpFlag>();
            sharp->zoom = zoom;
            sharp->flag = country_.flag;
            sharp->file = (look_.assets / country_.flag.file).string();
            sharp->width = Pixels(size_.x, look_.pixelsPerUnit);
            sharp->height = Pixels(size_.y, look_.pixelsPerUnit);
        }
        engine::Transform* root = content->transform();
        content_ = root;
        // Under everything, the blank look of the whole flag (each picture draws only where it
        // is on top, so an unpainted layer shows this), and where a flag's shapes leave a gap at
        // this size: a tap there goes to the nearest layer.
        GameObject* paper = Covering("Paper", root, whole);
        auto* paperImage = paper->AddComponent<ui::Image>();
        paperImage->SetRaycastTarget(renderer_ != nullptr);
        paper->AddComponent<FlagTapRelay>()->zoom = zoom;
        if (pictures.sheet) {
            paperImage->SetSprite(engine::Sprite::FromTexture(pictures.sheet));
            if (sharp) {
                sharp->sources.push_back({SharpFlag::kPaper, paperImage, {}, {}});
            }
        }
        std::map<int, FlagLayer*> layers;
        for (std::size_t s = 0; s < country_.flag.paint.size(); ++s) {
            const int layerId = country_.flag.paint[s].layer;
            const StepTexture* picture = s < pictures.steps.size() ? &pictures.steps[s] : nullptr;
            if (picture && !picture->image) {
                continue;  // draws nothing at this size
            }
            const engine::Rect area = picture ? picture->area : whole;
            // Where the layer shows the paper beneath: active while the layer is blank, so that
            // scripts and tests see it; it draws nothing of its own.
            GameObject* blank = nullptr;
            if (layerId > 0) {
                blank = Covering("Blank" + std::to_string(layerId), root, area);
            }
            GameObject* object = Covering(
                layerId > 0 ? "Layer" + std::to_string(layerId) : "Decoration", root, area);
            auto* image = object->AddComponent<ui::Image>();
            if (picture) {
                image->SetSprite(engine::Sprite::FromTexture(picture->image));
            }
            if (layerId == 0) {
                image->SetRaycastTarget(false);
                if (sharp) {
                    sharp->sources.push_back({static_cast<int>(s), image, {}, {}});
                }
                continue;
            }
            auto* mask = object->AddComponent<ui::SoftMask>();
            mask->SetShowMaskGraphic(false);
            GameObject* fx = Element("PaintFx", object->transform(), {splash, splash});
            auto* paintFx = fx->AddComponent<ui::Image>();
            paintFx->SetSprite(splashSprite);
            paintFx->SetRaycastTarget(false);
            fx->transform()->SetLocalScale(0);
            if (sharp) {
                sharp->sources.push_back({static_cast<int>(s), image, mask, paintFx});
            }

            auto [found, first] = layers.try_emplace(layerId, nullptr);
            if (!first) {
                found->second->AddPicture(image, paintFx, blank);
                continue;
            }
            const FlagLayerRecord& record = country_.flag.layers.at(layerId - 1);
            auto* layer = object->AddComponent<FlagLayer>();
            layer->_id = record.id;
            layer->_correctColor = record.color;
            layer->_paintFxImage = paintFx;
            layer->_blankObject = blank;
            layer->_zoom = zoom;
            layer->_underOutline =
                std::find(pictures.underOutline.begin(), pictures.underOutline.end(), record.id) !=
                pictures.underOutline.end();
            // Tab steps through the layers in paint order; Space paints the one focused.
            auto* focus = object->AddComponent<ui::Focusable>();
            focus->tabOrder = record.id;
            layer->BindFocus(*focus);
            found->second = layer;
        }
        // Hints fill layers in paint order.
        for (const auto& [id, layer] : layers) {
            flag_->_layers.emplace_back(layer);
        }
        GameObject* outlineObject = Covering("Outline", root, whole);
        auto* outline = outlineObject->AddComponent<ui::Image>();
        outline->SetRaycastTarget(false);
        if (pictures.outline) {
            outline->SetSprite(engine::Sprite::FromTexture(pictures.outline));
            // A tap on the line between two regions goes to the nearer one.
            outline->SetAlphaHitTestMinimumThreshold(0.5f);
            outline->SetRaycastTarget(true);
            outlineObject->AddComponent<FlagTapRelay>()->zoom = zoom;
            if (sharp) {
                sharp->sources.push_back({SharpFlag::kOutline, outline, {}, {}});
            }
        }
        flag_->_outLineImage = outline;
    }

    // A picture over the flag, hidden until an effect shows it; it never takes taps.
    GameObject* Mark(const char* name, const SvgPicture& picture, engine::Transform* root) {
        const float side = art_.markSide;
        GameObject* mark = Element(name, root, {side, side});
        auto* image = mark->AddComponent<ui::Image>();
        image->SetSprite(Picture(picture));
        image->SetRaycastTarget(false);
        mark->SetActive(false);
        return mark;
    }

    void BuildEffects(GameObject* root) {
        auto* fx = root->AddComponent<FlagFxManager>();
        fx->_winTick = Mark("WinTick", art_.tick, root->transform());
        fx->_loseFX = Mark("LoseFx", art_.cross, root->transform());
        auto* burst =
            Element("WinFx", root->transform(), {0, 0})->AddComponent<ui::UIParticleBurst>();
        burst->sprite = Picture(art_.confetti);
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

        const engine::Sprite face = Picture(art_.button);
        const float framed = art_.frameSide;
        const engine::Sprite frame = Picture(art_.frame);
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
            // Keys 1-9 pick the colours in the order they show.
            object->AddComponent<ui::KeyShortcut>(ui::ShortcutKey::Numbered);
            auto* button = object->AddComponent<ColorButton>();
            button->ReloadColorButton(colour.color);
            object->rectTransform()->SetSizeDelta({cell, cell});

            GameObject* frameObject =
                Element("SelectedFrame", object->transform(), {framed, framed});
            auto* frameImage = frameObject->AddComponent<ui::Image>();
            frameImage->SetSprite(frame);
            frameImage->SetRaycastTarget(false);
            button->_selectedFrameImage = frameImage;
            button->_colorName = NameLabel(object->transform(), colour.color);
            button->_colorNameBand = button->_colorName->transform()->parent()->gameObject();
            button->Normalize();
            flag_->_colorButtons.emplace_back(button);
        }
        flag_->_colorButtonsPanel = panel;
    }

    // The colour's name across the button, hidden until the setting shows it: dark on light
    // colours, white on dark ones, with a thin band behind it so that it reads on either.
    engine::ui::Text* NameLabel(engine::Transform* button, engine::Color colour) const {
        const float cell = look_.buttonSize;
        const Vector2 bandSize{cell * kNameBandWidth, cell * kNameBandHeight};
        GameObject* band = Element("ColorNameBand", button, bandSize);
        band->rectTransform()->SetAnchoredPosition({0, cell * kFaceRaise});
        const bool light = Luminance(colour) > 0.35f;
        auto* backing = band->AddComponent<ui::Image>();
        backing->SetColor(light ? engine::Color{1, 1, 1, 0.55f} : engine::Color{0, 0, 0, 0.45f});
        backing->SetRaycastTarget(false);
        GameObject* label =
            Element("ColorName", band->transform(), {bandSize.x * 0.98f, bandSize.y});
        auto* text = label->AddComponent<ui::Text>();
        text->SetText(std::string(ColorName(colour)));
        // In the language spoken, and again when it switches.
        label->AddComponent<LocalizedText>()->SetMessage(std::string(ColorName(colour)));
        text->SetFont((look_.assets / "fonts" / "Fredoka-Bold.ttf").string());
        text->SetFontSize(static_cast<int>(cell * 0.24f));
        text->SetBestFit(true, static_cast<int>(cell * 0.09f));
        text->SetAlignment(ui::TextAnchor::MiddleCenter);
        text->SetColor(light ? engine::Color::FromHex("#1d233b") : engine::Color::white);
        text->SetRaycastTarget(false);
        band->SetActive(ColourNamesSetting::IsOn());
        return text;
    }

    static float Luminance(engine::Color c) {
        const auto channel = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    }

    // A hidden pointing hand whose fingertip is at the centre of `parent`.
    GameObject* Hand(std::string name, engine::Transform* parent) {
        GameObject* hand = Element(std::move(name), parent, art_.handSize);
        hand->rectTransform()->SetPivot(kFingertip);
        auto* image = hand->AddComponent<ui::Image>();
        image->SetSprite(Picture(art_.hand));
        image->SetRaycastTarget(false);
        hand->SetActive(false);
        return hand;
    }

    // A hand over the flag at the middle of a layer's first picture.
    GameObject* LayerHand(std::string name, const FlagLayer& layer, engine::Transform* hands) {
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
        // With the pictures, so that the hands point at their layers at any zoom.
        engine::Transform* hands =
            Covering("TutorialHands", content_ ? content_ : flag.transform(), {0, 0, 1, 1})
                ->transform();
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
    LevelArt art_;
    Flag* flag_ = nullptr;
    engine::Transform* content_ = nullptr;  // what the zoom scales: the flag's pictures
    int drawnNow_ = 0;  // pictures rasterised on this thread as the level spawns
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
    const Vector2 size = PlaceCountry(country, look).flagSize;
    LevelPictures::Prepare(country, (look.assets / country.flag.file).string(),
                           Pixels(size.x, look.pixelsPerUnit), Pixels(size.y, look.pixelsPerUnit),
                           LevelArt(look, size).All());
}

bool IsLevelDrawn(int countryId) {
    const auto found = AttachedLevels().find(countryId);
    if (found == AttachedLevels().end() || engine::Renderer::Current() == nullptr) {
        return true;
    }
    const auto& [country, look] = found->second;
    const Vector2 size = PlaceCountry(country, look).flagSize;
    return LevelPictures::Ready(countryId, Pixels(size.x, look.pixelsPerUnit),
                                Pixels(size.y, look.pixelsPerUnit));
}

}  // namespace game
