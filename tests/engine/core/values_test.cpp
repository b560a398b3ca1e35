// Maths, colours, random numbers and the log: the plain values everything else builds on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

struct HexCase {
    const char* text;
    bool ok;
    Color color;
};

class ColorHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorHexTest, ParsesOrFallsBackToWhite) {
    // Starts as the opposite of the expected answer, so FromHex has to write the flag on success
    // as well as on failure.
    bool ok = !GetParam().ok;
    const Color color = Color::FromHex(GetParam().text, &ok);
    EXPECT_EQ(ok, GetParam().ok);
    EXPECT_NEAR(color.r, GetParam().color.r, 1e-6);
    EXPECT_NEAR(color.g, GetParam().color.g, 1e-6);
    EXPECT_NEAR(color.b, GetParam().color.b, 1e-6);
    EXPECT_NEAR(color.a, GetParam().color.a, 1e-6);
}

// Six digits give an opaque colour and eight add alpha, where 80 is 128 of 255; the # may be left
// out. Any other length or a letter past F fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorHexTest,
    ::testing::Values(HexCase{"#FF0000", true, Color::red}, HexCase{"00ff00", true, Color::green},
                      HexCase{"#0000FF80", true, {0, 0, 1, 128 / 255.0f}},
                      HexCase{"#C8102E", true, {200 / 255.0f, 16 / 255.0f, 46 / 255.0f, 1}},
                      HexCase{"", false, Color::white}, HexCase{"#FFF", false, Color::white},
                      HexCase{"#GG0000", false, Color::white},
                      HexCase{"#FF00001", false, Color::white}));

TEST(ColorTest, WritesUpperCaseHexThatReadsBack) {
    const Color flagRed{200 / 255.0f, 16 / 255.0f, 46 / 255.0f, 0.5f};
    // ToHex leaves alpha out; ToHexRGBA appends it, with 0.5 * 255 = 127.5 rounded up to 128, or
    // 80.
    EXPECT_EQ(flagRed.ToHex(), "C8102E");
    EXPECT_EQ(flagRed.ToHexRGBA(), "C8102E80");
    // Leading zeros must survive, or 0A would shrink to a single digit.
    EXPECT_EQ(Color::FromHex(Color::FromHex("#0A0B0C").ToHex()).ToHex(), "0A0B0C");
    EXPECT_EQ((Color{2, -1, 0.5f}).ToHex(), "FF0080") << "out-of-range channels are clamped";
}

TEST(MathfTest, AnglesAndWrapping) {
    struct Case {
        float got, expected;
    };
    // Angles take the shorter way round, so 350 to 10 is 20, and 540 is half a turn after dropping
    // a full one. Repeat brings -1 up to 2, and PingPong runs up to 2 and back, so 3 and 5 both
    // give 1. An empty InverseLerp range gives 0 instead of a division by zero, and Lerp,
    // InverseLerp and MoveTowards stop at the end.
    const Case cases[] = {
        {Mathf::DeltaAngle(350, 10), 20},   {Mathf::DeltaAngle(10, 350), -20},
        {Mathf::DeltaAngle(0, 540), 180},   {Mathf::Repeat(-1, 3), 2},
        {Mathf::Repeat(7.5f, 2.5f), 0},     {Mathf::PingPong(3, 2), 1},
        {Mathf::PingPong(5, 2), 1},         {Mathf::InverseLerp(2, 2, 5), 0},
        {Mathf::InverseLerp(0, 10, 15), 1}, {Mathf::MoveTowards(0, 10, 3), 3},
        {Mathf::MoveTowards(9, 10, 3), 10}, {Mathf::Lerp(0, 10, 2), 10},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.got, c.expected);
    }
}

TEST(VectorTest, NormalizingNothingGivesZero) {
    EXPECT_EQ(Vector2::zero.normalized(), Vector2::zero);
    EXPECT_FLOAT_EQ((Vector3{3, 4, 0}).normalized().magnitude(), 1);
    // The target is 5 away. A step of 10 stops on it, and a step of 2.5 goes half the way, to
    // (1.5, 2).
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), (Vector2{3, 4}));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), (Vector2{1.5f, 2}));
}

