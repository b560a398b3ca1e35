// The flag quiz on its real layout, without the rest of the scene: the choice of answers over
// the whole catalogue, replays and the order of questions, the entry lock and the countdown, a
// right answer through to Next, the hint, Back in the middle of an answer, and a saved country
// that is not in the catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/core/Catalogue.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/quiz/FlagPuzzleView.h"
#include "game/quiz/MinigameView.h"
#include "game/quiz/PopUpWrongFlagPuzzle.h"
#include "game/scenes/Scenes.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

class Quiz : public GameWorld {
protected:
    Quiz() {
        const CatalogueResult loaded = LoadCatalogue(VEXIL_SOURCE_DIR "/assets/catalogue.json");
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        countries = CountryConfigCollection::FromCatalogue(loaded.catalogue);
        ConfigManager::Instance()->_configs.push_back(countries);
        DataManager::Instance()->Init();
        {
            SceneLayout layout(VEXIL_SOURCE_DIR "/assets");
            Node canvas = layout.Canvas("Canvas", 0);
            menu = canvas.Child("MinigameView").Stretch().ViewCanvas(1).Add<MinigameView>();
            BuildMinigameScreen(menu, layout.art());
            quiz = canvas.Child("FlagPuzzleView").Stretch().ViewCanvas(2).Add<FlagPuzzleView>();
            BuildFlagPuzzleScreen(quiz, layout.art(), {});
            popup = canvas.Child("PopUpWrongFlagPuzzle")
                        .Stretch()
                        .ViewCanvas(3)
                        .Add<PopUpWrongFlagPuzzle>();
            BuildWrongFlagPuzzlePopup(popup, layout.art());
            layout.Object("UIManager").Add<UIManager>()->_views = {menu, quiz, popup};
        }
        Step();
    }

    // Opens the quiz on the saved country `id`.
    void Open(int id) {
        DataManager::Instance()->setCurrentFlagId(id);
        quiz->Show();
    }
    int Saved() const { return DataManager::Instance()->getCurrentFlagId(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const CountryConfig* answer : quiz->answers()) names.push_back(answer->CountryName);
        return names;
    }
    int RightSlot() const {
        for (std::size_t i = 0; i < quiz->answerItemList.size(); ++i) {
            if (quiz->answerItemList[i]->isRightAnswer)
                return static_cast<int>(i);
        }
        return -1;
    }
    ItemAnswer& Item(int slot) const { return *quiz->answerItemList[slot]; }
    bool Tappable(int slot) const { return Item(slot).btnAnswer->interactable(); }
    bool LabelShown(int slot) const { return Item(slot).nameCountry->gameObject()->activeSelf(); }
    int Played(Sounds sound) const {
        const auto& played = engine::AudioManager::Current()->played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [sound](const auto& p) {
            return p.id == static_cast<int>(sound);
        }));
    }
    // Past the entry: the countdown runs and the answers take taps.
    void SkipEntry() { RunSeconds(FlagPuzzleView::kEntrySeconds + 0.1f); }

    std::shared_ptr<CountryConfigCollection> countries;
    MinigameView* menu = nullptr;
    FlagPuzzleView* quiz = nullptr;
    PopUpWrongFlagPuzzle* popup = nullptr;
};

TEST_F(Quiz, EveryCountryIsAskedWithItselfAndThreeNeighboursThatDoNotIncludeIt) {
    const std::vector<CountryConfig>& all = countries->Configs;
    ASSERT_EQ(all.size(), 231u);
    std::vector<std::string> previous;
    for (const CountryConfig& country : all) {
        SCOPED_TRACE(country.CountryName);
        DataManager::Instance()->setCurrentFlagId(country.ID);
        quiz->SpawnQuestion();
        ASSERT_EQ(quiz->currentCountry(), country.ID);
        std::vector<int> wrong;  // catalogue indexes
        for (int slot = 0; slot < 4; ++slot) {
            const CountryConfig* answer = quiz->answers()[slot];
            EXPECT_EQ(Item(slot).nameCountry->text(), answer->CountryName);
            EXPECT_EQ(Item(slot).gameObject()->GetName(), answer->CountryName);
            EXPECT_EQ(Item(slot).isRightAnswer, answer->ID == country.ID);
            if (answer->ID != country.ID)
                wrong.push_back(static_cast<int>(answer - all.data()));
        }
        ASSERT_EQ(wrong.size(), 3u);
        const std::vector<std::string> names = Names();
        if (std::find(previous.begin(), previous.end(), country.CountryName) != previous.end()) {
            // One of the last question's answers: the same four names again.
            EXPECT_TRUE(std::is_permutation(names.begin(), names.end(), previous.begin()));
        } else {
            std::sort(wrong.begin(), wrong.end());
            EXPECT_EQ(wrong[1], wrong[0] + 1);
            EXPECT_EQ(wrong[2], wrong[0] + 2);
        }
        previous = names;
    }
}

