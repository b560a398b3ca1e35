// The simulated ads on screen: the banner at the bottom, the full-screen card over everything
// with its close button, and the rewarded video's countdown to its reward. The pictures are kept
// as artefacts of the test run, to look at.

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/ConsentService.h"
#include "game/ads/GDPRManager.h"
#include "game/scenes/Scenes.h"
#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

class Overlay : public AdsWorld {
protected:
    Overlay() : AdsWorld(true) {
        AdOverlay::SetLayout(BuildAdOverlay);
        AdOverlay::Create();
        StartAds();
        RunSeconds(1.1f);  // the banner exists
    }
    // The colour of the screen at a point given in 1080 x 1920 reference units, y-up.
    engine::Rgba8 PixelAt(float x, float y) const {
        const engine::Image shot = engine::Renderer::Current()->ReadPixels();
        const float scale = static_cast<float>(shot.width) / 1080;
        return shot.At(static_cast<int>(x * scale), static_cast<int>((1920 - y) * scale));
    }
    void Keep(const char* name) {
        const std::string path = (std::filesystem::current_path() / name).string();
        ASSERT_TRUE(engine::Renderer::Current()->Screenshot(path));
        Step();
    }
    void TapAt(float x, float y) {
        const float scale = 540.0f / 1080;
        const engine::Vector2 point{x * scale, y * scale};
        engine::InputSystem* input = engine::InputSystem::Current();
        input->InjectPointerMove(point);
        input->InjectPointerDown(point);
        Step();
        input->InjectPointerUp(point);
        Step();
    }
};

TEST_F(Overlay, TheBannerSitsAtTheBottomAndTheInterstitialCoversTheScreenUntilClosed) {
    ads->ShowBannerOnly();
    Step(2);
    EXPECT_EQ(PixelAt(540, 20), (engine::Rgba8{17, 24, 39, 255})) << "the banner's ink";
    EXPECT_NE(PixelAt(540, 960), (engine::Rgba8{17, 24, 39, 255}));
    Keep("ad_banner.png");

    int completions = 0;
    ads->ShowAdUnit([&] { ++completions; }, "play_click");
    Step(2);
    EXPECT_EQ(PixelAt(540, 1116), (engine::Rgba8{245, 158, 11, 255})) << "the card's picture";
    Keep("ad_interstitial.png");

    TapAt(930, 1550);  // the close button at the card's top-right corner
    Step();
    EXPECT_FALSE(network->Showing());
    EXPECT_EQ(completions, 1);
    EXPECT_NE(PixelAt(540, 1116), (engine::Rgba8{245, 158, 11, 255}));
}

