// The rate prompt in the Gameplay scene: the completion count that opens it once, the remote
// switch that silences it, the stars leading to the feedback panel or to the review, and the
// store page when the review cannot be had.

#include <gmock/gmock.h>

#include "engine/platform/UrlOpener.h"
#include "game/core/UIManager.h"
#include "game/ui/RateManager.h"
#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

using engine::Prefs;

class RatePrompt : public AdsWorld {
protected:
    RatePrompt() {
        GameSettings settings = FastSettings();
        settings.ads = InstantAds();
        RegisterGameScenes(settings);
        // The fixture keeps raw pointers to both fakes while the world owns them. They are
        // installed before the scene loads because the prompt requests its review preparation as
        // it starts, and that request has to land in the fake.
        auto recording = std::make_unique<engine::RecordingUrlOpener>();
        opener = recording.get();
        world.SetService<engine::UrlOpener>(std::move(recording));
        review = static_cast<FakeReviewService*>(
            world.SetService<ReviewService>(std::make_unique<FakeReviewService>()));
        engine::SceneManager::LoadScene(kGameplayScene);
        Step(2);
    }

    static RateManager& Rate() { return *UIManager::Instance()->rateManager.Get(); }
    // A missing count reads as 1, so the first counted completion stores 2.
    static int DoneRate() { return Prefs::GetInt(RateManager::kDoneRate, 1); }
    // Answers the preparation made when the prompt started.
    void AnswerPreparation(bool ok) {
        ASSERT_TRUE(review->pendingRequest);
        // The stored callback is emptied before it is called, so a request made from inside it is
        // not wiped out, and a second answer with no new request fails the assert above.
        std::exchange(review->pendingRequest, {})(ok);
    }
    std::vector<bool> LitStars() const {
        std::vector<bool> lit;
        for (const auto& star : Rate().starsOn) lit.push_back(star->activeSelf());
        return lit;
    }
    // Sets the stored count to the remote setting, so the very next completion opens the prompt.
    // As it rewrites the count each time, a test can call it again after the prompt has closed.
    void OpenPrompt() {
        Prefs::SetInt(RateManager::kDoneRate, remote->level_show_rate);
        Rate().ShowPopup(false);
        RunSeconds(0.3f);
        ASSERT_TRUE(Rate().IsShown());
    }

    FakeReviewService* review = nullptr;
    engine::RecordingUrlOpener* opener = nullptr;
};

TEST_F(RatePrompt, OpensOnlyOnTheCompletionWhoseCountIsTheRemoteSetting) {
    Prefs::DeleteKey("done_ads");  // interstitials still locked, as on a first install
    remote->level_show_rate = 3;
    struct Completion {
        int countAfter;
        bool opens;
    };
    // The rows build on each other's stored count. The comparison uses the count before the
    // increment: with the setting at 3, the calls find 1, 2, 3 and 4, so the third one opens the
    // prompt and leaves 4 behind.
    for (const auto& [countAfter, opens] :
         std::vector<Completion>{{2, false}, {3, false}, {4, true}, {5, false}}) {
        Rate().ShowPopup(false);
        RunSeconds(0.3f);
        EXPECT_EQ(DoneRate(), countAfter);
        EXPECT_EQ(Rate().IsShown(), opens) << countAfter;
        EXPECT_EQ(AdsManager::IsDone(), countAfter >= 4)
            << "opening unlocks interstitials for good";
        // Also called on rows where nothing opened, so hiding a prompt that is not shown must be
        // harmless.
        Rate().HidePopup();
        RunSeconds(0.3f);
        EXPECT_FALSE(Rate().IsShown());
    }
}

TEST_F(RatePrompt, AStoredCountAtTheLimitStaysThere) {
    // The largest 32-bit int: adding one more completion would overflow, so the count has to stay
    // put.
    Prefs::SetInt(RateManager::kDoneRate, 2147483647);
    Rate().ShowPopup(false);
    EXPECT_EQ(DoneRate(), 2147483647);
    EXPECT_FALSE(Rate().IsShown());
}

TEST_F(RatePrompt, RemoteSwitchesSilenceItWithoutCounting) {
    // The first pass turns the main switch off with the country flag clear; the second turns it on
    // but sets the country flag. Either one alone must silence the prompt, before the count is
    // even written.
    for (const bool offCountry : {false, true}) {
        remote->rate_on_off = offCountry;
        remote->show_rate_off_country = offCountry;
        for (int i = 0; i < 3; ++i) Rate().ShowPopup(false);
        RunSeconds(0.3f);
        EXPECT_FALSE(Prefs::HasKey(RateManager::kDoneRate));
        EXPECT_FALSE(Rate().IsShown());
    }
}

TEST_F(RatePrompt, FewerThanFiveStarsOpenTheFeedbackPanelOnce) {
    OpenPrompt();
    // Star indexes start at 0, so 3 means four stars and 4, used in the later tests, means five.
    Rate().OnStarClick(3);
    EXPECT_THAT(LitStars(), testing::ElementsAre(true, true, true, true, false));
    EXPECT_TRUE(Rate().showFB());
    EXPECT_FALSE(Rate().titleObject->activeSelf());
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Rate().feedbackObj->transform()->localScale().x, 1);

    // A lower choice also puts out the stars above it. The scale is read with no time run in
    // between, so an animation restarting from a smaller size would show.
    Rate().OnStarClick(1);
    EXPECT_THAT(LitStars(), testing::ElementsAre(true, true, false, false, false));
    EXPECT_FLOAT_EQ(Rate().feedbackObj->transform()->localScale().x, 1) << "no second animation";
    EXPECT_TRUE(Rate().IsShown());
    EXPECT_EQ(review->launches, 0);
}

TEST_F(RatePrompt, FiveStarsCloseThePromptAndLaunchTheReview) {
    AnswerPreparation(true);
    OpenPrompt();
    Rate().OnStarClick(4);
    RunSeconds(0.3f);
    EXPECT_FALSE(Rate().IsShown());
    EXPECT_FALSE(Rate().showFB());
    ASSERT_EQ(review->launches, 1);
    // The review was ready but its launch reports failure, which also has to lead to the store
    // page.
    std::exchange(review->pendingLaunch, {})(false);
    EXPECT_THAT(opener->opened, testing::ElementsAre("market://details?id=com.vexil.flags"));
}

TEST_F(RatePrompt, AReviewNotReadyIsRequestedAgainAndFallsBackToTheStorePage) {
    AnswerPreparation(false);
    EXPECT_TRUE(opener->opened.empty()) << "the preparation at start opens nothing";
    OpenPrompt();
    Rate().OnStarClick(4);
    // One request came from the start and one from this click. The click is remembered: a
    // successful answer launches the review without another tap.
    EXPECT_EQ(review->requests, 2);
    AnswerPreparation(true);
    EXPECT_EQ(review->launches, 1);

    // The earlier success was used up by its launch, so a new request is made. When that one
    // fails, the launch count stays at 1 and the store page opens instead.
    OpenPrompt();
    Rate().RateAndReview();
    EXPECT_EQ(review->requests, 3);
    AnswerPreparation(false);
    EXPECT_EQ(review->launches, 1) << "nothing to launch with";
    EXPECT_EQ(opener->opened.size(), 1u);
}

}  // namespace
}  // namespace game::test
