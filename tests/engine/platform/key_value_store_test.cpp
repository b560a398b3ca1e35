/*
 * Checks that KeyValueStore keeps typed values across runs and that no failure costs the player a
 * readable file. Most tests open stores through the fixture on one path and one FaultyFileSystem,
 * set its `failing` step to break a load or a save at a chosen point, then open a second store or
 * read the raw file to see what is on disk. Captured log lines show that problems are reported,
 * and how often. The tests with concurrent writers, a fifo or a folder use the local file system
 * directly.
 */
#include "engine/platform/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "support/FaultyFileSystem.h"

namespace engine::test {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;
using Step = FaultyFileSystem::Step;

// Shares one log, one folder and one faulty file system among the stores a test opens. `files` is
// a shared pointer, so a test can change the failing step while a store is using it.
class KeyValueStoreTest : public ::testing::Test {
protected:
    // Builds a new store from what is on disk, as a new run of the program would. Several may be
    // open on the file at once.
    std::unique_ptr<KeyValueStore> Open() { return std::make_unique<KeyValueStore>(file, files); }
    // Counts from the start of the test, or from the last log.Clear().
    int Lines(LogLevel level) const {
        int count = 0;
        for (const auto& line : log.lines()) {
            count += line.level == level ? 1 : 0;
        }
        return count;
    }
    // The files beside the store's own, such as those kept aside.
    std::vector<std::string> OtherFiles() const {
        std::vector<std::string> names;
        // Throws if the folder doesn't exist, so call this only once it has been created.
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            if (entry.path() != file) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    LogCapture log;
    TempFolder folder;
    // The "data" folder isn't created by the fixture, so the first save of a test may have to make
    // it.
    std::filesystem::path file = folder / "data" / "prefs.json";
    std::shared_ptr<FaultyFileSystem> files = std::make_shared<FaultyFileSystem>();
};

TEST_F(KeyValueStoreTest, KeepsIntsFloatsAndStringsAcrossRuns) {
    const std::string record = R"({"IsMusicOn":true,"Levels":[1,2]})";
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("highest-score"));
        EXPECT_EQ(store->GetInt("highest-score", 5), 5);
        store->SetInt("highest-score", 120);
        store->SetFloat("DefferTimeGoogleVsUnbiasedTime", 0.1f);
        store->SetString("GAME_DATA", record);
        store->SetString("name", "Côte d'Ivoire");
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
        EXPECT_TRUE(store->Save());
    }
    // Each key maps to an object with one member, named after the value's type. Keys are sorted by
    // their bytes, capitals first. 0.1f is written as the double it widens to,
    // 0.10000000149011612, and so reads back as exactly the same float.
    EXPECT_EQ(ReadText(file), R"({"DefferTimeGoogleVsUnbiasedTime":{"float":0.10000000149011612},)"
                              R"("GAME_DATA":{"string":"{\"IsMusicOn\":true,\"Levels\":[1,2]}"},)"
                              R"("highest-score":{"int":120},"name":{"string":"Côte d'Ivoire"}})");

    auto store = Open();
    EXPECT_EQ(store->GetInt("highest-score"), 120);
    EXPECT_EQ(store->GetFloat("DefferTimeGoogleVsUnbiasedTime"), 0.1f);
    EXPECT_EQ(store->GetString("GAME_DATA"), record);
    EXPECT_EQ(store->GetString("name"), "Côte d'Ivoire");
    EXPECT_FALSE(store->HasKey("deleted"));
    // Loading is not a change, so a store that was just opened has nothing to save.
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_THAT(OtherFiles(), SizeIs(0));

    store->DeleteAll();
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(ReadText(file), "{}");
}

TEST_F(KeyValueStoreTest, AGetOfAnotherTypeGivesTheDefaultAndSetReplacesTheType) {
    auto store = Open();
    store->SetFloat("offset", 2.5f);
    EXPECT_EQ(store->GetInt("offset", 7), 7);
    EXPECT_EQ(store->GetInt("offset", 7), 7);
    EXPECT_EQ(store->GetString("offset", "none"), "none");
    EXPECT_TRUE(store->HasKey("offset"));
    // Three reads asked for the wrong type, two as int and one as string, and together gave one
    // line.
    EXPECT_EQ(Lines(LogLevel::Warning), 1) << "one warning per key";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"offset\" holds a value of type float, not int"));

    store->SetInt("offset", 3);
    EXPECT_EQ(store->GetInt("offset"), 3);
    // A key holds one value of one type: setting the int dropped the float, so the default comes
    // back.
    EXPECT_EQ(store->GetFloat("offset", -1.0f), -1.0f);
}

