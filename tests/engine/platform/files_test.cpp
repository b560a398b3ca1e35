// The one reader and writer of files, and the parser of outside JSON: what a hostile file system
// or a hostile sender can put in their way.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/KeyValueStore.h"
#include "support/FaultyFileSystem.h"

namespace engine::test {
namespace {

using ::testing::HasSubstr;
using State = FileContents::State;

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) +
           std::string(static_cast<size_t>(depth), close);
}

struct DeepRecord {
    int Hints = 2;
    std::vector<int> Levels;
    VEXIL_RECORD(DeepRecord, Hints, Levels)
};

// A FIFO with its read end held open (without blocking) by the test, so that a writer that
// does not check would get through instead of blocking, and the test can see what it wrote.
class HeldFifo {
public:
    explicit HeldFifo(const std::filesystem::path& file) : file_(file) {
        EXPECT_EQ(::mkfifo(file.c_str(), 0644), 0);
        reader_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~HeldFifo() { ::close(reader_); }
    std::string Drain() {
        std::string got;
        char buffer[4096];
        for (ssize_t n; (n = ::read(reader_, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
        return got;
    }

private:
    std::filesystem::path file_;
    int reader_ = -1;
};

TEST(Files, ReadTakesRegularFilesOnlyAndCapsTheirSize) {
    TempFolder folder;
    WriteText(folder / "small.json", "{}");
    EXPECT_EQ(ReadFile(folder / "small.json").text, "{}");
    EXPECT_TRUE(ReadFile(folder / "small.json").ok());
    EXPECT_EQ(ReadFile(folder / "none.json").state, State::Missing);

    WriteText(folder / "big.json", std::string(5000, ' '));
    const FileContents big = ReadFile(folder / "big.json", 4096);
    EXPECT_EQ(big.state, State::Failed);
    EXPECT_THAT(big.error, HasSubstr("is larger than 4096 bytes"));

    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    struct Case {
        std::filesystem::path file;
        const char* why;
    };
    // A FIFO with no writer would block a plain open forever; /dev/zero never ends; /dev/null
    // and a folder are no files either.
    for (const Case& c :
         {Case{folder / "fifo", "is not a regular file"},
          Case{"/dev/zero", "is not a regular file"}, Case{"/dev/null", "is not a regular file"},
          Case{folder.path(), "is not a regular file"}}) {
        SCOPED_TRACE(c.file.string());
        const FileContents read = ReadFile(c.file);
        EXPECT_EQ(read.state, State::Failed);
        EXPECT_THAT(read.error, HasSubstr(c.why));
    }
}

TEST(Files, AppendAndWriteRefuseAFifoWithoutBlocking) {
    TempFolder folder;
    EXPECT_TRUE(AppendFile(folder / "log.jsonl", "one\n").ok());
    EXPECT_TRUE(AppendFile(folder / "log.jsonl", "two\n").ok());
    EXPECT_EQ(ReadText(folder / "log.jsonl"), "one\ntwo\n");

    for (const bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "a reader waits on the FIFO" : "no reader");
        TempFolder other;
        const auto fifo = other / "log.jsonl";
        std::optional<HeldFifo> held;
        if (reader) {
            held.emplace(fifo);
        } else {
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        }
        EXPECT_FALSE(AppendFile(fifo, "line\n").ok());
        EXPECT_FALSE(LocalFileSystem()->Write(fifo, "line\n").ok());
        if (held) {
            EXPECT_EQ(held->Drain(), "") << "nothing went into the FIFO";
        }
    }
    EXPECT_FALSE(AppendFile("/dev/full", "x").ok());
}

TEST(Files, ReplaceWritesThroughTheOneWriter) {
    TempFolder folder;
    ASSERT_TRUE(ReplaceFile(folder / "book.json", "{\"a\":1}").ok());
    EXPECT_EQ(ReadText(folder / "book.json"), "{\"a\":1}");
    EXPECT_FALSE(ReplaceFile(folder / "missing" / "book.json", "{}").ok());

    // A linked store is written through the link, which stays (it used to become a file).
    std::filesystem::create_directory(folder / "real");
    WriteText(folder / "real" / "prefs.json", "{}");
    std::filesystem::create_symlink("real/prefs.json", folder / "prefs.json");
    KeyValueStore store(folder / "prefs.json");
    store.SetInt("Hints", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "prefs.json"));
    EXPECT_EQ(KeyValueStore(folder / "real" / "prefs.json").GetInt("Hints"), 3);
}

// The answer that used to crash every start: nesting far past what any of our files uses.
TEST(OutsideJson, NestingPastTheLimitIsRefusedWhereverJsonEnters) {
    std::string deepObject;
    for (int i = 0; i < 60000; ++i) deepObject += "{\"a\":";
    deepObject += "1" + std::string(60000, '}');

    std::string error;
    EXPECT_TRUE(ParseJsonText(deepObject, &error).is_discarded());
    EXPECT_THAT(error, HasSubstr("nested deeper than 64 levels"));
    EXPECT_TRUE(ParseJsonText(Nested(100000)).is_discarded());
    EXPECT_TRUE(ParseJsonText("{\"a\":" + Nested(kMaxJsonDepth) + "}").is_discarded());
    EXPECT_FALSE(ParseJsonText(Nested(kMaxJsonDepth)).is_discarded()) << "the limit itself is fine";
    // Brackets inside strings do not count, escaped quotes included.
    EXPECT_FALSE(
        ParseJsonText("[\"" + Nested(1000) + "\\\"" + Nested(1000) + "\"]").is_discarded());
    EXPECT_TRUE(ParseJsonText("[1e400]", &error).is_discarded());

    DeepRecord record;
    EXPECT_FALSE(FromJson(deepObject, record, &error));
    EXPECT_FALSE(FromJson("{\"Levels\":" + Nested(100000) + "}", record, &error));
    EXPECT_EQ(record.Hints, 2);

    // The store: such a file is kept aside like any other unusable one.
    LogCapture log;
    TempFolder folder;
    WriteText(folder / "prefs.json", "{\"Hints\":" + Nested(100000) + "}");
    KeyValueStore store(folder / "prefs.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than 64 levels"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
}

}  // namespace
}  // namespace engine::test
