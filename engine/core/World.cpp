#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"

namespace engine {

namespace {
World* current = nullptr;

// Scene loads and teardown callbacks can queue more teardown; past this many rounds something
// keeps making objects as fast as they go.
constexpr int kMaxTeardownRounds = 100;

// Generations are drawn from one counter for the whole process, not per slot or per world: an id
// kept past its world (a static that outlives a test's World) can then never name an object of
// the next one. 0 is never handed out.
uint32_t nextGeneration = 1;

uint32_t NewGeneration() {
    if (nextGeneration == 0) {
        nextGeneration = 1;
    }
    return nextGeneration++;
}

// Frame times arrive as floats and add up in doubles; without this slack, five frames of 0.02 s
// would fall short of 0.1 s and a due step or delayed destroy would slip a frame.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Object* detail::ResolveObject(ObjectId id) {
    return current ? current->Resolve(id) : nullptr;
}

const std::vector<Component*>& detail::AllComponents() {
    static const std::vector<Component*> none;
    return current ? current->impl().components : none;
}

WorldImpl* WorldImpl::Current() {
    return current ? &current->impl() : nullptr;
}

World::World() : impl_(std::make_unique<WorldImpl>()) {
    if (current) {
        Log::Error("world: a second World was made while one is alive; the new one takes over");
    }
    current = this;
    impl_->activeScene = impl_->NewScene("Default");
    impl_->keepAliveScene = impl_->NewScene("DontDestroyOnLoad");
}

World::~World() {
    impl_->DestroyEverything();
    while (!impl_->services.empty()) {
        impl_->services.pop_back();
    }
    impl_->hooks.clear();
    if (current == this) {
        current = nullptr;
    }
}

void WorldImpl::DestroyEverything() {
    for (int round = 0;; ++round) {
        std::vector<Transform*> roots;
        for (Scene* scene : LoadedScenes()) {
            roots.insert(roots.end(), scene->roots_.begin(), scene->roots_.end());
        }
        if (roots.empty()) {
            break;
        }
        if (round == kMaxTeardownRounds) {
            Log::Error("world: objects keep being created while the world is destroyed");
            break;
        }
        for (Transform* root : roots) {
            TearDown(root->gameObject());
        }
    }
}

World* World::Current() {
    return current;
}

void World::Step(float realDeltaSeconds) {
    impl_->Step(realDeltaSeconds);
}

void WorldImpl::Step(float realDeltaSeconds) {
    if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0) {
        Log::Warn("world: frame time {} is not a duration; taking 0", realDeltaSeconds);
        realDeltaSeconds = 0;
    }

