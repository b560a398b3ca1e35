// Failed loads retry with their back-off, forever; a success starts the sequence again. The
// medium rectangle's handlers are there once however often it is set up.

#include <gmock/gmock.h>

#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;

// The game times at which a format's loads answer, filled or failed.
class AnswerTimes {
public:
    explicit AnswerTimes(AdEvents& events) {
        events.OnAdLoadFailedEvent +=
            engine::Delegate<const AdError&>::Anonymous([this](const AdError&) { Record(); });
        events.OnAdLoadedEvent +=
            engine::Delegate<const AdInfo&>::Anonymous([this](const AdInfo&) { Record(); });
    }
    // The whole seconds between consecutive answers, from the `from`th on.
    std::vector<int> Gaps(size_t from = 0) const {
        std::vector<int> gaps;
        for (size_t i = from + 1; i < times_.size(); ++i) {
            gaps.push_back(static_cast<int>(std::lround(times_[i] - times_[i - 1])));
        }
        return gaps;
    }
    size_t count() const { return times_.size(); }

private:
    void Record() { times_.push_back(engine::Time::time()); }
    std::vector<float> times_;
};

using Retries = AdsWorld;

TEST_F(Retries, InterstitialLoadFailuresBackOffUpToAMinuteAndASuccessResetsIt) {
    AnswerTimes answers(network->Events(AdFormat::Interstitial));
    network->SetOutcome(AdFormat::Interstitial, AdOutcome::NoFill);
    ads->LoadAdsMAX();
    RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    EXPECT_THAT(answers.Gaps(), ElementsAre(2, 4, 8, 16, 32, 64, 64));

    network->SetOutcome(AdFormat::Interstitial, AdOutcome::Fill);
    RunSeconds(64);
    ASSERT_TRUE(network->IsReady(AdFormat::Interstitial));
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);

    network->SetOutcome(AdFormat::Interstitial, AdOutcome::NoFill);
    ads->ShowAdUnit([] {}, "next");
    network->CloseShown();  // the reload half a second later fails, then retries
    const size_t before = answers.count();
    RunSeconds(7);
    EXPECT_THAT(answers.Gaps(before), ElementsAre(2, 4));
}

TEST_F(Retries, EveryLoadingFormatOfTheMediationNetworkBacksOffTheSameWay) {
    remote->mrec_ad_id = "fedcba9876543210";
    const AdFormat formats[] = {AdFormat::Rewarded, AdFormat::Banner, AdFormat::Mrec};
    std::vector<std::unique_ptr<AnswerTimes>> answers;
    for (AdFormat format : formats) {
        network->SetOutcome(format, AdOutcome::NoFill);
        answers.push_back(std::make_unique<AnswerTimes>(network->Events(format)));
    }
    ads->LoadAdsMAX();
    RunSeconds(3 + 2 + 4 + 8 + 0.5f);
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(std::string(AdFormatName(formats[i])));
        EXPECT_THAT(answers[i]->Gaps(), ElementsAre(2, 4, 8));
    }
}

TEST_F(Retries, TheMediumRectangleSetUpTwiceReportsEachEventOnce) {
    remote->mrec_ad_id = "fedcba9876543210";
    ads->InitializeMRecAds();  // from the remote settings' step
    ads->LoadAdsMAX();         // and again when the network has started
    RunSeconds(3);
    ads->ShowMRECsCenter();
    Step(2);
    EXPECT_EQ(reports->Count("revenue MREC"), 1);
    EXPECT_EQ(network->Events(AdFormat::Mrec).OnAdRevenuePaidEvent.Count(), 1);
}

}  // namespace
}  // namespace game::test
