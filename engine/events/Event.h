#pragma once

// Multicast delegates: an Event holds registrations and calls them all, in the order they were
// added, when it is invoked.
//
//   class ColorButton : public Component {
//   public:
//       Event<ColorButton*> Clicked;
//   };
//   class FlagLevel : public Component {
//       void OnEnable() override { button->Clicked += {this, &FlagLevel::OnColorClicked}; }
//       void OnDisable() override { button->Clicked -= {this, &FlagLevel::OnColorClicked}; }
//       void OnColorClicked(ColorButton* button);
//   };
//   button->Clicked.Invoke(button);
//
// The rules the game relies on:
// - += appends, so a handler added twice runs twice per invoke;
// - -= takes away the last registration that matches, and nothing when none does;
// - Invoke walks the registrations as they were when it began: a handler may add or remove
//   handlers (itself included) or destroy objects, and the change shows from the next invoke on.
//
// A lambda cannot be compared with another, so a registration is named by what it calls:
// - a free or static function: Delegate(&OnPaused);
// - a member function on an object: Delegate(this, &Tutorial::OnRedLayerClicked), equal to
//   another with the same object and the same method;
// - a lambda with an owner and a key: Delegate(this, "hide-hand", [this] { ... }), equal to
//   another with the same owner and key (the lambda itself is not compared);
// - Delegate::Anonymous(lambda), which matches nothing: only Clear takes it away.
// When the object or owner is an engine Object (a component, a game object), the registration
// keeps its ObjectId too, and once that object is freed the registration is skipped and
// dropped, so a destroyed listener is never called even when it forgot to unsubscribe. Any other
// object must unsubscribe before it goes.
//
// Main thread only, like everything that touches objects.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CodeKey.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {
template <class Method, class T, class... Args>
concept MethodOf =
    std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, T*, Args...>;
// A lambda or function object, as opposed to something that makes a Delegate by itself.
template <class F, class Handler, class... Args>
concept PlainCallable = std::invocable<F, Args...> && !std::is_convertible_v<F, Handler>;
}  // namespace detail

template <class... Args>
class Delegate {
public:
    using Function = void (*)(Args...);

    Delegate(Function function)  // NOLINT: a function converts implicitly, as in `e += &OnPaused`
        : call_(function), code_(CodeKey::Of(function)) {}

    // `method` may be const, and declared in a base of T.
    template <class T, detail::MethodOf<T, Args...> Method>
    Delegate(T* target, Method method)
        : target_(target), code_(CodeKey::Of(method)), owner_(OwnerIdOf(target)) {
        if (target) {
            call_ = [target, method](Args... args) { (target->*method)(args...); };
        }
    }

    template <class O, std::invocable<Args...> F>
    Delegate(const O* owner, std::string_view key, F&& function)
        : call_(std::forward<F>(function)), target_(owner), key_(key), owner_(OwnerIdOf(owner)) {}

    template <std::invocable<Args...> F>
    static Delegate Anonymous(F&& function) {
        return Delegate(std::function<void(Args...)>(std::forward<F>(function)));
    }

    // Whether both name the same registration (see the header comment). An anonymous delegate
    // matches nothing, not even itself.
    bool Matches(const Delegate& other) const {
        if (!IsBound() || !other.IsBound() || anonymous_ || other.anonymous_) {
            return false;
        }
        return target_ == other.target_ && code_ == other.code_ && key_ == other.key_;
    }

    // False for a null function or object: adding such a delegate does nothing.
    bool IsBound() const { return static_cast<bool>(call_); }
    // False once the engine Object it is bound to has been freed.
    bool IsAlive() const { return !owner_ || detail::ResolveObject(owner_) != nullptr; }

    void operator()(Args... args) const { call_(args...); }

private:
    explicit Delegate(std::function<void(Args...)> function)
        : call_(std::move(function)), anonymous_(true) {}

    template <class T>
    static ObjectId OwnerIdOf(const T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target ? target->GetId() : ObjectId{};
        } else {
            return {};
        }
    }

    std::function<void(Args...)> call_;
    const void* target_ = nullptr;
    CodeKey code_;  // empty for keyed lambdas
    std::string key_;
    ObjectId owner_;
    bool anonymous_ = false;
};

template <class R, class... P>
Delegate(R (*)(P...)) -> Delegate<P...>;
template <class T, class C, class R, class... P>
Delegate(T*, R (C::*)(P...)) -> Delegate<P...>;
template <class T, class C, class R, class... P>
Delegate(const T*, R (C::*)(P...) const) -> Delegate<P...>;

template <class... Args>
class Event {
public:
    using Handler = Delegate<Args...>;

    void operator+=(Handler handler) {
        if (!handler.IsBound()) {
            return;
        }
        DropDead();
        Writable().push_back(std::move(handler));
    }

    void operator-=(const Handler& handler) {
        if (!list_) {
            return;
        }
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (it->Matches(handler)) {
                const auto index = std::distance(list_->begin(), it.base()) - 1;
                List& list = Writable();
                list.erase(list.begin() + index);
                return;
            }
        }
    }

    // Calls every live registration with `args`, oldest first. The event itself is not touched
    // once the first handler runs, so a handler may even destroy the event's owner.
    void Invoke(Args... args) {
        DropDead();
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) {
            return;
        }
        for (const Handler& handler : *snapshot) {
            // An earlier handler may have freed a later one's object.
            if (handler.IsAlive()) {
                handler(args...);
            }
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() { list_.reset(); }

    // Registrations whose object still lives.
    int Count() const {
        int count = 0;
        if (list_) {
            for (const Handler& handler : *list_) {
                count += handler.IsAlive() ? 1 : 0;
            }
        }
        return count;
    }
    bool IsEmpty() const { return Count() == 0; }

private:
    using List = std::vector<Handler>;

    // Copy on write: an Invoke in progress keeps reading the list it started with.
    List& Writable() {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);
        }
        return *list_;
    }

    void DropDead() {
        if (list_ && Count() != static_cast<int>(list_->size())) {
            std::erase_if(Writable(), [](const Handler& handler) { return !handler.IsAlive(); });
        }
    }

    std::shared_ptr<List> list_;
};

// The event of an interface element (a button's click, a switch's change): the same rules as
// Event, spelled as the interface code spells them, and it also takes plain lambdas, which
// only RemoveAllListeners takes away.
//
//   button->onClick.AddListener([this] { OnCloseButtonClick(); });    // layout wiring
//   button->onClick.AddListener({this, &ColorButton::OnClick});        // removable
//   button->onClick.RemoveListener({this, &ColorButton::OnClick});
template <class... Args>
class UiEvent {
public:
    using Handler = Delegate<Args...>;

    void AddListener(Handler handler) { event_ += std::move(handler); }
    template <detail::PlainCallable<Handler, Args...> F>
    void AddListener(F&& function) {
        event_ += Handler::Anonymous(std::forward<F>(function));
    }
    void RemoveListener(const Handler& handler) { event_ -= handler; }
    void RemoveAllListeners() { event_.Clear(); }

    void Invoke(Args... args) { event_.Invoke(args...); }

    int listenerCount() const { return event_.Count(); }

private:
    Event<Args...> event_;
};

}  // namespace engine
