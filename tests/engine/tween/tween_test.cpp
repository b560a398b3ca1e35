#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "tests/engine/async/WorldTest.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// A component with a colour, as the interface's images have, that counts its colour changes.
class Tinted : public Component {
public:
    explicit Tinted(int& writes) : writes_(writes) {}

    Color color() const { return color_; }
    void SetColor(Color color) {
        color_ = color;
        ++writes_;
    }

private:
    Color color_ = Color::white;
    int& writes_;
};

class TweenTest : public WorldTest {
protected:
    Transform* NewTransform(const char* name = "object") {
        return GameObject::Create(name)->transform();
    }

    Tinted* NewTinted() { return GameObject::Create("tinted")->AddComponent<Tinted>(colorWrites); }

    int colorWrites = 0;
    float value = 0;
    TweenHandle ValueTween(float to, float duration) {
        return tween::To([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
};

TEST_F(TweenTest, PlaysAfterItsDelayFromTheValueItStartsAtAndCompletesOnce) {
    Transform* t = NewTransform();
    std::vector<std::string> calls;
    TweenHandle move =
        tween::LocalMoveX(t, 10, 0.5f)
            .SetDelay(0.5f)
            .SetEase(Ease::Linear)
            .OnStart([&] { calls.push_back("start " + std::to_string(Time::frameCount())); })
            .OnComplete([&] { calls.push_back("complete " + std::to_string(Time::frameCount())); });
    Step(15);
    t->SetLocalPosition({4, 7, 1});  // during the delay: the tween starts from here
    Step(15);
    EXPECT_THAT(calls, ElementsAre("start 30"));
    Step(15);
    EXPECT_NEAR(t->localPosition().x, 7, 1e-4);
    EXPECT_EQ(t->localPosition().y, 7) << "one axis leaves the others alone";
    Step(15);
    EXPECT_EQ(t->localPosition(), Vector3(10, 7, 1));
    EXPECT_THAT(calls, ElementsAre("start 30", "complete 60"));
    EXPECT_FALSE(move.IsActive());
    Step(5);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsWithoutCallingBack) {
    Transform* moved = NewTransform("moved");
    Tinted* tinted = NewTinted();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    tween::Move(moved, {10, 0, 0}, 1).OnUpdate(count).OnComplete(count);
    TweenHandle fade = tween::Fade(tinted, &Tinted::color, &Tinted::SetColor, 0, 1)
                           .OnUpdate(count)
                           .OnComplete(count);
    Step(10);
    EXPECT_EQ(callbacks, 20);
    EXPECT_EQ(colorWrites, 10);

    // Marked in this frame, freed at its end: the tweens must not touch them in between.
    Object::Destroy(moved->gameObject());
    Object::Destroy(tinted->gameObject());
    Step(60);
    EXPECT_EQ(callbacks, 20);
    EXPECT_EQ(colorWrites, 10);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(TweenRunner::Current()->activeCount(), 0);
}

TEST_F(TweenTest, LoopsAtTheirTurningPoints) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // every half second, from 0.5 s to 3 s
    };
    const Case cases[] = {
        {LoopType::Restart, {5, 0, 5, 0, 5, 10}},
        {LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
        {LoopType::Incremental, {5, 10, 15, 20, 25, 30}},
    };
    for (const Case& c : cases) {
        value = 0;
        int completions = 0;
        TweenHandle loop =
            ValueTween(10, 1).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] {
                ++completions;
            });
        std::vector<float> seen;
        for (int half = 0; half < 6; ++half) {
            EXPECT_EQ(completions, 0);
            Step(30);
            seen.push_back(value);
        }
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i], c.expected[i], 1e-3)
                << "loop type " << static_cast<int>(c.type) << " at " << (i + 1) * 0.5 << " s";
        }
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(loop.IsActive());
    }
}

