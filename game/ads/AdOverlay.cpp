#include "game/ads/AdOverlay.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/ads/AdSlots.h"
#include "game/ads/ConsentService.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

engine::Ref<AdOverlay>& Made() {
    static engine::Ref<AdOverlay> overlay;
    return overlay;
}

GameObject* Box(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 size,
                Color color) {
    GameObject* object = GameObject::CreateUI(name, parent);
    engine::RectTransform* rect = object->rectTransform();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    object->AddComponent<ui::Image>()->SetColor(color);
    return object;
}

ui::Text* Label(GameObject* parent, Vector2 anchor, Vector2 size, int fontSize, Color color) {
    GameObject* object = GameObject::CreateUI("Label", parent->transform());
    engine::RectTransform* rect = object->rectTransform();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    auto* text = object->AddComponent<ui::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

template <class F>
void OnTap(GameObject* object, F&& action) {
    object->AddComponent<ui::Button>()->onClick.AddListener(std::forward<F>(action));
}

const Color kInk = Color::FromHex("#111827");
const Color kPaper = Color::FromHex("#F9FAFB");
const Color kAccent = Color::FromHex("#F59E0B");

// A darkened cover of the whole screen; it takes every tap, so the game below gets none.
GameObject* Dim(const char* name, engine::Transform* parent, float alpha) {
    GameObject* dim = GameObject::CreateUI(name, parent);
    dim->rectTransform()->SetAnchors({0, 0}, {1, 1});
    dim->rectTransform()->SetSizeDelta({0, 0});
    dim->AddComponent<ui::Image>()->SetColor({0, 0, 0, alpha});
    return dim;
}

// A light card in the middle of `dim`.
GameObject* Panel(const char* name, GameObject* dim, Vector2 size) {
    GameObject* panel = Box(name, dim->transform(), {0.5f, 0.5f}, size, kPaper);
    panel->rectTransform()->SetPivot({0.5f, 0.5f});
    return panel;
}

}  // namespace

AdOverlay* AdOverlay::Create() {
    if (!Made()) {
        GameObject* object = GameObject::CreateUI("AdOverlay");
        engine::Object::DontDestroyOnLoad(object);
        Made() = object->AddComponent<AdOverlay>();
    }
    return Made().Get();
}

void AdOverlay::OnDestroy() {
    if (Made().Get() == this) {
        Made().Reset();
    }
}