    const bool wasSuspended = clock.suspended;
    clock.suspended = AnySuspender();
    clock.frameCount++;
    clock.realtime += realDeltaSeconds;
    clock.realDeltaTime = realDeltaSeconds;
    if (clock.suspended) {
        // The game is out of sight: only the platform's part of the frame runs (World.h).
        clock.unscaledDeltaTime = 0;
        clock.deltaTime = 0;
        RunHooks(FramePhase::EarlyUpdate);
        RunHooks(FramePhase::Update);
        RunHooks(FramePhase::PreRender);
        RunHooks(FramePhase::Render);
        FlushDestroyQueue();
        CompactComponents();
        RunHooks(FramePhase::EndOfFrame);
        return;
    }
    // Coming back, the game sees one ordinary frame, not the time it was away.
    const float gameDelta =
        wasSuspended ? std::min(realDeltaSeconds, clock.maximumDeltaTime) : realDeltaSeconds;
    clock.unscaledDeltaTime = gameDelta;
    clock.unscaledTime += gameDelta;
    clock.deltaTime = std::min(gameDelta, clock.maximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.fixedAccumulator += clock.deltaTime;

    RunHooks(FramePhase::EarlyUpdate);

    // Start comes before a component's first FixedUpdate as well as its first Update.
    RunStarts();
    while (clock.fixedAccumulator + kTimeTolerance >= clock.fixedDeltaTime) {
        clock.fixedAccumulator -= clock.fixedDeltaTime;
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedTimeStep = true;
        ForEachRunning([](Component* component) { component->FixedUpdate(); });
        clock.inFixedTimeStep = false;
        RunHooks(FramePhase::FixedStep);
    }

    RunStarts();
    ForEachRunning([](Component* component) { component->Update(); });
    RunHooks(FramePhase::Update);
    ForEachRunning([](Component* component) { component->LateUpdate(); });

    RunHooks(FramePhase::PreRender);
    RunHooks(FramePhase::Render);

    std::erase_if(delayedDestroys, [&](const DelayedDestroy& delayed) {
        if (delayed.dueTime > clock.time + kTimeTolerance) {
            return false;
        }
        Object::Destroy(Resolve(delayed.id));
        return true;
    });
    FlushDestroyQueue();
    AdvanceLoad();
    CompactComponents();
    RunHooks(FramePhase::EndOfFrame);
}

bool WorldImpl::AnySuspender() const {
    return std::any_of(suspenders.begin(), suspenders.end(),
                       [](const auto& entry) { return entry.second(); });
}

HookId World::AddSuspender(std::function<bool()> suspends) {
    const HookId id = impl_->nextHookId++;
    impl_->suspenders.emplace_back(id, std::move(suspends));
    return id;
}

void World::RemoveSuspender(HookId id) {
    std::erase_if(impl_->suspenders, [id](const auto& entry) { return entry.first == id; });
}

bool World::suspended() const {
    return impl_->clock.suspended;
}

HookId World::AddHook(FramePhase phase, int priority, std::function<void()> hook,
                      WhileSuspended whileSuspended) {
    WorldImpl& impl = *impl_;
    const bool byPhase = phase != FramePhase::FixedStep && phase != FramePhase::Update;
    const bool runs =
        whileSuspended == WhileSuspended::ByPhase ? byPhase : whileSuspended == WhileSuspended::Run;
    Hook entry{impl.nextHookId++, phase, priority, std::move(hook), runs};
    const HookId id = entry.id;
    if (impl.runningHooks) {
        impl.addedWhileRunning.push_back(std::move(entry));
    } else {
        impl.InsertHook(std::move(entry));
    }
    return id;
}

void World::RemoveHook(HookId id) {
    WorldImpl& impl = *impl_;
    for (auto* list : {&impl.hooks, &impl.addedWhileRunning}) {
        for (Hook& hook : *list) {
            if (hook.id == id) {
                hook.removed = true;
            }
        }
    }
    if (!impl.runningHooks) {
        std::erase_if(impl.hooks, [](const Hook& hook) { return hook.removed; });
    }
}

void WorldImpl::InsertHook(Hook hook) {
    const auto at =
        std::upper_bound(hooks.begin(), hooks.end(), hook, [](const Hook& a, const Hook& b) {
            return std::tie(a.phase, a.priority, a.id) < std::tie(b.phase, b.priority, b.id);
        });
    hooks.insert(at, std::move(hook));
}

void WorldImpl::RunHooks(FramePhase phase) {
    runningHooks = true;
    // Indexing, not iterators: a hook may remove hooks (only marked while running).
    for (size_t i = 0; i < hooks.size(); ++i) {
        if (hooks[i].phase == phase && !hooks[i].removed &&
            (!clock.suspended || hooks[i].runsWhileSuspended)) {
            hooks[i].run();
        }
    }
    runningHooks = false;
    std::erase_if(hooks, [](const Hook& hook) { return hook.removed; });
    for (Hook& hook : addedWhileRunning) {
        if (!hook.removed) {
            InsertHook(std::move(hook));
        }
    }
    addedWhileRunning.clear();
}

void World::StoreService(const void* key, ServicePtr service) {
    auto& services = impl_->services;
    const auto found = std::find_if(services.begin(), services.end(),
                                    [key](const auto& entry) { return entry.first == key; });
    if (found == services.end()) {
        if (service) {
            services.emplace_back(key, std::move(service));
        }
    } else if (service) {
        found->second = std::move(service);
    } else {
        services.erase(found);
    }
}

void* World::FindService(const void* key) const {
    for (const auto& [entryKey, service] : impl_->services) {
        if (entryKey == key) {
            return service.get();
        }
    }
    return nullptr;
}

Object* World::Resolve(ObjectId id) const {
    return impl_->Resolve(id);
}

ObjectId WorldImpl::Allocate(Object* object, std::unique_ptr<GameObject> owned) {
    uint32_t index;
    if (freeSlots.empty()) {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    Slot& slot = slots[index];
    slot.generation = NewGeneration();
    slot.object = object;
    slot.ownedObject = std::move(owned);
    object->id_ = {index, slot.generation};
    return object->id_;
}

void WorldImpl::Release(Object* object) {
    Slot& slot = slots[object->id_.index];
    slot.object = nullptr;
    slot.generation = 0;
    freeSlots.push_back(object->id_.index);
    // Last: for a game object this deletes the object itself.
    slot.ownedObject.reset();
}

Object* WorldImpl::Resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots.size()) {
        return nullptr;
    }
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
