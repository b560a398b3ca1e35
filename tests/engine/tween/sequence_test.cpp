#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "tests/engine/async/WorldTest.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public WorldTest {
protected:
    TweenHandle ValueTo(float to, float duration) {
        return tween::To([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }

    float value = 0;
    std::vector<std::string> calls;
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksLineUpOnOneTimeline) {
    Transform* t = GameObject::Create("board")->transform();
    tween::Sequence()
        .Append(tween::LocalMoveX(t, 10, 1).SetEase(Ease::Linear))  // 0 to 1 s
        .Join(tween::Scale(t, 2, 0.5f).SetEase(Ease::Linear))       // 0 to 0.5 s
        .AppendInterval(0.5f)                                       // 1 to 1.5 s
        .AppendCallback(Note("callback"))                           // at 1.5 s
        .Insert(0.25f, ValueTo(1, 0.5f))                            // 0.25 to 0.75 s
        .InsertCallback(0, Note("begin"))
        .OnComplete(Note("complete"));
    Step(30);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-3);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(value, 0.5f, 1e-3);
    Step(30);
    EXPECT_EQ(t->localPosition().x, 10);
    EXPECT_EQ(value, 1);
    EXPECT_THAT(calls, ElementsAre("begin"));
    Step(30);
    EXPECT_THAT(calls, ElementsAre("begin", "callback", "complete"));
    EXPECT_EQ(TweenRunner::Current()->activeCount(), 0);
}

TEST_F(SequenceTest, YoyoShowsTheTweenWhoseTurnItIs) {
    bool completed = false;
    tween::Sequence()
        .Append(ValueTo(10, 1))
        .Append(ValueTo(20, 1))  // starts from 10, where the first one ends
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { completed = true; });
    // Long frames, so that some jump from one tween into the other, both ways.
    constexpr float kLongFrame = 0.32f;
    for (int frame = 1; frame <= 12; ++frame) {
        world.Step(kLongFrame);
        const float time = frame * kLongFrame;
        const float along = time <= 2 ? time : 4 - time;
        EXPECT_NEAR(value, 10 * along, 1e-3) << "at " << time << " s";
    }
    EXPECT_FALSE(completed);
    world.Step(kLongFrame);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(completed);
}

TEST_F(SequenceTest, RestartLoopReplaysItsCallbacksAndTweensFromTheirStart) {
    tween::Sequence()
        .InsertCallback(0, Note("begin"))
        .Append(ValueTo(10, 1).OnStart(Note("start")))
        .SetLoops(2)
        .OnComplete(Note("complete"));
    Step(30);
    EXPECT_NEAR(value, 5, 1e-3);
    Step(60);
    EXPECT_NEAR(value, 5, 1e-3);
    EXPECT_THAT(calls, ElementsAre("begin", "start", "begin"));
    Step(30);
    EXPECT_EQ(value, 10);
    EXPECT_THAT(calls, ElementsAre("begin", "start", "begin", "complete"));
}

TEST_F(SequenceTest, DestroyedTargetSilencesItsTweenAndKillStopsTheRest) {
    Transform* card = GameObject::Create("card")->transform();
    TweenHandle move = tween::MoveX(card, 10, 1).OnUpdate(Note("move"));
    SequenceHandle sequence = tween::Sequence();
    sequence.Append(move).Join(ValueTo(10, 1));
    Step(15);
    Object::Destroy(card->gameObject());
    calls.clear();
    Step(15);
    EXPECT_TRUE(calls.empty());
    EXPECT_NEAR(value, 5, 1e-3) << "the sequence plays on";
    sequence.Kill();
    Step(15);
    EXPECT_NEAR(value, 5, 1e-3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(TweenRunner::Current()->activeCount(), 0);
}

TEST_F(SequenceTest, StartedTweensStayOutOfSequences) {
    LogCapture capture;
    TweenHandle running = ValueTo(10, 1);
    Step(30);
    SequenceHandle sequence = tween::Sequence();
    sequence.Append(running).Append(sequence);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "sequence"));
    Step(30);
    EXPECT_EQ(value, 10) << "it played on by itself";
}

}  // namespace
}  // namespace engine::test
