/*
 * Registers the two demo scenes and builds them when the SceneManager calls their builders. Both
 * go through WithArt, which makes the pictures for the current renderer and hands them to the
 * functions that create the objects.
 */
#include "engine/demo/Demo.h"

#include "engine/app/AssetRoot.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/demo/DemoArt.h"
#include "engine/demo/DemoScene.h"
#include "engine/render/Renderer.h"

namespace engine::demo {
namespace {

// With no AudioManager it quietly does nothing, and the scene is built all the same.
void RegisterSounds() {
    AudioManager* audio = AudioManager::Current();
    if (!audio)
        return;
    const auto sound = [](const char* file) { return AssetRoot::Path(file).string(); };
    audio->RegisterSfx(DemoSound::Click, sound("sounds/click.ogg"));
    audio->RegisterSfx(DemoSound::Pop, sound("sounds/pop.ogg"));
    audio->RegisterSfx(DemoSound::Paint, sound("sounds/paint.ogg"));
    audio->RegisterSfx(DemoSound::Drop, sound("sounds/drop.ogg"));
}

// Runs `build` with the demo's art, once there is a renderer to make it with.
template <class Build>
void WithArt(Build build) {
    Renderer* renderer = Renderer::Current();
    if (!renderer) {
        Log::Error("the demo scene needs a renderer; nothing to show");
        return;
    }
    // The art lives only while the build runs, so what is built may keep its sprites but not a
    // reference to the art itself.
    const DemoArt art(*renderer);
    build(art);
}

void BuildDemo() {
    WithArt([](const DemoArt& art) {
        RegisterSounds();
        BuildDemoWorld(art);
        BuildDemoInterface(art);
    });
}

// Registers no sounds and leaves out the rest of the demo, so that its frames stay comparable with
// the bare loop's.
void BuildSprites() {
    WithArt([](const DemoArt& art) {
        BuildDriftingField(art);
        BuildListInterface(art);
    });
}

}  // namespace

// Only the builders are stored here; no picture is made until a scene is loaded.
void RegisterDemoScene() {
    SceneManager::Register(std::string(kDemoScene), BuildDemo);
    SceneManager::Register(std::string(kSpritesScene), BuildSprites);
}

}  // namespace engine::demo
