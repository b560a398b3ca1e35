#pragma once

// The one world of the process: it owns every object (in a slot table named by ObjectId), the
// scenes, the clock, the frame hooks and the services. Time, SceneManager, Application,
// GameObject::Find and FindObjectOfType all go through World::Current(). Tests make one World per
// test and step it; the program makes one in main.
//
// World::Step runs one frame:
//   1. the clock advances;
//   2. EarlyUpdate hooks (input, interface events);
//   3. pending Starts; then each due fixed step: FixedUpdate of the components, then FixedStep
//      hooks (physics);
//   4. Starts of components added since, then Update of every active and enabled component;
//   5. Update hooks (dispatcher, routines, delayed calls, tweens: by priority);
//   6. LateUpdate;
//   7. PreRender hooks (layout, canvases), then Render hooks (drawing, screenshots);
//   8. end of frame: destroyed objects freed, a requested scene load applied, EndOfFrame hooks.
// Hooks of a phase run by ascending priority, then in the order they were added.
//
// While the game is suspended (a suspender answers true at the start of the frame: a full-screen
// ad covers the screen, as an activity of its own would on a phone, or the window is minimised),
// the game's frame does not run: its clocks stand still (deltaTime and unscaledDeltaTime are 0,
// time, unscaledTime and the fixed clock do not move), and no Start, FixedUpdate, Update or
// LateUpdate, fixed step, routine, delayed call, tween or scene load advances. Only the
// platform's part of the frame goes on: the EarlyUpdate hooks (input, interface events), the
// hooks added to run while suspended (work handed back by other threads, an ad's own
// countdown), layout and drawing, and the EndOfFrame hooks. realtimeSinceStartup and frameCount go
// on counting. The first frame after a suspension carries at most maximumDeltaTime, scaled and
// unscaled.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

enum class FramePhase { EarlyUpdate, FixedStep, Update, PreRender, Render, EndOfFrame };

// Whether a hook runs in a suspended frame. By its phase: the FixedStep and Update hooks are the
// game's clocks and stand still, the others are the platform's and run.
enum class WhileSuspended { ByPhase, Run, Stop };

using HookId = uint64_t;  // 0 names no hook

struct WorldImpl;

class World {
public:
    World();  // becomes Current(); a second live World is an error
    // Destroys every object (OnDisable, OnDestroy) while the services still exist, then the
    // services, last registered first.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    void Step(float realDeltaSeconds);

    // Safe to call from inside a hook: an added hook first runs in the next pass of its phase,
    // a removed one does not run again.
    HookId AddHook(FramePhase phase, int priority, std::function<void()> hook,
                   WhileSuspended whileSuspended = WhileSuspended::ByPhase);
    void RemoveHook(HookId id);

    // A suspender says, at the start of each frame, whether it keeps the game suspended; any
    // one that answers true does. Removed by the id it returns (0 names none).
    HookId AddSuspender(std::function<bool()> suspends);
    void RemoveSuspender(HookId id);
    // Whether the current frame is a suspended one (as decided at its start).
    bool suspended() const;

    // One service of each type. Setting one again replaces (destroys) the previous one.
    template <class T>
    T* SetService(std::unique_ptr<T> service) {
        T* raw = service.get();
        StoreService(TypeKey<T>(), ServicePtr(service.release(), &DeleteAs<T>));
        return raw;
    }
    template <class T, class... Args>
    T* EmplaceService(Args&&... args) {
        return SetService(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T* GetService() const {
        return static_cast<T*>(FindService(TypeKey<T>()));
    }
    template <class T>
    void RemoveService() {
        StoreService(TypeKey<T>(), ServicePtr(nullptr, &DeleteAs<T>));
    }

    Object* Resolve(ObjectId id) const;

    // For the engine's own sources; WorldImpl is not a public type.
    WorldImpl& impl() const { return *impl_; }

private:
    using ServicePtr = std::unique_ptr<void, void (*)(void*)>;

    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    template <class T>
    static void DeleteAs(void* service) {
        delete static_cast<T*>(service);
    }
    void StoreService(const void* key, ServicePtr service);
    void* FindService(const void* key) const;

    std::unique_ptr<WorldImpl> impl_;
};

}  // namespace engine
