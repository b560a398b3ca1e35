#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "MergeGame.h"

namespace game::test {
namespace {

// Kept as artefacts of the test run, to look at: a game under way, the pause popup, the new-flag
// popup and the lose popup, on the small and the reference screen.
TEST(MergeScreenshots, AGameAndItsPopups) {
    for (const ScreenSize screen : {ScreenSize{540, 960}, ScreenSize{1080, 1920}}) {
        SCOPED_TRACE(screen.width);
        MergeGame game(screen, 3);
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
        game.spawner().SpawnMergedFlag(6, {0, -1});
        game.RunSeconds(0.5f);
        shoot("new_flag");
        game.spawner().popupNewFlag->SetActive(false);
        game.pause().PauseClick();
        game.Step();
        shoot("pause");
        game.pause().popupPause->SetActive(false);
        game.Place(10, {0, 2.7f})->rigidbody2d->SetGravityScale(0);
        game.RunSeconds(7.2f);
        shoot("lose");
    }
}

}  // namespace
}  // namespace game::test
