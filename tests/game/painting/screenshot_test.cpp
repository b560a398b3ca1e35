#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/PaintingWorld.h"

namespace game::test {
namespace {

using ScreenshotTest = PaintingWorld;

constexpr int kIndonesia = 1;
constexpr int kTurkey = 162;

// Kept as artefacts of the test run, to look at: a flag mid-paint (one layer painted, a splash
// under way), the first level's first guided step, and a won flag's tick and burst.
TEST_F(ScreenshotTest, PaintingMoments) {
    const struct {
        const char* file;
        std::function<void()> play;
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
         }},
        {"painting_tutorial_first_step.png",
         [&] {
             DataManager::Instance()->gameData().IsCompleteTutorial = false;
             Play(kIndonesia);
             RunSeconds(0.3f);
         }},
        {"painting_won.png",
         [&] {
             Flag& flag = *Play(kIndonesia);
             flag.HandleUseHint();
             flag.HandleUseHint();
             RunSeconds(1.2f);
         }},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.file);
        moment.play();
        const std::string path = (std::filesystem::current_path() / moment.file).string();
        ASSERT_TRUE(renderer->Screenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        manager->DestroyFlag();
        Step();
    }
}

}  // namespace
}  // namespace game::test
