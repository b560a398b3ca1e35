#pragma once

// Tweens: values, positions, scales, rotations, colours, alpha, fill and text that change over
// time, with easing, start delays, loops, sequences and callbacks.
//
//   using namespace engine;
//   tween::Scale(button->transform(), 1.0f, 0.5f).SetDelay(0.5f).OnComplete([button] {
//       tween::Scale(button->transform(), 1.1f, 1.0f).SetLoops(-1, LoopType::Yoyo);
//   });
//   tween::Rotate(spinner, 180, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
//   tween::PunchScale(panel, {0.1f, 0.1f, 0.1f}, 0.2f);
//   TweenHandle typing = tween::Text(label, &Label::SetText, "Côte d'Ivoire", 1.0f);
//   tween::DelayedCall(3.0f, [] { Activate(); }).SetUpdate(true);   // real time
//
//   SequenceHandle board = tween::Sequence();
//   board.Append(tween::Rotate(boardTransform, 20, 0.3f))
//        .Join(tween::AnchorPos(boardRect, {-900, 0}, 0.3f))
//        .AppendCallback([] { ShowNextCard(); });
//
// Every tween is owned by the World's TweenRunner (TweenRunner.h), which advances it during the
// Update phase after the routines and the delayed calls; a handle only names it, reads as
// inactive once it is over and may be kept or dropped freely. A tween starts playing when it is
// made; after its delay it reads its start value and calls OnStart; each frame it sets the value
// and calls OnUpdate; after its last loop it calls OnComplete and is over. Endless loops
// (SetLoops(-1)) never complete. Without SetEase a tween eases with OutQuad (a sequence with
// Linear).
//
// Loops: Restart jumps back to the start value, Yoyo plays the way back in reverse (so the ease
// runs backwards too) and Incremental carries on from where the loop ended, the end of loop k
// being start + (k + 1) * change.
//
// A tween that changes an object is bound to it (its target): once the object is destroyed
// (from the moment it is marked) the tween dies silently, with no further change and no
// callback. Kill(target) kills the tweens of exactly that object (a transform, an image ...).
// Killing, completing or making tweens inside any tween's callback is safe.
//
// The generic building block is To(target, getter, setter, end, duration): a getter and setter
// (member function pointers, or callables taking the target) of any property whose type is
// int, float, Vector2, Vector3 or Color; Fade does the same for the alpha of a Color property.
// The folders that own components add one-line shorthands with it, for example
//   TweenHandle Fade(Image* image, float alpha, float duration) {
//       return tween::Fade(image, &Image::color, &Image::SetColor, alpha, duration);
//   }
//
// Main thread only.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation reaches its angle: the short way round, exactly as given (turning past 360 when
// the difference says so), or by adding the angle to the current one.
enum class RotateMode { Fast, FastBeyond360, Add };

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

// Names a tween or sequence. Every call on a handle whose tween is over does nothing; the
// settings return the handle so that they chain.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}

    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetDelay(float seconds) const;
    // `loops` plays in all (1 by default, and for 0); -1 loops forever.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // True: counts real time, whatever the time scale.
    TweenHandle SetUpdate(bool ignoreTimeScale) const;
    // The end value is an offset from the start value.
    TweenHandle SetRelative(bool relative = true) const;
    // The object the tween dies with and that Kill(target) names.
    TweenHandle SetTarget(const Object* target) const;
    TweenHandle OnStart(std::function<void()> callback) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle OnComplete(std::function<void()> callback) const;

    // With `complete`, jumps to the end first (calling OnComplete); an endless tween ends its
    // current loop.
    void Kill(bool complete = false) const;
    void Complete() const;
    void Pause() const;
    void Play() const;

    // Not yet over (playing, paused or waiting for its delay).
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused

    TweenId id() const { return id_; }
    bool operator==(const TweenHandle&) const = default;

private:
    TweenId id_;
};

// A timeline of tweens, intervals and callbacks, itself a tween. Tweens put into a sequence
// are played by it from then on: they must be new (not yet started, not in another sequence),
// and an endless one plays once there. Callbacks run when the timeline passes them going
// forward. The Restart and Yoyo loops apply to sequences; Incremental plays as Restart.
class SequenceHandle : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    SequenceHandle Append(TweenHandle tween) const;  // at the end of the timeline
    SequenceHandle Join(TweenHandle tween) const;    // at the start of the last thing added
    SequenceHandle Insert(float atSeconds, TweenHandle tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> callback) const;
    SequenceHandle InsertCallback(float atSeconds, std::function<void()> callback) const;
};

