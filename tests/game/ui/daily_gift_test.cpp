// The daily gift popup in the Gameplay scene: readiness by the device's local day (midnight,
// clock changes, unreadable stored text), the plain and doubled claims through the ad facade, and
// the close rule of the first opening.

#include <gmock/gmock.h>

#include "engine/app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/ads/AdSlots.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/ui/DailyGiftBox.h"
#include "game/ui/DailyGiftView.h"
#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

using engine::DeviceClock;
using engine::Prefs;

void SetClock(std::string_view text) {
    const auto at = DeviceClock::Parse(text);
    ASSERT_TRUE(at) << text;
    DeviceClock::Set(*at);
}

class DailyGift : public AdsWorld {
protected:
    DailyGift() {
        GameSettings settings = FastSettings();
        settings.ads = InstantAds();
        RegisterGameScenes(settings);
        network = &AdNetwork::Current();  // the scenes' own simulated network
        engine::SceneManager::LoadScene(kGameplayScene);
        Step(2);
        DataManager::Instance()->Init();
        SetClock("2026-03-10 12:00");
    }
    ~DailyGift() override { DeviceClock::Reset(); }

    static DailyGiftView& Gift() { return *UIManager::Instance()->GetView<DailyGiftView>(); }
    static engine::GameObject& At(std::string_view path) {
        engine::GameObject* found =
            engine::ScenarioRunner::FindPath(std::string("DailyGiftView/").append(path));
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static int Hints() { return DataManager::Instance()->GetHint(); }
    static std::string Label() {
        return At("TutorialLabelText").GetComponent<engine::ui::Text>()->text();
    }

    // Opens the popup and a box; the reward is drawn.
    void OpenBox() {
        Gift().Show();
        Step();
        Tap(At("Gift2"));
        ASSERT_TRUE(At("ConfirmView").activeSelf());
        RunSeconds(0.6f);  // the claim buttons slide into place
    }
    // A plain claim, through an interstitial when one is shown.
    void ClaimPlainly() {
        OpenBox();
        Tap(At("ButtonClaim"));
        if (network->Showing())
            network->CloseShown();
        RunSeconds(0.3f);
    }
};

TEST_F(DailyGift, ReadinessFollowsTheLocalDay) {
    EXPECT_FALSE(Prefs::HasKey(DailyGiftView::RESET));
    EXPECT_TRUE(Gift().IsReady());
    EXPECT_EQ(Prefs::GetString(DailyGiftView::RESET), "2026-03-09")
        << "a first run records yesterday";

    SetClock("2026-03-10 23:59");
    ClaimPlainly();
    EXPECT_EQ(Prefs::GetString(DailyGiftView::RESET), "2026-03-10");
    EXPECT_FALSE(Gift().IsReady());

    // The clock set by hand: each step from the claim above.
    const struct {
        const char* clock;
        bool ready;
    } cases[] = {
        {"2026-03-11 00:00", true},   // the next local midnight
        {"2026-03-10 00:00", false},  // the same day, earlier
        {"2026-03-01 08:00", true},   // moved back: a claim after today is unreadable
        {"2027-01-01 00:00", true},   // moved forward
    };
    for (const auto& c : cases) {
        SetClock(c.clock);
        EXPECT_EQ(Gift().IsReady(), c.ready) << c.clock;
    }
}

TEST_F(DailyGift, StoredTextThatIsNoDateCountsAsAFirstRun) {
    engine::LogCapture log;
    for (const char* stored : {"", "yesterday", "2026-02-30", "10/03/2026"}) {
        Prefs::SetString(DailyGiftView::RESET, stored);
        EXPECT_TRUE(Gift().IsReady()) << stored;
        EXPECT_EQ(Prefs::GetString(DailyGiftView::RESET), "2026-03-09") << stored;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is no date")) << stored;
        log.Clear();
    }
}

// A claim dated after today (the clock was set ahead and back, or the text is made up) would
// close the gift until that day: it reads as unreadable, is logged once and is kept until the
// next claim replaces it.
TEST_F(DailyGift, AStoredDayAfterTodayLeavesTheGiftReady) {
    engine::LogCapture log;
    Prefs::SetString(DailyGiftView::RESET, "2099-01-01");
    EXPECT_TRUE(Gift().IsReady());
    EXPECT_TRUE(Gift().IsReady());
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.text.find("lies after today") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1) << "logged once";
    EXPECT_EQ(Prefs::GetString(DailyGiftView::RESET), "2099-01-01") << "kept until a claim";

    const int before = Hints();
    ClaimPlainly();
    EXPECT_GT(Hints(), before);
    EXPECT_EQ(Prefs::GetString(DailyGiftView::RESET), "2026-03-10");
    EXPECT_FALSE(Gift().IsReady());
}

TEST_F(DailyGift, DoubledClaimNeedsTheWholeRewardedVideo) {
    StartAds();
    RunSeconds(0.5f);
    OpenBox();
    const int value = Gift().hintValue();
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 3);
    EXPECT_EQ(At("ValueText").GetComponent<engine::ui::Text>()->text(),
              value == 1 ? std::string("1 Hint") : fmt::format("{} Hints", value));

    Tap(At("ButtonX2"));
    ASSERT_EQ(network->Showing(), AdFormat::Rewarded);
    network->CloseShown();  // before the end: nothing claimed, the reward page stays
    RunSeconds(1);
    EXPECT_EQ(Hints(), 0);
    EXPECT_TRUE(Gift().isShowing());
    EXPECT_TRUE(At("ConfirmView").activeSelf());

    Tap(At("ButtonX2"));
    ASSERT_EQ(network->Showing(), AdFormat::Rewarded);
    network->GrantShownReward();
    Step();
    network->CloseShown();
    RunSeconds(0.5f);
    EXPECT_EQ(Hints(), 2 * value);
    EXPECT_FALSE(Gift().isShowing());
    EXPECT_FALSE(Gift().IsReady());
    EXPECT_TRUE(At("RewardView").activeSelf());
    EXPECT_FALSE(At("ConfirmView").activeSelf());
}

