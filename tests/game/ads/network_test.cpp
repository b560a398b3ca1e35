// The simulated network itself: its load latency as the facade reports it, and a network
// replaced while its answers are on their way (the scenes install their own over a test's)
// answers nothing, and a rewarded video that counts down with nothing drawing it.

#include <gmock/gmock.h>

#include "game/ads/AdOverlay.h"
#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

using Network = AdsWorld;

TEST_F(Network, TheInterstitialsLoadTimeIsReportedInWholeSeconds) {
    AdsSettings slow = InstantAds();
    slow.interstitial.loadSeconds = 5.2f;
    network = world.EmplaceService<AdNetwork>(slow);
    StartAds();
    RunSeconds(5.5f);
    EXPECT_EQ(reports->Count("inter_ad InterstitialAdLoadedEvent"), 1);
    EXPECT_EQ(reports->Count("inter_ad InterstitialAdLoadedEvent_TimeLoad_5"), 1);
}

TEST_F(Network, AReplacedNetworkAnswersNothing) {
    AdsSettings slow = InstantAds();
    slow.interstitial.loadSeconds = 0.5f;
    network = world.EmplaceService<AdNetwork>(slow);
    network->Load(AdFormat::Interstitial, "0123456789abcdef");  // answers later
    network->Load(AdFormat::Rewarded, "0123456789abcdef");      // answers next frame
    AdNetwork* replacement = world.EmplaceService<AdNetwork>(InstantAds());
    RunSeconds(1);
    EXPECT_FALSE(replacement->IsReady(AdFormat::Interstitial));
    EXPECT_FALSE(replacement->IsReady(AdFormat::Rewarded));
}

TEST_F(Network, ARewardedVideoCountsDownWithNoOverlayOnScreen) {
    ASSERT_EQ(AdOverlay::Create(), nullptr) << "this world sets no overlay layout";
    int rewards = 0;
    network->Events(AdFormat::Rewarded).OnAdReceivedRewardEvent +=
        engine::Delegate<const AdInfo&>::Anonymous([&rewards](const AdInfo&) { ++rewards; });
    network->Load(AdFormat::Rewarded, "0123456789abcdef");
    Step(2);
    ASSERT_TRUE(network->IsReady(AdFormat::Rewarded));
    network->Show(AdFormat::Rewarded);
    RunSeconds(network->settings().watchSeconds + 0.2f);
    EXPECT_EQ(network->RewardCountdown(), 0);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace game::test
