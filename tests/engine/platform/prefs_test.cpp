/*
 * Checks when values set through the static Prefs calls reach the disk. Prefs works on one store
 * at a time, chosen by Open; the World writes its changes at the end of a frame and when it is
 * destroyed, and Save writes at once. Without an opened store, values stay in memory. If another
 * holder has locked the data folder, values can be read and set but not saved until the folder is
 * free and Open is called again.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Toast.h"
#include "support/FaultyFileSystem.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1 / 60.f;

class PrefsTest : public ::testing::Test {
protected:
    // Reads through a new store, so it sees what was written and not what Prefs has in memory. -1
    // means the key isn't on disk.
    int OnDisk(const char* key) { return KeyValueStore(file).GetInt(key, -1); }

    LogCapture log;
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.json";
    std::shared_ptr<FaultyFileSystem> files = std::make_shared<FaultyFileSystem>();
    // Optional, so that a test can end the world early. Declared last, it is destroyed first,
    // while the folder still exists.
    std::optional<World> world{std::in_place};
};

TEST_F(PrefsTest, WhatAFrameSetsIsOnDiskByTheEndOfThatFrame) {
    Prefs::Open(file, files);
    // Even what another end-of-frame hook stores goes out in the same frame.
    world->AddHook(FramePhase::EndOfFrame, 0, [] {
        // Limited to the first frame, so that the second Step below has nothing to write.
        if (Time::frameCount() == 1) {
            Prefs::SetInt("done_rate", 2);
        }
    });
    Prefs::SetInt("highest-score", 10);
    EXPECT_FALSE(std::filesystem::exists(file));
    world->Step(kFrame);
    EXPECT_EQ(OnDisk("highest-score"), 10);
    EXPECT_EQ(OnDisk("done_rate"), 2);

    world->Step(kFrame);
    EXPECT_EQ(files->writes, 1) << "a frame that changed nothing writes nothing";

    Prefs::SetInt("highest-score", 11);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(OnDisk("highest-score"), 11) << "Save writes at once";

    Prefs::SetInt("highest-score", 12);
    world.reset();
    EXPECT_EQ(OnDisk("highest-score"), 12) << "and the last changes are written on the way out";
}

TEST_F(PrefsTest, OpeningAgainSavesTheOldStoreBeforeTheNewOneReads) {
    Prefs::Open(file, files);
    Prefs::SetString("KEY_DAILY", "2024-05-01");
    Prefs::Open(file, files);
    // The second Open reads the same path, so the value is there only if the first store was saved
    // beforehand.
    EXPECT_EQ(Prefs::GetString("KEY_DAILY"), "2024-05-01");
}

TEST_F(PrefsTest, WithoutAnOpenedStoreValuesLiveInMemory) {
    Prefs::SetInt("Noads", 1);
    EXPECT_EQ(Prefs::GetInt("Noads"), 1);
    EXPECT_TRUE(Prefs::HasKey("Noads"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept in memory only"));
    world->Step(kFrame);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Another program holds the data folder: this one reads the saved state, says so, and plays
// without saving; once the folder is free, saving works again.
TEST_F(PrefsTest, ASecondProgramOnTheSameFolderPlaysWithoutSaving) {
    {
        // No Save is called: the store writes its changes as it goes out of scope, and the read
        // through Prefs below relies on that.
        KeyValueStore earlier(file);
        earlier.SetInt("first", 1);
    }
    auto holder = std::make_unique<FolderLock>(folder.path());  // the other program, running
    ASSERT_EQ(holder->state(), FolderLock::State::Held);

    Prefs::Open(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "another copy of the game is using"));
    ASSERT_EQ(Toast::Shown().size(), 1u);
    EXPECT_EQ(Toast::Shown()[0].text, "Vexil is open twice: progress here is not saved");
    EXPECT_EQ(Prefs::GetInt("first"), 1) << "it still reads the player's state";
    Prefs::SetInt("first", 5);
    world->Step(kFrame);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(OnDisk("first"), 1) << "the other program's save is left alone";

    // A second lock is refused even within one process, which lets this test play both programs.
    EXPECT_EQ(FolderLock(folder.path()).state(), FolderLock::State::HeldElsewhere);
    holder.reset();
    // Releasing the folder is not enough by itself; the test opens again before it expects a save
    // to work.
    Prefs::Open(file);
    Prefs::SetInt("first", 6);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(OnDisk("first"), 6);
}

}  // namespace
}  // namespace engine::test