void AdOverlay::Awake() {
    auto* canvas = gameObject()->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = gameObject()->AddComponent<ui::CanvasScaler>();
    scaler->SetUiScaleMode(ui::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    banner_ = MakeStrip("Banner", kBannerSlot, kInk);
    mrec_ = MakeStrip("Mrec", kMrecSlot, Color::FromHex("#1E3A8A"));
    collapsible_ = MakeStrip("Collapsible", {1080, 170}, Color::FromHex("#065F46"));
    OnTap(banner_.root.Get(), [] { AdNetwork::Current().ClickView(AdFormat::Banner); });
    OnTap(mrec_.root.Get(), [] { AdNetwork::Current().ClickView(AdFormat::Mrec); });
    // A tap on the collapsible banner folds it or opens it again.
    OnTap(collapsible_.root.Get(), [] {
        AdNetwork& network = AdNetwork::Current();
        network.SetExpanded(!network.expanded());
    });
    fullScreen_ = MakeFullScreen();
    consentForm_ = MakeConsentForm();
    // Toasts show above the lower third of the screen, where a phone shows them, over any ad.
    GameObject* toast =
        Box("Toast", transform(), {0.5f, 0.22f}, {900, 120}, {0.1f, 0.1f, 0.1f, 0.85f});
    toast->GetComponent<ui::Image>()->SetRaycastTarget(false);
    toast_ = {toast, nullptr, Label(toast, {0.5f, 0.5f}, {860, 110}, 40, kPaper)};
    toast->SetActive(false);
}

AdOverlay::Card AdOverlay::MakeStrip(const char* name, Vector2 size, Color color) {
    GameObject* root = Box(name, transform(), {0.5f, 0}, size, color);
    Card card{root, Label(root, {0.5f, 0.7f}, {size.x - 40, 60}, 30, kAccent),
              Label(root, {0.5f, 0.35f}, {size.x - 40, 70}, 44, kPaper)};
    root->SetActive(false);
    return card;
}

AdOverlay::Card AdOverlay::MakeFullScreen() {
    GameObject* dim = Dim("FullScreenAd", transform(), 0.9f);
    GameObject* panel = Panel("Card", dim, {900, 1300});
    OnTap(panel, [] { AdNetwork::Current().ClickShown(); });
    Box("Creative", panel->transform(), {0.5f, 0.62f}, {700, 560}, kAccent)
        ->rectTransform()
        ->SetPivot({0.5f, 0.5f});
    Card card{dim, Label(panel, {0.45f, 0.93f}, {660, 80}, 36, kInk),
              Label(panel, {0.5f, 0.28f}, {820, 140}, 56, kInk)};
    countdown_ = Label(panel, {0.5f, 0.1f}, {800, 80}, 40, Color::FromHex("#6B7280"));
    GameObject* close = Box("Close", panel->transform(), {1, 1}, {120, 120}, kInk);
    Label(close, {0.5f, 0.5f}, {120, 120}, 64, kPaper)->SetText("X");
    OnTap(close, [] { AdNetwork::Current().CloseShown(); });
    dim->SetActive(false);
    return card;
}

AdOverlay::Card AdOverlay::MakeConsentForm() {
    GameObject* dim = Dim("ConsentForm", transform(), 0.6f);
    GameObject* panel = Panel("Form", dim, {900, 900});
    Card card{dim, Label(panel, {0.5f, 0.88f}, {800, 90}, 56, kInk),
              Label(panel, {0.5f, 0.58f}, {800, 300}, 38, kInk)};
    card.body->SetText(
        "This game and its ad partners would like to use your data to show you personalised "
        "ads. You can change your choice at any time in the settings.");
    const auto answer = [&](const char* text, Vector2 anchor, Color color, bool grant) {
        GameObject* button = Box(text, panel->transform(), anchor, {380, 130}, color);
        button->rectTransform()->SetPivot({0.5f, 0.5f});
        Label(button, {0.5f, 0.5f}, {360, 120}, 40, kPaper)->SetText(text);
        OnTap(button, [grant] { ConsentService::Current().AnswerForm(grant); });
    };
    answer("Consent", {0.73f, 0.15f}, Color::FromHex("#2563EB"), true);
    answer("Do not consent", {0.27f, 0.15f}, Color::FromHex("#6B7280"), false);
    dim->SetActive(false);
    return card;
}

void AdOverlay::ShowView(Card& card, AdFormat format) {
    const AdNetwork& network = AdNetwork::Current();
    const bool visible = network.IsVisible(format);
    card.root->SetActive(visible);
    if (!visible) {
        return;
    }
    const AdInfo& ad = *network.ViewAd(format);
    card.title->SetText(fmt::format("AD · {} · {}", ad.networkName, ad.adFormat));
    card.body->SetText(ad.creative);
    engine::RectTransform* rect = card.root->rectTransform();
    const bool centred = network.Position(format) == AdPosition::Centered;
    rect->SetAnchors({0.5f, centred ? 0.5f : 0.0f}, {0.5f, centred ? 0.5f : 0.0f});
    rect->SetPivot({0.5f, centred ? 0.5f : 0.0f});
}

void AdOverlay::LateUpdate() {
    const engine::Toast::Message* message = engine::Toast::Current();
    toast_.root->SetActive(message != nullptr);
    if (message) {
        toast_.body->SetText(message->text);
    }

    const ConsentService::Form form = ConsentService::Current().ShowingForm();
    consentForm_.root->SetActive(form != ConsentService::Form::None);
    consentForm_.title->SetText(form == ConsentService::Form::PrivacyOptions ? "Privacy options"
                                                                             : "Your privacy");

    AdNetwork& network = AdNetwork::Current();
    network.Tick(engine::Time::unscaledDeltaTime());
    ShowView(banner_, AdFormat::Banner);
    ShowView(mrec_, AdFormat::Mrec);
    ShowView(collapsible_, AdFormat::Collapsible);
    if (collapsible_.root->activeSelf()) {
        collapsible_.root->rectTransform()->SetSizeDelta(
            {1080, network.expanded() ? 900.0f : 170.0f});
    }

    const AdInfo* shown = network.ShowingAd();
    fullScreen_.root->SetActive(shown != nullptr);
    if (!shown) {
        return;
    }
    fullScreen_.title->SetText(fmt::format("AD · {} · {}", shown->networkName, shown->adFormat));
    fullScreen_.body->SetText(shown->creative);
    if (shown->format == AdFormat::Rewarded) {
        const float left = network.RewardCountdown();
        countdown_->SetText(left > 0
                                ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(left)))
                                : std::string("Reward granted"));
    } else if (shown->format == AdFormat::AppOpen) {
        countdown_->SetText("Tap X to continue to the game");
    } else {
        countdown_->SetText("Tap X to close");
    }
}

}  // namespace game
