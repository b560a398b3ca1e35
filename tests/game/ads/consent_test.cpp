// Consent gathering and the start of the ad networks: which answers of the consent service start
// them, and when.

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "game/ads/ConsentService.h"
#include "game/ads/GDPRManager.h"
#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

struct ConsentCase {
    const char* name;
    ConsentSettings settings;
    bool online;
    bool started;
    const char* logged;
};

class Consent : public AdsWorld, public ::testing::WithParamInterface<ConsentCase> {
protected:
    Consent() {
        second = Keep<SecondNetworkAdsManager>("SecondNetworkAdsManager");
        appOpen = Keep<AppOpenAdManager>("AppOpenAdManager");
        gdpr = Keep<GDPRManager>("GDPRManager");
    }
    void UseConsent(ConsentSettings settings) {
        settings.answerSeconds = 0.1f;
        settings.formSeconds = 0.1f;
        world.EmplaceService<ConsentService>(settings);
    }
    bool NetworksStarted() const {
        return ads->networkStarted() && second->networkStarted() && appOpen->loadRequests() == 1;
    }
    SecondNetworkAdsManager* second = nullptr;
    AppOpenAdManager* appOpen = nullptr;
    GDPRManager* gdpr = nullptr;
    engine::LogCapture log;
};

TEST_P(Consent, GatheringStartsTheNetworksOnlyWhenAdsMayBeRequested) {
    const ConsentCase& c = GetParam();
    UseConsent(c.settings);
    ConsentService::Current().SetOnline(c.online);
    gdpr->StartFetchData();
    EXPECT_FALSE(gdpr->isFetchDone) << "the service answers later";
    RunSeconds(0.5f);
    EXPECT_EQ(gdpr->isFetchDone, c.started);
    EXPECT_EQ(NetworksStarted(), c.started);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
}

ConsentSettings Consents(bool grant, bool formRequired) {
    ConsentSettings settings;
    settings.grant = grant;
    settings.formRequired = formRequired;
    return settings;
}

INSTANTIATE_TEST_SUITE_P(Paths, Consent,
                         ::testing::Values(ConsentCase{"NoFormNeeded", Consents(true, false), true,
                                                       true, "Consent status: NOT_REQUIRED"},
                                           ConsentCase{"FormAccepted", Consents(true, true), true,
                                                       true, "Consent status: OBTAINED"},
                                           ConsentCase{"FormRefused", Consents(false, true), true,
                                                       false, "Consent status: OBTAINED"},
                                           ConsentCase{"Offline", Consents(true, false), false,
                                                       false,
                                                       "Failed to gather consent with error: "}),
                         [](const auto& info) { return std::string(info.param.name); });

using ConsentGiven = Consent;

TEST_F(ConsentGiven, AnEarlierConsentStartsTheNetworksInsideTheCall) {
    UseConsent(Consents(true, false));
    ConsentService::Current().UpdateConsentInformation([](auto) {});
    RunSeconds(0.2f);
    ASSERT_TRUE(gdpr->CanRequestAds());
    gdpr->StartFetchData();
    EXPECT_TRUE(gdpr->isFetchDone);
    EXPECT_TRUE(NetworksStarted());
    EXPECT_FALSE(log.Contains("Gathering consent."));
}

TEST_F(ConsentGiven, ResettingForgetsTheConsent) {
    UseConsent(Consents(true, true));
    gdpr->StartFetchData();
    RunSeconds(0.5f);
    ASSERT_TRUE(gdpr->CanRequestAds());
    gdpr->ResetConsentInformation();
    EXPECT_FALSE(gdpr->CanRequestAds());
    EXPECT_EQ(ConsentService::Current().GetConsentStatus(), ConsentService::ConsentStatus::Unknown);
}

}  // namespace
}  // namespace game::test
