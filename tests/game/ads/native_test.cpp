// A native block: its loader retries 4, 8, 8 s and fills the block once, when the switch is on
// and the placeholder still shows.

#include <gmock/gmock.h>

#include "game/ads/NativeAds.h"
#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

using engine::GameObject;

class Native : public AdsWorld {
protected:
    Native() {
        remote->native_ad_id = "sn-app-00000000000000000000/0000000000";
        GameObject* root = GameObject::CreateUI("NativeAds");
        block = root->AddComponent<NativeAds>();
        const auto part = [root](const char* name) {
            return GameObject::CreateUI(name, root->transform());
        };
        block->bigIcon = part("bigIcon")->AddComponent<engine::ui::Image>();
        block->smallIconChoice = part("smallIconChoice")->AddComponent<engine::ui::Image>();
        block->headline = part("headline")->AddComponent<engine::ui::Text>();
        block->advertiser = part("advertiser")->AddComponent<engine::ui::Text>();
        block->cta = part("cta")->AddComponent<engine::ui::Text>();
        block->load = part("load");
        root->SetActive(false);
    }
    // The loader sits on an object that stays active.
    NativeAdsAdOnce* StartLoader() {
        loader = Keep<NativeAdsAdOnce>("NativeLoader");
        loader->nativeAd = block;
        return loader;
    }
    NativeAds* block = nullptr;
    NativeAdsAdOnce* loader = nullptr;
};

TEST_F(Native, FailedLoadsRetryAfterFourThenEightSeconds) {
    std::vector<float> requests;
    network->Events(AdFormat::Native).OnAdLoadFailedEvent +=
        engine::Delegate<const AdError&>::Anonymous(
            [&](const AdError&) { requests.push_back(engine::Time::time()); });
    network->SetOutcome(AdFormat::Native, AdOutcome::NoFill);
    StartLoader();
    RunSeconds(4 + 8 + 8 + 1);
    ASSERT_EQ(requests.size(), 4u);
    const float gaps[] = {requests[1] - requests[0], requests[2] - requests[1],
                          requests[3] - requests[2]};
    EXPECT_NEAR(gaps[0], 4, 0.1);
    EXPECT_NEAR(gaps[1], 8, 0.1);
    EXPECT_NEAR(gaps[2], 8, 0.1);
    EXPECT_FALSE(block->hasAD);
}

TEST_F(Native, AnAdThatArrivesWhileSwitchedOffFillsTheBlockOnceSwitchedOn) {
    remote->native_ad_on_off = false;
    StartLoader();
    RunSeconds(1);
    EXPECT_TRUE(loader->nativeLoaded);
    EXPECT_FALSE(block->gameObject()->activeSelf());

    remote->native_ad_on_off = true;
    Step();
    EXPECT_TRUE(block->hasAD);
    EXPECT_TRUE(block->gameObject()->activeSelf());
    EXPECT_FALSE(block->load->activeSelf());
    EXPECT_FALSE(block->headline->text().empty());
    EXPECT_FALSE(block->advertiser->text().empty());
    EXPECT_FALSE(block->cta->text().empty());
}

TEST_F(Native, AnAdForABlockWhosePlaceholderIsGoneIsDropped) {
    remote->native_ad_on_off = true;
    block->load->SetActive(false);
    StartLoader();
    RunSeconds(10);
    EXPECT_FALSE(block->hasAD);
    EXPECT_FALSE(loader->nativeLoaded);
    EXPECT_FALSE(block->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::test