TEST_F(TweenTest, YoyoPlaysItsEaseBackwardsAndEndlessLoopsNeverComplete) {
    bool completed = false;
    TweenHandle loop =
        ValueTween(1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Step(15);
    EXPECT_NEAR(value, 0.4375f, 1e-4) << "OutQuad at a quarter";
    Step(60);
    EXPECT_NEAR(value, 0.9375f, 1e-4) << "on the way back a quarter in: OutQuad at three quarters";
    Step(600);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(loop.IsPlaying());
}

TEST_F(TweenTest, RotationsTakeTheWayTheirModeSays) {
    struct Case {
        float from, to;
        RotateMode mode;
        float halfway, end;
    };
    const Case cases[] = {
        {350, 10, RotateMode::Fast, 360, 370},  // the short way round, through 0
        {0, 270, RotateMode::Fast, -45, -90},
        {0, 540, RotateMode::FastBeyond360, 270, 540},
        {30, 90, RotateMode::Add, 75, 120},
    };
    for (const Case& c : cases) {
        Transform* t = NewTransform();
        t->SetLocalRotation(c.from);
        tween::Rotate(t, c.to, 1, c.mode).SetEase(Ease::Linear);
        Step(30);
        EXPECT_NEAR(t->rotation(), c.halfway, 1e-3) << c.from << " to " << c.to;
        Step(30);
        EXPECT_NEAR(t->rotation(), c.end, 1e-3) << c.from << " to " << c.to;
    }
}

TEST_F(TweenTest, IncrementalRotationTurnsOnWithoutAJump) {
    Transform* spinner = NewTransform();
    tween::LocalRotate(spinner, 180, 2).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    std::vector<float> seen;
    for (int second = 0; second < 5; ++second) {
        Step(60);
        seen.push_back(spinner->localRotation());
    }
    EXPECT_NEAR(seen[0], 90, 1e-3);
    EXPECT_NEAR(seen[1], 180, 1e-3);
    EXPECT_NEAR(seen[2], 270, 1e-3);
    EXPECT_NEAR(seen[3], 360, 1e-3);
    EXPECT_NEAR(seen[4], 450, 1e-3);
}

TEST_F(TweenTest, PunchScaleSwingsOutAndComesBackToItsStart) {
    Transform* panel = NewTransform();
    panel->SetLocalScale(1);
    tween::PunchScale(panel, {0.1f, 0.1f, 0.1f}, 1, 10, 1).SetEase(Ease::Linear);
    float highest = 1, lowest = 1;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        highest = std::max(highest, panel->localScale().x);
        lowest = std::min(lowest, panel->localScale().x);
    }
    EXPECT_NEAR(highest, 1.1f, 0.005f);
    EXPECT_LT(lowest, 0.93f) << "an elastic punch swings back past its start";
    EXPECT_EQ(panel->localScale(), Vector3::one);
}

TEST_F(TweenTest, TextTypesCodePointsAndSetsOnlyWhenItGrows) {
    std::vector<std::string> shown;
    tween::Text([&](const std::string& text) { shown.push_back(text); }, "Côté", 4 * kFrame)
        .SetEase(Ease::Linear);
    Step(6);
    EXPECT_THAT(shown, ElementsAre("C", "Cô", "Côt", "Côté"));
}

