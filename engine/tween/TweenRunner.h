#pragma once

// The World's one owner of tweens. Every tween and sequence made by the functions of Tween.h
// lives here until it is over (completed or killed, or its target is gone) and is freed at the
// end of the runner's pass. The runner is a service of the World, installed on first use (or by
// TweenRunner::Install); it advances the top-level tweens in the Update phase, after the
// routines and delayed calls, in the order they were made, and ends with the World without
// calling anything back.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class TweenState;
}

class TweenRunner {
public:
    static TweenRunner& Install(World& world);
    // The current World's, installed if needed; null (with an error line) when there is none.
    static TweenRunner* Current();

    explicit TweenRunner(World& world);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The number of top-level tweens and sequences killed.
    int Kill(ObjectId target, bool complete);
    int KillAll(bool complete);
    // Top-level tweens and sequences that are not over.
    int activeCount() const;

    // For the tween folder's own sources.
    detail::TweenState& Add(std::unique_ptr<detail::TweenState> tween);
    detail::TweenState* Find(TweenId id) const;  // null once over

private:
    struct Slot {
        std::unique_ptr<detail::TweenState> tween;
        uint32_t generation = 0;  // 0 while free
    };

    void Update();
    void Release(detail::TweenState& tween);
    template <class Match>
    int KillWhere(Match match, bool complete);

    World& world_;
    HookId hook_;
    std::vector<Slot> slots_;  // slot 0 names nothing
    std::vector<uint32_t> freeSlots_;
    // The top-level tweens in the order they were made; those since nested or killed leave at
    // the end of a pass.
    std::vector<detail::TweenState*> roots_;
};

}  // namespace engine
