// The scene soak: the real game booted headless with a renderer, then Gameplay and the merge game
// loaded in the background in turn, as the mini-game menu and the merge game's home button do,
// for a long time (VEXIL_SOAK_MINUTES, 30 by default). Every scene load leaves its objects, its
// routines and its load operation behind it; what grows with the number of loads shows as
// resident memory that keeps rising. Prints the resident memory once a minute and its figures at
// the end; fails when a load does not finish.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/game/core/GameWorld.h"
#include "tests/game/core/ResidentMemory.h"

namespace {

using game::test::ResidentKilobytes;

class SceneSoak : public game::test::GameWorld {
public:
    SceneSoak() : GameWorld(true) {}
    void TestBody() override {}

    // Loads `scene` in the background and plays a second of it; false when it never came.
    bool Visit(std::string_view scene) {
        engine::SceneManager::LoadSceneAsync(scene);
        if (RunUntilScene(scene, 30) < 0)
            return false;
        RunSeconds(1);
        return true;
    }
    int Run(double minutes) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double, std::ratio<60>>(minutes));
        Boot();
        if (RunUntilScene(game::kGameplayScene, 30) < 0) {
            std::cerr << "soak scenes: the boot did not reach Gameplay\n";
            return 1;
        }
        RunSeconds(6);  // the boot's delayed work (the banner's reload) is done
        const long memoryStart = ResidentKilobytes();
        long memoryMax = memoryStart, loads = 0;
        auto nextReport = start;
        while (Clock::now() < end) {
            for (std::string_view scene : {game::kMergeScene, game::kGameplayScene}) {
                if (!Visit(scene)) {
                    std::cerr << "soak scenes: " << scene << " did not load after " << loads
                              << " loads\n";
                    return 1;
                }
                ++loads;
            }
            const long memory = ResidentKilobytes();
            memoryMax = std::max(memoryMax, memory);
            if (Clock::now() >= nextReport) {
                const auto elapsed =
                    std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start);
                std::cout << "soak scenes: minute=" << elapsed.count() / 60 << " loads=" << loads
                          << " rss_kb=" << memory << std::endl;
                nextReport += std::chrono::minutes(1);
            }
        }
        std::cout << "soak scenes: minutes=" << minutes << " loads=" << loads
                  << " rss_kb_after_boot=" << memoryStart << " rss_kb_max=" << memoryMax
                  << " rss_kb_end=" << ResidentKilobytes() << std::endl;
        return 0;
    }
};

}  // namespace

int main() {
    const char* minutesText = std::getenv("VEXIL_SOAK_MINUTES");
    const double minutes = minutesText ? std::atof(minutesText) : 30.0;
    SceneSoak soak;
    return soak.Run(minutes);
}
