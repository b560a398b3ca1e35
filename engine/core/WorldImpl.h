#pragma once

// The World's private state and the operations the core's sources share. Not included by any
// public header.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;                  // 0 while free
    std::unique_ptr<GameObject> ownedObject;  // game objects belong to their slot
};

struct Hook {
    HookId id;
    FramePhase phase;
    int priority;
    std::function<void()> run;
    bool runsWhileSuspended = false;
    bool removed = false;
};

struct Clock {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    double fixedAccumulator = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, realDeltaTime = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3;
    int frameCount = 0;
    bool inFixedTimeStep = false;
    bool suspended = false;  // this frame
};

struct PendingLoad {
    std::string scene;
    AsyncOperation* operation = nullptr;  // null for an immediate load
    int framesLoading = 0;
    // Earlier requests this one replaced: they are done when it is.
    std::vector<AsyncOperation*> replaced;
};

struct DelayedDestroy {
    ObjectId id;
    double dueTime;
};

struct WorldImpl {
    static WorldImpl* Current();

    void Step(float realDeltaSeconds);
    // Every object of every scene, as the World goes.
    void DestroyEverything();

    // Slots.
    ObjectId Allocate(Object* object, std::unique_ptr<GameObject> owned = nullptr);
    void Release(Object* object);
    Object* Resolve(ObjectId id) const;

    // Lifecycle.
    void Register(Component* component);
    void RefreshActive(GameObject* object);
    void RefreshLive(Component* component);
    void RunStarts();
    // Calls `call` on every component that is started, active, enabled and not marked, in the
    // order they were added; components added meanwhile wait for the next frame.
    template <class Call>
    void ForEachRunning(Call call) {
        for (size_t i = 0, count = components.size(); i < count; ++i) {
            Component* component = components[i];
            if (component && component->started_ && !component->IsDestroyed() &&
                component->isActiveAndEnabled()) {
                call(component);
            }
        }
    }

    // Destruction.
    void MarkDestroyed(Object* object);
    void FlushDestroyQueue();
    void TearDown(GameObject* root);  // callbacks, then free
    void TearDown(Component* component);
    void CompactComponents();
    static void MarkNode(GameObject* node);
    static void Disable(Component* component);
    // By index: a callback may add components to the object.
    template <class Call>
    static void ForEachComponent(GameObject* node, Call call) {
        for (size_t i = 0; i < node->components_.size(); ++i) {
            call(node->components_[i].get());
        }
    }

    // Scenes.
    Scene* NewScene(std::string name);
    std::vector<Scene*> LoadedScenes() const;
    // A root moves between the scenes' root lists; a child only takes its new parent's scene.
    void MoveToScene(GameObject* object, Scene* scene);
    static void SetSceneOfSubtree(GameObject* object, Scene* scene);
    void RequestLoad(PendingLoad load);  // replaces any pending one
    void AdvanceLoad();
    void ApplyLoad(PendingLoad load);

    void InsertHook(Hook hook);
    void RunHooks(FramePhase phase);

    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 names nothing
    std::vector<uint32_t> freeSlots;

    std::vector<Component*> components;
    bool componentsHaveGaps = false;
    std::vector<ObjectId> pendingStarts;
    std::vector<ObjectId> startsInProgress;
    std::vector<ObjectId> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;

    std::vector<std::unique_ptr<Scene>> scenes;  // every scene ever made, so Scene* stays valid
    Scene* activeScene = nullptr;
    Scene* keepAliveScene = nullptr;
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::unique_ptr<AsyncOperation>> operations;
    std::unique_ptr<PendingLoad> pendingLoad;

    std::vector<Hook> hooks;  // by phase, then priority, then id
    std::vector<Hook> addedWhileRunning;
    bool runningHooks = false;
    HookId nextHookId = 1;

    std::vector<std::pair<HookId, std::function<bool()>>> suspenders;
    bool AnySuspender() const;

    std::vector<std::pair<const void*, std::unique_ptr<void, void (*)(void*)>>> services;

    Clock clock;
    int targetFrameRate = -1;
    int vSyncCount = 0;
    bool quitRequested = false;
    std::vector<std::pair<int, std::function<void()>>> quitListeners;
    int nextQuitListener = 1;
    bool quitNotified = false;
};

}  // namespace engine
