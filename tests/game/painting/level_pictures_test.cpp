#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/painting/LevelPictures.h"
#include "support/PaintingWorld.h"

namespace game::test {
namespace {

constexpr int kIndonesia = 1;
constexpr int kUkraine = 2;
constexpr int kFrance = 44;

class LevelPicturesTest : public PaintingWorld {
protected:
    ~LevelPicturesTest() override { LevelPictures::Clear(); }

    // Spawns a level as Play does, after the home screen had it drawn ahead when `ahead`.
    Flag* Spawn(int id, bool ahead) {
        if (manager->CurrentFlag) {
            manager->DestroyFlag();
            Step();
        }
        if (ahead) {
            PrepareLevel(id);
            LevelPictures::Wait();  // the screen shows while the worker draws
        }
        return Play(id);
    }

    static bool HitTested(const engine::ui::Image& image) {
        const engine::TexturePtr& texture = image.sprite().texture;
        return texture && texture->hasAlphaMask();
    }

    engine::LogCapture log;
};

// The renderer is fresh, so a run's first level finds none of the pictures every level shares
// (the colour button, the tick, the splash...) until they are drawn with its flag on the worker.
TEST_F(LevelPicturesTest, ALevelDrawnAheadRasterisesNothingAsItSpawnsTheFirstIncluded) {
    const Flag* first = Spawn(kIndonesia, true);
    EXPECT_TRUE(log.Contains("level 1 (Indonesia) spawned with every picture drawn ahead"));
    // What the worker drew keeps the alpha the taps are tested against.
    EXPECT_TRUE(HitTested(*first->ColorButtons().front()->GetComponent<engine::ui::Image>()));
    EXPECT_TRUE(HitTested(*first->Layers().front()->_paintFxImage));

    // Unprepared, a level draws only its own flag once the shared pictures exist...
    Spawn(kUkraine, false);
    EXPECT_TRUE(log.Contains("level 2 (Ukraine) spawned drawing 1 of its pictures"));
    // ... and one drawn ahead then nothing, though its worker left the shared pictures alone.
    Spawn(kFrance, true);
    EXPECT_TRUE(log.Contains("level 44 (France) spawned with every picture drawn ahead"));
}

TEST_F(LevelPicturesTest, AFirstLevelNotDrawnAheadRasterisesItsFlagAndTheSharedPictures) {
    Spawn(kIndonesia, false);
    EXPECT_TRUE(log.Contains("level 1 (Indonesia) spawned drawing"));
    EXPECT_FALSE(log.Contains("level 1 (Indonesia) spawned drawing 1 of"));
}

}  // namespace
}  // namespace game::test
