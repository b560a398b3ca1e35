// The merge game's soak: random drops at random moments for a long time (VEXIL_SOAK_MINUTES, 30
// by default), headless with a renderer, game after game (a lost game is restarted as the lose
// popup's button does). Fails when the bodies in the world outgrow what a full box can hold;
// so does a flag found outside the box (through a wall or the floor, or thrown over the walls).
// The sanitizers of the test build report leaks and faults at exit. Prints its figures.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "MergeGame.h"
#include "tests/game/core/ResidentMemory.h"

namespace {

using game::test::ResidentKilobytes;

// The largest number of bodies a box can hold with room to spare: the walls, the floor and the
// lose zone are four, and a box packed with the smallest flags holds about 130.
constexpr int kBodyBound = 200;
// The inside of the box; its walls reach high above the screen.
constexpr float kInnerHalfWidth = 3.7f;
constexpr float kFloor = -6.0f;
constexpr float kCeiling = 12.0f;

}  // namespace

int main() {
    using namespace game;
    using namespace game::test;
    const char* minutesText = std::getenv("VEXIL_SOAK_MINUTES");
    const double minutes = minutesText ? std::atof(minutesText) : 30.0;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double, std::ratio<60>>(minutes));

    MergeGame game(ScreenSize{540, 960}, 20261225);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-3.5f, 3.5f);
    std::uniform_int_distribution<int> pause(0, 40);

    long frames = 0, drops = 0, merges = 0, games = 1;
    int bodiesMax = 0, flagsMax = 0, wait = 0;
    long memoryStart = 0, memoryMax = 0;
    while (std::chrono::steady_clock::now() < end) {
        Spawner& spawner = game.spawner();
        if (spawner.popupNewFlag && spawner.popupNewFlag->activeSelf()) {
            game.Tap(*spawner.popupNewFlag->transform()->Find("Panel/btnClose")->gameObject());
        } else if (DetectLose::IsLose()) {
            if (game.zone().PopupLose && game.zone().PopupLose->activeSelf()) {
                game.Tap(*game.zone()
                              .PopupLose->transform()
                              ->Find("Panel/Buttons/btnRestart")
                              ->gameObject());
                ++games;
                game.Step(2);
                continue;
            }
        } else if (--wait <= 0 && spawner.currentFlag && spawner.currentFlag->CanDrop) {
            game.DropAt(across(random));
            wait = pause(random);
        }
        game.Step();
        ++frames;
        auto* audio = engine::AudioManager::Current();
        merges += MergeGame::Played(Sounds::Merge);
        drops += MergeGame::Played(Sounds::Drop);
        audio->ClearPlayed();
        const int bodies = engine::PhysicsWorld2D::Of(game.world).bodyCount();
        bodiesMax = std::max(bodiesMax, bodies);
        flagsMax = std::max(flagsMax, static_cast<int>(MergeGame::Flags().size()));
        for (MergeFlag* flag : MergeGame::Flags()) {
            if (!flag->rigidbody2d->simulated())
                continue;  // held, or sliding into a merge
            // Its centre past a wall or the floor: a new flag growing in may press into them for a
            // few steps, but only a flag that went through gets its centre beyond.
            const engine::Vector3 at = flag->transform()->position();
            if (std::abs(at.x) > kInnerHalfWidth || at.y < kFloor || at.y > kCeiling) {
                std::cerr << "soak: a level-" << flag->Id << " flag left the box at (" << at.x
                          << ", " << at.y << ") after " << drops << " drops\n";
                return 1;
            }
        }
        if (bodies > kBodyBound) {
            std::cerr << "soak: " << bodies << " bodies after " << drops << " drops\n";
            return 1;
        }
        if (frames % 600 == 0) {
            const long memory = ResidentKilobytes();
            if (memoryStart == 0)
                memoryStart = memory;
            memoryMax = std::max(memoryMax, memory);
        }
    }
    std::cout << "soak merge: minutes=" << minutes << " frames=" << frames << " games=" << games
              << " drops=" << drops << " merges=" << merges << " bodies_max=" << bodiesMax
              << " flags_max=" << flagsMax << " rss_kb_first_10s=" << memoryStart
              << " rss_kb_max=" << memoryMax << " rss_kb_end=" << ResidentKilobytes() << std::endl;
    return 0;
}
