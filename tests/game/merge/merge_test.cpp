#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MergeGame.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Session.h"
#include "game/merge/Evolution.h"
#include "game/merge/MergeCombo.h"
#include "game/scenes/MergeLayout.h"

namespace game::test {
namespace {

using engine::Vector2;

class MergeTest : public ::testing::Test {
protected:
    // On the floor, centred `gap` apart (touching when the gap is below the two radii).
    std::pair<MergeFlag*, MergeFlag*> PlacePair(int left, int right) {
        const float a = MergeLevels()[left].radius;
        const float b = MergeLevels()[right].radius;
        const float y = -5.9f + std::max(a, b);
        return {game.Place(left, {-a + 0.02f, y}), game.Place(right, {b - 0.02f, y})};
    }

    MergeGame game;
};

TEST_F(MergeTest, TwoEqualFlagsBecomeOneOfTheNextLevelAtTheirMidpoint) {
    auto [left, right] = PlacePair(3, 3);
    const engine::Vector3 a = left->transform()->position();
    const engine::Vector3 b = right->transform()->position();
    game.Step();  // the contact
    ASSERT_FALSE(left->canMerge);
    ASSERT_FALSE(right->canMerge);
    game.RunSeconds(0.12f);  // the 0.1 s slide

    EXPECT_TRUE(MergeGame::Flags(3).empty());
    const auto merged = MergeGame::Flags(4);
    ASSERT_EQ(merged.size(), 1u);
    const engine::Vector3 at = merged[0]->transform()->position();
    EXPECT_NEAR(at.x, (a.x + b.x) / 2, 0.05f);
    EXPECT_NEAR(at.y, (a.y + b.y) / 2, 0.1f);
    EXPECT_EQ(game.spawner().currentScore, MergeLevels()[4].score * 2);
    EXPECT_EQ(game.spawner().ratePhase, 1);
    EXPECT_EQ(MergeGame::Played(Sounds::Merge), 1);
    // The first level-4 flag of a game is announced.
    EXPECT_TRUE(game.spawner().popupNewFlag->activeSelf());
}

TEST(MergeRule, OnlyEqualLevelsBelowTheLargestMerge) {
    const struct { int left, right; } pairs[] = {{10, 10}, {2, 3}, {4, 5}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(testing::Message() << pair.left << " and " << pair.right);
        MergeGame fresh;
        engine::AudioManager::Current()->ClearPlayed();
        const float a = MergeLevels()[pair.left].radius;
        const float b = MergeLevels()[pair.right].radius;
        fresh.Place(pair.left, {-a + 0.02f, -5.9f + a});
        fresh.Place(pair.right, {b - 0.02f, -5.9f + b});
        fresh.RunSeconds(1);
        EXPECT_EQ(fresh.spawner().currentScore, 0);
        EXPECT_EQ(MergeGame::Flags(pair.left).size(), pair.left == pair.right ? 2u : 1u);
        EXPECT_EQ(MergeGame::Played(Sounds::Merge), 0);
        // Each flag plays the contact sound once, at its first contact of any kind.
        EXPECT_EQ(MergeGame::Played(Sounds::Collide), 2);
    }
}

TEST_F(MergeTest, AFlagAlreadyMergingIsNotMergedAgain) {
    // Three equal flags in a row touching at once: one pair merges, the third stays.
    const float r = MergeLevels()[2].radius;
    const float y = -5.9f + r;
    game.Place(2, {-2 * r + 0.02f, y});
    game.Place(2, {0, y});
    game.Place(2, {2 * r - 0.02f, y});
    game.RunSeconds(0.2f);
    EXPECT_EQ(MergeGame::Flags(3).size(), 1u);
    EXPECT_EQ(MergeGame::Flags(2).size(), 1u);
    EXPECT_EQ(game.spawner().currentScore, MergeLevels()[3].score * 2);
}

TEST(MergePopup, TheNewFlagPopupAnnouncesEachLevelAboveAnyBeforeFromLevelFour) {
    const struct {
        std::vector<int> merges;
        std::vector<bool> shown;
    } games[] = {
        {{1, 2, 3, 3}, {false, false, false, false}},
        {{4, 4, 3, 5, 5, 7}, {true, false, false, true, false, true}},
        {{6, 4}, {true, false}},
    };
    for (const auto& played : games) {
        MergeGame fresh;
        Spawner& spawner = fresh.spawner();
        for (std::size_t i = 0; i < played.merges.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "merge " << i << " into " << played.merges[i]);
            spawner.popupNewFlag->SetActive(false);
            spawner.SpawnMergedFlag(played.merges[i], {0, -3});
            EXPECT_EQ(spawner.popupNewFlag->activeSelf(), played.shown[i]);
            if (played.shown[i]) {  // it names the new flag's country
                EXPECT_EQ(spawner.newFlagName->text(), MergeLevels()[played.merges[i]].name);
            }
        }
    }
}

TEST_F(MergeTest, ScoreAndBestScore) {
    engine::Prefs::SetInt(Spawner::kHighestScoreKey, 20);
    Spawner& spawner = game.spawner();
    spawner.SpawnMergedFlag(3, {0, -3});  // 2 x 10 = 20: equal to the best is no new best
    EXPECT_EQ(spawner.currentScore, 20);
    EXPECT_EQ(spawner.score->text(), "score \n <size=36>20");
    EXPECT_FALSE(Spawner::IsHighscore());
    EXPECT_EQ(engine::Prefs::GetInt(Spawner::kHighestScoreKey), 20);

    spawner.SpawnMergedFlag(1, {0, -3});
    EXPECT_TRUE(Spawner::IsHighscore());
    EXPECT_EQ(engine::Prefs::GetInt(Spawner::kHighestScoreKey), 26);
    EXPECT_EQ(spawner.highScore->text(), "highscore \n <size=36>26");
    spawner.SetLoseScore();
    EXPECT_EQ(spawner.loseScore->text(), "<color=#FFB931>26");
}

// The top bar at both reference sizes: every score up to 9,999,999 is drawn whole on its card
// (a six-digit best once showed as "99999"), and the next and held levels' captions are drawn
// whole, apart, and as large as the score cards' captions.
TEST(MergeTopBar, ScoresShowWholeAndTheLevelCaptionsReadApart) {
    using engine::ui::Text;
    const auto drawnSize = [](const Text& text) {
        return static_cast<float>(text.appliedFontSize()) * text.transform()->lossyScale().x;
    };
    for (const ScreenSize screen : {ScreenSize{540, 960}, ScreenSize{1080, 1920}}) {
        MergeGame game(screen);
        Spawner& spawner = game.spawner();
        for (const int value : {6, 99999, 999999, 9999999}) {
            SCOPED_TRACE(testing::Message() << screen.width << " wide, " << value);
            spawner.currentScore = value - 2;
            spawner.SpawnMergedFlag(0, {0, -3});  // scores 2
            game.Step();
            for (const Text* card : {spawner.score.Get(), spawner.highScore.Get()}) {
                EXPECT_TRUE(card->text().ends_with(">" + std::to_string(value))) << card->text();
                EXPECT_TRUE(card->drawnWhole()) << card->text();
            }
        }
        auto* next = engine::GameObject::Find("NextCaption")->GetComponent<Text>();
        auto* now = engine::GameObject::Find("NowCaption")->GetComponent<Text>();
        const engine::Rect nextArea = next->rectTransform()->worldRect();
        const engine::Rect nowArea = now->rectTransform()->worldRect();
        EXPECT_TRUE(next->drawnWhole() && now->drawnWhole());
        EXPECT_LE(nextArea.xMax(), nowArea.x);
        const float captionSize = drawnSize(*spawner.score);  // "score", over its number
        EXPECT_GE(drawnSize(*next), captionSize - 0.5f);
        EXPECT_GE(drawnSize(*now), captionSize - 0.5f);
    }
}

TEST_F(MergeTest, CombosRunWhileMergesFollowWithinHalfASecond) {
    MergeCombo& combo = *game.spawner().mergeCombo;
    auto pictures = [&] { return combo.transform()->childCount(); };
    combo.Count();
    game.RunSeconds(0.4f);
    combo.Count();
    EXPECT_EQ(combo.ComboCount, 2);
    EXPECT_EQ(pictures(), 1);
    game.RunSeconds(0.4f);
    combo.Count();
    EXPECT_EQ(combo.ComboCount, 3);
    EXPECT_EQ(pictures(), 2);

    game.RunSeconds(0.6f);  // the run is over
    EXPECT_EQ(combo.ComboCount, 0);
    combo.Count();
    EXPECT_EQ(combo.ComboCount, 1);
    game.RunSeconds(1.0f);  // every picture has floated away
    EXPECT_EQ(pictures(), 0);
}

// Something that sits in the lose zone until it is taken away: a flag without gravity.
engine::GameObject* Blocker(MergeGame& game) {
    MergeFlag* flag = game.Place(10, {0, 2.7f});
    flag->rigidbody2d->SetGravityScale(0);
    flag->rigidbody2d->SetBodyType(engine::RigidbodyType2D::Dynamic);
    return flag->gameObject();
}

TEST_F(MergeTest, APileInTheLoseZoneForSixSecondsLosesTheGame) {
    Blocker(game);
    game.RunSeconds(0.9f);
    EXPECT_FALSE(game.zone().warningTween.IsActive());
    game.RunSeconds(0.2f);
    EXPECT_TRUE(game.zone().warningTween.IsActive());  // the warning from 1 s
    // Flags passing in and out meanwhile do not restart the count.
    MergeFlag* passing = game.Place(0, {3, 2.7f});
    game.RunSeconds(1.5f);
    EXPECT_TRUE(passing->IsDestroyed() || passing->transform()->position().y < 2.2f);
    game.RunSeconds(3.2f);  // 5.8 s in
    EXPECT_FALSE(DetectLose::IsLose());
    game.RunSeconds(0.3f);
    EXPECT_TRUE(DetectLose::IsLose());
    EXPECT_FALSE(game.spawner().enabled());
    EXPECT_FALSE(game.zone().warningTween.IsActive());
    EXPECT_EQ(MergeGame::Played(Sounds::Wrong), 1);
    EXPECT_FALSE(game.zone().PopupLose->activeSelf());
    game.RunSeconds(1.0f);
    EXPECT_TRUE(game.zone().PopupLose->activeSelf());
    EXPECT_EQ(game.zone().scoreText->text(), "Score");
    EXPECT_EQ(game.spawner().loseScore->text(), "0");

    // Lost: flags touch but no longer merge.
    PlacePair(1, 1);
    game.RunSeconds(0.5f);
    EXPECT_EQ(MergeGame::Flags(1).size(), 2u);
}

TEST_F(MergeTest, EmptyingTheZoneBeforeSixSecondsCancelsTheCheck) {
    engine::GameObject* blocker = Blocker(game);
    game.RunSeconds(5.9f);
    engine::Object::Destroy(blocker);
    game.Step();
    EXPECT_FALSE(game.zone().warningTween.IsActive());
    EXPECT_EQ(game.zone().spriteRenderer->color().r, 1);
    EXPECT_EQ(game.zone().spriteRenderer->color().g, 1);
    game.RunSeconds(2);
    EXPECT_FALSE(DetectLose::IsLose());
    EXPECT_FALSE(game.zone().PopupLose->activeSelf());

    // The next entry counts from zero again.
    Blocker(game);
    game.RunSeconds(5.8f);
    EXPECT_FALSE(DetectLose::IsLose());
    game.RunSeconds(0.4f);
    EXPECT_TRUE(DetectLose::IsLose());
}

TEST_F(MergeTest, ALossAfterABestScoreReadsNewScore) {
    game.spawner().SpawnMergedFlag(2, {0, -3});
    Blocker(game);
    game.RunSeconds(7.2f);
    EXPECT_EQ(game.zone().scoreText->text(), "New Score");
    EXPECT_EQ(game.spawner().loseScore->text(), "<color=#FFB931>12");
}

TEST_F(MergeTest, DropsFollowTheFingerWithinTheBounds) {
    Spawner& spawner = game.spawner();
    game.RunSeconds(0.3f);  // grown in
    MergeFlag* held = spawner.currentFlag.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->rigidbody2d->simulated());
    game.DropAt(10);
    EXPECT_FLOAT_EQ(spawner.xPosition, 10);
    EXPECT_FLOAT_EQ(spawner.spawnTransform->position().x, spawner.moveRange[1]->position().x);
    EXPECT_EQ(spawner.currentFlag.Get(), nullptr);
    EXPECT_TRUE(held->rigidbody2d->simulated());
    EXPECT_EQ(held->transform()->parent(), spawner.transform());
    EXPECT_EQ(MergeGame::Played(Sounds::Drop), 1);

