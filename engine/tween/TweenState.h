#pragma once

// The inside of one tween or sequence. The TweenRunner owns every TweenState; a sequence plays
// the states nested in it. Not included by public headers.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine::detail {

// What a tween changes.
class TweenBody {
public:
    virtual ~TweenBody() = default;
    // Reads the start value, once, when the tween starts after its delay.
    virtual void Begin(bool relative) = 0;
    // Shows the tween at `amount`: 0 at the start value, 1 at the end value, k + 1 at the end of
    // loop k of an incremental loop; between 0 and 1 an ease may overshoot.
    virtual void Apply(float amount) = 0;
};

class TweenState {
public:
    // A tween of `body` (none for a delayed call).
    TweenState(std::unique_ptr<TweenBody> body, float duration);
    // An empty sequence.
    TweenState();

    // Advances a top-level tween by one frame's time.
    void Advance(double seconds) { Goto(elapsed_ + seconds); }
    void Complete();
    void Kill(bool complete);

    // The sequence part.
    bool CanNest() const;
    void Insert(double at, TweenState& child);
    void Insert(double at, std::function<void()> callback);
    void AppendInterval(double seconds);
    double sequenceEnd() const { return duration; }
    double lastInsert() const { return lastInsert_; }
    std::vector<TweenState*> children() const;

    TweenId id;
    ObjectId target;
    TweenState* parent = nullptr;

    float duration;
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool paused = false;
    std::function<void()> onStart, onUpdate, onComplete;

    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }

private:
    struct Item {
        double at;
        TweenState* tween;  // or
        std::function<void()> callback;
        double shown = -1;  // the position the tween was last moved to
    };

    // Moves the tween to `position` seconds on its own time line, delay included.
    void Goto(double position);
    void Finish();
    void Show(int64_t loop, double within);
    void Render(double at, bool runCallbacks);
    float Amount(int64_t loop, double within) const;
    // The length of its time line, delay included; an endless tween counts once.
    double Span() const;
    // Runs a callback; false when the tween is over after it (killed, or its target gone).
    bool Call(const std::function<void()>& callback);
    bool Gone();

    std::unique_ptr<TweenBody> body_;
    std::vector<Item> items_;  // a sequence's
    bool isSequence_;
    double elapsed_ = 0;
    double lastInsert_ = 0;
    double rendered_ = -1;  // where a sequence's time line was last shown
    int64_t renderedLoop_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
};

}  // namespace engine::detail