TEST_F(Overlay, ARewardedVideoRewardsOnlyOnceItHasPlayedToItsEnd) {
    RunSeconds(0.5f);
    int rewards = 0;
    ads->ShowRewardVideo([&] { ++rewards; });
    RunSeconds(network->settings().watchSeconds - 0.5f);
    EXPECT_GT(network->RewardCountdown(), 0);
    RunSeconds(1);
    EXPECT_EQ(network->RewardCountdown(), 0);
    EXPECT_EQ(network->Showing(), AdFormat::Rewarded) << "the player still closes it";
    EXPECT_EQ(rewards, 0) << "the game is paused behind the ad";
    network->CloseShown();
    RunSeconds(1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(Overlay, TapsReachTheGameWhereNoAdShows) {
    engine::GameObject* screen = engine::GameObject::CreateUI("Screen");
    screen->AddComponent<engine::ui::Canvas>();
    screen->AddComponent<engine::ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
    engine::GameObject* button = engine::GameObject::CreateUI("Button", screen->transform());
    button->rectTransform()->SetAnchors({0, 0}, {1, 1});
    button->rectTransform()->SetSizeDelta({0, 0});
    button->AddComponent<engine::ui::Image>();
    int taps = 0;
    button->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { ++taps; });
    Step();
    ads->ShowBannerOnly();
    Step(2);
    TapAt(540, 960);
    EXPECT_EQ(taps, 1);
    TapAt(540, 40);
    EXPECT_EQ(taps, 1) << "the banner takes its own taps";
}

// Like the real format: expanded about a medium rectangle tall, never half the screen; its
// collapse control folds it; a tap on the ad is a click and never reaches the game beneath.
TEST_F(Overlay, TheCollapsibleBannerExpandsAsTheRealFormatAndFoldsWithItsControl) {
    engine::GameObject* screen = engine::GameObject::CreateUI("Screen");
    screen->AddComponent<engine::ui::Canvas>();
    screen->AddComponent<engine::ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
    engine::GameObject* game = engine::GameObject::CreateUI("Game", screen->transform());
    game->rectTransform()->SetAnchors({0, 0}, {1, 1});
    game->rectTransform()->SetSizeDelta({0, 0});
    game->AddComponent<engine::ui::Image>();
    int gameTaps = 0;
    game->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { ++gameTaps; });
    auto* second = engine::GameObject::Create("Second")->AddComponent<SecondNetworkAdsManager>();
    int opened = 0, clicks = 0;
    AdEvents& events = network->Events(AdFormat::Collapsible);
    events.OnAdExpandedEvent +=
        engine::Delegate<const AdInfo&>::Anonymous([&](const AdInfo&) { ++opened; });
    events.OnAdClickedEvent +=
        engine::Delegate<const AdInfo&>::Anonymous([&](const AdInfo&) { ++clicks; });
    network->SetExpandRoom(AdOverlay::kExpandedHeight);  // a screen with room for it
    second->LoadBannerAds();
    Step(3);
    ASSERT_TRUE(network->expanded());
    EXPECT_EQ(opened, 1);
    // The ad's green, a little darker under the pointer; the game beneath is white.
    const auto ad = [this](float x, float y) {
        const engine::Rgba8 p = PixelAt(x, y);
        return p.r < 20 && p.g > 80 && p.g < 100 && p.b < 80;
    };
    EXPECT_TRUE(ad(300, 700)) << "a medium rectangle's height above the bottom";
    EXPECT_FALSE(ad(300, 800)) << "and no more";
    Keep("ad_collapsible_expanded.png");

    TapAt(540, 500);  // the ad itself
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(network->expanded()) << "a click does not fold it";
    EXPECT_EQ(gameTaps, 0);

    TapAt(980, 795);  // the collapse control on the top edge, at the right
    EXPECT_FALSE(network->expanded());
    EXPECT_EQ(gameTaps, 0);
    EXPECT_TRUE(ad(300, 100)) << "a banner now";
    EXPECT_FALSE(ad(300, 400));
    Keep("ad_collapsible_folded.png");

    TapAt(540, 100);  // the folded banner: a click, not a new expansion
    Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(network->expanded());
    EXPECT_EQ(opened, 1);
    TapAt(540, 960);
    EXPECT_EQ(gameTaps, 1) << "the game still gets taps above the banner";
}

TEST_F(Overlay, TheConsentFormWaitsForThePlayersAnswer) {
    ConsentSettings settings;
    settings.formRequired = true;
    settings.answerSeconds = 0.1f;
    settings.formSeconds = 600;
    world.EmplaceService<ConsentService>(settings);
    auto* gdpr = engine::GameObject::Create("GDPRManager")->AddComponent<GDPRManager>();
    gdpr->StartFetchData();
    RunSeconds(1);
    ASSERT_EQ(ConsentService::Current().ShowingForm(), ConsentService::Form::Consent);
    Keep("ad_consent_form.png");

    TapAt(333, 645);  // "Do not consent"
    EXPECT_EQ(ConsentService::Current().ShowingForm(), ConsentService::Form::None);
    EXPECT_FALSE(gdpr->CanRequestAds());
    EXPECT_FALSE(gdpr->isFetchDone);
}

}  // namespace
}  // namespace game::test