    game.DropAt(-10);  // within 0.5 s of the last drop: nothing is held
    EXPECT_EQ(MergeGame::Played(Sounds::Drop), 1);
    EXPECT_FLOAT_EQ(spawner.spawnTransform->position().x, spawner.moveRange[0]->position().x);
    game.RunSeconds(0.55f);
    ASSERT_NE(spawner.currentFlag.Get(), nullptr);
    EXPECT_FALSE(spawner.currentFlag->CanDrop);  // still growing in
    game.DropAt(0);
    EXPECT_NE(spawner.currentFlag.Get(), nullptr);
    game.RunSeconds(0.25f);
    game.DropAt(0);
    EXPECT_EQ(spawner.currentFlag.Get(), nullptr);
    EXPECT_EQ(MergeGame::Played(Sounds::Drop), 2);
}

// The box narrows on tall screens but the flags keep their size: held at either bound, no flag
// reaches into a wall, so none is pushed aside when it drops.
TEST(MergeBounds, AHeldFlagAtEitherBoundStaysClearOfTheWallsAndFallsStraight) {
    for (const int height : {960, 1170}) {
        MergeGame game(ScreenSize{540, height});
        Spawner& spawner = game.spawner();
        for (int level = 0; level <= Spawner::kMaxSpawnedLevel; ++level) {
            for (const float side : {-1.0f, 1.0f}) {
                SCOPED_TRACE(testing::Message()
                             << "540x" << height << ", level " << level << ", side " << side);
                if (spawner.currentFlag)
                    engine::Object::Destroy(spawner.currentFlag->gameObject());
                spawner.currentFlag = nullptr;
                spawner.nextFlagId = level;
                spawner.SpawnFlag();
                game.RunSeconds(0.3f);  // grown in
                MergeFlag* held = spawner.currentFlag.Get();
                ASSERT_NE(held, nullptr);
                const float radius = MergeLevels()[level].radius;

                const engine::Vector2 finger = game.ScreenPoint({side * 10, -5});
                engine::InputSystem* input = engine::InputSystem::Current();
                input->InjectPointerMove(finger);
                input->InjectPointerDown(finger);
                game.Step();
                const engine::Vector3 at = held->transform()->position();
                const engine::RaycastHit2D wall =
                    engine::Physics2D::Raycast({at.x, at.y}, {side, 0}, 20);
                ASSERT_TRUE(wall.collider != nullptr);
                EXPECT_GE(std::abs(wall.point.x - at.x), radius - 1e-4f);

                input->InjectPointerUp(finger);
                game.Step();
                ASSERT_EQ(spawner.currentFlag.Get(), nullptr);
                game.RunSeconds(0.3f);  // falling, well clear of the floor
                EXPECT_NEAR(held->transform()->position().x, at.x, 1e-3f);
                EXPECT_LT(held->transform()->position().y, at.y - 0.1f);
                game.RunSeconds(0.3f);  // the next flag is held
            }
        }
    }
}

