#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "game/scenes/Scenes.h"
#include "game/ui/SettingsView.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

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
        .BestFit(40);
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

}  // namespace

SettingsView* BuildSettingsView(const Node& parent, const UiArt& art, int sortingOrder) {
    Node view = parent.Child("SettingsView").Stretch().ViewCanvas(sortingOrder);
    view.Child("Dim").Stretch().Fill({0, 0, 0, 0.6f});

    const Node panel =
        PopupWithTitle(view, art, "_contentPanel", {0.5f, 0.5f}, {920, 1180}, "Title", "Settings")
            .panel;

    auto* settings = view.Add<SettingsView>();
    settings->_contentPanel = panel.rect();
    settings->_soundSwitch = AddSwitchRow(panel, art, "_soundSwitch", "Sound", "icon_sound", 315);
    settings->_musicSwitch = AddSwitchRow(panel, art, "_musicSwitch", "Music", "icon_music", 105);
    settings->_vibrateSwitch =
        AddSwitchRow(panel, art, "_vibrateSwitch", "Vibration", "icon_vibration", -105);
    settings->_colourNamesSwitch =
        AddSwitchRow(panel, art, "_colourNamesSwitch", "Colour names", "icon_colour_names", -315);
    settings->_closeButton = panel.Child("_closeButton")
                                 .Anchor({1, 1})
                                 .At({30, 30})
                                 .Size({180, 200})
                                 .Picture(art.Picture("button_close", {180, 200}))
                                 .Button()
                                 .Shortcut(engine::ui::ShortcutKey::Back)
                                 .Get<engine::ui::Button>();
    settings->_privacyButton = panel.Child("_privacyButton")
                                   .Anchor({0.5f, 0})
                                   .At({0, -70})
                                   .Size({180, 197})
                                   .Picture(art.Picture("button_privacy", {180, 197}))
                                   .Button()
                                   .Get<engine::ui::Button>();
    return settings;
}

}  // namespace game
