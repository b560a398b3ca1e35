// The country card: the typewriter's timings, the board's flight and its interruption, close,
// and the swipe relay.

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/ui/PointerEvents.h"
#include "tests/game/collection/CollectionWorld.h"

namespace game::test {
namespace {

using CountryCard = CollectionWorld;

std::vector<std::string> Facts(const PopUpCountryInfo& card) {
    return {card.countryName->text(), card.capitalName->text(), card.currency->text(),
            card.population->text(), card.area->text()};
}

TEST_F(CountryCard, FactsAreTypedOneAfterTheOtherAfterAQuarterSecondOfRealTime) {
    Complete({1, 2});
    collection->Show();
    // The wait before the first letter runs out even with the game's time stopped.
    engine::Time::SetTimeScale(0);
    collection->ShowInfo(Country(1));  // "Alpha": 5 letters, a third of a second at 15 a second
    RunSeconds(0.2f);
    EXPECT_THAT(Facts(*card), ::testing::Each(""));
    RunSeconds(0.1f);
    engine::Time::SetTimeScale(1);
    RunSeconds(0.2f);
    EXPECT_FALSE(card->countryName->text().empty());
    EXPECT_NE(card->countryName->text(), "Alpha");
    EXPECT_EQ(card->capitalName->text(), "");
    RunSeconds(0.2f);
    EXPECT_EQ(card->countryName->text(), "Alpha");
    EXPECT_FALSE(card->capitalName->text().empty());
    RunSeconds(3);
    EXPECT_THAT(Facts(*card),
                ::testing::ElementsAre("Alpha", "Alpha City", "Alpha Dollar", "1,000", "10 km²"));
}

TEST_F(CountryCard, AnEmptyFactIsSkippedWithoutAWait) {
    Complete({5});
    collection->Show();
    collection->ShowInfo(Country(5));  // Echo has no currency
    // 0.25 s, then "Echo" (4 / 15 s) and "Echo City" (9 / 15 s): the population follows at once.
    RunSeconds(0.25f + 13 / 15.0f + 0.05f);
    EXPECT_EQ(card->currency->text(), "");
    EXPECT_FALSE(card->population->text().empty());
}

TEST_F(CountryCard, PagingFliesOutAndInWithTheButtonsOffThroughout) {
    Complete({1, 2});
    OpenCard(0);
    const engine::Vector2 pivot = card->boardRect->anchoredPosition();
    card->btnNext->onClick.Invoke();
    EXPECT_FALSE(card->btnNext->interactable());
    EXPECT_FALSE(card->btnPrev->interactable());
    EXPECT_THAT(Facts(*card), ::testing::Each(""));
    RunSeconds(0.45f);
    // Leaving to the right, tilted clockwise, under the veil.
    EXPECT_GT(card->boardRect->anchoredPosition().x, pivot.x + 1000);
    EXPECT_LT(card->boardRect->localRotation(), -15);
    EXPECT_GT(card->maskImg->color().a, 0.8f);
    RunSeconds(0.1f);
    // Coming back from the left, tilted the other way.
    EXPECT_LT(card->boardRect->anchoredPosition().x, pivot.x - 500);
    EXPECT_GT(card->boardRect->localRotation(), 10);
    EXPECT_FALSE(card->btnNext->interactable());
    RunSeconds(0.5f);
    EXPECT_EQ(card->boardRect->anchoredPosition(), pivot);
    EXPECT_TRUE(card->btnNext->interactable());
    EXPECT_TRUE(card->btnPrev->interactable());
    EXPECT_EQ(card->countryConfig, &Country(2));
    RunSeconds(1);
    EXPECT_EQ(card->countryName->text(), "Bravo");
}

TEST_F(CountryCard, ClosingMidFlightPutsTheBoardBackAndShowsTheCollection) {
    Complete({1, 2, 3});
    OpenCard(1);
    const engine::Vector2 pivot = card->boardRect->anchoredPosition();
    card->btnPrev->onClick.Invoke();
    RunSeconds(0.3f);
    card->btnCancel->onClick.Invoke();
    Step();
    EXPECT_FALSE(card->isShowing());
    EXPECT_TRUE(collection->isShowing());
    EXPECT_EQ(card->boardRect->anchoredPosition(), pivot);
    EXPECT_FLOAT_EQ(card->boardRect->localRotation(), 0);
    EXPECT_FLOAT_EQ(card->maskImg->color().a, 0);
    EXPECT_THAT(Facts(*card), ::testing::Each(""));
    // Nothing of the old flight lands on the closed card.
    RunSeconds(1.5f);
    EXPECT_EQ(card->boardRect->anchoredPosition(), pivot);
    EXPECT_THAT(Facts(*card), ::testing::Each(""));

    // The next opening starts at rest with its paging buttons on.
    RunSeconds(1);
    Tile(0)->btnFlag->onClick.Invoke();
    EXPECT_TRUE(card->btnNext->interactable());
    EXPECT_EQ(card->boardRect->anchoredPosition(), pivot);
}

TEST_F(CountryCard, ClosingWithinTheFirstQuarterSecondTypesNothing) {
    Complete({1});
    collection->Show();
    collection->ShowInfo(Country(1));
    RunSeconds(0.1f);
    card->btnCancel->onClick.Invoke();
    RunSeconds(1);
    EXPECT_THAT(Facts(*card), ::testing::Each(""));
}

TEST_F(CountryCard, TheSwipeRelayCallsItsActionsAndStillPassesEventsOn) {
    SwipeController* swipe = card->swipeController.Get();
    int began = 0, ended = 0, relayed = 0;
    swipe->SetActionBeginDrag([&] { ++began; });
    swipe->SetActionEndDrag([&] { ++ended; });
    swipe->Entry(engine::ui::EventTriggerType::PointerDown)
        .AddListener([&](engine::ui::PointerEventData&) { ++relayed; });
    engine::ui::PointerEventData event;
    swipe->OnPointerDown(event);
    swipe->OnPointerUp(event);
    swipe->OnPointerExit(event);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(relayed, 1);
    // A new action replaces the old one.
    swipe->SetActionBeginDrag([] {});
    swipe->OnPointerDown(event);
    EXPECT_EQ(began, 1);
}

}  // namespace
}  // namespace game::test
