// The performance overlays: their texts, the lines a missing counter leaves out, and the
// switch that shows and hides both.

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/services/FpsDisplay.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

// Fixture with both overlays on one object. The constructor's flag decides whether the world has a
// renderer, so a derived fixture can run the same overlays without one.
class Overlays : public GameWorld {
protected:
    explicit Overlays(bool withRenderer = true) : GameWorld(withRenderer) {
        object = engine::GameObject::Create("PerformanceOverlays");
        fps = object->AddComponent<FpsDisplay>();
        stats = object->AddComponent<RenderStatsScript>();
    }
    // The time scale is shared by the whole process; a test that pauses must not leave the next
    // one paused.
    ~Overlays() override { engine::Time::SetTimeScale(1); }

    engine::GameObject* object = nullptr;
    FpsDisplay* fps = nullptr;
    RenderStatsScript* stats = nullptr;
};

TEST_F(Overlays, TheFrameOverlayShowsTheSmoothedFrameTimeOrPause) {
    Step(120);  // 60 frames a second: the smoothing has settled
    // At 60 frames a second a frame takes 1000 / 60 = 16.67 ms, shown with one decimal.
    EXPECT_EQ(fps->Text(), "16.7 ms / 60 fps)");
    engine::Time::SetTimeScale(0);
    Step();
    EXPECT_EQ(fps->Text(), "Pause");
}

TEST_F(Overlays, TheStatisticsShowTheRenderersCountersAndTheMemory) {
    Step(120);
    // The pattern must match the whole text, so an extra line would fail. Time and rate are exact,
    // the counters may be any number, and system memory may not be zero.
    EXPECT_THAT(stats->statsText,
                MatchesRegex("Frame Time: 16\\.7 ms\nFPS: 60\nDraw Calls: [0-9]+\n"
                             "Vertices: [0-9,]+ K\nTriangles: [0-9,]+ K\n"
                             "System Memory: [1-9][0-9]* MB\nGC Memory: [0-9]+ MB"));
    // There are no shader passes to count, so that line is left out.
    EXPECT_THAT(stats->statsText, Not(HasSubstr("SetPass")));
}

TEST_F(Overlays, SwitchedOffFiguresAreLeftOut) {
    // The switches are changed while the component is off, and it is enabled again before the next
    // text is made.
    stats->SetEnabled(false);
    stats->memory = false;
    stats->GC = false;
    stats->SetEnabled(true);
    Step();
    EXPECT_THAT(stats->statsText, HasSubstr("Triangles:"));
    // "Memory" occurs in the system line and in the GC line, so this one check covers both.
    EXPECT_THAT(stats->statsText, Not(HasSubstr("Memory")));
}

TEST_F(Overlays, ShownAndHiddenTogether) {
    auto* overlays = object->AddComponent<PerformanceOverlays>();
    // Adding the switch turns both overlays off by itself, before anything was asked of it.
    EXPECT_FALSE(fps->enabled());
    EXPECT_FALSE(stats->enabled());
    overlays->SetShown(true);
    EXPECT_TRUE(fps->enabled());
    EXPECT_TRUE(stats->enabled());
}

class OverlaysWithoutRenderer : public Overlays {
protected:
    OverlaysWithoutRenderer() : Overlays(false) {}
};

// The memory figure does not come from the renderer, so its line has to stay when the counters are
// missing.
TEST_F(OverlaysWithoutRenderer, RenderCountersThatAreNotThereLeaveTheirLinesOut) {
    Step();
    EXPECT_THAT(stats->statsText, Not(HasSubstr("Draw Calls")));
    EXPECT_THAT(stats->statsText, Not(HasSubstr("Vertices")));
    EXPECT_THAT(stats->statsText, HasSubstr("System Memory:"));
}

}  // namespace
}  // namespace game::test
