#pragma once
// A native ad block laid out by the game (an icon, the AdChoices mark, a headline, the
// advertiser's name and a call to action) and its loader. The loader asks the second network for
// one ad when it starts, retries failed loads (4, 8, 8 ... s; after a success 2, 4, 8 ... s), and
// fills the block on the first frame the ad is there, the switch native_ad_on_off is on and the
// block's placeholder still shows. One ad per loader: a filled block is never refreshed.
// UIView shows and hides the block with its screen.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdNetwork.h"

namespace game {

class NativeAds : public engine::Component {
public:
    engine::Ref<engine::ui::Image> bigIcon;
    engine::Ref<engine::ui::Image> smallIconChoice;
    engine::Ref<engine::ui::Text> headline;
    engine::Ref<engine::ui::Text> advertiser;
    engine::Ref<engine::ui::Text> cta;
    engine::Ref<engine::GameObject> load;  // the placeholder until an ad is filled in
    bool hasAD = false;

    // With true, also marks the block filled and hides the placeholder.
    void SetActive(bool isActive);
    void CheckActive();
};

class NativeAdsAdOnce : public engine::Component {
public:
    engine::Ref<NativeAds> nativeAd;
    std::string idNative;
    bool nativeLoaded = false;
    float temp = 1;  // counts failed loads for the back-off
    bool isOpenNativeAds = false;

    // Queues a request for the next frame.
    void RequestNativeAd();
    void SetCanShowAOA(bool) {}
    static float RetryDelay(float temp);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Request();
    void HandleNativeAdLoaded(const AdInfo& ad);
    void HandleAdFailedToLoad(const AdError& error);
    void HandleNativeAdClicked(const AdInfo& ad);
    void RemoveHandlers();

    AdInfo adNative;
};

}  // namespace game