namespace detail {

template <class V>
concept TweenValue = std::same_as<V, int> || std::same_as<V, float> || std::same_as<V, Vector2> ||
    std::same_as<V, Vector3> || std::same_as<V, Color>;

template <class Get, class... Target>
using PropertyOf = std::decay_t<std::invoke_result_t<Get&, Target&...>>;

// A getter and a setter of a property of `target` that hold it by a Ref: the getter reads V{}
// and the setter does nothing once it is gone.
template <class V, class C, class Get>
std::function<V()> ReaderOf(C* target, Get get) {
    return [ref = Ref<C>(target), get]() -> V {
        C* object = ref.Get();
        return object ? V(std::invoke(get, *object)) : V{};
    };
}
template <class V, class C, class Set>
std::function<void(V)> WriterOf(C* target, Set set) {
    return [ref = Ref<C>(target), set](V value) {
        if (C* object = ref.Get()) {
            std::invoke(set, *object, value);
        }
    };
}

// Instantiated for every TweenValue. `difference` gives the change from the start value to the
// end value (end - start when null).
template <TweenValue V>
TweenHandle NewValueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration,
                          ObjectId target, V (*difference)(V, V) = nullptr);

}  // namespace detail

namespace tween {

// A free-standing value, read and written through callables. If they reach into an object, bind
// the tween to it with SetTarget so that it dies with the object.
template <class Get, class Set, class V = detail::PropertyOf<Get>>
requires detail::TweenValue<V> && std::invocable<Set&, V> TweenHandle
To(Get get, Set set, std::type_identity_t<V> end, float duration) {
    return detail::NewValueTween<V>(std::move(get), std::move(set), end, duration, {});
}

// A property of `target`, bound to it; get and set are called on the target.
template <class C, class Get, class Set, class V = detail::PropertyOf<Get, C>>
requires std::derived_from<C, Object> && detail::TweenValue<V> && std::invocable<Set&, C&, V>
    TweenHandle To(C* target, Get get, Set set, std::type_identity_t<V> end, float duration) {
    return detail::NewValueTween<V>(detail::ReaderOf<V>(target, std::move(get)),
                                    detail::WriterOf<V>(target, std::move(set)), end, duration,
                                    target ? target->GetId() : ObjectId{});
}

// The alpha of a Color property of `target`.
template <class C, class Get, class Set>
requires std::same_as<detail::PropertyOf<Get, C>, Color> TweenHandle Fade(C* target, Get get,
                                                                          Set set, float alpha,
                                                                          float duration) {
    return To(
        target, [get](C& object) { return Color(std::invoke(get, object)).a; },
        [get, set](C& object, float value) {
            std::invoke(set, object, Color(std::invoke(get, object)).WithAlpha(value));
        },
        alpha, duration);
}

// Positions: world, local and anchored, whole or one axis.
TweenHandle Move(Transform* transform, Vector3 to, float duration);
TweenHandle MoveX(Transform* transform, float to, float duration);
TweenHandle MoveY(Transform* transform, float to, float duration);
TweenHandle LocalMove(Transform* transform, Vector3 to, float duration);
TweenHandle LocalMoveX(Transform* transform, float to, float duration);
TweenHandle LocalMoveY(Transform* transform, float to, float duration);
TweenHandle AnchorPos(RectTransform* transform, Vector2 to, float duration);
TweenHandle AnchorPosX(RectTransform* transform, float to, float duration);
TweenHandle AnchorPosY(RectTransform* transform, float to, float duration);

// The local scale, per axis or the same on all three.
TweenHandle Scale(Transform* transform, Vector3 to, float duration);
TweenHandle Scale(Transform* transform, float to, float duration);
// Shakes the local scale about its value at the start: out by `punch`, back and forth about
// `vibrato` times a second, and back to the start value at the end.
TweenHandle PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);

// The rotation about z, in degrees: world or local.
TweenHandle Rotate(Transform* transform, float z, float duration,
                   RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform* transform, float z, float duration,
                        RotateMode mode = RotateMode::Fast);

// A typewriter: from the empty string to `text`, showing its first floor(progress * length)
// code points, with the tween's ease. `set` is called whenever the shown part grows.
TweenHandle Text(std::function<void(const std::string&)> set, std::string text, float duration);
template <class C, class Set>
requires std::derived_from<C, Object> && std::invocable<Set&, C&, const std::string&> TweenHandle
Text(C* target, Set set, std::string text, float duration) {
    return Text(detail::WriterOf<const std::string&>(target, std::move(set)), std::move(text),
                duration)
        .SetTarget(target);
}

// Calls `callback` after `seconds` (a tween without a value: it can be killed, completed,
// paused, set to real time, and killed with KillAll).
TweenHandle DelayedCall(float seconds, std::function<void()> callback);

SequenceHandle Sequence();

// The number of tweens killed.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);

}  // namespace tween

}  // namespace engine
