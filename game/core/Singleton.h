#pragma once
// The three singleton bases of the game.
//
// SingletonMono<T>: the base of every manager. Instance() returns the cached component while it
// lives, else the first active T in the loaded scenes, else a T on a new object named
// "[@" + type name + "]" (with a log line naming the type, so that an unexpected empty manager
// shows). It neither keeps its object across scene loads nor removes copies: a manager that must
// survive scene changes does that itself.
//
//   class DataManager : public SingletonMono<DataManager> { ... };
//   DataManager::Instance()->Save();
//
// ManualSingletonMono<T>: a component that registers itself when it is created, if no instance is
// registered yet, and unregisters when it is destroyed. Singleton<T>: a plain object made on
// first use. No game class uses these two; they complete the framework.
//
// The remembered instances are kept by the World (WorldOwned), so a new World starts with none. A
// derived class that overrides OnDestroy calls the base one, which forgets the cached instance.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/TypeName.h"
#include "game/core/WorldOwned.h"

namespace game {

namespace detail {

// The instance a singleton base remembers for T, in the current World; a function, so that
// Ref<T> is made only once T is complete.
template <class T>
struct RememberedInstance {
    engine::Ref<T> instance;
};
template <class T>
engine::Ref<T>& Remembered() {
    return WorldOwned<RememberedInstance<T>>().instance;
}

// Forgets the remembered instance when it is `object`.
template <class T>
void Forget(const engine::Object* object) {
    if (Remembered<T>().Get() == object) {
        Remembered<T>().Reset();
    }
}

}  // namespace detail

template <class T>
class SingletonMono : public engine::Component {
public:
    static T* Instance() {
        engine::Ref<T>& cached = detail::Remembered<T>();
        if (IsAlive()) {
            return cached.Get();
        }
        cached = engine::FindObjectOfType<T>();
        if (!cached) {
            const std::string name = game::ShortTypeName<T>();
            engine::Log::Info("{}: none in the loaded scenes; a new one is made", name);
            engine::GameObject* object = engine::GameObject::Create("[@" + name + "]");
            cached = object->AddComponent<T>();
        }
        return cached.Get();
    }

    // A live instance is cached; one marked for destruction counts as none.
    static bool IsAlive() {
        const T* cached = detail::Remembered<T>().Get();
        return cached != nullptr && !cached->IsDestroyed();
    }

protected:
    void OnDestroy() override { detail::Forget<T>(this); }
};

template <class T>
class ManualSingletonMono : public engine::Component {
public:
    static T* Instance() { return detail::Remembered<T>().Get(); }
    static void SetInstance(T* instance) { detail::Remembered<T>() = instance; }

protected:
    void Awake() override {
        if (!detail::Remembered<T>()) {
            detail::Remembered<T>() = static_cast<T*>(this);
        }
    }
    void OnDestroy() override { detail::Forget<T>(this); }
};

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T singleton;
        return singleton;
    }
};

}  // namespace game
