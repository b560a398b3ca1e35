/*
 * Checks how Event and UiEvent keep, match and call their handlers. Handlers write to a Journal
 * when called, so each test invokes the event and compares the lines in order. Adding and removing
 * go by what a Delegate names, such as an object with a method or an owner with a key, not by the
 * Delegate object itself. The later tests change the event, or free an owner, while an invoke is
 * under way.
 */
#include "engine/events/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// A plain object (not an engine Object) whose handlers write "<name>.<handler>:<argument>".
struct Listener {
    Journal* journal;
    std::string name;

    void A(int value) { journal->push_back(name + ".A:" + std::to_string(value)); }
    void B(int value) { journal->push_back(name + ".B:" + std::to_string(value)); }
    void Const(int value) const { journal->push_back(name + ".Const:" + std::to_string(value)); }
};

// A free function has no object or capture to carry a journal, so a test must point this at its
// own before FreeA or FreeB is called.
Journal* freeJournal = nullptr;
void FreeA() {
    freeJournal->push_back("free A");
}
void FreeB() {
    freeJournal->push_back("free B");
}

TEST(EventTest, AddAppendsDuplicatesAndRemoveTakesTheLastMatch) {
    Journal journal;
    Listener x{&journal, "x"};
    Event<int> event;
    event += {&x, &Listener::A};
    event += {&x, &Listener::B};
    event += {&x, &Listener::A};
    event.Invoke(1);
    // The exchange hands the journal over and leaves it empty, so each check sees the lines of a
    // single invoke.
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("x.A:1", "x.B:1", "x.A:1"));

    // Taking away the first A would leave B, A.
    event -= {&x, &Listener::A};
    // Removal took the second A. What is left is A, B in the order they were added.
    event.Invoke(2);
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("x.A:2", "x.B:2"));

    Listener never{&journal, "never"};
    // Same method but another object, so it matches nothing and the count stays at 2.
    event -= {&never, &Listener::A};
    EXPECT_EQ(event.Count(), 2);

    event -= {&x, &Listener::A};
    event -= {&x, &Listener::A};  // no registration left to match: nothing happens
    event.Invoke(3);
    EXPECT_THAT(journal, ElementsAre("x.B:3"));
}

TEST(EventTest, ARegistrationIsNamedByWhatItCalls) {
    Journal journal;
    freeJournal = &journal;
    Listener x{&journal, "x"};
    Listener y{&journal, "y"};
    auto note = [&journal] { journal.push_back("lambda"); };
    using Make = std::function<Delegate<>()>;
    struct Case {
        const char* name;
        // The pair is added and then removed from a fresh event; matches says whether that leaves
        // it empty. Owner and key decide, whatever the callable: the same key with an empty lambda
        // still removes note, while an anonymous delegate does not match even one made from the
        // same lambda.
        Make added;
        Make removed;
        bool matches;
    };
    const Case cases[] = {
        {"same free function", [] { return Delegate(&FreeA); }, [] { return Delegate(&FreeA); },
         true},
        {"other free function", [] { return Delegate(&FreeA); }, [] { return Delegate(&FreeB); },
         false},
        {"same owner and key", [&] { return Delegate<>(&x, "k", note); },
         [&] { return Delegate<>(&x, "k", [] {}); }, true},
        {"same owner, other key", [&] { return Delegate<>(&x, "k", note); },
         [&] { return Delegate<>(&x, "other", note); }, false},
        {"other owner, same key", [&] { return Delegate<>(&x, "k", note); },
         [&] { return Delegate<>(&y, "k", note); }, false},
        {"anonymous", [&] { return Delegate<>::Anonymous(note); },
         [&] { return Delegate<>::Anonymous(note); }, false},
    };
    for (const Case& c : cases) {
        Event<> event;
        event += c.added();
        event -= c.removed();
        EXPECT_EQ(event.IsEmpty(), c.matches) << c.name;
    }

    // Member functions: the object and the method both count.
    Event<int> event;
    event += {&x, &Listener::A};
    event += {&x, &Listener::Const};
    // Each of these gets one half right, the method or the object, and must remove nothing.
    event -= {&y, &Listener::A};
    event -= {&x, &Listener::B};
    EXPECT_EQ(event.Count(), 2);
    // The named form and the braces name the same registration, so one can remove what the other
    // added.
    event -= Delegate(&x, &Listener::A);
    event.Invoke(4);
    // The cases above add and remove but never invoke, so this is the first line in the journal.
    EXPECT_THAT(journal, ElementsAre("x.Const:4"));
    event -= {&x, &Listener::Const};
    EXPECT_TRUE(event.IsEmpty());
}

