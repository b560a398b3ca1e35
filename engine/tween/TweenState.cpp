/*
 * Moves a tween or sequence along its own time line. Frame steps, Complete and a parent sequence
 * all go through Goto, which starts the tween once its delay is over, works out the loop and hands
 * it to Show. Show applies an eased amount to the body, or has Render move the nested tweens
 * through their own Goto. Callbacks may kill the tween, so killed_ is looked at again after they
 * run. Killing only sets that flag; the TweenRunner frees the state later.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Sums of float frame times fall a hair short of the round figures a tween was given.
constexpr double kTolerance = 1e-5;

bool IsAlive(ObjectId target) {
    if (!target) {
        return true;
    }
    const Object* object = ResolveObject(target);
    return object && !object->IsDestroyed();
}

}  // namespace

TweenState::TweenState(std::unique_ptr<TweenBody> body, float duration)
    : duration(duration), ease(Ease::Unset), body_(std::move(body)), isSequence_(false) {}

TweenState::TweenState() : duration(0), ease(Ease::Linear), isSequence_(true) {}

bool TweenState::Gone() {
    if (!killed_ && !IsAlive(target)) {
        killed_ = true;
    }
    return killed_;
}

bool TweenState::Call(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
    return !Gone();
}

// A delay of 0.5 with 3 loops of 2 seconds gives 6.5.
double TweenState::Span() const {
    return delay + static_cast<double>(duration) * std::max(loops, 1);
}

void TweenState::Goto(double position) {
    if (Gone()) {
        return;
    }
    elapsed_ = position;
    if (!started_) {
        if (position + kTolerance < delay) {
            return;
        }
        started_ = true;
        if (body_) {
            body_->Begin(relative);
        }
        // A copy: the callback may replace itself.
        if (!Call(std::function(onStart))) {
            return;
        }
    }
    const double within = std::max(0.0, position - delay);
    // A zero duration finishes at once, even when endless, which also keeps the divisions below
    // from dividing by 0.
    if (duration <= 0 ||
        (loops >= 0 && within + kTolerance >= static_cast<double>(duration) * loops)) {
        Finish();
        return;
    }
    completed_ = false;
    // With a duration of 2, `within` = 5 is loop 2, halfway through. The tolerance can round up
    // into the next loop early, making the fraction slightly negative, hence the clamp.
    const auto loop = static_cast<int64_t>((within + kTolerance) / duration);
    Show(loop, std::clamp(within / duration - static_cast<double>(loop), 0.0, 1.0));
    if (!killed_) {
        Call(onUpdate);
    }
}

void TweenState::Finish() {
    // The last loop at its end, which for a Yoyo of 2 loops is the start value again.
    Show(std::max(loops, 1) - 1, 1.0);
    if (killed_ || !Call(onUpdate) || completed_) {
        return;
    }
    // Set before the callback, so completing the tween again from inside it does nothing. Goto
    // clears it when a sequence moves a finished child back.
    completed_ = true;
    Call(std::function(onComplete));
}

void TweenState::Complete() {
    if (killed_ || completed_) {
        return;
    }
    if (loops < 0) {
        // An endless tween ends the loop it is in.
        const double within = std::max(0.0, elapsed_ - delay);
        loops = duration > 0 ? static_cast<int>(within / duration) + 1 : 1;
    }
    Goto(Span());
}

void TweenState::Kill(bool complete) {
    if (complete) {
        Complete();
    }
    // Must come after Complete, which does nothing on a killed tween.
    killed_ = true;
}

float TweenState::Amount(int64_t loop, double within) const {
    const auto eased = [this](double t) { return Evaluate(ease, static_cast<float>(t)); };
    switch (loopType) {
        case LoopType::Restart:
            break;
        case LoopType::Yoyo:
            // A quarter into loop 1 this evaluates the ease at 0.75, so the way back retraces the
            // way out.
            return loop % 2 == 1 ? eased(1 - within) : eased(within);
        case LoopType::Incremental:
            return static_cast<float>(loop) + eased(within);
    }
    return eased(within);
}

void TweenState::Show(int64_t loop, double within) {
    if (!isSequence_) {
        if (body_) {
            body_->Apply(Amount(loop, within));
        }
        return;
    }
    const bool yoyo = loopType == LoopType::Yoyo;
    if (loop != renderedLoop_) {
        // Ends the previous loop where it ends, then for a restart rewinds without callbacks.
        Render(yoyo && renderedLoop_ % 2 == 1 ? 0 : duration, true);
        if (!yoyo && !killed_) {
            Render(0, false);
            // Just before the start, so that callbacks placed at 0 run again in the new loop.
            rendered_ = -1;
        }
        renderedLoop_ = loop;
    }
    if (!killed_) {
        const double along = yoyo && loop % 2 == 1 ? 1 - within : within;
        Render(duration * Evaluate(ease, static_cast<float>(along)), true);
    }
}

void TweenState::Render(double at, bool runCallbacks) {
    const double from = rendered_;
    const bool forward = at >= from;
    rendered_ = at;
    // Going backwards the earlier tweens are shown last, so that they win where they overlap.
    const size_t count = items_.size();
    for (size_t step = 0; step < count && !killed_; ++step) {
        Item& item = items_[forward ? step : count - 1 - step];
        if (!item.tween) {
            // Open at `from` and closed at `at`, so a callback on a frame boundary runs once per
            // forward pass.
            if (runCallbacks && forward && item.at > from && item.at <= at) {
                Call(std::function(item.callback));
            }
            continue;
        }
        TweenState& child = *item.tween;
        const double offset = at - item.at;
        // A child not yet reached is left alone, so it reads its start value only when its turn
        // comes. One already started is moved back to its beginning.
        if (child.Gone() || (offset < 0 && !child.started_)) {
            continue;
        }
        const double position = std::clamp(offset, 0.0, child.Span());
        // A child resting at its end is not applied again, so it doesn't overwrite a later tween
        // of the same property.
        if (position != item.shown) {
            item.shown = position;
            child.Goto(position);
        }
    }
}

bool TweenState::CanNest() const {
    return !started_ && !parent && !killed_;
}

// Does not check CanNest; the caller must. The sequence grows to fit the child's delay and loops
// as they are now: at 2, a child with delay 0.5 and duration 1 ends it at 3.5 or later.
void TweenState::Insert(double at, TweenState& child) {
    child.parent = this;
    child.loops = std::max(child.loops, 1);
    items_.push_back({at, &child, {}});
    duration = std::max(duration, static_cast<float>(at + child.Span()));
    lastInsert_ = at;
}

void TweenState::Insert(double at, std::function<void()> callback) {
    items_.push_back({at, nullptr, std::move(callback)});
    duration = std::max(duration, static_cast<float>(at));
    lastInsert_ = at;
}

void TweenState::AppendInterval(double seconds) {
    // The gap counts as the last thing added, so its start is remembered before the duration
    // grows.
    lastInsert_ = duration;
    duration += static_cast<float>(std::max(0.0, seconds));
}

std::vector<TweenState*> TweenState::children() const {
    std::vector<TweenState*> nested;
    for (const Item& item : items_) {
        if (item.tween) {
            nested.push_back(item.tween);
        }
    }
    return nested;
}

}  // namespace engine::detail
