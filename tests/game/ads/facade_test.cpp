// The callback contract of the facade: when an interstitial request completes, whether a reward
// callback runs, the pending reward, and what is reported on the way.

#include <gmock/gmock.h>

#include "engine/platform/Toast.h"
#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Facade : public AdsWorld {
protected:
    // Requests an interstitial; how many times its callback has run right after the call.
    int Request(std::string position = "next") {
        ads->ShowAdUnit([this] { ++completions; }, std::move(position));
        return completions;
    }
    std::vector<std::string> Attribution() const {
        std::vector<std::string> af;
        for (const std::string& line : reports->lines) {
            if (line.starts_with("af "))
                af.push_back(line.substr(3));
        }
        return af;
    }
    int completions = 0;
};

struct SilentCase {
    const char* name;
    std::function<void(Facade&)> setUp;
    std::vector<std::string> attribution;
};

class SilentRequest : public Facade, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentRequest, CompletesInsideTheCallExactlyOnce) {
    GetParam().setUp(*this);
    reports->lines.clear();
    EXPECT_EQ(Request(), 1);
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Attribution(), GetParam().attribution);
    EXPECT_FALSE(network->Showing());
}

const std::vector<std::string> kMissedTime = {"af_inters_call_show"};
const std::vector<std::string> kNoAd = {"af_inters_call_show", "af_inters_passed_capping_time"};

INSTANTIATE_TEST_SUITE_P(
    Facade, SilentRequest,
    ::testing::Values(
        SilentCase{"Debug", [](Facade& f) { f.ads->isDebug = true; }, {}},
        SilentCase{"Locked", [](Facade&) { engine::Prefs::DeleteKey("done_ads"); }, {}},
        SilentCase{"SwitchedOff", [](Facade& f) { f.remote->inter_ad_on_off = false; }, {}},
        SilentCase{"IntervalNotPassed", [](Facade& f) { f.ads->SetAdsInterval(); }, kMissedTime},
        SilentCase{"NetworkNotStarted", [](Facade&) {}, kNoAd},
        SilentCase{"NoFill",
                   [](Facade& f) {
                       f.network->SetOutcome(AdFormat::Interstitial, AdOutcome::NoFill);
                       f.StartAds();
                   },
                   kNoAd}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Facade, AShownInterstitialCompletesOnItsCloseAndStartsTheInterval) {
    remote->inter_ad_capping_time = 12;
    StartAds();
    reports->lines.clear();
    EXPECT_EQ(Request("next"), 0);
    EXPECT_EQ(network->Showing(), AdFormat::Interstitial);
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds());
    Step(2);
    EXPECT_EQ(completions, 0) << "not while the ad is up";

    network->CloseShown();
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds());
    EXPECT_THAT(Attribution(), ElementsAre("af_inters_call_show", "af_inters_passed_capping_time",
                                           "af_inters_available", "af_inters_displayed"));
    EXPECT_EQ(reports->Count("inter_ad InterstitialAdClosedEvent_next"), 1);
    EXPECT_EQ(reports->Count("revenue INTER"), 1);

    // The next one is allowed only inter_ad_capping_time seconds (real time) after the close.
    RunSeconds(5);
    EXPECT_EQ(Request(), 2);
    RunSeconds(5);
    EXPECT_EQ(Request(), 3);
    RunSeconds(2.1f);
    EXPECT_EQ(Request(), 3) << "shown";
}

TEST_F(Facade, AFailedDisplayCompletesTheRequestAndReloads) {
    StartAds();
    network->SetOutcome(AdFormat::Interstitial, AdOutcome::Fail);
    EXPECT_EQ(Request(), 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(reports->Count("inter_ad InterstitialAdShowFailedEvent"), 1);
    EXPECT_FALSE(ads->CanShowInterAds()) << "the interval starts";
}

TEST_F(Facade, ARewardRunsItsCallbackAFifthOfASecondLaterEvenIfTheAdClosesMeanwhile) {
    StartAds();
    RunSeconds(0.5f);
    int rewards = 0;
    ads->ShowRewardVideo([&] { ++rewards; });
    ASSERT_EQ(network->Showing(), AdFormat::Rewarded);
    network->GrantShownReward();
    Step();
    network->CloseShown();
    Step();
    EXPECT_EQ(rewards, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads->CanShowInterAds()) << "a reward restarts the interstitial interval";
    EXPECT_EQ(reports->Count("reward_ad RewardedVideoAdRewardedEvent_"), 1);
}

TEST_F(Facade, ARewardLeftPendingRunsAfterTheNextInterstitialsOwnCallback) {
    StartAds();
    RunSeconds(0.5f);
    std::vector<std::string> order;
    ads->ShowRewardVideo([&] { order.push_back("reward"); });
    network->CloseShown();  // before the end: no reward
    RunSeconds(1);
    EXPECT_THAT(order, IsEmpty());

    ads->ShowAdUnit([&] { order.push_back("interstitial"); }, "home_click");
    network->CloseShown();
    Step();
    EXPECT_THAT(order, ElementsAre("interstitial", "reward"));
}

class RewardedNotReady : public Facade, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardedNotReady, OnlyToastsAndNeverRewards) {
    const bool online = GetParam();
    network->SetOnline(online);
    bool rewarded = false;
    ads->ShowRewardVideo([&] { rewarded = true; });
    RunSeconds(1);
    std::vector<std::string> shown;
    for (const auto& message : engine::Toast::Shown()) shown.push_back(message.text);
    if (online) {
        EXPECT_THAT(shown, ElementsAre("Ads not ready yet!"));
        EXPECT_EQ(reports->Count("reward_ad RewardedVideoAdNotReady_InternetReady"), 1);
    } else {
        EXPECT_THAT(shown, ElementsAre("Ads not ready yet!", "No internet connection!"));
        EXPECT_EQ(reports->Count("reward_ad RewardedVideoAdNotReady_InternetNotReady"), 1);
    }
    EXPECT_FALSE(rewarded);
}

INSTANTIATE_TEST_SUITE_P(Facade, RewardedNotReady, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Online" : "Offline"; });

}  // namespace
}  // namespace game::test
