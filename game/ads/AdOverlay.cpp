#include "game/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Toast.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "game/ads/ConsentService.h"
#include "game/core/WorldOwned.h"

namespace game {

namespace {

// Before the canvases are laid out.
constexpr int kRefreshPriority = engine::ui::CanvasSystem::kLayoutPriority - 100;

// The World's overlay, once made.
struct MadeOverlay {
    engine::Ref<AdOverlay> overlay;
};

engine::Ref<AdOverlay>& Made() {
    return WorldOwned<MadeOverlay>().overlay;
}

// The World's overlay layout.
struct OverlayLayout {
    AdOverlay::Layout build;
    AdOverlay::Translate translate;
};

}  // namespace

void AdOverlay::SetLayout(Layout layout, Translate translate) {
    engine::World::Current()->EmplaceService<OverlayLayout>(
        OverlayLayout{std::move(layout), std::move(translate)});
}

AdOverlay* AdOverlay::Create() {
    if (!Made()) {
        const OverlayLayout* layout = engine::World::Current()->GetService<OverlayLayout>();
        if (layout && layout->build) {
            Made() = layout->build();
        }
    }
    return Made().Get();
}

void AdOverlay::OnEnable() {
    refresh_ = engine::World::Current()->AddHook(engine::FramePhase::PreRender, kRefreshPriority,
                                                 [this] { Refresh(); });
}

void AdOverlay::OnDisable() {
    if (engine::World* world = engine::World::Current()) {
        world->RemoveHook(std::exchange(refresh_, 0));
    }
}

void AdOverlay::OnDestroy() {
    if (Made().Get() == this) {
        Made().Reset();
    }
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

void AdOverlay::Refresh() {
    if (!fullScreen.root || !toast.root || !consentForm.root) {
        return;  // the layout is still filling the fields
    }
    const engine::Toast::Message* message = engine::Toast::Current();
    toast.root->SetActive(message != nullptr);
    if (message) {
        const OverlayLayout* layout = engine::World::Current()->GetService<OverlayLayout>();
        toast.body->SetText(layout && layout->translate ? layout->translate(message->text)
                                                        : message->text);
    }

    const ConsentService::Form form = ConsentService::Current().ShowingForm();
    consentForm.root->SetActive(form != ConsentService::Form::None);
    consentForm.title->SetText(form == ConsentService::Form::PrivacyOptions ? "Privacy options"
                                                                            : "Your privacy");

    const AdNetwork& network = AdNetwork::Current();
    ShowView(banner, AdFormat::Banner);
    ShowView(mrec, AdFormat::Mrec);
    ShowView(collapsible, AdFormat::Collapsible);
    if (collapsible.root->activeSelf()) {
        const float screen = gameObject()->rectTransform()->rect().height;
        const float expanded =
            std::min({kExpandedHeight, screen * kExpandedMostOfScreen, network.expandRoom()});
        collapsible.root->rectTransform()->SetSizeDelta(
            {engine::ui::kReferenceWidth, network.expanded() ? expanded : kCollapsedHeight});
    }
    if (collapse) {
        collapse->SetActive(collapsible.root->activeSelf() && network.expanded());
    }

    const AdInfo* shown = network.ShowingAd();
    fullScreen.root->SetActive(shown != nullptr);
    if (!shown) {
        return;
    }
    fullScreen.title->SetText(fmt::format("AD · {} · {}", shown->networkName, shown->adFormat));
    fullScreen.body->SetText(shown->creative);
    if (shown->format == AdFormat::Rewarded) {
        const float left = network.RewardCountdown();
        countdown->SetText(left > 0
                               ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(left)))
                               : std::string("Reward granted"));
    } else if (shown->format == AdFormat::AppOpen) {
        countdown->SetText("Tap X to continue to the game");
    } else {
        countdown->SetText("Tap X to close");
    }
}

}  // namespace game
