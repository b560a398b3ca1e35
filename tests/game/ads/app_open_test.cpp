// The app-open ad: three load attempts in a row at most, the boot's callback exactly once, and
// the interval after an ad.

#include <gmock/gmock.h>

#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

class AppOpen : public AdsWorld {
public:
    AppOpen() {
        appOpen = Keep<AppOpenAdManager>("AppOpenAdManager");
        remote->open_ad_capping_time = 35;
    }
    AppOpenAdManager* appOpen = nullptr;
    int completions = 0;
    void Request() {
        appOpen->ShowAdIfAvailable([this] { ++completions; });
    }
};

TEST_F(AppOpen, ThreeFailuresInARowMakeThreeRequestsAndThenStop) {
    network->SetOutcome(AdFormat::AppOpen, AdOutcome::NoFill);
    appOpen->LoadAd();
    RunSeconds(2);
    EXPECT_EQ(appOpen->loadRequests(), 3);
    EXPECT_EQ(appOpen->tierIndex, 1);
    RunSeconds(60);
    EXPECT_EQ(appOpen->loadRequests(), 3);

    network->SetOutcome(AdFormat::AppOpen, AdOutcome::Fill);
    appOpen->LoadAd();
    Step(2);
    EXPECT_TRUE(appOpen->IsAdAvailable());
    appOpen->LoadAd();
    EXPECT_EQ(appOpen->loadRequests(), 4) << "no request while an ad is held";
}

TEST_F(AppOpen, WithNothingToShowTheCallbackRunsInsideTheCall) {
    struct Case {
        const char* name;
        std::function<void(AppOpen&)> setUp;
    };
    const Case cases[] = {
        {"no ad", [](AppOpen&) {}},
        {"switched off", [](AppOpen& t) { t.remote->open_ad_on_off = false; }},
        {"debug", [](AppOpen& t) { t.ads->isDebug = true; }},
        {"interval not passed", [](AppOpen& t) { t.appOpen->SetAdsInterval(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remote->open_ad_on_off = true;
        ads->isDebug = false;
        appOpen->doneAOAInterval = true;
        if (std::string_view(c.name) != "no ad") {
            appOpen->LoadAd();
            Step(2);
        }
        c.setUp(*this);
        completions = 0;
        Request();
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(network->Showing());
    }
}

TEST_F(AppOpen, TheBootGoesOnAtThePaidEventAndTheNextAdWaitsForTheInterval) {
    appOpen->LoadAd();
    Step(2);
    Request();
    EXPECT_EQ(network->Showing(), AdFormat::AppOpen);
    Step(3);
    EXPECT_EQ(completions, 1) << "paid while still on screen";
    EXPECT_TRUE(appOpen->isShowingAd);

    network->CloseShown();
    Step(3);
    EXPECT_EQ(completions, 1) << "the close runs nothing more";
    EXPECT_FALSE(appOpen->isShowingAd);
    EXPECT_TRUE(appOpen->IsAdAvailable()) << "the next ad loads at once";

    RunSeconds(30);
    Request();
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(network->Showing()) << "within open_ad_capping_time of the close";
    RunSeconds(5.1f);
    Request();
    EXPECT_EQ(network->Showing(), AdFormat::AppOpen);
}

}  // namespace
}  // namespace game::test
