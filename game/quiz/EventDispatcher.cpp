/*
 * Maps each event to its list of callbacks and calls them on posting, through one live component.
 * Instance creates that component on demand, Awake claims the shared reference and OnDestroy
 * releases it. Registering makes an event's entry, and posting drops one found empty.
 */
#include "game/quiz/EventDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// The live dispatcher, or none.
engine::Ref<EventDispatcher> s_instance;

}  // namespace

const char* EventName(EventID eventID) {
    switch (eventID) {
        case EventID::None:
            return "None";
        case EventID::AnswerAction:
            return "AnswerAction";
        case EventID::InteractableLocking:
            return "InteractableLocking";
    }
    return "unknown";
}

EventDispatcher* EventDispatcher::Instance() {
    if (!s_instance) {
        // Awake, run by AddComponent, registers it.
        engine::GameObject::Create("Singleton - EventDispatcher")->AddComponent<EventDispatcher>();
    }
    return s_instance.Get();
}

bool EventDispatcher::HasInstance() {
    // Lets a caller ask without creating a dispatcher, which Instance would do.
    return static_cast<bool>(s_instance);
}

void EventDispatcher::Awake() {
    if (s_instance && s_instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void EventDispatcher::OnDestroy() {
    // A duplicate destroyed by Awake also gets here; the check keeps it from unregistering the
    // live dispatcher.
    if (s_instance.Get() == this) {
        ClearAllListener();
        s_instance = {};
    }
}

void EventDispatcher::RegisterListener(EventID eventID, Callback callback) {
    _listeners[eventID] += std::move(callback);
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
    const auto found = _listeners.find(eventID);
    if (found == _listeners.end()) {
        return;
    }
    if (found->second.IsEmpty()) {
        _listeners.erase(found);
        return;
    }
    // Invoke walks its own snapshot: a callback may register, remove or post safely.
    engine::Event<const std::any&> callbacks = found->second;
    // The local copy also outlives the map entry, which a callback may erase through
    // ClearAllListener.
    callbacks.Invoke(param);
}

void EventDispatcher::RemoveListener(EventID eventID, const Callback& callback) {
    engine::Log::Error("delete event listener {}", EventName(eventID));
    if (const auto found = _listeners.find(eventID); found != _listeners.end()) {
        // The entry stays even when this empties it; the next PostEvent erases it.
        found->second -= callback;
    }
}

void EventDispatcher::ClearAllListener() {
    _listeners.clear();
}

}  // namespace game