TEST_F(MergeTest, TouchesThatBeginOnTheInterfaceDropNothing) {
    game.RunSeconds(0.3f);
    MergePause& pause = game.pause();
    game.Tap(*pause.btnPause->gameObject());
    EXPECT_TRUE(pause.popupPause->activeSelf());
    game.DropAt(0);  // on the popup's dim
    EXPECT_NE(game.spawner().currentFlag.Get(), nullptr);
    game.Tap(*pause.btnContinue->gameObject());  // the release that closes the popup
    EXPECT_FALSE(pause.popupPause->activeSelf());
    EXPECT_NE(game.spawner().currentFlag.Get(), nullptr);

    // A press on a button that slides off and lifts over the box is swallowed.
    const engine::Rect button = pause.btnPause->gameObject()->rectTransform()->worldRect();
    engine::InputSystem* input = engine::InputSystem::Current();
    const Vector2 onButton = button.center();
    const Vector2 onBox = game.ScreenPoint({0, -3});
    input->InjectPointerMove(onButton);
    input->InjectPointerDown(onButton);
    game.Step();
    input->InjectPointerMove(onBox);
    game.Step();
    input->InjectPointerUp(onBox);
    game.Step();
    EXPECT_NE(game.spawner().currentFlag.Get(), nullptr);
    EXPECT_FALSE(game.spawner().uiCheck);
    game.DropAt(0);
    EXPECT_EQ(game.spawner().currentFlag.Get(), nullptr);
}