TEST(RectTest, IntersectionIsThePartInsideBothOrNothing) {
    const Rect a{0, 0, 10, 10};
    const struct {
        Rect other, expected;
    } cases[] = {
        {{5, 5, 10, 10}, {5, 5, 5, 5}},      // overlapping corners
        {{2, 3, 4, 4}, {2, 3, 4, 4}},        // inside
        {{-5, -5, 30, 30}, {0, 0, 10, 10}},  // around
        {{20, 2, 5, 5}, {20, 2, 0, 5}},      // apart: zero wide, where they come closest
        {{10, 0, 5, 5}, {10, 0, 0, 5}},      // touching edges
    };
    for (const auto& c : cases) {
        // With x, y, width, height, the rect at 20 begins 10 past the right edge of a. The result
        // keeps the larger left edge, 20, and a width of 0 rather than -10. Both orders must agree
        // on that too.
        EXPECT_EQ(a.Intersection(c.other), c.expected);
        EXPECT_EQ(c.other.Intersection(a), c.expected);
    }
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    RandomSource a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    }
    RandomSource random(7);
    std::vector<int> counts(4);
    for (int i = 0; i < 4000; ++i) {
        // The integer range leaves out its upper end, so four values are possible, while the float
        // range may reach its own.
        const int value = random.Range(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 2);
        // Adding 2 maps -2..1 onto the slots 0..3. Each expects about 1000 of the 4000 draws, so
        // 800 leaves ample room for chance.
        counts[value + 2]++;
        const float f = random.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    for (int count : counts) {
        EXPECT_GT(count, 800) << "every value of the range comes up";
    }
    // An empty or reversed range returns its first bound.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(RandomTest, ShuffleSwapsFromTheEndWithFreshDraws) {
    RandomSource shuffler(3), replay(3);
    std::vector<int> items(6);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> expected = items;
    shuffler.Shuffle(std::span(items));
    // Repeats the algorithm with a second source on the same seed: five draws for six items, with
    // upper bounds 6 down to 2. The results match only if Shuffle makes the same draws in the same
    // order, so changing it also changes every seeded shuffle.
    for (size_t n = expected.size(); n >= 2; --n) {
        std::swap(expected[replay.Range(0, static_cast<int>(n))], expected[n - 1]);
    }
    EXPECT_EQ(items, expected);
    std::vector<int> again = items;
    shuffler.Shuffle(std::span(again));
    EXPECT_NE(again, items) << "a second shuffle draws new numbers";

    std::vector<int> one{9};
    shuffler.Shuffle(std::span(one));
    EXPECT_THAT(one, ElementsAre(9));
}

TEST(LogTest, SinksGetLinesAtOrAboveTheMinimumLevel) {
    LogCapture capture;
    // Relies on the minimum level being Info at this point, so this line must not reach the
    // capture.
    Log::Debug("hidden {}", 1);
    Log::Info("shown {}", 2);
    Log::Error("============================LOAD");
    Log::SetMinLevel(LogLevel::Debug);
    Log::Debug("now shown");
    // The level is shared by the whole process, so it is put back for the tests that follow.
    Log::SetMinLevel(LogLevel::Info);

    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "shown 2");
    // Contains accepts a part of the text, but with a level given, the line's own level must match
    // as well.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "====LOAD"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "====LOAD"));
    EXPECT_TRUE(capture.Contains("now shown"));
}

TEST(LogTest, WorkersMayLogAtTheSameTime) {
    LogCapture capture;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                Log::Warn("worker {} line {}", t, i);
            }
        });
    }
    for (auto& worker : workers) {
        // Joining first means that the count is taken after the last line, and that the capture
        // outlives every writer. Any lost line would show as fewer than 400.
        worker.join();
    }
    EXPECT_EQ(capture.lines().size(), 400u);
}

}  // namespace
}  // namespace engine
