#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "MergeGame.h"
#include "engine/render/Camera.h"

namespace game::test {
namespace {

using engine::Rgba8;

// The colours of the buttons' pictures (assets/ui/button_*.svg), told apart by their channels.
bool LooksGreen(Rgba8 p) {
    return p.g > p.r + 40 && p.g > p.b + 40;
}
bool LooksBlue(Rgba8 p) {
    return p.b > p.r + 40 && p.b > p.g + 20;
}
bool LooksOrange(Rgba8 p) {
    return p.r > p.g + 40 && p.g > p.b + 40;
}
std::string Describe(Rgba8 p) {
    return fmt::format("rgb({}, {}, {})", p.r, p.g, p.b);
}

// The frame's pixel inside the interface element at PATH below `root`, left of its label.
Rgba8 ButtonPixel(const engine::GameObject& root, const char* path) {
    const engine::Transform* button = root.transform()->Find(path);
    EXPECT_NE(button, nullptr) << path;
    if (!button)
        return {};
    const engine::Rect area = button->gameObject()->rectTransform()->worldRect();
    return engine::Renderer::Current()->ReadPixel(static_cast<int>(area.x + area.width * 0.12f),
                                                  static_cast<int>(area.center().y));
}

// Kept as artefacts of the test run, to look at: a game under way, the pause popup, the new-flag
// popup and the lose popup, on the small and the reference screen. Each picture must show what
// it is of: the flags drawn where they lie, and each popup's buttons in their colours.
TEST(MergeScreenshots, AGameAndItsPopups) {
    for (const ScreenSize screen : {ScreenSize{540, 960}, ScreenSize{1080, 1920}}) {
        SCOPED_TRACE(screen.width);
        MergeGame game(screen, 3);
        const engine::Image emptyBox = engine::Renderer::Current()->ReadPixels();
        const int levels[] = {9, 7, 6, 5, 4, 4, 3, 2, 2, 1, 0, 0, 1, 3, 5, 8};
        float x = -2.5f;
        for (int level : levels) {
            game.Place(level, {x, 1.5f});
            x = x > 2 ? -2.6f : x + 1.3f;
            game.RunSeconds(0.35f);
        }
        game.RunSeconds(2);
        game.DropAt(1.2f);
        game.RunSeconds(0.45f);
        auto shoot = [&](const char* moment) {
            const std::string file =
                fmt::format("merge_{}_{}x{}.png", moment, screen.width, screen.height);
            ASSERT_TRUE(engine::Renderer::Current()->Screenshot(file));
            EXPECT_TRUE(std::filesystem::exists(file));
        };
        shoot("game");
        // Each flag at rest in the box covers what the empty box showed at its centre.
        const engine::Image frame = engine::Renderer::Current()->ReadPixels();
        int flagsDrawn = 0, flagsAtRest = 0;
        for (MergeFlag* flag : MergeGame::Flags()) {
            if (!flag->rigidbody2d->simulated())
                continue;
            ++flagsAtRest;
            const engine::Vector3 at =
                engine::Camera::main()->WorldToScreenPoint(flag->transform()->position());
            const int x = static_cast<int>(at.x), row = frame.height - 1 - static_cast<int>(at.y);
            if (x >= 0 && x < frame.width && row >= 0 && row < frame.height &&
                !(frame.At(x, row) == emptyBox.At(x, row)))
                ++flagsDrawn;
        }
        EXPECT_GE(flagsAtRest, 10);
        EXPECT_EQ(flagsDrawn, flagsAtRest) << "every flag in the box is drawn";

        game.spawner().SpawnMergedFlag(6, {0, -1});
        game.RunSeconds(0.5f);
        shoot("new_flag");
        const Rgba8 close = ButtonPixel(*game.spawner().popupNewFlag, "Panel/btnClose");
        EXPECT_TRUE(LooksGreen(close)) << Describe(close);
        game.spawner().popupNewFlag->SetActive(false);
        game.pause().PauseClick();
        game.Step();
        shoot("pause");
        const engine::GameObject& paused = *game.pause().popupPause;
        const Rgba8 resume = ButtonPixel(paused, "Panel/btnContinue");
        const Rgba8 restart = ButtonPixel(paused, "Panel/btnRestart");
        const Rgba8 home = ButtonPixel(paused, "Panel/btnHome");
        EXPECT_TRUE(LooksGreen(resume)) << Describe(resume);
        EXPECT_TRUE(LooksOrange(restart)) << Describe(restart);
        EXPECT_TRUE(LooksBlue(home)) << Describe(home);
        game.pause().popupPause->SetActive(false);
        game.Place(10, {0, 2.7f})->rigidbody2d->SetGravityScale(0);
        game.RunSeconds(7.2f);
        shoot("lose");
        const engine::GameObject& lost = *game.zone().PopupLose;
        const Rgba8 again = ButtonPixel(lost, "Panel/Buttons/btnRestart");
        const Rgba8 back = ButtonPixel(lost, "Panel/Buttons/btnHome");
        EXPECT_TRUE(LooksGreen(again)) << Describe(again);
        EXPECT_TRUE(LooksBlue(back)) << Describe(back);
    }
}

}  // namespace
}  // namespace game::test
