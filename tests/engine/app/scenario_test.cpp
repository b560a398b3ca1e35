#include "engine/app/Scenario.h"

#include <gtest/gtest.h>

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