TEST_F(MergeTest, NothingDropsAfterTheLoss) {
    game.RunSeconds(0.3f);
    game.zone().Lose();
    game.DropAt(0);
    EXPECT_NE(game.spawner().currentFlag.Get(), nullptr);
    EXPECT_EQ(MergeGame::Played(Sounds::Drop), 0);
}

TEST_F(MergeTest, ThePausedGameGoesOnBeneathThePopup) {
    MergeFlag* falling = game.Place(2, {0, 0});
    game.pause().PauseClick();
    game.RunSeconds(0.5f);
    EXPECT_LT(falling->transform()->position().y, -0.5f);
}

TEST_F(MergeTest, RestartPlaysAFreshGameAndHomeReturnsToGameplay) {
    game.spawner().SpawnMergedFlag(2, {0, -3});
    game.pause().Restart();
    game.Step(2);
    EXPECT_EQ(game.spawner().currentScore, 0);
    EXPECT_EQ(MergeGame::Flags(3).size(), 0u);
    EXPECT_EQ(engine::Prefs::GetInt(Spawner::kHighestScoreKey), 12);  // the best is kept

    game.pause().Home();  // no interstitial here: done at once
    EXPECT_TRUE(Session::Current().backToHome);
    for (int frame = 0;
         frame < 30 && engine::SceneManager::GetActiveScene()->name() != kGameplayScene; ++frame) {
        game.Step();
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), kGameplayScene);
}