TEST_F(KeyValueStoreTest, RefusesWhatJsonCannotHoldAndLeavesTheKeyAsItWas) {
    auto store = Open();
    store->SetString("text", "kept");
    store->SetFloat("number", 1.0f);
    // Saved first, so that the check for unsaved changes below sees only the refused calls.
    store->Save();

    // The byte 0xff can't occur in UTF-8, and 0xc0 0xaf in the next call is an overlong form of
    // "/". Values and keys are both checked.
    store->SetString("text", "\xff\xfe not UTF-8");
    store->SetString("\xc0\xaf", "overlong key");
    store->SetFloat("number", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("number", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("text"), "kept");
    EXPECT_EQ(store->GetFloat("number"), 1.0f);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(Lines(LogLevel::Warning), 4);
}

// Whatever step of a save fails, the file reads back whole: the old state, or the new one once
// it has been renamed into place. The changes stay in memory and the next save writes them.
TEST_F(KeyValueStoreTest, ASaveThatFailsAtAnyStepLeavesAWholeFile) {
    struct Case {
        Step step;
        // True only for SyncFolder, which comes after the rename: Save reports failure, but the
        // new file already stands under the usual name.
        bool newStateInPlace;
    };
    for (const Case c : {Case{Step::Write, false}, Case{Step::SyncFile, false},
                         Case{Step::Rename, false}, Case{Step::SyncFolder, true}}) {
        SCOPED_TRACE(static_cast<int>(c.step));
        files->failing = Step::None;
        auto store = Open();
        // The case before left the new state on disk, so the old state is set up again here.
        store->DeleteAll();
        store->SetInt("Hints", 3);
        // The old and new strings have the same length but different letters, so a mix of the two
        // or half a file would fail the comparison.
        store->SetString("GAME_DATA", std::string(4000, 'o'));
        ASSERT_TRUE(store->Save());

        store->SetInt("Hints", 5);
        store->SetString("GAME_DATA", std::string(4000, 'n'));
        files->failing = c.step;
        EXPECT_FALSE(store->Save());
        // The second failure in a row must not log another error line, and is what makes the count
        // in "after 2 failed attempts".
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(store->HasUnsavedChanges());

        // Opened while the step still fails, which doesn't hinder reading: none of the steps in
        // this table is Read.
        auto reread = Open();
        EXPECT_EQ(reread->GetInt("Hints"), c.newStateInPlace ? 5 : 3);
        EXPECT_EQ(reread->GetString("GAME_DATA"), std::string(4000, c.newStateInPlace ? 'n' : 'o'));
        reread.reset();

        files->failing = Step::None;
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(Open()->GetInt("Hints"), 5);
    }
    // One error line for each run of failures, however long, and one line when it recovers.
    EXPECT_EQ(Lines(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "after 2 failed attempts"));
}

// A file that cannot be used is renamed aside, byte for byte, and what could be read out of it
// is kept and written back under the usual name.
TEST_F(KeyValueStoreTest, AnUnusableFileIsKeptAsideAndTheReadablePartKept) {
    struct Case {
        const char* text;
        const char* why;
        bool salvagesBest;
    };
    // In the last text only "best" is a value. "a" holds a string as int, "b" has no type, "c" has
    // two, 9999999999 in "d" is too large for an int, and "bool" in "e" is not a type of the
    // store: 5 of 6 are dropped.
    const Case cases[] = {
        {"", "it is not JSON", false},
        {R"({"best":{"int":4}, "torn)", "it is not JSON", false},
        {R"([{"best":{"int":4}}])", "it is not a JSON object", false},
        {R"({"best":{"int":4},"a":{"int":"x"},"b":7,"c":{"int":1,"float":2},)"
         R"("d":{"int":9999999999},"e":{"bool":true}})",
         "5 of its 6 entries are not values", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder other;
        // Open() uses the fixture's `file`, so pointing it at a new folder gives each case a place
        // without leftovers.
        file = other / "prefs.json";
        WriteText(file, c.text);
        // Otherwise a message from the case before could satisfy the check on `why`.
        log.Clear();

        auto store = Open();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.why));
        EXPECT_EQ(store->GetInt("best", -1), c.salvagesBest ? 4 : -1);
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(other.path())) {
            aside.push_back(entry.path());
        }
        // One entry means that the file was renamed and not copied, and that opening alone writes
        // no new one. It must be an ASSERT, since aside[0] is read next.
        ASSERT_THAT(aside, SizeIs(1));
        EXPECT_THAT(aside[0].filename().string(), HasSubstr("prefs.json.corrupt-"));
        EXPECT_EQ(ReadText(aside[0]), c.text);

        store->SetInt("new", 1);
        ASSERT_TRUE(store->Save());
        auto reread = Open();
        EXPECT_EQ(reread->GetInt("new"), 1);
        EXPECT_EQ(reread->GetInt("best", -1), c.salvagesBest ? 4 : -1);
    }
}

