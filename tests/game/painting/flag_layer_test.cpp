#include <gtest/gtest.h>

#include "engine/ui/SoftMask.h"
#include "game/painting/FlagPictures.h"
#include "support/PaintingWorld.h"

namespace game::test {
namespace {

using engine::Color;

constexpr int kIndonesia = 1;  // red over white
constexpr int kJapan = 9;      // a red disc on white
constexpr int kGreece = 31;    // blue and white, each drawn in several steps

using FlagLayerTest = PaintingWorld;

float SplashScale(const FlagLayer& layer) {
    return layer._paintFxImage->transform()->localScale().x;
}
bool Shown(const FlagLayer& layer) {
    return layer.gameObject()->GetComponent<engine::ui::SoftMask>()->showMaskGraphic();
}

bool IsBlank(engine::Rgba8 pixel) {
    return pixel == kBlankPaper || pixel == kBlankHatch;
}

// How many pixels of `area` (screen pixels, y-up) show the blank look.
int BlankPixels(engine::Renderer& renderer, engine::Rect area) {
    int blank = 0;
    for (int y = int(area.y) + 1; y < int(area.y + area.height) - 1; ++y) {
        for (int x = int(area.x) + 1; x < int(area.x + area.width) - 1; ++x) {
            blank += IsBlank(renderer.ReadPixel(x, y)) ? 1 : 0;
        }
    }
    return blank;
}

TEST_F(FlagLayerTest, PaintFloodsFromTheTapAndShowsTheLayerAfterHalfASecond) {
    Flag* flag = Play(kIndonesia);
    FlagLayer& red = *flag->GetLayer(1);
    Tap(*Button(*flag, "E70011"));
    const engine::Vector2 tapped = FlagPoint(*flag, {0.2f, 0.8f});
    TapAt(tapped);

    EXPECT_TRUE(red.IsPainted());  // at once, before the effect
    EXPECT_EQ(Played(Sounds::Paint), 1);
    EXPECT_FALSE(Shown(red));
    const engine::Vector3 splashAt = red._paintFxImage->transform()->position();
    EXPECT_NEAR(splashAt.x, tapped.x, 0.5f);
    EXPECT_NEAR(splashAt.y, tapped.y, 0.5f);
    EXPECT_GT(SplashScale(red), 0);
    EXPECT_LT(SplashScale(red), FlagLayer::kSplashScale);

    RunSeconds(FlagLayer::kSplashSeconds);
    EXPECT_TRUE(Shown(red));
    EXPECT_EQ(SplashScale(red), 0);
    EXPECT_EQ(renderer->ReadPixel(int(tapped.x), int(tapped.y)), (engine::Rgba8{231, 0, 17, 255}));
    const engine::Vector2 below = FlagPoint(*flag, {0.2f, 0.2f});
    // The white layer is unpainted: it shows its blank look, not white.
    EXPECT_TRUE(IsBlank(renderer->ReadPixel(int(below.x), int(below.y))));

    // The same colour again: no sound, no splash, no pulse.
    const std::size_t pulses = vibration->calls.size();
    TapAt(FlagPoint(*flag, {0.7f, 0.7f}));
    Step();
    EXPECT_EQ(Played(Sounds::Paint), 1);
    EXPECT_EQ(SplashScale(red), 0);
    EXPECT_EQ(vibration->calls.size(), pulses);

    // Another colour repaints it, from the new tap.
    Tap(*Button(*flag, "FFFFFF"));
    TapAt(FlagPoint(*flag, {0.7f, 0.7f}));
    EXPECT_EQ(Played(Sounds::Paint), 2);
    EXPECT_TRUE(red.IsPainted());
    EXPECT_EQ(red.currentColor(), Color::white);
    EXPECT_FALSE(red.IsPaintedCorrectColor());
}

// White paint must show: the tutorial's last step paints the white stripe.
TEST_F(FlagLayerTest, PaintingWhiteChangesTheBlankLook) {
    Flag* flag = Play(kIndonesia);
    FlagLayer& white = *flag->GetLayer(2);
    const engine::Vector2 at = FlagPoint(*flag, {0.5f, 0.25f});
    Step();
    EXPECT_TRUE(white.IsBlankShown());
    EXPECT_TRUE(IsBlank(renderer->ReadPixel(int(at.x), int(at.y))));
    Tap(*Button(*flag, "FFFFFF"));
    TapAt(at);
    RunSeconds(FlagLayer::kSplashSeconds + 0.1f);
    EXPECT_FALSE(white.IsBlankShown());
    EXPECT_EQ(renderer->ReadPixel(int(at.x), int(at.y)), (engine::Rgba8{255, 255, 255, 255}));

    white.ResetDefault();
    Step();
    EXPECT_TRUE(white.IsBlankShown());
    EXPECT_TRUE(IsBlank(renderer->ReadPixel(int(at.x), int(at.y))));
}

// Tuvalu's crosses lie over the navy canton: unpainted, they must not show the navy beneath.
TEST_F(FlagLayerTest, AnUnpaintedLayerOverAPaintedOneShowsItsBlankLook) {
    constexpr int kTuvalu = 215;
    Flag* flag = Play(kTuvalu);
    FlagLayer& canton = *flag->GetLayer(3);
    const engine::Rect area = canton.rectTransform()->worldRect();
    Step();
    const int blankBefore = BlankPixels(*renderer, area);
    canton.PaintCorrectColor();
    RunSeconds(FlagLayer::kSplashSeconds + 0.1f);
    const int blankAfter = BlankPixels(*renderer, area);
    // The crosses still read blank, a good part of the canton.
    EXPECT_GT(blankAfter, int(area.width * area.height) / 10);
    EXPECT_LT(blankAfter, blankBefore);
    for (int id : {4, 5}) {
        EXPECT_TRUE(flag->GetLayer(id)->IsBlankShown()) << id;
    }
}

TEST_F(FlagLayerTest, TapsLandOnlyWhereTheLayersShapeIsOpaque) {
    Flag* flag = Play(kJapan);
    Tap(*Button(*flag, "BC002D"));
    // Inside the disc's square but outside the disc: the white field beneath takes the tap.
    const engine::Rect disc = flag->GetLayer(2)->rectTransform()->worldRect();
    TapAt({disc.x + 3, disc.y + 3});
    EXPECT_TRUE(flag->GetLayer(1)->IsPainted());
    EXPECT_FALSE(flag->GetLayer(2)->IsPainted());
    TapAt(disc.center());
    EXPECT_TRUE(flag->GetLayer(2)->IsPainted());
}

TEST_F(FlagLayerTest, EveryPictureOfALayerTakesItsTapsAndFloodsWithIt) {
    Flag* flag = Play(kGreece);
    FlagLayer& blue = *flag->GetLayer(1);
    std::vector<FlagLayerPicture*> pictures;
    for (FlagLayerPicture* picture :
         flag->gameObject()->GetComponentsInChildren<FlagLayerPicture>()) {
        if (picture->layer.Get() == &blue) {
            pictures.push_back(picture);
        }
    }
    ASSERT_EQ(pictures.size(), 2u);  // blue comes up at three places
    Tap(*Button(*flag, "0D5EAF"));
    Tap(*pictures.back());
    EXPECT_TRUE(blue.IsPainted());
    EXPECT_FALSE(flag->GetLayer(2)->IsPainted());
    RunSeconds(FlagLayer::kSplashSeconds);
    for (FlagLayerPicture* picture : pictures) {
        EXPECT_TRUE(picture->gameObject()->GetComponent<engine::ui::SoftMask>()->showMaskGraphic());
        EXPECT_EQ(picture->gameObject()->GetComponent<engine::ui::Image>()->color().ToHex(),
                  "0D5EAF");
    }
}

TEST_F(FlagLayerTest, AHintFloodsFromTheCentreAndTheNextTapFromWhereItLands) {
    Flag* flag = Play(kIndonesia);
    FlagLayer& red = *flag->GetLayer(1);
    red.PaintCorrectColor();
    EXPECT_EQ(red._paintFxImage->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    RunSeconds(1);
    Tap(*Button(*flag, "FFFFFF"));
    const engine::Vector2 tapped = FlagPoint(*flag, {0.9f, 0.9f});
    TapAt(tapped);
    EXPECT_NEAR(red._paintFxImage->transform()->position().x, tapped.x, 0.5f);
}

TEST_F(FlagLayerTest, ResetBlanksTheLayerEvenWhileItsSplashRuns) {
    Flag* flag = Play(kIndonesia);
    FlagLayer& red = *flag->GetLayer(1);
    red.Paint(Color::red);
    Step(5);
    red.ResetDefault();
    RunSeconds(1);
    EXPECT_FALSE(red.IsPainted());
    EXPECT_FALSE(Shown(red));
    EXPECT_EQ(red.gameObject()->GetComponent<engine::ui::Image>()->color(), Color::white);
    EXPECT_EQ(red.currentColor(), Color::clear);
}

// The correct-colour test compares 8-bit RGB: rounding and alpha never matter.
TEST_F(FlagLayerTest, TheCorrectColourIsJudgedIn8BitRgb) {
    const struct {
        const char* name;
        Color correct;
        Color painted;  // clear: left unpainted
        bool correctAfter;
    } cases[] = {
        {"exact", Color::FromHex("#e70011"), Color::FromHex("#e70011"), true},
        {"rounds to the same byte",
         Color::FromHex("#e70011"),
         {231.4f / 255, 0.3f / 255, 16.6f / 255, 1},
         true},
        {"alpha ignored", Color::FromHex("#e70011"), Color::FromHex("#e70011").WithAlpha(0.2f),
         true},
        {"one step off", Color::FromHex("#e70011"), Color::FromHex("#e80011"), false},
        {"unpainted, correct black", Color::black, Color::clear, true},
        {"unpainted, correct white", Color::white, Color::clear, false},
    };
    engine::GameObject* canvas = engine::GameObject::CreateUI("Judge");
    canvas->AddComponent<engine::ui::Canvas>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = engine::GameObject::CreateUI("layer", canvas->transform());
        object->AddComponent<engine::ui::Image>();
        object->AddComponent<engine::ui::SoftMask>();
        auto* layer = object->AddComponent<FlagLayer>();
        layer->_correctColor = c.correct;
        layer->Paint(c.painted);
        EXPECT_EQ(layer->IsPaintedCorrectColor(), c.correctAfter);
    }
}

using ColorButtonTest = PaintingWorld;

TEST_F(ColorButtonTest, APressPopsPulsesAndReportsItselfOncePerPressAfterReenabling) {
    Flag* flag = Play(kIndonesia);
    ColorButton* red = Button(*flag, "E70011");
    int clicks = 0;
    red->Clicked += engine::Delegate<ColorButton*>::Anonymous([&](ColorButton* sender) {
        EXPECT_EQ(sender, red);
        ++clicks;
    });
    red->SetEnabled(false);
    red->SetEnabled(true);
    red->gameObject()->SetActive(false);
    red->gameObject()->SetActive(true);
    EXPECT_EQ(red->Button()->onClick.listenerCount(), 1);

    Tap(*red);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Played(Sounds::Pop), 1);
    EXPECT_EQ(vibration->calls.back(), (engine::RecordingVibration::Call{
                                           engine::RecordingVibration::Call::Kind::Pulse, 50}));

    red->SetEnabled(false);
    Tap(*red);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game::test
