#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/app/GameHost.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/demo/Demo.h"
#include "engine/demo/DemoScene.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleBurst.h"

namespace engine::demo {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

class DemoTest : public ::testing::Test {
protected:
    void Start(WindowSize size = {540, 960}) {
        host = std::make_unique<GameHost>(HostSettings{.headless = true, .size = size});
        ASSERT_TRUE(host->ok());
        RegisterDemoScene();
        SceneManager::LoadScene(kDemoScene);
        host->RunFrames(60);
    }

    void Tap(Vector2 point) {
        InputSystem::Current()->InjectPointerDown(point);
        host->RunFrame();
        InputSystem::Current()->InjectPointerUp(point);
        host->RunFrame();
    }
    void Tap(std::string_view name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        Tap(object->rectTransform()->worldRect().center());
    }

    bool Played(DemoSound sound) const {
        for (const auto& played : AudioManager::Current()->played()) {
            if (played.kind == AudioManager::Kind::Sfx && played.id == static_cast<int>(sound))
                return true;
        }
        return false;
    }

    std::unique_ptr<GameHost> host;
};

int Distance(std::uint8_t a, float b) {
    return std::abs(int(a) - int(b * 255 + 0.5f));
}

TEST_F(DemoTest, TheScreenshotIsTheScreensSizeFullOfColourWithTheFloorAlongTheBottom) {
    for (WindowSize size : {WindowSize{540, 960}, WindowSize{1080, 1920}}) {
        SCOPED_TRACE(size.width);
        host.reset();
        Start(size);
        const std::string path = ::testing::TempDir() + "vexil_demo.png";
        ASSERT_TRUE(host->Screenshot(path));
        const std::optional<Image> shot = Image::LoadPng(path);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width, size.width);
        EXPECT_EQ(shot->height, size.height);

        std::set<std::uint32_t> colours;
        for (int row = 0; row < shot->height; row += 2) {
            for (int x = 0; x < shot->width; x += 2) {
                const Rgba8 p = shot->At(x, row);
                colours.insert(p.r << 16 | p.g << 8 | p.b);
            }
        }
        EXPECT_GT(colours.size(), 2000u);

        const Rgba8 floor = shot->At(size.width / 2, size.height - 4);
        EXPECT_LE(Distance(floor.r, kFloorColor.r), 1);
        EXPECT_LE(Distance(floor.g, kFloorColor.g), 1);
        EXPECT_LE(Distance(floor.b, kFloorColor.b), 1);
    }
}

TEST_F(DemoTest, ButtonsCountBurstAndSound) {
    Start();
    auto* count = GameObject::Find(kTapCount)->GetComponent<ui::Text>();
    const std::string before = count->text();
    Tap(kTapButton);
    EXPECT_NE(count->text(), before);
    EXPECT_THAT(count->text(), HasSubstr(">1<"));
    EXPECT_TRUE(Played(DemoSound::Click));

    auto* burst = GameObject::Find("Burst")->GetComponent<ui::UIParticleBurst>();
    burst->Clear();
    Tap(kBurstButton);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_TRUE(Played(DemoSound::Pop));
}

TEST_F(DemoTest, TappingAFlagLayerPaintsItFromTheFinger) {
    Start();
    const RectTransform* flag = GameObject::Find(kPaintedFlag)->rectTransform();
    const Transform* splash = flag->Find("Layer5/Splash");  // the green wedge, bottom right
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->localScale().x, 0);  // the showcase has not reached it yet

    const Vector2 finger = ui::Quad::Of(*flag).At({0.9f, 0.1f});
    Tap(finger);
    host->RunFrames(3);
    EXPECT_GT(splash->localScale().x, 0);
    EXPECT_LT(Vector2::Distance(splash->position().xy(), finger), 1);
}

TEST(DemoBench, PrintsOneLinePerScreenAndNamesTheKnownOnesForAnUnknownScreen) {
    for (const char* screen : {"bare", "demo"}) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(RunBench(screen, 3, {108, 192}), 0) << screen;
        EXPECT_THAT(
            ::testing::internal::GetCapturedStdout(),
            MatchesRegex(std::string("bench ") + screen +
                         " 108x192 frames=3 median_ms=[0-9.]+ p99_ms=[0-9.]+ worst_ms=[0-9.]+\n"));
    }

    int frames = 0;
    RegisterBenchScreen("probe", [&](GameHost&) { return [&] { ++frames; }; });
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunBench("probe", 5, {64, 64}), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(frames, 30 + 5);  // the untimed warm-up, then the timed frames

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunBench("home", 5, {540, 960}), 2);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("known screens: bare demo probe"));
}

}  // namespace
}  // namespace engine::demo
