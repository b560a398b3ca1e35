#include "engine/app/Scenario.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/engine/platform/support/TempFolder.h"

using engine::ParseScenario;

TEST(Scenario, ReadsCommandsQuotesAndComments) {
    const auto result = ParseScenario(
        "# a first run\n"
        "set-store GAME_DATA \"{\\\"Hints\\\":3}\"\n"
        "\n"
        "wait 1.5   # boot\n"
        "tap HomeView/_playButton\n"
        "expect-text GameplayView/_countryName \"Côte d'Ivoire\"\n"
        "log \"a \\\\ backslash\"\n"
        "expect-text Ribbon \"Saint Vincent and\\nthe Grenadines\"\n"
        "tap HomeView/_playButton 10 -4\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.commands.size(), 7u);
    EXPECT_EQ(result.commands[5].args[1], "Saint Vincent and\nthe Grenadines");
    EXPECT_FLOAT_EQ(result.commands[6].Number(2), -4);
    EXPECT_EQ(result.commands[0].args[1], "{\"Hints\":3}");
    EXPECT_EQ(result.commands[1].line, 4);
    EXPECT_FLOAT_EQ(result.commands[1].Number(0), 1.5f);
    EXPECT_EQ(result.commands[2].args[0], "HomeView/_playButton");
    EXPECT_EQ(result.commands[3].args[1], "Côte d'Ivoire");
    EXPECT_EQ(result.commands[4].args[0], "a \\ backslash");
}

TEST(Scenario, ReportsTheLineOfAMalformedCommand) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\nfly away\n", "line 2: unknown command 'fly'"},
        {"wait\n", "line 1: 'wait' takes 1 argument(s), got 0"},
        {"wait -1\n", "line 1: 'wait' needs seconds"},
        {"press 10 ten\n", "line 1: 'press' needs a number"},
        {"expect HomeView visible\n", "line 1: 'expect' does not know 'visible'"},
        {"log \"open\n", "line 1: a quoted text is not closed"},
        {"log \"bad \\t escape\"\n", "line 1: only"},
        {"tap PlayButton 10\n", "line 1: 'tap' takes 1 or 3 argument(s), got 2"},
        {"expect-value Bar fill\n", "line 1: 'expect-value' takes 3 or 4 argument(s)"},
        {"consent maybe\n", "line 1: 'consent' does not know 'maybe'"},
        {"remote-throttle -5\n", "line 1: 'remote-throttle' needs seconds"},
        {"clock \"2026-13-01 10:00\"\n", "line 1: 'clock' needs"},
        {"ad-close now\n", "line 1: 'ad-close' takes 0 argument(s)"},
    };
    for (const Case& c : cases) {
        const auto result = ParseScenario(c.text);
        EXPECT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
    }
}

// A repeat block is read as its lines N times, nested blocks within it; each command keeps the
// line it stands on in the file.
TEST(Scenario, RepeatBlocksExpandAndNest) {
    const auto result = ParseScenario(
        "wait 1\n"
        "repeat 2\n"
        "    press 10 10\n"
        "    repeat 3\n"
        "        wait 0.5\n"
        "    end\n"
        "end\n"
        "wait-for HomeView shown\n"
        "wait-for HomeView hidden 5\n");
    ASSERT_TRUE(result.ok()) << result.error;
    std::vector<std::pair<std::string, int>> read;
    for (const auto& command : result.commands) read.emplace_back(command.name, command.line);
    const std::vector<std::pair<std::string, int>> expected = {
        {"wait", 1}, {"press", 3}, {"wait", 5}, {"wait", 5},     {"wait", 5},     {"press", 3},
        {"wait", 5}, {"wait", 5},  {"wait", 5}, {"wait-for", 8}, {"wait-for", 9},
    };
    EXPECT_EQ(read, expected);

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"repeat 2\nwait 1\n", "line 1: 'repeat' has no 'end'"},
        {"wait 1\nend\n", "line 2: 'end' without a 'repeat'"},
        {"repeat 0\nwait 1\nend\n", "line 1: 'repeat' needs a whole number from 1 to 10000"},
        {"repeat 2.5\nwait 1\nend\n", "line 1: 'repeat' needs a whole number"},
        {"repeat 10000\nrepeat 10000\nwait 1\nend\nend\n",
         "line 5: the repeat from line 1 makes more than 200000 commands"},
        {"wait-for HomeView visible\n", "line 1: 'wait-for' does not know 'visible'"},
        {"wait-for HomeView shown -1\n", "line 1: 'wait-for' needs seconds"},
    };
    for (const Case& c : cases) {
        const auto failed = ParseScenario(c.text);
        EXPECT_FALSE(failed.ok()) << c.text;
        EXPECT_EQ(failed.error.rfind(c.error, 0), 0u) << failed.error;
    }
}

// Numbers that would run for ever, overflow a frame count or turn into NaN are malformed.
TEST(Scenario, RefusesNumbersNoScriptMeans) {
    for (const char* text : {"wait 40000000\n", "wait 1e30\n", "wait nan\n", "hold Play inf\n",
                             "pinch 1e30\n", "pinch -inf\n", "press nan 10\n", "drag 10 1e9\n"}) {
        const auto result = ParseScenario(text);
        EXPECT_FALSE(result.ok()) << text;
        EXPECT_EQ(result.error.rfind("line 1: ", 0), 0u) << result.error;
    }
    EXPECT_TRUE(ParseScenario("wait 3600\npinch -300\n").ok());
}

// A script that checks nothing, or is not a file at all, is malformed rather than passed.
TEST(Scenario, AFileWithoutCommandsOrNotAFileIsMalformed) {
    engine::test::TempFolder folder;
    const auto empty = folder / "empty.scn";
    const auto comments = folder / "comments.scn";
    const auto fifo = folder / "fifo.scn";
    std::ofstream(empty).close();
    std::ofstream(comments) << "# nothing\n\n   # to do\n";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string path;
        const char* error;
    };
    const Case cases[] = {
        {empty.string(), "it has no commands"},
        {comments.string(), "it has no commands"},
        {folder.path().string(), "not a regular file"},
        {fifo.string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {(folder / "missing.scn").string(), "cannot read scenario file"},
    };
    for (const Case& c : cases) {
        const auto result = engine::LoadScenario(c.path);
        EXPECT_FALSE(result.ok()) << c.path;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}
