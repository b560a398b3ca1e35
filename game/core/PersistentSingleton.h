#pragma once
// The base of the managers that keep one object for the whole run (the ad managers, and the
// services that live as long): the first instance moves its object into the keep-alive scene and
// becomes instance(); a later copy, such as the one a reloaded scene brings, destroys its own
// object at once.
//
// A derived Awake calls this one first and stops when it returns false; a derived OnDestroy calls
// the base one.

#include "engine/core/GameObject.h"
#include "game/core/WorldOwned.h"

namespace game {

template <class T>
class PersistentSingleton : public engine::Component {
public:
    static T* instance() { return Registered().Get(); }

protected:
    // False for a copy, whose object is on its way out.
    bool ClaimInstance() {
        if (Registered() && Registered().Get() != this) {
            engine::Object::Destroy(gameObject());
            return false;
        }
        Registered() = static_cast<T*>(this);
        engine::Object::DontDestroyOnLoad(gameObject());
        return true;
    }
    void Awake() override { ClaimInstance(); }
    void OnDestroy() override {
        if (Registered().Get() == this) {
            Registered().Reset();
        }
    }

private:
    // Kept by the current World, so a new World starts with none; a function, so that Ref<T> is
    // made only once T is complete.
    struct Registration {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Registered() { return WorldOwned<Registration>().instance; }
};

}  // namespace game
