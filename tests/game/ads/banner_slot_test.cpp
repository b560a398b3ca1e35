// The bottom slot: the collapsible banner for collap_life_time seconds, then the mediation banner
// for time_refresh_banner seconds, then a fresh collapsible banner; screens clear and restart it.

#include <gmock/gmock.h>

#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

class BannerSlot : public AdsWorld {
protected:
    BannerSlot() {
        second = Keep<SecondNetworkAdsManager>("SecondNetworkAdsManager");
        remote->collap_life_time = 8;
        remote->time_refresh_banner = 30;
        StartAds();
        RunSeconds(1.1f);  // the mediation banner exists
    }
    // What the slot shows: "collapsible", "mediation", "both" or "empty".
    std::string Slot() const {
        const bool collap = network->IsVisible(AdFormat::Collapsible);
        const bool mediation = network->IsVisible(AdFormat::Banner);
        return collap && mediation ? "both"
               : collap            ? "collapsible"
               : mediation         ? "mediation"
                                   : "empty";
    }
    SecondNetworkAdsManager* second = nullptr;
};

TEST_F(BannerSlot, RotatesBetweenTheTwoBannersByTheRemoteTimes) {
    network->SetExpandRoom(AdNetwork::kLeastExpandedHeight);
    second->LoadBannerAds();
    Step(2);
    EXPECT_EQ(Slot(), "collapsible");
    EXPECT_TRUE(network->expanded()) << "with room, a collapsible banner opens expanded";
    RunSeconds(7.8f);
    EXPECT_EQ(Slot(), "collapsible");
    RunSeconds(0.4f);
    EXPECT_EQ(Slot(), "mediation");
    EXPECT_FALSE(second->hasBannerView());
    RunSeconds(29.5f);
    EXPECT_EQ(Slot(), "mediation");
    RunSeconds(0.6f);
    EXPECT_EQ(Slot(), "collapsible");
    EXPECT_EQ(reports->Count("banner revenue " +
                             std::to_string(network->ViewAd(AdFormat::Collapsible)->valueMicros)),
              1)
        << "each collapsible banner pays once";
}

// The network respects its host: it opens only where the screen gives it room, once a visit of
// the screen, and folds when a screen with less room is shown.
TEST_F(BannerSlot, TheCollapsibleBannerOpensOnlyWithRoomAndOnceAScreenVisit) {
    const struct {
        float room;
        bool opens;
    } rooms[] = {
        {0, false},                                    // the default: no screen said
        {AdNetwork::kLeastExpandedHeight - 1, false},  // too little: it stays a banner
        {AdNetwork::kLeastExpandedHeight, true},
    };
    for (const auto& r : rooms) {
        network->SetExpandRoom(r.room);
        second->LoadBannerAds();
        Step(2);
        EXPECT_EQ(Slot(), "collapsible") << r.room;
        EXPECT_EQ(network->expanded(), r.opens) << r.room;
    }
    // Folded by the player, the next rotation on the same screen visit does not open it again.
    network->SetExpanded(false);
    RunSeconds(8.2f + 30.2f);
    EXPECT_EQ(Slot(), "collapsible");
    EXPECT_FALSE(network->expanded()) << "once a visit";
    second->LoadBannerAds();
    Step(2);
    EXPECT_FALSE(network->expanded()) << "a reload is no new visit";
    // A new visit with room opens the next one; a screen without room folds it at once.
    network->SetExpandRoom(AdNetwork::kLeastExpandedHeight);
    second->LoadBannerAds();
    Step(2);
    EXPECT_TRUE(network->expanded());
    network->SetExpandRoom(0);
    EXPECT_FALSE(network->expanded());
}

TEST_F(BannerSlot, AFailedCollapsibleLoadHandsOverAtOnceAndRetriesWithTheRefresh) {
    network->SetOutcome(AdFormat::Collapsible, AdOutcome::NoFill);
    second->LoadBannerAds();
    Step(2);
    EXPECT_EQ(Slot(), "mediation");
    EXPECT_TRUE(second->reloadCollapPending());
    network->SetOutcome(AdFormat::Collapsible, AdOutcome::Fill);
    RunSeconds(30.1f);
    EXPECT_EQ(Slot(), "collapsible");
}

TEST_F(BannerSlot, ClearingTheSlotStopsBothTimersAndARequestTwiceLeavesOneHandOver) {
    second->LoadBannerAds();
    second->LoadBannerAds();
    Step(2);
    EXPECT_TRUE(second->handOverPending());
    second->DestroyBanner();
    EXPECT_EQ(Slot(), "empty");
    EXPECT_FALSE(second->handOverPending());
    RunSeconds(40);
    EXPECT_EQ(Slot(), "empty") << "nothing comes back until a screen asks";

    // Once the mediation banner is up, clearing stops its reload and leaves it showing.
    second->LoadBannerAds();
    RunSeconds(8.5f);
    ASSERT_EQ(Slot(), "mediation");
    second->DestroyBanner();
    EXPECT_FALSE(second->reloadCollapPending());
    RunSeconds(31);
    EXPECT_EQ(Slot(), "mediation");
}

TEST_F(BannerSlot, TheSwitchesDecideWhichBannerMayShow) {
    struct Case {
        const char* name;
        bool banner, collap;
        const char* slot;
    };
    const Case cases[] = {
        {"banners off", false, true, "empty"},
        {"collapsible off", true, false, "mediation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        second->DestroyBanner();
        ads->HideBanner();
        remote->banner_ad_on_off = c.banner;
        remote->collap_ad_on_off = c.collap;
        second->LoadBannerAds();
        Step(2);
        EXPECT_EQ(Slot(), c.slot);
        RunSeconds(31);
        EXPECT_EQ(Slot(), c.slot) << "and again after a refresh";
    }
}

TEST_F(BannerSlot, TheMediumRectangleTakesTheBannersPlaceButDoesNotGiveItBack) {
    remote->mrec_ad_id = "fedcba9876543210";
    ads->InitializeMRecAds();
    RunSeconds(2.1f);
    ads->ShowBannerOnly();
    ads->ShowMRECsBottom();
    EXPECT_FALSE(network->IsVisible(AdFormat::Banner));
    EXPECT_TRUE(network->IsVisible(AdFormat::Mrec));
    EXPECT_EQ(network->Position(AdFormat::Mrec), AdPosition::BottomCenter);
    ads->HideMRECs();
    ads->HideMRECs();
    EXPECT_FALSE(network->IsVisible(AdFormat::Mrec));
    EXPECT_FALSE(network->IsVisible(AdFormat::Banner));

    engine::Prefs::SetInt("Noads", 1);
    ads->ShowMRECsCenter();
    EXPECT_FALSE(network->IsVisible(AdFormat::Mrec)) << "no MREC with Noads";
}

}  // namespace
}  // namespace game::test
