#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/PaintingWorld.h"

namespace game::test {
namespace {

using ScreenshotTest = PaintingWorld;

constexpr int kIndonesia = 1;
constexpr int kTurkey = 162;

// Whether the frame shows `hex` (as "E30A17") at a window point, within a little blending.
::testing::AssertionResult ShowsColour(engine::Vector2 point, const std::string& hex) {
    const engine::Rgba8 p = engine::Renderer::Current()->ReadPixel(static_cast<int>(point.x),
                                                                   static_cast<int>(point.y));
    const engine::Color want = engine::Color::FromHex("#" + hex);
    const auto near = [](std::uint8_t v, float c) { return std::abs(v - c * 255) <= 24; };
    if (near(p.r, want.r) && near(p.g, want.g) && near(p.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgb(" << int{p.r} << ", " << int{p.g} << ", "
                                         << int{p.b} << ") where #" << hex << " should be";
}

// Kept as artefacts of the test run, to look at: a flag mid-paint (one layer painted, a splash
// under way), the first level's first guided step, and a won flag's tick and burst. Each picture
// must show its flag's colours where they belong: a painted layer in its colour, an unpainted one
// blank, and the guided step's colour button bright beside a dimmed one.
// The red of the first flag's two colours (the other is white).
std::string RedOf(const Flag& flag) {
    for (const engine::Ref<ColorButton>& button : flag.ColorButtons()) {
        if (button->Color().ToHex() != "FFFFFF")
            return button->Color().ToHex();
    }
    return "none";
}

TEST_F(ScreenshotTest, PaintingMoments) {
    const struct {
        const char* file;
        std::function<void()> play;
        std::function<void(const Flag&)> check;
    } moments[] = {
        {"painting_mid_paint.png",
         [&] {
             Flag& flag = *Play(kTurkey);
             Tap(*Button(flag, "E30A17"));
             TapAt(FlagPoint(flag, {0.1f, 0.9f}));  // the red field
             RunSeconds(0.6f);
             Tap(*Button(flag, "FFFFFF"));
             TapAt(FlagPoint(flag, {0.29f, 0.5f}));  // the crescent
             RunSeconds(0.05f);
         },
         [&](const Flag& flag) {
             EXPECT_TRUE(ShowsColour(FlagPoint(flag, {0.1f, 0.9f}), "E30A17"));
             EXPECT_TRUE(ShowsColour(FlagPoint(flag, {0.9f, 0.1f}), "E30A17"));
         }},
        {"painting_tutorial_first_step.png",
         [&] {
             DataManager::Instance()->gameData().IsCompleteTutorial = false;
             Play(kIndonesia);
             RunSeconds(0.3f);
         },
         [&](const Flag& flag) {
             // Both layers still unpainted (the blank paper #E4E6EB or its hatch); the red button
             // offered, the white one dimmed.
             for (const engine::Vector2 uv : {engine::Vector2{0.1f, 0.85f}, {0.1f, 0.15f}}) {
                 const engine::Vector2 at = FlagPoint(flag, uv);
                 EXPECT_TRUE(ShowsColour(at, "E4E6EB") || ShowsColour(at, "B8BECA")) << uv.y;
             }
             const auto centreOf = [](const ColorButton* button) {
                 return button->gameObject()->rectTransform()->worldRect().center();
             };
             const engine::Vector2 red = centreOf(Button(flag, RedOf(flag)));
             EXPECT_TRUE(ShowsColour(red + engine::Vector2{-15, 15}, RedOf(flag)));
             EXPECT_FALSE(ShowsColour(centreOf(Button(flag, "FFFFFF")), "FFFFFF"));
         }},
        {"painting_won.png",
         [&] {
             Flag& flag = *Play(kIndonesia);
             flag.HandleUseHint();
             flag.HandleUseHint();
             RunSeconds(1.2f);
         },
         [&](const Flag& flag) {
             EXPECT_TRUE(ShowsColour(FlagPoint(flag, {0.1f, 0.85f}), RedOf(flag)));
             EXPECT_TRUE(ShowsColour(FlagPoint(flag, {0.1f, 0.15f}), "FFFFFF"));
         }},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.file);
        moment.play();
        moment.check(*manager->CurrentFlag.Get());
        const std::string path = (std::filesystem::current_path() / moment.file).string();
        ASSERT_TRUE(renderer->Screenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        manager->DestroyFlag();
        Step();
    }
}

}  // namespace
}  // namespace game::test
