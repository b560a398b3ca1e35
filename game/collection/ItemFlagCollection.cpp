#include "game/collection/ItemFlagCollection.h"
#include "game/core/Localization.h"

#include "engine/core/Log.h"
#include "game/ads/AdCalls.h"
#include "game/collection/FlagCollectionView.h"
#include "game/collection/FlagFrame.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"

namespace game {

namespace tween = engine::tween;

void ItemFlagCollection::Init(const CountryConfig& config) {
    if (countryConfig != &config) {
        hasPicture_ = false;
        if (flagImg) {
            flagImg->SetSprite({});
        }
    }
    countryConfig = &config;
    gameObject()->SetName(config.CountryName);
    if (config.FullFlagSprite) {
        SetPicture(config.FullFlagSprite);
    }
    if (nameText) {
        nameText->SetText(Localization::Current().Country(config).name);
        // Under the cover until the entry: not set before it can be seen, so a full
        // collection's first frame does not set every name in sight at once.
        nameText->gameObject()->SetActive(false);
    }
    if (canvasGroup) {
        canvasGroup->SetAlpha(1);
    }
}

void ItemFlagCollection::SetPicture(const engine::Sprite& picture) {
    hasPicture_ = true;
    if (flagImg) {
        flagImg->SetSprite(picture);
    }
    FitFlagFrame(flagFrame.Get(), flagBox, picture, flagEdge);
}

void ItemFlagCollection::AnimShow(float delay) {
    if (btnFlag) {
        btnFlag->SetInteractable(false);
    }
    fadeTween.Kill();
    scaleTween_.Kill();
    // A tile waits for its turn in the entry's start state, small and without its cover, so a
    // flick through a long collection never shows rows of blank cards.
    EnterStartState();
    engine::Ref<ItemFlagCollection> self(this);
    fadeTween =
        tween::DelayedCall(delay,
                           [self] {
                               if (!self) {
                                   return;
                               }
                               engine::Transform* tile = self->transform();
                               self->EnterStartState();
                               if (self->nameText) {
                                   self->nameText->gameObject()->SetActive(true);
                               }
                               self->scaleTween_ =
                                   tween::Scale(tile, engine::Vector3{1, 1, 0}, kEntrySeconds)
                                       .SetEase(engine::Ease::OutBack)
                                       .SetUpdate(true)
                                       .OnComplete([self] {
                                           if (self && self->btnFlag) {
                                               self->btnFlag->SetInteractable(true);
                                           }
                                       });
                           })
            .SetUpdate(true)
            .SetTarget(this);
}

void ItemFlagCollection::EnterStartState() {
    transform()->SetLocalScale({kEntryScale, kEntryScale, 0});
    if (canvasGroup) {
        canvasGroup->SetAlpha(0);
    }
}

void ItemFlagCollection::OnEnable() {
    if (!listening_ && btnFlag) {
        btnFlag->onClick.AddListener({this, &ItemFlagCollection::OnClick});
        listening_ = true;
    }
}

void ItemFlagCollection::OnDestroy() {
    if (listening_ && btnFlag) {
        btnFlag->onClick.RemoveListener({this, &ItemFlagCollection::OnClick});
    }
}

void ItemFlagCollection::OnClick() {
    if (countryConfig == nullptr) {
        return;
    }
    PlaySfx(Sounds::Click);
    engine::Log::Error("country item onclick {}", countryConfig->CountryName);
    ads::ShowAdUnit(
        [self = engine::Ref<ItemFlagCollection>(this)] {
            ads::DestroyBanner();
            ads::ShowBannerOnly();
            if (self) {
                self->ShowInfo();
                self->HideFlag();
            }
        },
        "flag_infor_select");
}

void ItemFlagCollection::ShowInfo() {
    if (auto* collection = UIManager::Instance()->GetView<FlagCollectionView>()) {
        collection->ShowInfo(*countryConfig);
    }
}

void ItemFlagCollection::HideFlag() {
    if (auto* collection = UIManager::Instance()->GetView<FlagCollectionView>()) {
        collection->Hide();
    }
}

}  // namespace game
