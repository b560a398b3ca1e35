#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "game/core/Localization.h"
#include "game/scenes/Scenes.h"
#include "game/ui/SettingsView.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

// A panel's close button on its top-right corner; Escape (a phone's back button) presses it.
engine::ui::Button* AddCloseButton(const Node& panel, const UiArt& art) {
    return panel.Child("_closeButton")
        .Anchor({1, 1})
        .At({30, 30})
        .Size({180, 200})
        .Picture(art.Picture("button_close", {180, 200}))
        .Button()
        .Shortcut(engine::ui::ShortcutKey::Back)
        .Get<engine::ui::Button>();
}

// One row of the panel: an icon that follows the switch ("icon_NAME_on" and "_off"), its caption
// and the switch, `y` from the panel's centre.
SwitchButton* AddSwitchRow(const Node& panel, const UiArt& art, const std::string& field,
                           const char* caption, const std::string& icon, float y) {
    Node row =
        panel.Child(std::string(caption) + "Row").Anchor({0.5f, 0.5f}).At({0, y}).Size({760, 200});
    Node iconNode = row.Child("Icon")
                        .Anchor({0, 0.5f})
                        .Size({150, 150})
                        .Picture(art.Picture(icon + "_on", {150, 150}), kInk);
    row.Child("Caption")
        .Anchor({0, 0.5f})
        .At({180, 0})
        .Size({300, 150})
        .Label(caption, 64, art.Font("Fredoka-SemiBold"), kInk, engine::ui::TextAnchor::MiddleLeft)
        .BestFit(32);
    Node toggle = row.Child(field)
                      .Anchor({1, 0.5f})
                      .Size({280, 160})
                      .Picture(art.Picture("switch_on", {280, 160}))
                      .Button();
    auto* switchButton = toggle.Add<SwitchButton>();
    switchButton->_onSprite = art.Picture("switch_on", {280, 160});
    switchButton->_offSprite = art.Picture("switch_off", {280, 160});
    switchButton->_icon = iconNode.Get<engine::ui::Image>();
    switchButton->_iconOnSprite = art.Picture(icon + "_on", {150, 150});
    switchButton->_iconOffSprite = art.Picture(icon + "_off", {150, 150});
    return switchButton;
}

// A globe in the line style of the other rows' icons.
std::string GlobeSvg() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="150" height="150" viewBox="0 0 150 150">)"
           R"(<g fill="none" stroke="#2b4c7e" stroke-width="10" stroke-linecap="round">)"
           R"(<circle cx="75" cy="75" r="58"/><ellipse cx="75" cy="75" rx="26" ry="58"/>)"
           R"(<path d="M19 57 H131 M19 93 H131"/></g></svg>)";
}

// The language row: icon, caption, and the button that names the language spoken and opens
// the picker.
void AddLanguageRow(const Node& panel, const UiArt& art, SettingsView* settings, float y) {
    Node row = panel.Child("LanguageRow").Anchor({0.5f, 0.5f}).At({0, y}).Size({760, 200});
    row.Child("Icon")
        .Anchor({0, 0.5f})
        .Size({150, 150})
        .Picture(art.Svg("icon_language", GlobeSvg(), {150, 150}));
    row.Child("Caption")
        .Anchor({0, 0.5f})
        .At({180, 0})
        .Size({250, 150})
        .Label(N_("Language"), 64, art.Font("Fredoka-SemiBold"), kInk,
               engine::ui::TextAnchor::MiddleLeft)
        .BestFit(32);
    Node button = row.Child("_languageButton")
                      .Anchor({1, 0.5f})
                      .Size({320, 140})
                      .Picture(art.Sliced("button_blue"))
                      .Button();
    settings->_languageButton = button.Get<engine::ui::Button>();
    settings->_languageName = button.Child("_languageName")
                                  .Stretch()
                                  .At({0, 6})
                                  .Size({-40, -20})
                                  .Label("", 48, art.Font("Fredoka-Bold"))
                                  .BestFit(24)
                                  .Get<engine::ui::Text>();
}

// Every language in its own name, two to a row, over the settings panel.
void AddLanguagePicker(const Node& view, const UiArt& art, SettingsView* settings) {
    constexpr float kPanelHeight = 1340;
    Node picker = view.Child("LanguagePicker").Stretch();
    picker.Child("Dim").Stretch().Fill({0, 0, 0, 0.5f}).Button();
    const Node panel = PopupWithTitle(picker, art, "Panel", {0.5f, 0.5f}, {960, kPanelHeight},
                                      "Title", N_("Language"))
                           .panel;
    settings->_languagePickerClose = AddCloseButton(panel, art);
    constexpr Vector2 kCell{410, 140};
    constexpr float kRowStep = 162;
    const auto languages = Languages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const float column = languages.size() % 2 == 1 && i + 1 == languages.size()
                                 ? 0.0f
                                 : (i % 2 == 0 ? -1.0f : 1.0f);
        const float top = kPanelHeight / 2 - 190 - kCell.y / 2;
        Node button =
            panel.Child("Language_" + std::string(languages[i].code))
                .Anchor({0.5f, 0.5f})
                .At({column * (kCell.x / 2 + 15), top - static_cast<float>(i / 2) * kRowStep})
                .Size(kCell)
                .Picture(art.Sliced("button_blue"))
                .Button();
        button.Child("Name")
            .Stretch()
            .At({0, 6})
            .Size({-40, -20})
            .Label(std::string(languages[i].name), 48, art.Font("Fredoka-Bold"))
            .BestFit(24);
        settings->_languageButtons.push_back(button.Get<engine::ui::Button>());
    }
    settings->_languagePicker = picker.object();
    picker.object()->SetActive(false);
}

}  // namespace

SettingsView* BuildSettingsView(const Node& parent, const UiArt& art, int sortingOrder) {
    Node view = parent.Child("SettingsView").Stretch().ViewCanvas(sortingOrder);
    view.Child("Dim").Stretch().Fill({0, 0, 0, 0.6f});

    const Node panel = PopupWithTitle(view, art, "_contentPanel", {0.5f, 0.5f}, {920, 1400},
                                      "Title", N_("Settings"))
                           .panel;

    auto* settings = view.Add<SettingsView>();
    settings->_contentPanel = panel.rect();
    settings->_soundSwitch =
        AddSwitchRow(panel, art, "_soundSwitch", N_("Sound"), "icon_sound", 425);
    settings->_musicSwitch =
        AddSwitchRow(panel, art, "_musicSwitch", N_("Music"), "icon_music", 215);
    settings->_vibrateSwitch =
        AddSwitchRow(panel, art, "_vibrateSwitch", N_("Vibration"), "icon_vibration", 5);
    settings->_colourNamesSwitch = AddSwitchRow(panel, art, "_colourNamesSwitch",
                                                N_("Colour names"), "icon_colour_names", -205);
    settings->_closeButton = AddCloseButton(panel, art);
    settings->_privacyButton = panel.Child("_privacyButton")
                                   .Anchor({0.5f, 0})
                                   .At({0, -70})
                                   .Size({180, 197})
                                   .Picture(art.Picture("button_privacy", {180, 197}))
                                   .Button()
                                   .Get<engine::ui::Button>();
    AddLanguageRow(panel, art, settings, -415);
    AddLanguagePicker(view, art, settings);
    return settings;
}

}  // namespace game