TEST_F(MergeTest, TheLevelDisplaySlidesTheNextLevelOver) {
    Evolution& evolution = *Evolution::Instance();
    EXPECT_FALSE(evolution.isFirst);
    evolution.SetImage(2);
    EXPECT_EQ(evolution.currentTypeImage->gameObject()->rectTransform()->anchoredPosition().x, 0);
    game.RunSeconds(0.3f);
    EXPECT_NEAR(evolution.currentTypeImage->gameObject()->rectTransform()->anchoredPosition().x,
                100, 0.01f);
}

TEST(MergeWeights, ADrawFollowsTheWeightsAndSpawnsAtMostLevelFive) {
    MergeGame game(std::nullopt, 5);
    Spawner& spawner = game.spawner();
    EXPECT_EQ(spawner.GetFlagIndex(), 0);  // phase 0: the smallest flag, no draw
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) ++counts[spawner.LoadRandomByWeight({1, 0, 3})];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0] / 3000.0, 0.25, 0.03);
    spawner.ratePhase = 4;
    spawner.defaultWeight = {0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(spawner.GetFlagIndex(), 5);
    for (int i = 0; i < 10; ++i) spawner.UpdateRate();
    EXPECT_EQ(spawner.ratePhase, 5);
}

}  // namespace
}  // namespace game::test