TEST_F(TweenTest, FadeChangesOnlyAlphaAndIntegersRound) {
    Tinted* tinted = NewTinted();
    tinted->SetColor({1, 0.5f, 0, 1});
    tween::Fade(tinted, &Tinted::color, &Tinted::SetColor, 0, 1).SetEase(Ease::Linear);
    int percent = 0;
    std::vector<int> texts;
    tween::To([&] { return percent; }, [&](int v) { percent = v; }, 100, 1)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { texts.push_back(percent); });
    Step(20);
    EXPECT_EQ(tinted->color().r, 1);
    EXPECT_EQ(tinted->color().g, 0.5f);
    EXPECT_NEAR(tinted->color().a, 2 / 3.0f, 1e-3);
    EXPECT_EQ(texts.back(), 33);
    Step(40);
    EXPECT_EQ(tinted->color(), (Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(percent, 100);
}

TEST_F(TweenTest, KillByHandleTargetOrAllWithOrWithoutCompleting) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    std::vector<std::string> completed;
    auto note = [&](std::string what) { return [&completed, what] { completed.push_back(what); }; };
    TweenHandle ax = tween::MoveX(a, 10, 1).OnComplete(note("ax"));
    tween::MoveY(a, 10, 1).OnComplete(note("ay"));
    tween::MoveX(b, 10, 1).OnComplete(note("bx"));
    ValueTween(10, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete(note("value"));
    Step(30);

    ax.Kill(true);  // jumps to its end
    EXPECT_EQ(a->position().x, 10);
    EXPECT_EQ(tween::Kill(a), 1) << "ax is over already; ay goes without completing";
    Step();
    EXPECT_EQ(tween::KillAll(true), 2);
    EXPECT_THAT(completed, ElementsAre("ax", "bx", "value"));
    EXPECT_EQ(b->position().x, 10);
    EXPECT_EQ(value, 10) << "an endless tween completes the loop it is in";
    EXPECT_GT(a->position().y, 0);
    EXPECT_LT(a->position().y, 10);
    Step();
    EXPECT_EQ(TweenRunner::Current()->activeCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    float other = 0;
    TweenHandle victim = tween::To([&] { return other; }, [&](float v) { other = v; }, 1, 1);
    TweenHandle follower;
    TweenHandle self = ValueTween(1, 0.5f);
    self.OnUpdate([&] {
        victim.Kill();
        self.Kill();
        follower = ValueTween(-1, 0.5f);
    });
    Step();
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(self.IsActive());
    EXPECT_TRUE(follower.IsActive());
    const float afterFirstFrame = value;
    Step(30);
    EXPECT_EQ(value, -1) << "the follower made in the callback plays from the next frame";
    EXPECT_GT(afterFirstFrame, 0);
}

TEST_F(TweenTest, RealTimeTweensAndPausedTweens) {
    Time::SetTimeScale(0);
    float real = 0;
    bool called = false;
    tween::To([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f).SetUpdate(true);
    tween::DelayedCall(0.5f, [&] { called = true; }).SetUpdate(true);
    TweenHandle scaled = ValueTween(1, 0.5f);
    Step(30);
    EXPECT_EQ(real, 1);
    EXPECT_TRUE(called);
    EXPECT_EQ(value, 0);

    Time::SetTimeScale(1);
    scaled.Pause();
    Step(30);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(scaled.IsPlaying());
    scaled.Play();
    Step(30);
    EXPECT_EQ(value, 1);
}

// A handle kept past its world (in a static) must not stop what the next world starts in the
// same slot.
TEST(HandleAcrossWorldsTest, HandlesOfAnEndedWorldDoNotReachTheNext) {
    class Host : public Component {};
    TweenHandle oldTween;
    RoutineHandle oldRoutine;
    CallHandle oldCall;
    const auto forever = []() -> Routine {
        for (;;) {
            co_await NextFrame();
        }
    };
    float value = 0;
    const auto valueTween = [&value] {
        return tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1, 10);
    };
    {
        World first;
        oldTween = valueTween();
        oldRoutine = StartCoroutine(GameObject::Create("host")->AddComponent<Host>(), forever());
        oldCall = DelayedCall(10, [] {});
    }
    World second;
    const TweenHandle tween = valueTween();
    const RoutineHandle routine =
        StartCoroutine(GameObject::Create("host")->AddComponent<Host>(), forever());
    bool called = false;
    DelayedCall(0.5f, [&called] { called = true; });

    oldTween.Kill();
    StopCoroutine(oldRoutine);
    CancelDelayedCall(oldCall);
    for (int i = 0; i < 40; ++i) {
        second.Step(kFrame);
    }
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(Scheduler::Current()->IsRunning(routine));
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace engine::test