// The home screen's gift button: the banner's delayed reload is called off before the ad, and a
// popup that is gone by the time the ad closes is left alone. (That the popup opens when the ad
// closes is played through by a scenario.)
TEST_F(DailyGift, TheGiftButtonCallsOffTheBannerAndOutlivesThePopup) {
    engine::LogCapture log;
    OpenReturningHome();
    StartAds();
    RunSeconds(0.5f);
    GameManager::Instance()->SetShowCollapWithDelay(true);
    engine::GameObject* button = engine::ScenarioRunner::FindPath("HomeView/GiftButton");
    ASSERT_NE(button, nullptr);

    Tap(*button);
    ASSERT_EQ(network->Showing(), AdFormat::Interstitial);
    RunSeconds(GameManager::kBannerReloadDelay + 1);
    const auto lines = log.lines();
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const engine::LogCapture::Line& line) {
        return line.text.ends_with("=LOAD");
    })) << "the banner's delayed reload is off";
    EXPECT_FALSE(Gift().isShowing());

    engine::Object::Destroy(Gift().gameObject());
    Step();
    network->CloseShown();
    RunSeconds(0.5f);
    EXPECT_EQ(UIManager::Instance()->GetView<DailyGiftView>(), nullptr);
}

TEST_F(DailyGift, TheFirstOpeningMustBeClaimedAndAClaimedDayOnlyCloses) {
    Gift().Show();
    EXPECT_FALSE(At("CloseButton").activeSelf()) << "a ready gift on the first opening";
    EXPECT_EQ(Label(), DailyGiftView::kReadyText);
    Gift().Hide();

    ClaimPlainly();
    EXPECT_GE(Hints(), 1);
    EXPECT_FALSE(Gift().isShowing());

    Gift().Show();
    Step();
    EXPECT_EQ(Label(), DailyGiftView::kTomorrowText);
    EXPECT_TRUE(At("CloseButton").activeSelf());
    EXPECT_TRUE(At("Block").activeSelf());
    EXPECT_FALSE(At("Gift1").GetComponent<DailyGiftBox>()->enabled());
    const int hints = Hints();
    Tap(At("Gift1"));  // covered: nothing opens
    EXPECT_FALSE(At("ConfirmView").activeSelf());

    Tap(At("CloseButton"));
    if (network->Showing())
        network->CloseShown();
    RunSeconds(0.3f);
    EXPECT_FALSE(Gift().isShowing());
    EXPECT_EQ(Hints(), hints);
    EXPECT_EQ(Prefs::GetString(DailyGiftView::RESET), "2026-03-10");
}

// Once medium rectangles load, the bottom one shows under the popup: every control of both of
// the popup's pages stays clear of it and takes its tap, on every screen.
class DailyGiftOverMrec : public AdsWorld, public ::testing::WithParamInterface<engine::Vector2> {
protected:
    DailyGiftOverMrec() {
        engine::ui::Screen::SetSize(GetParam());
        GameSettings settings = FastSettings();
        settings.ads = InstantAds();
        RegisterGameScenes(settings);
        engine::SceneManager::LoadScene(kGameplayScene);
        Step(2);
        DataManager::Instance()->Init();
    }
    ~DailyGiftOverMrec() override { engine::ui::Screen::SetSize(std::nullopt); }

    void ExpectTappableClearOfTheMrec(const char* path) {
        engine::GameObject* control =
            engine::ScenarioRunner::FindPath(std::string("DailyGiftView/") + path);
        ASSERT_NE(control, nullptr) << path;
        const engine::Vector2 screen = GetParam();
        const engine::Vector2 mrec = kMrecSlot * (screen.x / 1080);
        const engine::Rect slot{(screen.x - mrec.x) / 2, 0, mrec.x, mrec.y};
        const engine::Rect area = control->rectTransform()->worldRect();
        EXPECT_GE(area.y, slot.yMax()) << path << " reaches into the medium rectangle";
        const auto hits = engine::ui::EventSystem::Current().RaycastAll(area.center());
        ASSERT_FALSE(hits.empty()) << path;
        EXPECT_TRUE(hits.front().gameObject == control ||
                    hits.front().gameObject->transform()->IsChildOf(control->transform()))
            << "a tap on " << path << " lands on " << hits.front().gameObject->GetName();
    }
};

TEST_P(DailyGiftOverMrec, EveryControlOfThePopupIsClearOfTheMrec) {
    DailyGiftView& gift = *UIManager::Instance()->GetView<DailyGiftView>();
    gift.Show();
    gift.CloseButton->SetActive(true);  // hidden on the first opening of a run, shown later
    Step();
    for (const char* path : {"Gift1", "Gift2", "Gift3", "CloseButton"}) {
        ExpectTappableClearOfTheMrec(path);
    }
    gift.ShowConfirmView();
    RunSeconds(0.7f);  // the claim buttons slide into place
    for (const char* path : {"ButtonClaim", "ButtonX2"}) {
        ExpectTappableClearOfTheMrec(path);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyGiftOverMrec,
                         ::testing::Values(engine::Vector2{540, 960}, engine::Vector2{1080, 1920},
                                           engine::Vector2{405, 720}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace game::test
