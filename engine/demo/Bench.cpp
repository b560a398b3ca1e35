#include <algorithm>
#include <iostream>
#include <map>
#include <string>

#include "engine/app/FrameBench.h"
#include "engine/app/GameHost.h"
#include "engine/core/Scene.h"
#include "engine/demo/BareLoop.h"
#include "engine/demo/Demo.h"
#include "engine/render/Renderer.h"

namespace engine::demo {
namespace {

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

}  // namespace

void RegisterBenchScreen(std::string_view name, BenchSetup setup) {
    Screens().insert_or_assign(std::string(name), std::move(setup));
}

std::vector<std::string> BenchScreenNames() {
    std::vector<std::string> names;
    for (const auto& [name, setup] : Screens()) names.push_back(name);
    return names;
}

int RunBench(std::string_view screen, int frames, WindowSize size) {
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
    const FrameTimes times = MeasureFrames(frame, std::max(frames, 1), kBenchWarmupFrames,
                                           [] { return GameHost::StopSignal() != 0; });
    std::cout << FormatBenchLine(found->first, size.width, size.height, times) << std::endl;
    const int signal = GameHost::StopSignal();
    return signal != 0 ? 128 + signal : 0;
}

}  // namespace engine::demo