TEST(EventTest, NullFunctionsAndObjectsAreNotAdded) {
    Event<int> event;
    // An empty function is dropped when it is added, so Invoke need not meet it later.
    event += Delegate<int>::Function{nullptr};
    // The cast gives the null its type, without which the object and the method could not be
    // paired.
    event += {static_cast<Listener*>(nullptr), &Listener::A};
    EXPECT_TRUE(event.IsEmpty());
    event.Invoke(1);  // and nothing to call
}

TEST(EventTest, ChangesMadeDuringAnInvokeShowFromTheNextOne) {
    Journal journal;
    Event<> event;
    int owner = 0;
    const Delegate<> late(&owner, "late", [&] { journal.push_back("late"); });
    const Delegate<> third(&owner, "third", [&] { journal.push_back("third"); });
    const Delegate<> first(&owner, "first", [&] {
        journal.push_back("first");
        // Only owner and key are used to find the registration, so an empty lambda is enough here.
        event -= Delegate<>(&owner, "first", [] {});
        // The third handler is still called in this invoke although it has been removed, and late
        // has to wait. An invoke therefore works on the handlers present when it began: first,
        // second, third now, then second, late.
        event -= third;
        event += late;
    });
    event += first;
    event += Delegate<>(&owner, "second", [&] { journal.push_back("second"); });
    event += third;

    event.Invoke();
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("first", "second", "third"));
    event.Invoke();
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("second", "late"));

    // Clearing from inside a handler spares the rest of that invoke only.
    event += Delegate<>(&owner, "clear", [&] { event.Clear(); });
    event += third;
    event.Invoke();
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("second", "late", "third"));
    event.Invoke();
    EXPECT_THAT(journal, IsEmpty());
}

class Pinged : public Component {
public:
    explicit Pinged(Journal& journal) : journal_(journal) {}
    // Reads the name through the component's own object, so it may run only while that object
    // exists.
    void OnPing() { journal_.push_back(gameObject()->GetName()); }

private:
    Journal& journal_;
};

TEST(EventTest, AFreedComponentIsNeverCalledAndItsRegistrationsGo) {
    Journal journal;
    World world;
    auto* a = GameObject::Create("a")->AddComponent<Pinged>(journal);
    auto* b = GameObject::Create("b")->AddComponent<Pinged>(journal);
    auto* c = GameObject::Create("c")->AddComponent<Pinged>(journal);
    Event<> event;
    event += {a, &Pinged::OnPing};
    event += {b, &Pinged::OnPing};
    // The lambda does not touch b, but b is its owner, so it goes when b is freed.
    event += {b, "lambda", [&journal] { journal.push_back("b's lambda"); }};
    event += {c, &Pinged::OnPing};

    // Marked objects still answer until the end of the frame, and so do their handlers.
    Object::Destroy(b->gameObject());
    event.Invoke();
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("a", "b", "b's lambda", "c"));

    // Ends the frame, which frees b. Both of its registrations go, and the count drops from 4 to
    // 2.
    world.Step(1 / 60.f);
    EXPECT_EQ(event.Count(), 2);
    event.Invoke();
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("a", "c"));

    // A handler that frees a later listener at once: it is skipped in that same invoke.
    Event<> freeing;
    // Unlike a handler that was merely removed, one whose owner has been freed is skipped even in
    // the running invoke, as calling it would use a dead object. The owner of this lambda is a, so
    // it remains as the only registration.
    freeing += {a, "free c", [c] { Object::DestroyImmediate(c->gameObject()); }};
    freeing += {c, &Pinged::OnPing};
    freeing.Invoke();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(freeing.Count(), 1);
}

TEST(EventTest, InterfaceEventsAlsoTakePlainLambdas) {
    Journal journal;
    Listener x{&journal, "x"};
    UiEvent<int> onClick;
    // No owner or key is given here, so nothing names this handler for a removal of its own;
    // RemoveAllListeners takes it away.
    onClick.AddListener([&journal](int value) { journal.push_back(std::to_string(value)); });
    onClick.AddListener({&x, &Listener::A});
    onClick.Invoke(7);
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("7", "x.A:7"));

    // A listener added with an object and a method can be removed by naming them again, which
    // leaves the lambda in place.
    onClick.RemoveListener({&x, &Listener::A});
    onClick.Invoke(8);
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("8"));
    EXPECT_EQ(onClick.listenerCount(), 1);

    onClick.RemoveAllListeners();
    onClick.Invoke(9);
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
}  // namespace engine
