#include "engine/platform/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/StoredRecord.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The shape of the game's saved state, whose text form is fixed.
struct SavedGame {
    bool IsMusicOn = true;
    bool IsSoundOn = true;
    bool IsVibrationOn = true;
    int CurrentFlag = 1;
    int Hints = 0;
    bool IsCompleteTutorial = false;
    std::vector<int> Levels;
    VEXIL_RECORD(SavedGame, IsMusicOn, IsSoundOn, IsVibrationOn, CurrentFlag, Hints,
                 IsCompleteTutorial, Levels)
};

struct Channel {
    std::string id;
    int priority = 3;
    VEXIL_RECORD(Channel, id, priority)
};

struct Gauge {
    float level = 0.5f;
    VEXIL_RECORD(Gauge, level)
};

struct Schedule {
    std::string title = "untitled";
    Channel main;
    std::vector<Channel> others;
    VEXIL_RECORD(Schedule, title, main, others)
};

TEST(JsonRecordTest, WritesCompactTextWithTheFieldsInDeclarationOrder) {
    SavedGame game;
    EXPECT_EQ(ToJson(game),
              R"({"IsMusicOn":true,"IsSoundOn":true,"IsVibrationOn":true,"CurrentFlag":1,)"
              R"("Hints":0,"IsCompleteTutorial":false,"Levels":[]})");

    game.IsSoundOn = false;
    game.CurrentFlag = -1;
    game.Hints = 12;
    game.Levels = {1, 2, 3, 10};
    const std::string text = ToJson(game);
    EXPECT_EQ(text, R"({"IsMusicOn":true,"IsSoundOn":false,"IsVibrationOn":true,"CurrentFlag":-1,)"
                    R"("Hints":12,"IsCompleteTutorial":false,"Levels":[1,2,3,10]})");

    SavedGame read;
    ASSERT_TRUE(FromJson(text, read));
    EXPECT_EQ(ToJson(read), text);

    Schedule schedule;
    schedule.main.id = "daily";
    schedule.others = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(ToJson(schedule), R"({"title":"untitled","main":{"id":"daily","priority":3},)"
                                R"("others":[{"id":"a","priority":1},{"id":"b","priority":2}]})");
}

TEST(JsonRecordTest, ReadsWhatItCanAndKeepsTheRest) {
    LogCapture log;
    Schedule schedule;
    ASSERT_TRUE(FromJson(R"({"title": 5, "main": {"id": "x", "unknown": true},
                             "others": [{"priority": 9}, {"id": "y", "priority": "high"}],
                             "extra": [1, 2, 3]})",
                         schedule));
    EXPECT_EQ(schedule.title, "untitled");
    EXPECT_EQ(schedule.main.id, "x");
    EXPECT_EQ(schedule.main.priority, 3);
    ASSERT_EQ(schedule.others.size(), 2u);
    EXPECT_EQ(schedule.others[0].priority, 9);
    EXPECT_EQ(schedule.others[1].id, "y");
    EXPECT_EQ(schedule.others[1].priority, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Schedule.title"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Channel.priority"));

    SavedGame game;
    game.Hints = 4;  // a field missing from the text keeps what the record had
    ASSERT_TRUE(FromJson(R"({"Levels":[7],"IsMusicOn":false,"Hints":null})", game));
    EXPECT_FALSE(game.IsMusicOn);
    EXPECT_EQ(game.Hints, 4);
    EXPECT_THAT(game.Levels, ElementsAre(7));
    EXPECT_EQ(game.CurrentFlag, 1);
}

TEST(JsonRecordTest, TextThatIsNotAnObjectIsAnErrorAndLeavesTheRecord) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "parse error"},
        {R"({"Hints":3,)", "parse error"},
        {"[1,2]", "SavedGame must be a JSON object, not array"},
        {"42", "not number"},
        {"\"text\"", "not string"},
        {R"({"Hints":1e400})", "number overflow"},  // the parser's own range error, caught
    };
    for (const Case& c : cases) {
        SavedGame game;
        game.Hints = 2;
        std::string error;
        EXPECT_FALSE(FromJson(c.text, game, &error)) << c.text;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.text;
        EXPECT_EQ(game.Hints, 2) << c.text;
        EXPECT_FALSE(FromJson(c.text, game)) << "and without asking why";
    }
}

