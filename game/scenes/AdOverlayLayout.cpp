// The simulated ads' overlay: the object tree that AdOverlay mirrors the network into, and the
// taps that close, click, fold and answer.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdSlots.h"
#include "game/ads/ConsentService.h"
#include "game/scenes/Scenes.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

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

const Color kAdInk = Color::FromHex("#111827");
const Color kAdPaper = Color::FromHex("#F9FAFB");
const Color kAdAccent = Color::FromHex("#F59E0B");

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
    GameObject* panel = Box(name, dim->transform(), {0.5f, 0.5f}, size, kAdPaper);
    panel->rectTransform()->SetPivot({0.5f, 0.5f});
    return panel;
}

AdOverlay::Card MakeStrip(engine::Transform* overlay, const char* name, Vector2 size, Color color) {
    GameObject* root = Box(name, overlay, {0.5f, 0}, size, color);
    AdOverlay::Card card{root, Label(root, {0.5f, 0.7f}, {size.x - 40, 60}, 30, kAdAccent),
                         Label(root, {0.5f, 0.35f}, {size.x - 40, 70}, 44, kAdPaper)};
    root->SetActive(false);
    return card;
}

AdOverlay::Card MakeFullScreen(engine::Transform* overlay, engine::Ref<ui::Text>& countdown) {
    GameObject* dim = Dim("FullScreenAd", overlay, 0.9f);
    GameObject* panel = Panel("Card", dim, {900, 1300});
    OnTap(panel, [] { AdNetwork::Current().ClickShown(); });
    Box("Creative", panel->transform(), {0.5f, 0.62f}, {700, 560}, kAdAccent)
        ->rectTransform()
        ->SetPivot({0.5f, 0.5f});
    AdOverlay::Card card{dim, Label(panel, {0.45f, 0.93f}, {660, 80}, 36, kAdInk),
                         Label(panel, {0.5f, 0.28f}, {820, 140}, 56, kAdInk)};
    countdown = Label(panel, {0.5f, 0.1f}, {800, 80}, 40, Color::FromHex("#6B7280"));
    GameObject* close = Box("Close", panel->transform(), {1, 1}, {120, 120}, kAdInk);
    Label(close, {0.5f, 0.5f}, {120, 120}, 64, kAdPaper)->SetText("X");
    OnTap(close, [] { AdNetwork::Current().CloseShown(); });
    close->AddComponent<ui::KeyShortcut>(ui::ShortcutKey::Back);
    dim->SetActive(false);
    return card;
}

// The real format's control: a dark tab with a chevron pointing down, standing on the expanded
// ad's top edge at its right; a tap on it folds the ad to a banner.
GameObject* MakeCollapseControl(GameObject* banner) {
    GameObject* tab = Box("Collapse", banner->transform(), {1, 1}, {150, 96}, kAdInk);
    tab->rectTransform()->SetPivot({1, 0});
    tab->rectTransform()->SetAnchoredPosition({-24, 0});
    for (const float side : {-1.0f, 1.0f}) {
        GameObject* stroke = Box("Chevron", tab->transform(), {0.5f, 0.5f}, {50, 12}, kAdPaper);
        stroke->rectTransform()->SetPivot({0.5f, 0.5f});
        stroke->rectTransform()->SetAnchoredPosition({side * 16, 0});
        stroke->transform()->SetLocalRotation(side * 40);
        stroke->GetComponent<ui::Image>()->SetRaycastTarget(false);
    }
    OnTap(tab, [] { AdNetwork::Current().SetExpanded(false); });
    tab->SetActive(false);
    return tab;
}

AdOverlay::Card MakeConsentForm(engine::Transform* overlay) {
    GameObject* dim = Dim("ConsentForm", overlay, 0.6f);
    GameObject* panel = Panel("Form", dim, {900, 900});
    AdOverlay::Card card{dim, Label(panel, {0.5f, 0.88f}, {800, 90}, 56, kAdInk),
                         Label(panel, {0.5f, 0.58f}, {800, 300}, 38, kAdInk)};
    card.body->SetText(
        "This game and its ad partners would like to use your data to show you personalised "
        "ads. You can change your choice at any time in the settings.");
    const auto answer = [&](const char* text, Vector2 anchor, Color color, bool grant) {
        GameObject* button = Box(text, panel->transform(), anchor, {380, 130}, color);
        button->rectTransform()->SetPivot({0.5f, 0.5f});
        Label(button, {0.5f, 0.5f}, {360, 120}, 40, kAdPaper)->SetText(text);
        OnTap(button, [grant] { ConsentService::Current().AnswerForm(grant); });
    };
    answer("Consent", {0.73f, 0.15f}, Color::FromHex("#2563EB"), true);
    answer("Do not consent", {0.27f, 0.15f}, Color::FromHex("#6B7280"), false);
    dim->SetActive(false);
    return card;
}

}  // namespace

AdOverlay* BuildAdOverlay() {
    GameObject* object = GameObject::CreateUI("AdOverlay");
    // A key press never lands the focus ring on an ad by itself.
    object->AddComponent<ui::NoAutoFocus>();
    engine::Object::DontDestroyOnLoad(object);
    auto* overlay = object->AddComponent<AdOverlay>();
    engine::Transform* root = object->transform();
    auto* canvas = object->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(AdOverlay::kSortingOrder);
    auto* scaler = object->AddComponent<ui::CanvasScaler>();
    scaler->SetUiScaleMode(ui::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ui::kReferenceResolution);
    overlay->banner = MakeStrip(root, "Banner", kBannerSlot, kAdInk);
    overlay->mrec = MakeStrip(root, "Mrec", kMrecSlot, Color::FromHex("#1E3A8A"));
    overlay->collapsible =
        MakeStrip(root, "Collapsible", {ui::kReferenceWidth, AdOverlay::kCollapsedHeight},
                  Color::FromHex("#065F46"));
    OnTap(overlay->banner.root.Get(), [] { AdNetwork::Current().ClickView(AdFormat::Banner); });
    OnTap(overlay->mrec.root.Get(), [] { AdNetwork::Current().ClickView(AdFormat::Mrec); });
    OnTap(overlay->collapsible.root.Get(),
          [] { AdNetwork::Current().ClickView(AdFormat::Collapsible); });
    overlay->collapse = MakeCollapseControl(overlay->collapsible.root.Get());
    overlay->fullScreen = MakeFullScreen(root, overlay->countdown);
    overlay->consentForm = MakeConsentForm(root);
    // Toasts show above the lower third of the screen, where a phone shows them, over any ad.
    GameObject* toast = Box("Toast", root, {0.5f, 0.22f}, {900, 120}, {0.1f, 0.1f, 0.1f, 0.85f});
    toast->GetComponent<ui::Image>()->SetRaycastTarget(false);
    overlay->toast = {toast, nullptr, Label(toast, {0.5f, 0.5f}, {860, 110}, 40, kAdPaper)};
    toast->SetActive(false);
    return overlay;
}

}  // namespace game
