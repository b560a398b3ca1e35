/*
 * Opens the information screen on the country being painted and checks its facts, its sliding
 * buttons, its spoken name and the way back to the completion screen. The fixture builds both
 * screens by hand, lists them in one UIManager and starts the level last. Expected facts come from
 * the current flag's own config, so the tests hold no catalogue text. Movement is checked in
 * stepped frames, while speech comes from a worker and has to be waited for in real time as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/SpeechSynth.h"
#include "engine/ui/CanvasGroup.h"
#include "game/collection/CountryInformationView.h"
#include "game/core/UIManager.h"
#include "game/painting/CompleteView.h"
#include "tests/game/painting/support/PaintingWorld.h"

namespace game::test {
namespace {

constexpr int kFrance = 44;
// The slide is measured from here: every opening has to end with y at 700 less kButtonsSlide.
constexpr engine::Vector2 kButtonsRest{0, 700};

// The completion screen and the information screen in a registry, the information screen with
// every field it fills in.
class CountryInformationTest : public PaintingWorld {
protected:
    CountryInformationTest() {
        engine::SpeechSynth::Install(world);
        engine::GameObject* canvas = engine::GameObject::CreateUI("Screens");
        // Off while the screens are put together. The fields and the registry are filled before
        // the canvas is turned on, so nothing that waits for an active object meets a null field.
        canvas->SetActive(false);
        canvas->AddComponent<engine::ui::Canvas>();
        complete = AddView<CompleteView>(canvas);
        information = AddView<CountryInformationView>(canvas);
        information->_backButton = Add<engine::ui::Button>("_backButton");
        information->_countryNameTMP = Add<engine::ui::Text>("_countryNameTMP");
        information->_capitalNameTMP = Add<engine::ui::Text>("_capitalNameTMP");
        information->_currencyTMP = Add<engine::ui::Text>("_currencyTMP");
        information->_populationTMP = Add<engine::ui::Text>("_populationTMP");
        information->_areaTMP = Add<engine::ui::Text>("_areaTMP");
        // The field holds a rect transform, not a component of its own, so an Image is added just
        // to take the transform from it.
        information->_fakeButtonsPanel =
            Add<engine::ui::Image>("_fakeButtonsPanel")->rectTransform();
        information->_fakeButtonsPanel->SetAnchoredPosition(kButtonsRest);
        auto* registry = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        registry->_views = {complete, information};
        canvas->SetActive(true);
        Step();
        // Comes after the screens have had a frame. The facts test reads the manager's
        // CurrentFlag, so a level has to be under way before any test body runs.
        Play(kFrance);
    }

    template <class View>
    View* AddView(engine::GameObject* canvas) {
        engine::GameObject* object =
            engine::GameObject::CreateUI(ShortTypeName<View>(), canvas->transform());
        object->AddComponent<engine::ui::Canvas>();
        object->AddComponent<engine::ui::CanvasGroup>();
        return object->AddComponent<View>();
    }
    // Hangs the new object under the information screen, so `information` has to be set before the
    // first call.
    template <class T>
    T* Add(const std::string& name) {
        return engine::GameObject::CreateUI(name, information->transform())->AddComponent<T>();
    }
    // The name is spoken on a worker and its clip lands in a later frame: frames go on until
    // `count` clips played or a few seconds passed, however busy the machine is.
    int ClipsPlayedOnceSpoken(int count) {
        // Each try gives the worker 10 ms of real time, then steps a frame so that a finished clip
        // can land. After 500 tries, at least five seconds, it gives up and the caller's
        // comparison reports the short count instead of hanging.
        for (int tries = 0; ClipsPlayed() < count && tries < 500; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step();
        }
        return ClipsPlayed();
    }
    // Spoken clips are told apart by the id -1, so the click and other effects played along the
    // way do not count.
    int ClipsPlayed() const {
        return static_cast<int>(std::count_if(
            audio->played().begin(), audio->played().end(),
            [](const engine::AudioManager::Played& played) { return played.id == -1; }));
    }

    CompleteView* complete = nullptr;
    CountryInformationView* information = nullptr;
};

TEST_F(CountryInformationTest, ShowsTheFactsOfTheCountryAndSaysItsName) {
    information->Show();
    RunSeconds(0.5f);
    const CountryConfig& france = manager->CurrentFlag->Config();
    EXPECT_EQ(information->_countryNameTMP->text(), france.CountryName);
    EXPECT_EQ(information->_capitalNameTMP->text(), france.Capital);
    EXPECT_EQ(information->_currencyTMP->text(), france.Currency);
    EXPECT_EQ(information->_populationTMP->text(), france.Population);
    EXPECT_EQ(information->_areaTMP->text(), france.Area);
    // Without this, a blank label would match a blank fact and the comparisons above would prove
    // little.
    EXPECT_FALSE(france.Capital.empty());
    EXPECT_EQ(ClipsPlayedOnceSpoken(1), 1);
}

TEST_F(CountryInformationTest, EveryOpeningSlidesTheButtonsFromRestAndSpeaksAgain) {
    // The second round calls Show() on a screen that was never hidden. The slide has to start from
    // rest again: a panel left at its end would fail the check at 0.2 s.
    for (int opening = 1; opening <= 2; ++opening) {
        information->Show();
        RunSeconds(0.2f);
        EXPECT_GT(information->_fakeButtonsPanel->anchoredPosition().y,
                  kButtonsRest.y - CountryInformationView::kButtonsSlide);
        RunSeconds(0.6f);
        EXPECT_FLOAT_EQ(information->_fakeButtonsPanel->anchoredPosition().y,
                        kButtonsRest.y - CountryInformationView::kButtonsSlide);
        // The count runs over the whole test, so the second opening expects two clips in total,
        // not one more.
        EXPECT_EQ(ClipsPlayedOnceSpoken(opening), opening);
    }
}

TEST_F(CountryInformationTest, BackReturnsToTheCompletionScreen) {
    information->Show();
    Step();
    // Taken just before the press, so clicks from setting up the level do not count.
    const int clicks = Played(Sounds::Click);
    information->_backButton->onClick.Invoke();
    Step();
    EXPECT_FALSE(information->isShowing());
    EXPECT_TRUE(complete->isShowing());
    EXPECT_EQ(Played(Sounds::Click) - clicks, 1);
}

}  // namespace
}  // namespace game::test