// Numbers from outside reach a field only when they fit it: no float-to-int cast of a value out
// of range, no wrap-around. Anything else is of the wrong type and the field keeps its value; in
// a list only that element is dropped, and the others are kept.
TEST(JsonRecordTest, ANumberThatDoesNotFitItsFieldKeepsTheFieldsValue) {
    struct Case {
        const char* text;
        int hints;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {R"({"Hints":2147483647})", 2147483647, {9}},
        {R"({"Hints":-2147483648})", -2147483648, {9}},
        {R"({"Hints":2147483648})", 7, {9}},
        {R"({"Hints":-2147483649})", 7, {9}},
        {R"({"Hints":18446744073709551615})", 7, {9}},
        {R"({"Hints":1e10})", 7, {9}},
        {R"({"Hints":1e300})", 7, {9}},
        {R"({"Hints":-1e300})", 7, {9}},
        {R"({"Hints":2.5})", 7, {9}},
        {R"({"Hints":4.0})", 4, {9}},  // whole, so it is an integer in all but spelling
        {R"({"Hints":true})", 7, {9}},
        {R"({"Levels":[1,2,1e10]})", 7, {1, 2}},
        {R"({"Levels":[1,2.5]})", 7, {1}},
        {R"({"Levels":[1,2]})", 7, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        SavedGame game;
        game.Hints = 7;
        game.Levels = {9};
        ASSERT_TRUE(FromJson(c.text, game));
        EXPECT_EQ(game.Hints, c.hints);
        EXPECT_EQ(game.Levels, c.levels);
        const bool kept = c.hints == 7 && c.levels == std::vector<int>{9};
        EXPECT_EQ(log.Contains(LogLevel::Warning, "keeps its value"), kept);
        const std::string_view text = c.text;
        const bool dropped = text.starts_with(R"({"Levels")") && text != R"({"Levels":[1,2]})";
        EXPECT_EQ(log.Contains(LogLevel::Warning, "it is dropped"), dropped);
    }
    for (const char* text : {R"({"level":1e39})", R"({"level":-1e300})", R"({"level":"1"})"}) {
        LogCapture log;
        Gauge gauge;
        ASSERT_TRUE(FromJson(text, gauge)) << text;
        EXPECT_EQ(gauge.level, 0.5f) << text;
    }
}

TEST(JsonRecordTest, AStoredRecordThatDoesNotParseIsKeptUnderABackupKey) {
    LogCapture log;
    KeyValueStore store;
    SavedGame game;
    EXPECT_FALSE(ReadStoredRecord(store, "GAME_DATA", game)) << "nothing stored yet";

    game.Hints = 7;
    WriteStoredRecord(store, "GAME_DATA", game);
    SavedGame read;
    ASSERT_TRUE(ReadStoredRecord(store, "GAME_DATA", read));
    EXPECT_EQ(read.Hints, 7);

    store.SetString("GAME_DATA", R"({"Hints":9,"Lev)");
    SavedGame fresh;
    EXPECT_FALSE(ReadStoredRecord(store, "GAME_DATA", fresh));
    EXPECT_EQ(fresh.Hints, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"GAME_DATA\" is not a SavedGame"));
    std::vector<std::string> backups;
    const auto all = nlohmann::json::parse(store.ToText());
    for (const auto& [key, entry] : all.items()) {
        if (key.starts_with("GAME_DATA.corrupt-")) {
            backups.push_back(entry["string"]);
        }
    }
    EXPECT_THAT(backups, ElementsAre(R"({"Hints":9,"Lev)"));
}

}  // namespace
}  // namespace engine::test