TEST_F(Quiz, ReplaysAndReopeningsKeepTheFourNamesAndMoveTheRightOne) {
    Open(5);
    const std::vector<std::string> first = Names();
    std::set<int> slots;
    for (int round = 0; round < 30; ++round) {
        const int before = RightSlot();
        if (round % 3 == 2) {
            quiz->Hide();
            quiz->Show();
        } else {
            quiz->ReplayQuestion();
        }
        std::vector<std::string> names = Names();
        EXPECT_TRUE(std::is_permutation(names.begin(), names.end(), first.begin()));
        EXPECT_NE(RightSlot(), before);
        slots.insert(RightSlot());
    }
    EXPECT_EQ(slots.size(), 4u);  // every slot, in time
    EXPECT_EQ(Saved(), 5);
}

TEST_F(Quiz, MovingOnFollowsTheCatalogueAndWrapsAfterTheLastCountry) {
    const std::vector<CountryConfig>& all = countries->Configs;
    Open(all.back().ID);
    quiz->NextQuestion();
    EXPECT_EQ(Saved(), all.front().ID);
    EXPECT_EQ(quiz->currentCountry(), all.front().ID);

    // A next country that was a wrong answer keeps the same four names.
    Open(10);
    const std::vector<std::string> before = Names();
    const int wrongNext =
        (*std::find_if(quiz->answers().begin(), quiz->answers().end(), [](const CountryConfig* c) {
            return c->ID != 10;
        }))->ID;
    DataManager::Instance()->setCurrentFlagId(wrongNext);
    quiz->ReplayQuestion();
    std::vector<std::string> after = Names();
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin()));
    EXPECT_EQ(quiz->answers()[RightSlot()]->ID, wrongNext);
}

TEST_F(Quiz, AnswersAreLockedDuringTheEntryAndTheCountdownRunningOutCountsAsWrong) {
    Open(1);
    RunSeconds(FlagPuzzleView::kEntrySeconds - 0.2f);
    for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(Tappable(slot));
    RunSeconds(0.3f);
    for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(Tappable(slot));
    EXPECT_GT(quiz->slidingTimeBar->fillAmount(), 0.9f);

    RunSeconds(quiz->timeSliding - 0.2f);
    EXPECT_FALSE(quiz->wrongObj->activeSelf());
    RunSeconds(0.3f);
    EXPECT_TRUE(quiz->wrongObj->activeSelf());
    EXPECT_FALSE(quiz->questionObj->activeSelf());
    EXPECT_EQ(Played(Sounds::Wrong), 1);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(Tappable(slot));
        EXPECT_TRUE(LabelShown(slot));  // locked, but the look unchanged
    }
    EXPECT_FALSE(popup->isShowing());
    RunSeconds(1.05f);
    EXPECT_TRUE(popup->isShowing());

    // Skip needs a watched rewarded video (there is none here); Replay asks the same question
    // again, and a skip then moves on.
    popup->btnSkip->onClick.Invoke();
    EXPECT_TRUE(popup->isShowing());
    EXPECT_EQ(Saved(), 1);
    popup->btnReplay->onClick.Invoke();
    EXPECT_FALSE(popup->isShowing());
    EXPECT_EQ(quiz->currentCountry(), 1);
    EXPECT_FALSE(quiz->wrongObj->activeSelf());
    popup->SkipOnClick();
    EXPECT_EQ(Saved(), 2);
}

