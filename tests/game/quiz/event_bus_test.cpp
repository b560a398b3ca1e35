// The quiz's event bus and shuffle: duplicate and removed registrations, empty entries, a second
// dispatcher, and a shuffle that draws afresh on every call.

#include <gtest/gtest.h>

#include <set>

#include "game/quiz/EventDispatcher.h"
#include "game/quiz/FrameWorkUtility.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

class Listener : public engine::Component {
public:
    void OnEvent(const std::any& param) {
        ++calls;
        if (param.has_value())
            last = std::any_cast<int>(param);
    }
    int calls = 0;
    int last = 0;
};

class EventBus : public GameWorld {
protected:
    Listener* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    EventDispatcher::Callback callback{listener, &Listener::OnEvent};
};

TEST_F(EventBus, ADuplicateIsCalledTwiceAndARemovalTakesOneRegistration) {
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcherExtension::RegisterListener(listener, EventID::AnswerAction, callback);
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EventDispatcherExtension::RegisterListener(listener, EventID::AnswerAction, callback);
    EventDispatcherExtension::PostEvent(listener, EventID::AnswerAction, 7);
    EXPECT_EQ(listener->calls, 2);
    EXPECT_EQ(listener->last, 7);

    EventDispatcherExtension::RemoveListener(listener, EventID::AnswerAction, callback);
    EventDispatcherExtension::PostEvent(listener, EventID::AnswerAction);
    EXPECT_EQ(listener->calls, 3);
    // Other events are untouched, and an event nobody registered for does nothing.
    EventDispatcherExtension::PostEvent(listener, EventID::InteractableLocking);
    EXPECT_EQ(listener->calls, 3);
}

TEST_F(EventBus, AnEmptiedEntryStaysUntilTheNextPostOfItsEvent) {
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::InteractableLocking, callback);
    bus->RemoveListener(EventID::InteractableLocking, callback);
    EXPECT_TRUE(bus->HasEntry(EventID::InteractableLocking));
    bus->PostEvent(EventID::InteractableLocking);
    EXPECT_FALSE(bus->HasEntry(EventID::InteractableLocking));
    EXPECT_EQ(listener->calls, 0);
    bus->RegisterListener(EventID::AnswerAction, callback);
    bus->ClearAllListener();
    bus->PostEvent(EventID::AnswerAction);
    EXPECT_EQ(listener->calls, 0);
}

TEST_F(EventBus, ASecondDispatcherDestroysItselfAndTheFirstStaysInUse) {
    EventDispatcher* first = EventDispatcher::Instance();
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("Another");
    second->AddComponent<EventDispatcher>();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(EventDispatcher::Instance(), first);
    EXPECT_EQ(first->gameObject()->GetName(), "Singleton - EventDispatcher");

    // Gone with its scene: the next use makes a new one with no listeners.
    first->RegisterListener(EventID::AnswerAction, callback);
    engine::Object::Destroy(first->gameObject());
    Step();
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher::Instance()->PostEvent(EventID::AnswerAction);
    EXPECT_EQ(listener->calls, 0);
}

TEST(Shuffle, EveryCallDrawsAfreshAndShortListsStayAsTheyAre) {
    std::set<std::vector<int>> orders;
    for (int call = 0; call < 40; ++call) {
        std::vector<int> list = {1, 2, 3, 4};
        FrameWorkUtility::Shuffle(list, list.size());
        EXPECT_TRUE(
            std::is_permutation(list.begin(), list.end(), std::vector<int>{1, 2, 3, 4}.begin()));
        orders.insert(list);
    }
    EXPECT_GT(orders.size(), 10u);
    std::vector<int> one = {5};
    FrameWorkUtility::Shuffle(one, one.size());
    EXPECT_EQ(one, std::vector<int>{5});
}

}  // namespace
}  // namespace game::test
