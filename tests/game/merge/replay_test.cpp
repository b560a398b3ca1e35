#include <gtest/gtest.h>

#include <vector>

#include "MergeGame.h"

namespace game::test {
namespace {

struct Piece {
    int level;
    float x, y, rotation;
    bool operator==(const Piece&) const = default;
};

struct Replay {
    int score = 0;
    int merges = 0;
    std::vector<Piece> pieces;
};

// Forty scripted drops across the box in a seeded game; what is left in the box at the end.
Replay Play(uint32_t seed) {
    MergeGame game(std::nullopt, seed);
    const float xs[] = {-2.4f, 1.1f, 0.3f, -0.8f, 2.5f, -1.7f, 0.0f, 1.9f};
    for (int drop = 0; drop < 40; ++drop) {
        game.RunSeconds(0.35f);  // the next flag is spawned and grown in
        game.DropAt(xs[drop % 8]);
        game.RunSeconds(0.4f);
    }
    game.RunSeconds(3);
    Replay replay;
    replay.score = game.spawner().currentScore;
    replay.merges = game.spawner().ratePhase;
    for (MergeFlag* flag : MergeGame::Flags()) {
        const engine::Vector3 at = flag->transform()->position();
        replay.pieces.push_back({flag->Id, at.x, at.y, flag->transform()->rotation()});
    }
    return replay;
}

TEST(MergeReplay, TheSameSeedAndDropsGiveTheSameGame) {
    const Replay first = Play(11);
    const Replay second = Play(11);
    EXPECT_GT(first.score, 0);
    EXPECT_GT(first.pieces.size(), 5u);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.pieces, second.pieces);
}

}  // namespace
}  // namespace game::test
