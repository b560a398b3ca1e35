/*
 * Builds tweens and sequences and gives callers handles to change them by. A factory such as Move
 * wraps a getter and a setter in a body, and Launch hands that body to the current TweenRunner
 * inside a TweenState. The handle keeps only the id, and each call on it looks the state up again,
 * so a handle whose tween is gone does nothing. Bodies read their start value in Begin and write
 * through the setter in Apply, so Begin has to come first. Sequences are states without a body,
 * filled through SequenceHandle before they start.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenState.h"

namespace engine {

namespace {

// Gives null when there is no world, no runner in it or no tween with this id; callers must test
// for it. Use the pointer only within the call and don't store it: the runner owns the state.
detail::TweenState* Lookup(TweenId id) {
    const World* world = World::Current();
    const TweenRunner* runner = world ? world->GetService<TweenRunner>() : nullptr;
    return runner ? runner->Find(id) : nullptr;
}

// The base of the chained setters: runs the change on the live tween, or skips it when there is
// none, and returns a copy of the handle either way, so a chain goes on without checks.
template <class Self, class Change>
Self With(const Self& handle, Change change) {
    if (detail::TweenState* tween = Lookup(handle.id())) {
        change(*tween);
    }
    return handle;
}

template <class V>
V Blend(V start, V change, float amount) {
    return start + change * amount;
}
template <>
int Blend(int start, int change, float amount) {
    // Rounds the sum to a whole number instead of cutting it off: from 0 to 10 at 0.26 is 2.6 and
    // gives 3, where a plain cast would give 2.
    return Mathf::RoundToInt(static_cast<float>(start) + static_cast<float>(change) * amount);
}

// Moves a value from where it is at Begin to an end. The start is not read on construction, so
// changes made to the value before the tween begins are taken into account.
template <detail::TweenValue V>
class ValueBody final : public detail::TweenBody {
public:
    ValueBody(std::function<V()> get, std::function<void(V)> set, V end, V (*difference)(V, V))
        : get_(std::move(get)), set_(std::move(set)), end_(end), difference_(difference) {}

    void Begin(bool relative) override {
        start_ = get_();
        // A relative tween takes the end as the change and ignores the difference function.
        // Otherwise that function sets the change: if it gives 20 for 350 to 10 degrees, the
        // finish is 370. Finishing on the given 10 instead would make the last step jump back by a
        // full turn in the value written.
        if (relative || difference_) {
            change_ = relative ? end_ : difference_(start_, end_);
            finish_ = start_ + change_;
        } else {
            change_ = end_ - start_;
            finish_ = end_;
        }
    }
    // The end exactly as given, rather than the start plus the change, which rounds.
    void Apply(float amount) override {
        // Only an amount of exactly 1 takes the finish. Amounts below 0 or above 1 are blended
        // like the others, which lets an overshooting curve go past either end.
        set_(amount == 1 ? finish_ : Blend(start_, change_, amount));
    }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V end_, start_{}, change_{}, finish_{};
    // May be null: the change is then plain subtraction.
    V (*difference_)(V, V);
};

// Pushes a value away from its start along the punch vector. Each step is worked out from the
// stored start, not from the current value, so offsets don't add up over the frames. Other changes
// made to the value meanwhile are overwritten.
class PunchBody final : public detail::TweenBody {
public:
    PunchBody(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch,
              float duration, int vibrato, float elasticity)
        : get_(std::move(get)),
          set_(std::move(set)),
          punch_(punch),
          duration_(duration),
          vibrato_(vibrato),
          elasticity_(elasticity) {}

    // The relative flag has no use here, as the punch is already an offset from the start.
    void Begin(bool) override { start_ = get_(); }
    void Apply(float amount) override {
        set_(start_ + punch_ * tween::PunchOffset(amount, duration_, vibrato_, elasticity_));
    }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 punch_, start_;
    float duration_;
    int vibrato_;
    float elasticity_;
};

// Shows a text a growing number of characters at a time. It counts UTF-8 characters instead of
// bytes, so that a character of several bytes is not cut in the middle.
class TextBody final : public detail::TweenBody {
public:
    // The length is taken from the member, as the parameter has been moved from by then. This
    // relies on text_ being declared before length_, since members are initialised in the order of
    // declaration.
    TextBody(std::function<void(const std::string&)> set, std::string text)
        : set_(std::move(set)), text_(std::move(text)), length_(tween::Utf8Length(text_)) {}

    void Begin(bool) override {}
    void Apply(float amount) override {
        // With 5 characters an amount of 0.5 gives floor(2.5) = 2. The clamp matters for curves
        // that overshoot: a negative float must not be cast to size_t, and a count must not pass
        // the length.
        const auto count =
            static_cast<size_t>(std::floor(Mathf::Clamp01(amount) * static_cast<float>(length_)));
        // The setter gets a new string only when the count changes, not on every step.
        if (count != shown_) {
            shown_ = count;
            set_(std::string(tween::Utf8Prefix(text_, count)));
        }
    }

private:
    std::function<void(const std::string&)> set_;
    std::string text_;
    size_t length_;
    // A count no text reaches, so the first Apply calls the setter even when it shows 0 characters
    // and clears what stood there before.
    size_t shown_ = static_cast<size_t>(-1);
};

// The way in for every tween that is not a sequence. The body may be null, as for DelayedCall.
// Without a runner the body is destroyed and an empty handle returned.
TweenHandle Launch(std::unique_ptr<detail::TweenBody> body, float duration, ObjectId target) {
    TweenRunner* runner = TweenRunner::Current();
    if (!runner) {
        return {};
    }
    detail::TweenState& tween =
        runner->Add(std::make_unique<detail::TweenState>(std::move(body), duration));
    tween.target = target;
    return TweenHandle(tween.id);
}

ObjectId IdOf(const Object* object) {
    return object ? object->GetId() : ObjectId{};
}

// One axis of a vector property.
template <class C, class V>
TweenHandle OneAxis(C* target, V (C::*get)() const, void (C::*set)(V), float V::*axis, float to,
                    float duration) {
    return tween::To(
        target, [get, axis](C& object) { return (object.*get)().*axis; },
        [get, set, axis](C& object, float value) {
            // The whole vector is read again at each write and only one axis replaced, so MoveX
            // and MoveY can run on the same transform at once without undoing each other.
            V vector = (object.*get)();
            vector.*axis = value;
            (object.*set)(vector);
        },
        to, duration);
}

// Fast passes a difference function, so the turn follows Mathf::DeltaAngle. Add treats z as an
// amount to turn by. Any other mode subtracts plainly: from 350 to 10 it turns by -340.
TweenHandle Rotation(Transform* transform, float (Transform::*get)() const,
                     void (Transform::*set)(float), float z, float duration, RotateMode mode) {
    return detail::NewValueTween<float>(
               detail::ReaderOf<float>(transform, get), detail::WriterOf<float>(transform, set), z,
               duration, IdOf(transform), mode == RotateMode::Fast ? &Mathf::DeltaAngle : nullptr)
        .SetRelative(mode == RotateMode::Add);
}

// Walks up from inner through its parents. It is also true when both are the same tween, which
// Insert needs to refuse a sequence put into itself.
bool Contains(const detail::TweenState& outer, const detail::TweenState& inner) {
    for (const detail::TweenState* at = &inner; at; at = at->parent) {
        if (at == &outer) {
            return true;
        }
    }
    return false;
}

}  // namespace

template <detail::TweenValue V>
TweenHandle detail::NewValueTween(std::function<V()> get, std::function<void(V)> set, V end,
                                  float duration, ObjectId target, V (*difference)(V, V)) {
    return Launch(std::make_unique<ValueBody<V>>(std::move(get), std::move(set), end, difference),
                  duration, target);
}

// The template's body is visible only in this source file, so each value type needs its
// instantiation here; a new one without it fails to link.
template TweenHandle detail::NewValueTween<int>(std::function<int()>, std::function<void(int)>, int,
                                                float, ObjectId, int (*)(int, int));
template TweenHandle detail::NewValueTween<float>(std::function<float()>,
                                                  std::function<void(float)>, float, float,
                                                  ObjectId, float (*)(float, float));
template TweenHandle detail::NewValueTween<Vector2>(std::function<Vector2()>,
                                                    std::function<void(Vector2)>, Vector2, float,
                                                    ObjectId, Vector2 (*)(Vector2, Vector2));
template TweenHandle detail::NewValueTween<Vector3>(std::function<Vector3()>,
                                                    std::function<void(Vector3)>, Vector3, float,
                                                    ObjectId, Vector3 (*)(Vector3, Vector3));
template TweenHandle detail::NewValueTween<Color>(std::function<Color()>,
                                                  std::function<void(Color)>, Color, float,
                                                  ObjectId, Color (*)(Color, Color));

TweenHandle TweenHandle::SetEase(Ease ease) const {
    return With(*this, [ease](detail::TweenState& tween) { tween.ease = ease; });
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // A negative delay is stored as 0.
    return With(*this,
                [seconds](detail::TweenState& tween) { tween.delay = std::max(0.0f, seconds); });
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    return With(*this, [loops, type](detail::TweenState& tween) {
        // The state holds either -1 or a positive count: -5 is stored as -1, and 0 as 1.
        tween.loops = loops < 0 ? -1 : std::max(loops, 1);
        tween.loopType = type;
    });
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
    return With(*this, [ignoreTimeScale](detail::TweenState& tween) {
        tween.ignoreTimeScale = ignoreTimeScale;
    });
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    return With(*this, [relative](detail::TweenState& tween) { tween.relative = relative; });
}

TweenHandle TweenHandle::SetTarget(const Object* target) const {
    return With(*this, [target](detail::TweenState& tween) { tween.target = IdOf(target); });
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    // Replaces an earlier callback instead of adding to it. Capturing by reference is enough,
    // because With runs the change before it returns.
    return With(*this, [&](detail::TweenState& tween) { tween.onStart = std::move(callback); });
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    return With(*this, [&](detail::TweenState& tween) { tween.onUpdate = std::move(callback); });
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    return With(*this, [&](detail::TweenState& tween) { tween.onComplete = std::move(callback); });
}

void TweenHandle::Kill(bool complete) const {
    // A nested tween belongs to its sequence's time line: it can leave it, not jump ahead.
    With(*this, [complete](detail::TweenState& tween) { tween.Kill(complete && !tween.parent); });
}

// Does nothing to a nested tween, whereas Kill(true) still kills one, only without completing it.
void TweenHandle::Complete() const {
    With(*this, [](detail::TweenState& tween) {
        if (!tween.parent) {
            tween.Kill(true);
        }
    });
}

void TweenHandle::Pause() const {
    With(*this, [](detail::TweenState& tween) { tween.paused = true; });
}

void TweenHandle::Play() const {
    With(*this, [](detail::TweenState& tween) { tween.paused = false; });
}

bool TweenHandle::IsActive() const {
    return Lookup(id_) != nullptr;
}

// Looks at the tween's own pause flag only: a nested tween counts as playing even while its
// sequence is paused.
bool TweenHandle::IsPlaying() const {
    const detail::TweenState* tween = Lookup(id_);
    return tween && !tween->paused;
}

SequenceHandle SequenceHandle::Insert(float atSeconds, TweenHandle tween) const {
    detail::TweenState* child = Lookup(tween.id());
    return With(*this, [&](detail::TweenState& sequence) {
        // The null test must come first, as the others use the child. Contains keeps the parent
        // links free of loops: putting A into B while B is nested in A would make the walk up the
        // parents endless. A refused tween is left as it was, outside the sequence.
        if (!child || !child->CanNest() || sequence.started() || Contains(*child, sequence)) {
            Log::Warn("tween: a sequence takes only new tweens, before it starts");
            return;
        }
        sequence.Insert(atSeconds, *child);
    });
}

// Reads the present end of the sequence and leaves the checks to Insert, which looks the sequence
// up again.
SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
    const detail::TweenState* sequence = Lookup(id());
    return sequence ? Insert(sequence->sequenceEnd(), tween) : *this;
}

// Places the tween at the time of the last insert, so that it runs alongside that one instead of
// after it.
SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
    const detail::TweenState* sequence = Lookup(id());
    return sequence ? Insert(static_cast<float>(sequence->lastInsert()), tween) : *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    return With(*this,
                [seconds](detail::TweenState& sequence) { sequence.AppendInterval(seconds); });
}

// If the sequence is gone, the callback is dropped without being called.
SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
    const detail::TweenState* sequence = Lookup(id());
    return sequence ? InsertCallback(sequence->sequenceEnd(), std::move(callback)) : *this;
}

SequenceHandle SequenceHandle::InsertCallback(float atSeconds,
                                              std::function<void()> callback) const {
    return With(*this, [&](detail::TweenState& sequence) {
        sequence.Insert(atSeconds, std::move(callback));
    });
}

namespace tween {

TweenHandle Move(Transform* transform, Vector3 to, float duration) {
    return To(transform, &Transform::position, &Transform::SetPosition, to, duration);
}
TweenHandle MoveX(Transform* transform, float to, float duration) {
    return OneAxis(transform, &Transform::position, &Transform::SetPosition, &Vector3::x, to,
                   duration);
}
TweenHandle MoveY(Transform* transform, float to, float duration) {
    return OneAxis(transform, &Transform::position, &Transform::SetPosition, &Vector3::y, to,
                   duration);
}
TweenHandle LocalMove(Transform* transform, Vector3 to, float duration) {
    return To(transform, &Transform::localPosition, &Transform::SetLocalPosition, to, duration);
}
TweenHandle LocalMoveX(Transform* transform, float to, float duration) {
    return OneAxis(transform, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x,
                   to, duration);
}
TweenHandle LocalMoveY(Transform* transform, float to, float duration) {
    return OneAxis(transform, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y,
                   to, duration);
}
TweenHandle AnchorPos(RectTransform* transform, Vector2 to, float duration) {
    return To(transform, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, to,
              duration);
}
TweenHandle AnchorPosX(RectTransform* transform, float to, float duration) {
    return OneAxis(transform, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition,
                   &Vector2::x, to, duration);
}
TweenHandle AnchorPosY(RectTransform* transform, float to, float duration) {
    return OneAxis(transform, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition,
                   &Vector2::y, to, duration);
}

TweenHandle Scale(Transform* transform, Vector3 to, float duration) {
    // SetLocalScale is overloaded; the cast names the version To should take, which it could not
    // deduce from the bare name.
    return To(transform, &Transform::localScale,
              static_cast<void (Transform::*)(Vector3)>(&Transform::SetLocalScale), to, duration);
}
TweenHandle Scale(Transform* transform, float to, float duration) {
    return Scale(transform, Vector3(to, to, to), duration);
}

TweenHandle PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato,
                       float elasticity) {
    // The duration goes in twice: the body shapes the swing with it and the state times the tween
    // by it, so both must get the same value.
    return Launch(
        std::make_unique<PunchBody>(
            detail::ReaderOf<Vector3>(transform, &Transform::localScale),
            detail::WriterOf<Vector3>(
                transform, static_cast<void (Transform::*)(Vector3)>(&Transform::SetLocalScale)),
            punch, duration, vibrato, elasticity),
        duration, IdOf(transform));
}

TweenHandle Rotate(Transform* transform, float z, float duration, RotateMode mode) {
    return Rotation(transform, &Transform::rotation, &Transform::SetRotation, z, duration, mode);
}
TweenHandle LocalRotate(Transform* transform, float z, float duration, RotateMode mode) {
    return Rotation(transform, &Transform::localRotation, &Transform::SetLocalRotation, z, duration,
                    mode);
}

TweenHandle Text(std::function<void(const std::string&)> set, std::string text, float duration) {
    // Has no target, since the setter may write anywhere; use SetTarget to tie the tween to an
    // object.
    return Launch(std::make_unique<TextBody>(std::move(set), std::move(text)), duration, {});
}

TweenHandle DelayedCall(float seconds, std::function<void()> callback) {
    // The wait is the duration of a tween without a body, and the callback is its OnComplete.
    // Setting OnComplete on the returned handle would therefore replace the call itself. Without a
    // runner the callback is never called.
    return Launch(nullptr, seconds, {}).OnComplete(std::move(callback));
}

SequenceHandle Sequence() {
    TweenRunner* runner = TweenRunner::Current();
    // Without a runner the handle is empty, and calls that add to it have no effect.
    return runner ? SequenceHandle(runner->Add(std::make_unique<detail::TweenState>()).id)
                  : SequenceHandle();
}

int Kill(const Object* target, bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    // A null target kills nothing and returns 0; it does not stand for the tweens that have no
    // target.
    return runner && target ? runner->Kill(target->GetId(), complete) : 0;
}

int KillAll(bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->KillAll(complete) : 0;
}

}  // namespace tween

}  // namespace engine
