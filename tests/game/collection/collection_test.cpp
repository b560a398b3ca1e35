// The collection's grid: the completed countries in catalogue order on reused tiles, the
// staggered entry in real time, pictures made once, an empty state, and the card's paging order.

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "game/services/RemoteConfigControl.h"
#include "tests/game/collection/CollectionWorld.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using Collection = CollectionWorld;

TEST_F(Collection, EmptyShowsItsEmptyStateInsteadOfTheGrid) {
    collection->Show();
    Step();
    EXPECT_TRUE(collection->itemFlagCollectionsList.empty());
    EXPECT_TRUE(collection->emptyState->activeSelf());
    EXPECT_EQ(collection->countText->text(), "0 / 5");

    // The total stays at the catalogue's five while the first number follows the completed list.
    // The screen is hidden and shown again before the new count is read.
    Complete({2});
    collection->Hide();
    collection->Show();
    Step();
    EXPECT_FALSE(collection->emptyState->activeSelf());
    EXPECT_EQ(collection->countText->text(), "1 / 5");
}

TEST_F(Collection, TilesFollowTheCatalogueAndAreReusedWhenACountryJoins) {
    // Completed as 4 then 2, yet expected as Bravo then Delta: the tiles go by catalogue position,
    // not by the order of completion.
    Complete({4, 2});
    collection->Show();
    Step();
    EXPECT_THAT(TileNames(), ElementsAre("Bravo", "Delta"));
    // Kept to compare addresses later: equal names alone would not show that the same tile objects
    // serve again.
    const ItemFlagCollection* first = Tile(0);
    const ItemFlagCollection* second = Tile(1);

    // Alpha falls before both: every tile takes the country now at its index, one is added.
    Complete({1});
    collection->Hide();
    collection->Show();
    Step();
    EXPECT_THAT(TileNames(), ElementsAre("Alpha", "Bravo", "Delta"));
    EXPECT_EQ(Tile(0), first);
    EXPECT_EQ(Tile(1), second);
    EXPECT_EQ(Tile(1)->countryConfig, &Country(2));
    EXPECT_EQ(Tile(2)->countryConfig, &Country(4));
    // Counts the children of the content as well as the list, so a tile left behind or built twice
    // would show even if the list is right.
    EXPECT_EQ(collection->content->childCount(), 3);
}

TEST_F(Collection, EntryIsStaggeredInRealTimeAndATileTakesTapsOnlyOnceIn) {
    Complete({1, 2, 3});
    engine::Time::SetTimeScale(0);
    collection->Show();
    Step();
    // Waiting for its turn, a tile is where its entry starts from: small, with no blank cover.
    EXPECT_FLOAT_EQ(Tile(2)->transform()->localScale().x, ItemFlagCollection::kEntryScale);
    EXPECT_FLOAT_EQ(Tile(2)->canvasGroup->alpha(), 0);
    // Tile i pops in i tenths of a second after the showing and takes taps half a second later.
    const struct {
        float at;
        bool interactable[3];
    } moments[] = {
        {0.3f, {false, false, false}},
        {0.55f, {true, false, false}},
        {0.65f, {true, true, false}},
        {0.75f, {true, true, true}},
    };
    float elapsed = kFrame;
    for (const auto& moment : moments) {
        RunSeconds(moment.at - elapsed);
        elapsed = moment.at;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Tile(i)->btnFlag->interactable(), moment.interactable[i])
                << "tile " << i << " at " << moment.at << " s";
        }
    }
    engine::Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(Tile(2)->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(Tile(2)->canvasGroup->alpha(), 0);  // the cover is gone
}

TEST_F(Collection, ATapOnATileStillComingInDoesNothing) {
    Complete({1, 2, 3});
    collection->Show();
    Step();
    // Tile 2 takes taps only from about 0.7 s and this is one frame in. The half second that
    // follows would reveal a card that opened late.
    Tap(*Tile(2)->gameObject());
    RunSeconds(0.5f);
    EXPECT_FALSE(card->isShowing());
    EXPECT_TRUE(collection->isShowing());
}

TEST_F(Collection, ATapOpensTheCardOnItsCountryAndHidesTheCollection) {
    Complete({1, 3});
    engine::LogCapture log;
    collection->Show();
    // Long enough for the second tile, which is in at 0.6 s. Tile(1) is Charlie because the index
    // counts completed countries, not IDs.
    RunSeconds(1);
    Tap(*Tile(1)->gameObject());
    EXPECT_TRUE(card->isShowing());
    EXPECT_FALSE(collection->isShowing());
    EXPECT_EQ(card->countryConfig, &Country(3));
    EXPECT_TRUE(log.Contains("country item onclick Charlie"));
}

TEST_F(Collection, EachPictureIsMadeOnceWhateverTheShowings) {
    Complete({1, 2, 3, 4, 5});
    for (int showing = 0; showing < 3; ++showing) {
        collection->Hide();
        collection->Show();
        RunSeconds(0.2f);
    }
    // The fixture's callback adds one per picture made, so pictures made again at each showing
    // would read 3 here. Comparing the whole map also catches a country left out.
    EXPECT_EQ(rasterised, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
}

TEST_F(Collection, PagingWrapsAtBothEndsAndStaysOnASingleCountry) {
    const struct {
        std::vector<int> completed;
        int from;  // country ID
        bool next;
        int to;
    } cases[] = {
        {{4}, 4, true, 4},        {{4}, 4, false, 4},      {{1, 3, 5}, 1, true, 3},
        {{1, 3, 5}, 3, false, 1}, {{1, 3, 5}, 5, true, 1}, {{1, 3, 5}, 1, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.next ? " next" : " prev"));
        // Replaces the list instead of adding to it, so no case inherits the countries of the one
        // before.
        DataManager::Instance()->gameData().Levels = c.completed;
        collection->Hide();
        collection->Show();
        collection->ShowInfo(Country(c.from));
        if (c.next) {
            collection->Next(Country(c.from));
        } else {
            collection->Prev(Country(c.from));
        }
        EXPECT_EQ(card->countryConfig, &Country(c.to));
        // The card takes its new country at once but types the name afterwards. The run covers the
        // quarter second of waiting and the longest name here, Charlie, whose 7 letters take about
        // 0.47 s at 15 a second.
        RunSeconds(1.7f);
        EXPECT_EQ(card->countryName->text(), Country(c.to).CountryName);
        card->Hide();
    }
}

// The block shows with the screen while native ads are on; off, no ad could ever fill it, so it
// stays hidden and the grid starts where the block was.
TEST_F(Collection, TheNativeBlockFollowsTheSwitchAndTheGridTakesItsRoom) {
    auto* remote =
        engine::GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
    remote->SetEnabled(false);
    ASSERT_TRUE(collection->nativeAds);
    EXPECT_FALSE(collection->nativeAds->activeSelf());
    const float gridTop = collection->scrollRect->rectTransform()->offsetMax().y;
    for (const bool on : {true, false, true}) {
        remote->native_ad_on_off = on;
        collection->Show();
        EXPECT_EQ(collection->nativeAds->activeSelf(), on) << on;
        const float top = collection->scrollRect->rectTransform()->offsetMax().y;
        if (on) {
            EXPECT_FLOAT_EQ(top, gridTop);
        } else {
            EXPECT_GT(top, gridTop + 200) << "the grid moves up into the block's room";
        }
        collection->Hide();
        EXPECT_FALSE(collection->nativeAds->activeSelf());
    }
}

}  // namespace
}  // namespace game::test
