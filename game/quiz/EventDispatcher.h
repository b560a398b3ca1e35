#pragma once
// A small publish-subscribe bus of the quiz: the quiz screen posts that a question was decided
// and every answer button hears it at once. One live dispatcher per scene: made on first use
// (on an object of its own) or placed in the scene; a second one destroys its own object. It
// goes with its scene, listeners and all.
//
//   EventDispatcherExtension::RegisterListener(this, EventID::AnswerAction,
//                                              {this, &ItemAnswer::OnAnswerAction});
//   EventDispatcherExtension::PostEvent(this, EventID::AnswerAction);
//
// Registrations follow engine::Event's rules: a callback registered twice is called twice, and
// a removal takes away its last registration. Posting calls the callbacks synchronously, in the
// order they were registered. Main thread only.

#include <any>
#include <map>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace game {

enum class EventID {
    None = 0,
    AnswerAction = 1,         // answered right: every button shows its outcome
    InteractableLocking = 2,  // failed: every button stops taking taps
};

const char* EventName(EventID eventID);

class EventDispatcher : public engine::Component {
public:
    using Callback = engine::Delegate<const std::any&>;

    // The live dispatcher, made on an object named "Singleton - EventDispatcher" when there is
    // none.
    static EventDispatcher* Instance();
    static bool HasInstance();

    void RegisterListener(EventID eventID, Callback callback);
    // Calls every callback of the event with `param`. An event whose callbacks have all been
    // removed loses its entry here; an event nobody registered for does nothing.
    void PostEvent(EventID eventID, const std::any& param = {});
    void RemoveListener(EventID eventID, const Callback& callback);
    void ClearAllListener();

    // Whether the event has an entry, with or without callbacks.
    bool HasEntry(EventID eventID) const { return _listeners.contains(eventID); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<EventID, engine::Event<const std::any&>> _listeners;
};

// Shortcuts for components: each forwards to EventDispatcher::Instance(); the component only
// picks the shortcut.
struct EventDispatcherExtension {
    static void RegisterListener(const engine::Component*, EventID eventID,
                                 EventDispatcher::Callback callback) {
        EventDispatcher::Instance()->RegisterListener(eventID, std::move(callback));
    }
    static void RemoveListener(const engine::Component*, EventID eventID,
                               const EventDispatcher::Callback& callback) {
        EventDispatcher::Instance()->RemoveListener(eventID, callback);
    }
    static void PostEvent(const engine::Component*, EventID eventID, const std::any& param) {
        EventDispatcher::Instance()->PostEvent(eventID, param);
    }
    static void PostEvent(const engine::Component*, EventID eventID) {
        EventDispatcher::Instance()->PostEvent(eventID, {});
    }
};

}  // namespace game
