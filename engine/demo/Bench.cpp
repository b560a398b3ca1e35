#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/FrameBench.h"
#include "engine/app/GameHost.h"
#include "engine/core/Scene.h"
#include "engine/demo/BareLoop.h"
#include "engine/demo/Demo.h"
#include "engine/demo/StartBench.h"
#include "engine/render/Renderer.h"

namespace engine::demo {
namespace {

constexpr std::string_view kStartBench = "start";
// Without --frames: ten seconds of frames, or twenty starts (of the game and of the bare loop
// each).
constexpr int kDefaultFrames = 600;
constexpr int kDefaultStarts = 20;

BenchSetup SceneBench(std::string_view scene) {
    return [scene](GameHost& host) -> std::function<void()> {
        RegisterDemoScene();
        SceneManager::LoadScene(scene);
        return [&host] { host.RunFrame(); };
    };
}

std::map<std::string, BenchSetup, std::less<>>& Screens() {
    static std::map<std::string, BenchSetup, std::less<>> screens = {
        {"demo", SceneBench(kDemoScene)},
        {"sprites", SceneBench(kSpritesScene)},
        {"bare",
         [](GameHost& host) {
             return StartBareLoop({host.renderer().width(), host.renderer().height()});
         }},
    };
    return screens;
}

std::map<std::string, BenchSeriesSetup, std::less<>>& Series() {
    static std::map<std::string, BenchSeriesSetup, std::less<>> series;
    return series;
}

}  // namespace

void RegisterBenchSeries(std::string_view name, BenchSeriesSetup setup) {
    Series().insert_or_assign(std::string(name), std::move(setup));
}

void RegisterBenchScreen(std::string_view name, BenchSetup setup) {
    Screens().insert_or_assign(std::string(name), std::move(setup));
}

std::vector<std::string> BenchScreenNames() {
    std::vector<std::string> names;
    for (const auto& [name, setup] : Screens()) names.push_back(name);
    for (const auto& [name, setup] : Series()) names.push_back(name);
    names.emplace_back(kStartBench);
    std::sort(names.begin(), names.end());
    return names;
}

int RunBench(std::string_view screen, std::optional<int> frames, WindowSize size) {
    if (screen == kStartBench)
        return RunStartBench(frames.value_or(kDefaultStarts), size);
    if (const auto series = Series().find(screen); series != Series().end()) {
        GameHost host({.headless = true, .size = size});
        if (!host.ok())
            return 1;
        const std::function<std::optional<double>()> sample = series->second(host);
        if (!sample)
            return 1;
        std::vector<double> ms;
        while (const std::optional<double> next = sample()) ms.push_back(*next);
        std::cout << FormatBenchLine(series->first, size.width, size.height, FrameTimesOf(ms))
                  << std::endl;
        return 0;
    }
    const auto found = Screens().find(screen);
    if (found == Screens().end()) {
        std::cerr << "vexil: no bench screen '" << screen << "'; known screens:";
        for (const std::string& name : BenchScreenNames()) std::cerr << ' ' << name;
        std::cerr << "\n";
        return 2;
    }
    GameHost host({.headless = true, .size = size});
    if (!host.ok())
        return 1;
    const std::function<void()> frame = found->second(host);
    if (!frame)
        return 1;
    // A stop signal ends the run at the next frame, with the frames measured so far.
    const FrameTimes times =
        MeasureFrames(frame, std::max(frames.value_or(kDefaultFrames), 1), kBenchWarmupFrames,
                      [] { return GameHost::StopSignal() != 0; });
    std::cout << FormatBenchLine(found->first, size.width, size.height, times) << std::endl;
    const int signal = GameHost::StopSignal();
    return signal != 0 ? 128 + signal : 0;
}

}  // namespace engine::demo