// When the file can be neither read nor moved aside, the store must not write over it.
TEST_F(KeyValueStoreTest, AFileThatCannotBeSetAsideIsNeverOverwritten) {
    for (const Step step : {Step::Read, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        std::filesystem::create_directories(file.parent_path());
        const std::string text = "{\"best\": 4, garbled";
        WriteText(file, text);
        files->failing = step;
        auto store = Open();
        // The fault is gone before Save is called, yet Save still has to refuse: the store
        // remembers that the file it opened was neither read nor set aside.
        files->failing = Step::None;

        store->SetInt("best", 5);
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(ReadText(file), text);
        EXPECT_EQ(store->GetInt("best"), 5) << "the run goes on with what it has";
    }
}

TEST_F(KeyValueStoreTest, KeepAsideCopiesAValueUnderAFreeKey) {
    auto store = Open();
    store->SetString("GAME_DATA", "{torn");
    const std::string first = store->KeepAside("GAME_DATA");
    const std::string second = store->KeepAside("GAME_DATA");
    EXPECT_THAT(first, HasSubstr("GAME_DATA.corrupt-"));
    // The second copy must not replace the first, so callers have to use the key that is returned.
    EXPECT_NE(first, second);
    EXPECT_EQ(store->GetString(first), "{torn");
    EXPECT_EQ(store->GetString(second), "{torn");
    // With no value to copy, the result is an empty key.
    EXPECT_EQ(store->KeepAside("missing"), "");
}

TEST_F(KeyValueStoreTest, SavesOnlyWhatChanged) {
    auto store = Open();
    store->SetInt("a", 1);
    store->Save();
    // Setting the value a key already has, or deleting a key that isn't there, is no change. Save
    // then succeeds without touching the disk, so `writes` stays at 1.
    store->SetInt("a", 1);
    store->DeleteKey("missing");
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(files->writes, 1);
}

// Two programs saving into one folder at once, with a third reading: every read sees a whole
// store, never an empty or torn file, because each save goes through a temporary file of its own.
TEST_F(KeyValueStoreTest, TwoWritersAtOnceNeverLeaveATornFile) {
    std::filesystem::create_directories(file.parent_path());
    std::atomic<bool> writing = true;
    // A plain int is enough: the reader thread alone changes it, and the test looks at it after
    // the join.
    int torn = 0;
    std::thread reader([&] {
        while (writing) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                continue;  // not written yet
            }
            const std::string text(std::istreambuf_iterator<char>(in), {});
            // With exceptions turned off, text that doesn't parse gives a discarded value, which
            // is not an object. An empty or cut-off file is therefore counted too.
            if (!nlohmann::json::parse(text, nullptr, false).is_object()) {
                ++torn;
            }
        }
    });
    auto writer = [&](const std::string& key) {
        // One store for each thread, on the local file system: the `writes` counter in `files` is
        // a plain int that two threads must not share.
        KeyValueStore store(file, LocalFileSystem());
        for (int i = 0; i < 300; ++i) {
            store.SetInt(key, i);
            // Grows from 2000 to 2299 characters, so successive files differ in length and each
            // save has a change to write.
            store.SetString("padding", std::string(2000 + i, 'p'));
            EXPECT_TRUE(store.Save());
        }
    };
    std::thread first(writer, "first");
    std::thread second(writer, "second");
    first.join();
    second.join();
    // The reader has to run until both writers are done, and is joined before `torn` is read.
    writing = false;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_THAT(OtherFiles(), ::testing::IsEmpty()) << "no temporary file is left behind";
    // A save writes the whole of one store's state, so the last writer may have replaced the
    // other's key. Only one of the two is sure to be there.
    EXPECT_TRUE(Open()->HasKey("first") || Open()->HasKey("second"));
}

// The store file replaced by something that is not a file: reading neither blocks nor runs
// away, and what stands there is left alone.
TEST_F(KeyValueStoreTest, AFifoOrAFolderInPlaceOfTheFileIsLeftAloneAndNotWritten) {
    std::filesystem::create_directories(file.parent_path());
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "folder");
        // Clears away what the round before left under this name.
        std::filesystem::remove_all(file);
        if (fifo) {
            // A plain open of a fifo for reading would block until some writer opened it, and here
            // none does.
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        } else {
            std::filesystem::create_directory(file);
        }
        auto store = std::make_unique<KeyValueStore>(file, LocalFileSystem());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a regular file"));
        store->SetInt("Hints", 3);
        EXPECT_FALSE(store->Save());
        // Neither loading nor the refused save may have renamed or replaced what stands at the
        // path.
        EXPECT_EQ(std::filesystem::is_fifo(file), fifo);
        EXPECT_EQ(std::filesystem::is_directory(file), !fifo);
    }
}

}  // namespace
}  // namespace engine::test
