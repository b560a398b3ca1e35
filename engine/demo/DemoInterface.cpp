/*
 * Builds the demo's whole interface in code: one canvas holding a title, a paintable flag, fill
 * animations, a scrolling list and two buttons. Small helpers place elements by their top-left
 * corner and attach images or text, and each card builder combines them and wires its own
 * listeners and tweens. The builders hand back the flag and the burst button, because the particle
 * emitter and the self-running showcase are attached afterwards and act on those same objects.
 * Callbacks that may run later hold Ref handles and test them before use. The build order matters:
 * siblings added later lie on top, so the emitter goes in after the cards.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/async/Scheduler.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/demo/DemoArt.h"
#include "engine/demo/DemoContent.h"
#include "engine/demo/DemoScene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shine.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleBurst.h"

namespace engine::demo {
namespace {

using ui::Button;
using ui::Canvas;
using ui::CanvasScaler;
using ui::EventTrigger;
using ui::EventTriggerType;
using ui::FillMethod;
using ui::Image;
using ui::ImageType;
using ui::PointerEventData;
using ui::Quad;
using ui::RectMask2D;
using ui::ScaleMode;
using ui::ScrollRect;
using ui::Shine;
using ui::SoftMask;
using ui::Text;
using ui::TextAnchor;
using ui::UIBehaviour;
using ui::UIParticleBurst;

// On the 1080-unit-wide layout two such cards fill a row: 30 to 530 and 550 to 1050, which leaves
// margins of 30 and a gap of 20.
constexpr Vector2 kCardSize{500, 500};
constexpr Color kInk{0.23f, 0.29f, 0.42f, 1};
constexpr Color kSoftInk{0.54f, 0.59f, 0.71f, 1};
constexpr Color kShadow{0.05f, 0.18f, 0.35f, 0.35f};

// The flag that is painted layer by layer, and its layers' element ids in paint order.
constexpr std::string_view kPaintFlag = "sc";
// A position in this array is also the layer index that Paint and PaintSomewhere take, because
// BuildPaintCard pushes the layers in this order.
constexpr std::array<std::string_view, 5> kPaintLayers = {"L1-0", "L2-0", "L3-0", "L4-0", "L5-0"};
// The faint print, the layer pictures and the frame all use this one size, which is what keeps the
// layers in register with the print.
constexpr Vector2 kPaintFlagSize{420, 315};
// The unscaled side of the splash square. Paint divides by it to turn a wanted width into a scale,
// so the splash object has to be created at exactly this size.
constexpr float kSplashSize = 160;

// The button card, and where its buttons sit in it.
constexpr Vector2 kButtonCardAt{550, 880};
constexpr Vector2 kButtonCardSize{500, 520};
constexpr Vector2 kButtonSize{380, 128};
// Centres the button across the card: (500 - 380) / 2 = 60. It spans 92 to 220 downwards, the tap
// count sits at 226 to 276, and the burst button follows at 292.
constexpr Vector2 kTapButtonAt{(kButtonCardSize.x - kButtonSize.x) / 2, 92};
constexpr Vector2 kBurstButtonAt{kTapButtonAt.x, 292};

void PlaySound(DemoSound sound) {
    // With no current AudioManager the sound is skipped, so the interface works without audio.
    if (AudioManager* audio = AudioManager::Current())
        audio->PlaySfx(sound);
}

// An element of `size` canvas units whose top-left corner lies `topLeft` units right of and
// below its parent's top-left corner. Its pivot is its centre, so it scales and punches in place.
GameObject* Element(std::string name, Transform* parent, Vector2 topLeft, Vector2 size) {
    GameObject* object = GameObject::CreateUI(std::move(name), parent);
    RectTransform* rect = object->rectTransform();
    rect->SetAnchors({0, 1}, {0, 1});
    // Anchors at the parent's top-left corner and a centred pivot mean the position is that of the
    // centre, with y pointing up. A 380 x 128 button at {60, 92} gets {60 + 190, -(92 + 64)} =
    // {250, -156}.
    rect->SetAnchoredPosition({topLeft.x + size.x / 2, -(topLeft.y + size.y / 2)});
    rect->SetSizeDelta(size);
    return object;
}

Image* AddImage(GameObject* object, Sprite sprite, Color color = Color::white) {
    auto* image = object->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    // The border is read back from the image because the parameter has been moved from by now.
    // Sprites with a border are sliced; callers that want another type, such as AddFilled, set it
    // after this call.
    if (!image->sprite().border.empty())
        image->SetType(ImageType::Sliced);
    return image;
}

Text* AddText(GameObject* object, std::string text, int size, Color color,
              std::string_view weight = "SemiBold",
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = object->AddComponent<Text>();
    label->SetFont(DemoFont(weight));
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Labels stay out of hit testing, so a press on a button's text lands on the button and a drag
    // over a list row reaches the list.
    label->SetRaycastTarget(false);
    return label;
}

// A label over a soft drop shadow.
Text* AddShadowedText(std::string name, Transform* parent, Vector2 topLeft, Vector2 size,
                      const std::string& text, int fontSize) {
    // The shadow is created first so that it lies under the white text, 5 units lower. This call
    // also has to come before the name is moved into the second element.
    AddText(Element(name + " shadow", parent, topLeft + Vector2{0, 5}, size), text, fontSize,
            kShadow, "Bold");
    return AddText(Element(std::move(name), parent, topLeft, size), text, fontSize, Color::white,
                   "Bold");
}

GameObject* Card(std::string name, Transform* parent, const DemoArt& art, Vector2 topLeft,
                 Vector2 size, std::string title) {
    GameObject* card = Element(std::move(name), parent, topLeft, size);
    AddImage(card, art.Sliced("panel"));
    // The title occupies 22 to 82 from the card's top. The cards here start their content at 84 or
    // lower, so a taller title would run into it.
    AddText(Element("Title", card->transform(), {0, 22}, {size.x, 60}), std::move(title), 42, kInk);
    return card;
}

// Squashes and springs a pressed element back, with a sound.
void React(Transform* transform, DemoSound sound) {
    // Ends a punch that is still running on this transform. Without this, quick presses would set
    // several punches working on the same scale at once.
    tween::Kill(transform, true);
    tween::PunchScale(transform, {0.14f, 0.14f, 0}, 0.4f, 8);
    PlaySound(sound);
}

// A flag whose layers are painted in with a splash that grows from a point and stays inside the
// layer's outline. Tapping a layer paints it from the finger; the showcase paints on its own.
class PaintedFlag : public UIBehaviour {
public:
    struct Layer {
        Ref<Image> mask;
        Ref<Image> splash;
    };
    std::vector<Layer> layers;

    int layerCount() const { return static_cast<int>(layers.size()); }

    // Grows layer `index`'s splash from `screenPoint` until it covers the whole layer.
    void Paint(int index, Vector2 screenPoint) {
        // The index is not checked, so callers must pass 0 to layerCount() - 1.
        const Layer& layer = layers[static_cast<size_t>(index)];
        Image* mask = layer.mask.Get();
        Image* splash = layer.splash.Get();
        if (!mask || !splash)
            return;
        // Brings the point into the mask's local space, the space its rect is given in, so that
        // the distances to the corners below are true lengths whatever the canvas scale.
        const Vector2 at = mask->transform()->InverseTransformPoint(screenPoint).xy();
        const Rect area = mask->rectTransform()->rect();
        float reach = 0;
        for (Vector2 corner :
             {area.min(), area.max(), Vector2{area.x, area.yMax()}, Vector2{area.xMax(), area.y}}) {
            // The farthest corner decides the final size, since the splash must cover the layer
            // from wherever it starts. From the centre of a 420 x 315 layer the reach is 262.5,
            // and from a corner it is 525.
            reach = std::max(reach, Vector2::Distance(corner, at));
        }
        // Growth runs on the transform and Wash's fade runs on the image, so both targets need
        // killing. A fade left running would go on lowering the alpha of fresh paint, then shrink
        // the splash to nothing when it completed.
        tween::Kill(splash->transform());
        tween::Kill(splash);
        splash->rectTransform()->SetAnchoredPosition(at);
        splash->SetColor(Color::white);
        // Starts again from nothing, even if the layer is already painted, so that a second tap
        // visibly repaints it. The final scale makes the square three times the reach wide: from
        // the centre, 3 * 262.5 / 160 is about 4.9, or 787.5 units.
        splash->transform()->SetLocalScale(0.0f);
        // The splash's blobby edge lies well inside its square.
        tween::Scale(splash->transform(), 3 * reach / kSplashSize, 0.7f).SetEase(Ease::OutCubic);
        PlaySound(DemoSound::Paint);
    }

    // Paints layer `index` from a random point of its own shape.
    void PaintSomewhere(int index) {
        Image* mask = layers[static_cast<size_t>(index)].mask.Get();
        if (!mask)
            return;
        Vector2 uv{0.5f, 0.5f};
        // Rejection sampling: random points of the rectangle are tried until one falls on the
        // opaque part of the layer. For a shape that fills a tenth of the rectangle, all 24 tries
        // miss about 8 times in 100 (0.9 to the power 24), and the centre is used instead.
        for (int attempt = 0; attempt < 24; ++attempt) {
            const Vector2 guess{Random::value(), Random::value()};
            if (mask->AlphaAt(guess) > 0.5f) {
                uv = guess;
                break;
            }
        }
        // Paint expects a point like the one a pointer event carries, so the 0 to 1 coordinates
        // are first mapped onto the layer's quad.
        Paint(index, Quad::Of(*mask->rectTransform()).At(uv));
    }

    // Fades every splash out, leaving the flag unpainted.
    void Wash() {
        for (const Layer& layer : layers) {
            if (Image* splash = layer.splash.Get()) {
                // The scale is reset only after the fade, otherwise the paint would vanish at
                // once. Paint sets the colour back to opaque white, so a washed layer can be
                // painted again.
                tween::Fade(splash, &Image::color, &Image::SetColor, 0, 0.5f)
                    .OnComplete([ref = Ref<Image>(splash)] {
                        if (ref)
                            ref->transform()->SetLocalScale(0.0f);
                    });
            }
        }
    }
};

// Keeps the screen alive with nobody touching it: paints the flag layer by layer, presses the
// burst button, washes the paint off and starts again.
class Showcase : public Component {
public:
    // Both pointers are kept as Refs and tested after the waits, because the objects may be gone
    // by the time the coroutine resumes.
    Showcase(PaintedFlag* flag, Button* burstButton) : flag_(flag), burstButton_(burstButton) {}

protected:
    void Start() override { StartCoroutine(this, Loop()); }

private:
    Routine Loop() {
        co_await Delay(0.4f);
        // One round with five layers takes 5 * 0.45 + 0.6 + 1.8 + 0.8 = 5.45 seconds. The layers
        // overlap, since a splash grows for 0.7 seconds but the next one starts after 0.45.
        for (;;) {
            for (int i = 0; flag_ && i < flag_->layerCount(); ++i) {
                flag_->PaintSomewhere(i);
                co_await Delay(0.45f);
            }
            co_await Delay(0.6f);
            if (burstButton_)
                burstButton_->onClick.Invoke();
            co_await Delay(1.8f);
            if (flag_)
                flag_->Wash();
            // Longer than the 0.5 second fade in Wash, so the flag is blank before the first layer
            // is painted again.
            co_await Delay(0.8f);
        }
    }

    Ref<PaintedFlag> flag_;
    Ref<Button> burstButton_;
};

// Counts the taps of a button on its label.
class TapCounter : public Component {
public:
    // The label is written straight away. The member initialisers have run by the time the body
    // does, so it starts as "Taps: 0".
    explicit TapCounter(Text* label) : label_(label) { Show(); }

    void Count() {
        ++taps_;
        Show();
    }

private:
    void Show() {
        if (label_)
            label_->SetText(fmt::format("Taps: <color=#2FA84F><b>{}</b></color>", taps_));
    }

    Ref<Text> label_;
    int taps_ = 0;
};

Canvas* BuildCanvas() {
    GameObject* root = GameObject::CreateUI("DemoCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ui::kReferenceResolution);
    scaler->SetMatchWidthOrHeight(0);
    return canvas;
}

// The four pieces share the centre line x = 540: 140 + 800 / 2, 110 + 860 / 2, 40 + 1000 / 2 and
// 20 + 1040 / 2. If a width changes, the left edge has to move by half the difference.
void BuildTitle(Transform* canvas, const DemoArt& art) {
    // Drawn whole at its own proportions: one plain copy rather than stretched slices.
    const Vector2 ribbonSize{800, 220};
    GameObject* ribbon = Element("Ribbon", canvas, {140, 28}, ribbonSize);
    AddImage(ribbon, art.Picture("panel_title", ribbonSize));
    auto* shine = ribbon->AddComponent<Shine>();
    shine->loop = true;
    shine->loopDelay = 2.5f;
    shine->duration = 1.2f;
    shine->brightness = 0.5f;
    shine->playOnEnable = true;
    AddShadowedText("Title", canvas, {110, 36}, {860, 150},
                    "Vexil <size=58><color=#FFF4C2>engine demo</color></size>", 92);
    AddImage(Element("SubtitleBand", canvas, {40, 256}, {1000, 72}), art.Sliced("button_white"),
             kShadow)
        ->SetRaycastTarget(false);
    AddText(Element("Subtitle", canvas, {20, 260}, {1040, 56}),
            "<color=#FFF4C2>300 sprites</color> · a mesh · <b>physics</b> · <i>rich text</i>"
            " · <color=#FFD23F>particles</color>",
            38, Color::white, "Bold");
}

PaintedFlag* BuildPaintCard(Transform* canvas, const DemoArt& art) {
    GameObject* card = Card("PaintCard", canvas, art, {30, 340}, kCardSize, "Tap to paint");
    GameObject* frame =
        Element(std::string(kPaintedFlag), card->transform(), {40, 92}, kPaintFlagSize);
    // The flag as a faint print, so the paint has something to fill in.
    AddImage(frame, art.CanvasFlag(kPaintFlag, kPaintFlagSize), Color::white.WithAlpha(0.22f))
        ->SetRaycastTarget(false);
    auto* painted = frame->AddComponent<PaintedFlag>();
    const Sprite splashArt = art.Picture("paint_splash", {kSplashSize, kSplashSize}, true);
    // Each pass builds a mask that fills the frame, with one splash as its child. The pass number
    // is captured by the tap listener and must equal the layer's position in the vector, so no
    // pass may skip its push_back.
    for (size_t i = 0; i < kPaintLayers.size(); ++i) {
        GameObject* layerObject =
            GameObject::CreateUI(fmt::format("Layer{}", i + 1), frame->transform());
        layerObject->rectTransform()->Stretch();
        Image* mask =
            AddImage(layerObject, art.CanvasFlagLayer(kPaintFlag, kPaintLayers[i], kPaintFlagSize));
        // The layers all cover the same rectangle, so without this threshold the topmost would
        // take every tap. A press on a transparent part falls through to a layer below.
        mask->SetAlphaHitTestMinimumThreshold(0.5f);
        // The layer's picture serves only as a stencil for the splash. It is not drawn itself, so
        // an unpainted layer shows just the faint print.
        layerObject->AddComponent<SoftMask>()->SetShowMaskGraphic(false);
        layerObject->AddComponent<EventTrigger>()
            ->Entry(EventTriggerType::PointerDown)
            .AddListener([flag = Ref<PaintedFlag>(painted),
                          index = static_cast<int>(i)](PointerEventData& data) {
                if (flag)
                    flag->Paint(index, data.position);
            });
        GameObject* splashObject = GameObject::CreateUI("Splash", layerObject->transform());
        splashObject->rectTransform()->SetSizeDelta({kSplashSize, kSplashSize});
        splashObject->transform()->SetLocalScale(0.0f);
        Image* splash = AddImage(splashObject, splashArt);
        // Presses are left to the layer's own image with its alpha test. A grown splash is far
        // larger than the layer and would otherwise catch taps outside the outline.
        splash->SetRaycastTarget(false);
        painted->layers.push_back({mask, splash});
    }
    AddText(Element("Caption", card->transform(), {0, 406}, {kCardSize.x, 56}),
            "<b>Seychelles</b>  <color=#8A97B5>five layers</color>", 36, kInk);
    return painted;
}

// A picture filled in part over another one that shows the empty rest; returns the filled one.
Image* AddFilled(Transform* parent, const DemoArt& art, std::string_view track,
                 std::string_view fill, Vector2 topLeft, Vector2 size, FillMethod method) {
    AddImage(Element(std::string(track), parent, topLeft, size), art.Picture(track, size));
    Image* image =
        AddImage(Element(std::string(fill), parent, topLeft, size), art.Picture(fill, size));
    // Set after AddImage, which may have chosen the sliced type. Both pictures share one
    // rectangle, so the filled part lies exactly over the track.
    image->SetType(ImageType::Filled);
    image->SetFillMethod(method);
    image->SetFillAmount(0);
    return image;
}

// Returns the handle so that each caller can add its own easing, looping and update callback. The
// run starts at the 0 that AddFilled sets.
TweenHandle FillUp(Image* image, float seconds) {
    return tween::To(image, &Image::fillAmount, &Image::SetFillAmount, 1.0f, seconds);
}

void BuildFillCard(Transform* canvas, const DemoArt& art) {
    Transform* card =
        Card("FillCard", canvas, art, {550, 340}, kCardSize, "Fill & tween")->transform();
    const Vector2 starSize{220, 234};
    Image* star = AddFilled(card, art, "star_silver", "star_gold",
                            {(kCardSize.x - starSize.x) / 2, 84}, starSize, FillMethod::Radial360);
    star->SetFillOrigin(2);  // from the top
    Text* percent =
        AddText(Element("Percent", card, {0, 316}, {kCardSize.x, 56}), "0%", 40, kInk, "Bold");
    // Yoyo sends the star up in 2.4 seconds and back in another 2.4. The label is derived from the
    // current fill amount on each update, so it follows the easing both ways: a fill of 0.426
    // reads 43%.
    FillUp(star, 2.4f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .OnUpdate([star = Ref<Image>(star), percent = Ref<Text>(percent)] {
            if (star && percent)
                percent->SetText(fmt::format("{}%", Mathf::RoundToInt(star->fillAmount() * 100)));
        });

    const Vector2 barSize{440, 48};
    Image* bar = AddFilled(card, art, "bar_track", "bar_fill", {(kCardSize.x - barSize.x) / 2, 376},
                           barSize, FillMethod::Horizontal);
    FillUp(bar, 3.0f).SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Restart);
}

void BuildScrollCard(Transform* canvas, const DemoArt& art) {
    const Rect& view = ListLayout::kViewport;
    const Vector2 inset{30, 90};
    // The card is laid out around the viewport, not the other way round. Starting the card one
    // inset up and left, then placing the viewport at that inset, puts the list exactly at
    // kViewport on the canvas, with 60 units of card left below it.
    GameObject* card = Card("ScrollCard", canvas, art, view.min() - inset,
                            {view.width + 2 * inset.x, view.height + inset.y + 60}, "Scroll me");
    GameObject* viewport = Element("List", card->transform(), inset, view.size());
    AddImage(viewport, {}, Color::FromHex("#EEF4FF"));
    viewport->AddComponent<RectMask2D>();
    auto* scroll = viewport->AddComponent<ScrollRect>();

    GameObject* content = GameObject::CreateUI("Content", viewport->transform());
    RectTransform* contentRect = content->rectTransform();
    // Spans the viewport's width and hangs from its top edge, so a width delta of 0 means equally
    // wide. With the pivot on the top edge, the height extends downwards from the first row.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    // The height must match the rows laid out below, because the scroll range depends on it.
    contentRect->SetSizeDelta({0, ListLayout::kRowHeight * static_cast<float>(ListRows().size())});
    scroll->SetContent(contentRect);

    for (int i = 0; i < static_cast<int>(ListRows().size()); ++i) {
        const ListRow& row = ListRows()[static_cast<size_t>(i)];
        GameObject* rowObject = Element(fmt::format("Row{}", i + 1), content->transform(),
                                        {0, static_cast<float>(i) * ListLayout::kRowHeight},
                                        {view.width, ListLayout::kRowHeight});
        // Every second row, starting with Row2, gets a darker stripe; the others show the
        // viewport's background.
        if (i % 2 == 1)
            AddImage(rowObject, {}, Color::FromHex("#DDE8FB"))->SetRaycastTarget(false);
        GameObject* label = Element("Label", rowObject->transform(), {ListLayout::kRowInset, 0},
                                    {view.width - ListLayout::kRowInset, ListLayout::kRowHeight});
        AddText(label,
                fmt::format(
                    "<color=#9AA6C2>{:02}</color>  {}  <color=#7C8AAA><size={}>{}</size></color>",
                    i + 1, row.country, ListLayout::kFontSize - 4, row.capital),
                ListLayout::kFontSize, kInk, "SemiBold", TextAnchor::MiddleLeft);
    }

    // It scrolls by itself until someone takes hold of it.
    const TweenHandle drift = tween::To(scroll, &ScrollRect::verticalNormalizedPosition,
                                        &ScrollRect::SetVerticalNormalizedPosition, 0.0f, 7.0f)
                                  .SetEase(Ease::InOutSine)
                                  .SetLoops(-1, LoopType::Yoyo);
    // The handle is captured by value because the local one ends with this function. Nothing
    // restarts the drift once a drag has killed it.
    viewport->AddComponent<EventTrigger>()
        ->Entry(EventTriggerType::BeginDrag)
        .AddListener([drift](PointerEventData&) { drift.Kill(); });
}

Button* AddButton(GameObject* object, const DemoArt& art, std::string_view picture,
                  const std::string& label) {
    AddImage(object, art.Sliced(picture));
    auto* button = object->AddComponent<Button>();
    // The size delta equals the real size only while both anchors sit on one point, as Element
    // sets them. A stretched object would give the label wrong measures.
    const Vector2 size = object->rectTransform()->sizeDelta();
    AddText(Element("Label", object->transform(), {0, 0}, {size.x, size.y - 14}), label, 52,
            Color::white, "Bold");
    return button;
}

// The two buttons; returns the burst button, which the burst flies from.
Button* BuildButtonCard(Transform* canvas, const DemoArt& art) {
    GameObject* card = Card("ButtonCard", canvas, art, kButtonCardAt, kButtonCardSize, "Buttons");
    GameObject* tapObject =
        Element(std::string(kTapButton), card->transform(), kTapButtonAt, kButtonSize);
    Button* tap = AddButton(tapObject, art, "button_green", "Tap me!");
    auto* shine = tapObject->AddComponent<Shine>();
    shine->loop = true;
    shine->loopDelay = 1.6f;
    shine->duration = 0.7f;
    shine->playOnEnable = true;
    Text* count = AddText(
        Element(std::string(kTapCount), card->transform(), {0, 226}, {kButtonCardSize.x, 50}), "",
        38, kInk);
    // The counter fills in the empty label as it is constructed, so the label has to exist first.
    auto* counter = tapObject->AddComponent<TapCounter>(count);
    tap->onClick.AddListener({counter, &TapCounter::Count});
    tap->onClick.AddListener([t = Ref<Transform>(tapObject->transform())] {
        if (t)
            React(t.Get(), DemoSound::Click);
    });

    GameObject* burstObject =
        Element(std::string(kBurstButton), card->transform(), kBurstButtonAt, kButtonSize);
    // This button gets no click listener here. BuildBurst adds it, since the particles need an
    // emitter that does not exist yet.
    Button* burst = AddButton(burstObject, art, "button_orange", "Burst!");
    AddText(Element("Hint", card->transform(), {0, 426}, {kButtonCardSize.x, 52}),
            "<i>particles</i> + <color=#F08A00>sound</color>", 32, kSoftInk);
    return burst;
}

void BuildBurst(Transform* canvas, const DemoArt& art, Button* from) {
    // The emitter is the canvas's last child, so its stars fly over every card.
    GameObject* emitter = Element("Burst", canvas, kButtonCardAt + kBurstButtonAt, kButtonSize);
    auto* burst = emitter->AddComponent<UIParticleBurst>();
    burst->sprite = art.Picture("particle_star", {48, 48});
    burst->count = 28;
    burst->spread = 140;
    burst->speedMin = 500;
    burst->speedMax = 1200;
    burst->sizeMin = 26;
    burst->sizeMax = 50;
    burst->gravity = {0, -1800};
    burst->colors = {Color::FromHex("#FFD23F"), Color::FromHex("#FF5D8F"),
                     Color::FromHex("#3DDC97"), Color::FromHex("#4CC9F0"), Color::white};
    from->onClick.AddListener(
        [burst = Ref<UIParticleBurst>(burst), button = Ref<Transform>(from->transform())] {
            if (burst)
                burst->Play();
            if (button)
                React(button.Get(), DemoSound::Pop);
        });
}

}  // namespace

void BuildListInterface(const DemoArt& art) {
    BuildScrollCard(BuildCanvas()->transform(), art);
}

// The emitter and the showcase come last because they need the objects the earlier calls return.
// The showcase sits on the canvas object itself.
void BuildDemoInterface(const DemoArt& art) {
    Transform* canvas = BuildCanvas()->transform();
    BuildTitle(canvas, art);
    PaintedFlag* flag = BuildPaintCard(canvas, art);
    BuildFillCard(canvas, art);
    BuildScrollCard(canvas, art);
    Button* burstButton = BuildButtonCard(canvas, art);
    BuildBurst(canvas, art, burstButton);
    canvas->gameObject()->AddComponent<Showcase>(flag, burstButton);
}

}  // namespace engine::demo
