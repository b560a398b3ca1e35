#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/events/Event.h"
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

// The second copy takes over once the first has gone, without a restart: it reads the store
// again (what the first saved after this one started is kept, nothing of this copy is merged
// in) and saves from then on.
TEST_F(PrefsTest, TheSecondCopyTakesTheFolderOnceTheFirstHasGone) {
    auto holder = std::make_unique<FolderLock>(folder.path());
    Prefs::Open(file);
    int reloads = 0;
    Prefs::Reloaded() += Delegate<>::Anonymous([&] { ++reloads; });
    Prefs::SetInt("second-only", 1);
    {
        KeyValueStore first(file);  // the first copy saves while the second plays
        first.SetInt("first", 7);
    }
    world->Step(kFrame);
    EXPECT_EQ(OnDisk("second-only"), -1);

    holder.reset();  // the first copy exits
    for (int frame = 0; frame < 4 * 60 && Prefs::GetInt("first") != 7; ++frame) {
        world->Step(kFrame);
    }
    ASSERT_EQ(Prefs::GetInt("first"), 7) << "the lock is asked for again every few seconds";
    EXPECT_EQ(reloads, 1) << "and whoever read the store is told to read it again";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saves from now on"));
    EXPECT_EQ(Toast::Shown().back().text, "Progress is saved from now on");
    EXPECT_EQ(Prefs::GetInt("first"), 7);
    EXPECT_FALSE(Prefs::HasKey("second-only")) << "nothing of the waiting copy is merged in";
    Prefs::SetInt("after", 3);
    world->Step(kFrame);
    EXPECT_EQ(OnDisk("after"), 3);
    EXPECT_EQ(OnDisk("first"), 7);
    EXPECT_EQ(FolderLock(folder.path()).state(), FolderLock::State::HeldElsewhere);
}

// When the lock cannot be had at all (its file is a folder, a link, or not ours), the copy must
// not save either: two such copies would overwrite each other.
TEST_F(PrefsTest, WithoutTheLockTheGamePlaysWithoutSavingAndSaysSo) {
    {
        KeyValueStore earlier(file);
        earlier.SetInt("first", 1);
    }
    const std::filesystem::path lock = folder / ".lock";
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a folder");
        std::filesystem::remove_all(lock);
        if (link) {
            std::filesystem::create_symlink(folder / "elsewhere", lock);
        } else {
            std::filesystem::create_directory(lock);
        }
        const size_t toasts = Toast::Shown().size();
        log.Clear();
        Prefs::Open(file);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "this copy plays without saving"));
        ASSERT_EQ(Toast::Shown().size(), toasts + 1);
        EXPECT_EQ(Toast::Shown().back().text, "Progress cannot be saved!");
        Prefs::SetInt("first", 5);
        world->Step(kFrame);
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(OnDisk("first"), 1);
    }
}

// A save that fails is told to the player, once per run however many frames retry it.
TEST_F(PrefsTest, ASaveThatFailsIsToldToThePlayerOnce) {
    Prefs::Open(file, files);
    files->failing = FaultyFileSystem::Step::Write;
    Prefs::SetInt("Hints", 4);
    for (int frame = 0; frame < 5; ++frame) {
        world->Step(kFrame);
    }
    ASSERT_EQ(Toast::Shown().size(), 1u);
    EXPECT_EQ(Toast::Shown()[0].text, "Progress cannot be saved!");
    files->failing = FaultyFileSystem::Step::None;
    world->Step(kFrame);
    EXPECT_EQ(OnDisk("Hints"), 4);
}

}  // namespace
}  // namespace engine::test
