// The settings popup in the Gameplay scene, driven by taps: the live switch states, acting at
// once, saving on close, the vibration switch's own pulse and the privacy button rule.

#include <gmock/gmock.h>

#include "engine/app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "game/core/DataManager.h"
#include "game/core/Localization.h"
#include "game/core/UIManager.h"
#include "game/ui/SettingsView.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

using engine::AudioManager;
using engine::Prefs;
using engine::RecordingVibration;

class Settings : public GameWorld {
protected:
    void OpenGameplay(const GameSettings& settings = FastSettings()) {
        RegisterGameScenes(settings);
        engine::SceneManager::LoadScene(kGameplayScene);
        Step(2);
        DataManager::Instance()->Init();
        OpenReturningHome();
        Step();
    }
    static engine::GameObject& At(std::string_view path) {
        engine::GameObject* found = engine::ScenarioRunner::FindPath(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static SettingsView& View() { return *UIManager::Instance()->GetView<SettingsView>(); }
    static bool SwitchOn(std::string_view name) {
        return At(std::string("SettingsView/") + std::string(name))
            .GetComponent<SwitchButton>()
            ->IsOn();
    }
    void TapInSettings(std::string_view name) {
        Tap(At(std::string("SettingsView/") + std::string(name)));
    }
    int Pulses() const {
        return static_cast<int>(
            std::count(vibration->calls.begin(), vibration->calls.end(),
                       RecordingVibration::Call{RecordingVibration::Call::Kind::Pulse, 50}));
    }
};

TEST_F(Settings, OpeningShowsTheLiveStateNotTheSavedFlags) {
    OpenGameplay();
    AudioManager::Current()->SetMuteMusic(true);
    VibrationManager::isVibrateOn() = false;
    ASSERT_TRUE(DataManager::Instance()->gameData().IsMusicOn);

    Tap(At("HomeView/SettingsButton"));
    EXPECT_TRUE(View().isShowing());
    EXPECT_TRUE(SwitchOn("_soundSwitch"));
    EXPECT_FALSE(SwitchOn("_musicSwitch"));
    EXPECT_FALSE(SwitchOn("_vibrateSwitch"));
}

TEST_F(Settings, ASwitchActsAtOnceAndItsStateIsStoredWhenThePopupCloses) {
    OpenGameplay();
    View().Show();
    TapInSettings("_soundSwitch");
    EXPECT_TRUE(AudioManager::Current()->muteSfx());
    EXPECT_FALSE(SwitchOn("_soundSwitch"));
    EXPECT_FALSE(DataManager::Instance()->gameData().IsSoundOn);
    EXPECT_FALSE(Prefs::HasKey("GAME_DATA")) << "nothing is stored while the popup is open";

    TapInSettings("_closeButton");
    EXPECT_FALSE(View().isShowing());
    EXPECT_NE(Prefs::GetString("GAME_DATA").find(R"("IsSoundOn":false)"), std::string::npos);

    View().Show();
    TapInSettings("_musicSwitch");
    View().Hide();
    EXPECT_NE(Prefs::GetString("GAME_DATA").find(R"("IsMusicOn":false)"), std::string::npos);
}

TEST_F(Settings, SwitchingVibrationOffGivesALastPulseAndSwitchingItOnGivesNone) {
    OpenGameplay();
    View().Show();
    TapInSettings("_vibrateSwitch");
    EXPECT_FALSE(VibrationManager::isVibrateOn());
    EXPECT_EQ(Pulses(), 1);

    TapInSettings("_vibrateSwitch");
    EXPECT_TRUE(VibrationManager::isVibrateOn());
    EXPECT_TRUE(SwitchOn("_vibrateSwitch"));
    EXPECT_EQ(Pulses(), 1);
}

TEST_F(Settings, ThePrivacyButtonIsThereOnlyWhenTheConsentServiceRequiresIt) {
    for (const bool required : {false, true}) {
        GameSettings settings = FastSettings();
        settings.consent.privacyOptionsRequired = required;
        OpenGameplay(settings);
        View().Show();
        EXPECT_EQ(At("SettingsView/_privacyButton").activeSelf(), required);
    }
    TapInSettings("_privacyButton");
    RunSeconds(0.5f);
    EXPECT_TRUE(
        At("SettingsView/_privacyButton").GetComponent<engine::ui::Button>()->interactable());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(Settings, ThePickerSwitchesTheWholeGameAtOnceAndSavesTheChoice) {
    OpenGameplay();
    const auto text = [](std::string_view path) {
        return At(path).GetComponent<engine::ui::Text>()->text();
    };
    Tap(At("HomeView/SettingsButton"));
    EXPECT_EQ(text("SettingsView/_contentPanel/LanguageRow/_languageButton/_languageName"),
              "English");
    EXPECT_FALSE(At("SettingsView/LanguagePicker").activeInHierarchy());
    TapInSettings("_languageButton");
    ASSERT_TRUE(At("SettingsView/LanguagePicker").activeInHierarchy());

    TapInSettings("Language_de");
    EXPECT_FALSE(At("SettingsView/LanguagePicker").activeInHierarchy());
    EXPECT_EQ(Prefs::GetString(saved::language.name), "de");
    // The popup and the navigation bar beside it, in German at once.
    EXPECT_EQ(text("SettingsView/_contentPanel/TitleRibbon/Title"), "Einstellungen");
    EXPECT_EQ(text("SettingsView/_contentPanel/LanguageRow/_languageButton/_languageName"),
              "Deutsch");
    EXPECT_EQ(text("TabHome/Caption"), "Start");

    // And back, from the picker again: the texts read English as before.
    TapInSettings("_languageButton");
    TapInSettings("Language_en");
    EXPECT_EQ(text("SettingsView/_contentPanel/TitleRibbon/Title"), "Settings");
    EXPECT_EQ(text("TabHome/Caption"), "Home");
    EXPECT_EQ(Prefs::GetString(saved::language.name), "en");
}

}  // namespace
}  // namespace game::test
