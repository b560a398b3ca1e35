#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

using engine::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    const auto result =
        ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--config=c.json", "--seed", "7",
                          "--frames", "30", "--screenshot", "a.png", "--size", "1080x1920"});
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.configFile, "c.json");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.size.width, 1080);
    EXPECT_EQ(o.size.height, 1920);
}

TEST(CommandLine, DefaultsToAPortraitWindow) {
    const auto result = ParseCommandLine(std::vector<std::string_view>{});
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.options.headless);
    EXPECT_EQ(result.options.size.width, 540);
    EXPECT_EQ(result.options.size.height, 960);
}

TEST(CommandLine, RejectsBadInputWithAMessage) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view mentions;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed needs a non-negative integer"},
        {{"--frames", "0"}, "--frames needs a positive integer"},
        {{"--frames", "12abc"}, "--frames needs a positive integer"},
        {{"--size", "540"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--bench", "demo"}, "--bench runs only with --headless"},
        // An empty folder used to mean the default one without a word.
        {{"--data-dir", ""}, "--data-dir needs a file or folder"},
        {{"--data-dir="}, "--data-dir needs a file or folder"},
        {{"--config", ""}, "--config needs a file or folder"},
    };
    for (const Case& c : cases) {
        const auto result = ParseCommandLine(c.args);
        EXPECT_FALSE(result.ok()) << c.mentions;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
    }
}