TEST_F(Quiz, ARightAnswerTurnsGreenMovesToTheMiddleAndBringsUpNext) {
    Open(1);
    SkipEntry();
    const int right = RightSlot();
    Item(right).btnAnswer->onClick.Invoke();
    EXPECT_EQ(Played(Sounds::Win), 1);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(Tappable(slot));
        EXPECT_EQ(LabelShown(slot), slot == right);
    }
    const float fill = quiz->slidingTimeBar->fillAmount();
    RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(quiz->slidingTimeBar->fillAmount(), fill);  // stopped where it was
    EXPECT_FLOAT_EQ(Item(right).bgGreen->color().a, 1);
    const engine::Vector2 centre = Item(right).gameObject()->rectTransform()->anchoredPosition();
    const engine::Vector2 size = quiz->answerTempHold->rect().size();
    EXPECT_NEAR(centre.x, size.x / 2, 0.5f);
    EXPECT_NEAR(centre.y, -size.y / 4, 0.5f);

    RunSeconds(2.0f);
    EXPECT_TRUE(Item(right).objGreenTick->activeSelf());
    EXPECT_FLOAT_EQ(quiz->btnNext->rectTransform()->anchoredPosition().y,
                    FlagPuzzleView::kNextShownY);
    quiz->btnNext->onClick.Invoke();
    quiz->btnNext->onClick.Invoke();  // a second tap before it has gone asks nothing more
    EXPECT_EQ(Saved(), 2);
    EXPECT_EQ(quiz->currentCountry(), 2);
}

TEST_F(Quiz, AHintHidesExactlyTwoWrongAnswersAndASecondOneChangesNothing) {
    Open(1);
    SkipEntry();
    for (int hint = 0; hint < 2; ++hint) {
        quiz->Hint();
        int shown = 0;
        for (int slot = 0; slot < 4; ++slot) shown += LabelShown(slot) ? 1 : 0;
        EXPECT_EQ(shown, 2);
        EXPECT_TRUE(LabelShown(RightSlot()));
    }
    // Still answerable, and the countdown goes on.
    for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(Tappable(slot));
    const float fill = quiz->slidingTimeBar->fillAmount();
    RunSeconds(1);
    EXPECT_LT(quiz->slidingTimeBar->fillAmount(), fill);
}

// The sweep over the answers draws with the button's shape: over a hidden answer's empty slot it
// would be a floating white ghost, so a hidden answer never shows one, whether the hint comes
// before the sweep or in the middle of it.
TEST_F(Quiz, AHiddenAnswerPlaysNoShine) {
    for (const float hintAt : {1.0f, 1.85f}) {
        SCOPED_TRACE(testing::Message() << "hint at " << hintAt << " s");
        Open(hintAt < 1.5f ? 1 : 2);
        RunSeconds(hintAt);
        quiz->Hint();
        RunSeconds(1.9f - hintAt);  // the sweep started at 1.75 s and lasts longer than this
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(Item(slot).uIShiny->isPlaying(), LabelShown(slot)) << "slot " << slot;
        }
    }
}

TEST_F(Quiz, BackDuringARightAnswerLeavesNothingToSlideInOnTheNextOpening) {
    Open(1);
    SkipEntry();
    Item(RightSlot()).btnAnswer->onClick.Invoke();
    RunSeconds(2.3f);  // the tick is on its way
    quiz->btnBack->onClick.Invoke();
    EXPECT_FALSE(quiz->isShowing());
    EXPECT_TRUE(menu->isShowing());
    menu->btnFlagPuzzle->onClick.Invoke();
    RunSeconds(2);
    EXPECT_LT(quiz->btnNext->rectTransform()->anchoredPosition().y, -1920);
    EXPECT_EQ(quiz->currentCountry(), 1);  // not advanced: the same question again
}

TEST_F(Quiz, ASavedCountryThatIsNotInTheCatalogueGivesWayToTheOneShown) {
    Open(9999);
    const int shown = quiz->currentCountry();
    EXPECT_NE(shown, 9999);
    EXPECT_EQ(Saved(), shown);
    EXPECT_EQ(std::count_if(quiz->answerItemList.begin(), quiz->answerItemList.end(),
                            [](const auto& item) { return item->isRightAnswer; }),
              1);
    quiz->NextQuestion();
    const auto& all = countries->Configs;
    const auto index =
        std::find_if(all.begin(), all.end(), [shown](const auto& c) { return c.ID == shown; }) -
        all.begin();
    EXPECT_EQ(Saved(), all[(index + 1) % all.size()].ID);
}

}  // namespace
}  // namespace game::test
