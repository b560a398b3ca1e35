#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Toast.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibration.h"
#include "support/FaultyFileSystem.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using Kind = RecordingVibration::Call::Kind;

TEST(DeviceServicesTest, ADesktopServiceStandsInUntilATestSetsItsOwn) {
    World world;
    EXPECT_NE(dynamic_cast<DesktopVibration*>(&Vibration::Device()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopUrlOpener*>(&UrlOpener::System()), nullptr);

    auto* vibration = world.SetService<Vibration>(std::make_unique<RecordingVibration>());
    Vibration::Device().Pulse(50);
    Vibration::Device().Cancel();
    EXPECT_THAT(static_cast<RecordingVibration*>(vibration)->calls,
                ElementsAre(RecordingVibration::Call{Kind::Pulse, 50},
                            RecordingVibration::Call{Kind::Cancel}));
}

TEST(DeviceServicesTest, ToastsShowOneAfterAnotherInRealTime) {
    World world;
    Time::SetTimeScale(0);  // a paused game still clears its toasts
    world.Step(0.5f);
    Toast::Show("Ads not ready yet!");
    Toast::Show("No internet connection!");
    std::vector<std::string> seen;
    for (int frame = 0; frame < 10; ++frame) {
        const Toast::Message* message = Toast::Current();
        seen.push_back(message ? message->text : "-");
        world.Step(0.5f);
    }
    EXPECT_THAT(seen, ElementsAre("Ads not ready yet!", "Ads not ready yet!", "Ads not ready yet!",
                                  "Ads not ready yet!", "No internet connection!",
                                  "No internet connection!", "No internet connection!",
                                  "No internet connection!", "-", "-"));
    EXPECT_EQ(Toast::Shown().size(), 2u);
}

TEST(DeviceServicesTest, OnlyWebAndStoreAddressesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"market://details?id=org.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond line", false},
        {"", false},
    };
    LogCapture log;
    World world;
    auto* opener = static_cast<RecordingUrlOpener*>(
        world.SetService<UrlOpener>(std::make_unique<RecordingUrlOpener>()));
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::System().Open(c.url), c.openable) << c.url;
        if (c.openable) {
            expected.push_back(c.url);
        }
    }
    EXPECT_EQ(opener->opened, expected);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused to open \"file:///etc/passwd\""));
}

// The address reaches the desktop's handler (xdg-open, from PATH) as one argument, exactly as
// given: no shell ever reads it.
TEST(DeviceServicesTest, TheDesktopOpenerStartsTheHandlerWithTheAddressAsItsArgument) {
    TempFolder folder;
    const auto program = folder / "xdg-open";
    const auto received = folder / "received";
    WriteText(program, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" " +
                           received.string() + "\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    setenv("PATH", (folder.path().string() + ":" + savedPath).c_str(), 1);

    const std::string url = "https://example.org/?q=$(touch${IFS}pwned);echo&x='1'";
    DesktopUrlOpener opener;
    ASSERT_TRUE(opener.Open(url));
    // The opener runs on its own; wait for what it wrote.
    for (int i = 0; i < 1000 && !std::filesystem::exists(received); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ReadText(received), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    setenv("PATH", savedPath.c_str(), 1);
}

TEST(DeviceServicesTest, TheDataFolderFollowsTheOptionThenTheXdgRules) {
    struct Case {
        const char* option;
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/tmp/saves", "/data", "/home/ana", "/tmp/saves"},
        {"", "/data", "/home/ana", "/data/vexil"},
        {"", "relative/data", "/home/ana", "/home/ana/.local/share/vexil"},
        {"", nullptr, "/home/ana", "/home/ana/.local/share/vexil"},
        {"", "", nullptr, "vexil-data"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        const auto environment = [&c](const char* name) -> const char* {
            return std::string_view(name) == "XDG_DATA_HOME" ? c.dataHome
                   : std::string_view(name) == "HOME"        ? c.home
                                                             : nullptr;
        };
        EXPECT_EQ(DataPaths::DataFolder(c.option, environment), c.folder) << c.folder;
    }
}

}  // namespace
}  // namespace engine::test
