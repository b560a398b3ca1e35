#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/async/Scheduler.h"
#include "engine/async/WorldService.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenState.h"

namespace engine {

namespace {
// One counter for the process, as for objects: a handle kept from an earlier world's runner never
// names a tween of the next one. 0 is never handed out.
uint32_t nextGeneration = 1;

uint32_t NewGeneration() {
    if (nextGeneration == 0) {
        nextGeneration = 1;
    }
    return nextGeneration++;
}
}  // namespace

TweenRunner& TweenRunner::Install(World& world) {
    return InstallService<TweenRunner>(world);
}

TweenRunner* TweenRunner::Current() {
    return CurrentService<TweenRunner>("tweens");
}

TweenRunner::TweenRunner(World& world)
    : world_(world),
      hook_(world.AddHook(FramePhase::Update, UpdateOrder::Tweens, [this] { Update(); })),
      slots_(1) {}

TweenRunner::~TweenRunner() {
    world_.RemoveHook(hook_);
}

detail::TweenState& TweenRunner::Add(std::unique_ptr<detail::TweenState> tween) {
    uint32_t index;
    if (freeSlots_.empty()) {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.generation = NewGeneration();
    slot.tween = std::move(tween);
    slot.tween->id = {index, slot.generation};
    roots_.push_back(slot.tween.get());
    return *slot.tween;
}

detail::TweenState* TweenRunner::Find(TweenId id) const {
    if (id.index == 0 || id.index >= slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[id.index];
    if (slot.generation != id.generation || !slot.tween || slot.tween->killed()) {
        return nullptr;
    }
    return slot.tween.get();
}

void TweenRunner::Update() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // By index, up to the tweens made before the pass: callbacks may make more, which first
    // move in the next pass.
    for (size_t i = 0, count = roots_.size(); i < count; ++i) {
        detail::TweenState& tween = *roots_[i];
        if (tween.parent || tween.killed() || tween.paused) {
            continue;
        }
        tween.Advance(tween.ignoreTimeScale ? unscaled : scaled);
        if (tween.completed()) {
            tween.Kill(false);
        }
    }
    // Nested ones first, while every pointer is good: releasing a sequence frees its tweens.
    std::erase_if(roots_, [](const detail::TweenState* tween) { return tween->parent != nullptr; });
    std::erase_if(roots_, [this](detail::TweenState* tween) {
        if (tween->killed()) {
            Release(*tween);
            return true;
        }
        return false;
    });
}

void TweenRunner::Release(detail::TweenState& tween) {
    for (detail::TweenState* child : tween.children()) {
        Release(*child);
    }
    Slot& slot = slots_[tween.id.index];
    slot.generation = 0;
    freeSlots_.push_back(tween.id.index);
    slot.tween.reset();
}

template <class Match>
int TweenRunner::KillWhere(Match match, bool complete) {
    int killed = 0;
    // By index: completing runs callbacks, which may make tweens.
    for (size_t i = 0, count = roots_.size(); i < count; ++i) {
        detail::TweenState& tween = *roots_[i];
        if (!tween.parent && !tween.killed() && match(tween)) {
            tween.Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenRunner::Kill(ObjectId target, bool complete) {
    if (!target) {
        return 0;
    }
    return KillWhere([target](const detail::TweenState& tween) { return tween.target == target; },
                     complete);
}

int TweenRunner::KillAll(bool complete) {
    return KillWhere([](const detail::TweenState&) { return true; }, complete);
}

int TweenRunner::activeCount() const {
    return static_cast<int>(std::count_if(roots_.begin(), roots_.end(), [](const auto* tween) {
        return !tween->parent && !tween->killed();
    }));
}

}  // namespace engine
