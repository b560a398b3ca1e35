// The country information screen: the whole flag and the country's facts on one panel, with the
// way back below it.

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "game/collection/CountryInformationView.h"
#include "game/scenes/Scenes.h"

namespace game {

using engine::Color;
using engine::Vector2;
using engine::ui::Text;

namespace {

constexpr Vector2 kFlag{780, 380};
constexpr float kFactHeight = 96;

// A caption on the left of the row and its value on the right, named `valueName`.
Text* FactRow(const Node& panel, const char* caption, std::string valueName, float y,
              const UiArt& art) {
    Node row = panel.Child(caption).Anchor({0.5f, 0}).At({0, y}).Size({820, kFactHeight});
    row.Child("Caption")
        .Anchor({0, 0.5f})
        .Size({300, kFactHeight})
        .Label(caption, 48, art.Font("Fredoka-SemiBold"), kInk, engine::ui::TextAnchor::MiddleLeft);
    return row.Child(std::move(valueName))
        .Anchor({1, 0.5f})
        .Size({520, kFactHeight})
        .Label("", 56, art.Font("Fredoka-Bold"), kInk, engine::ui::TextAnchor::MiddleRight)
        .BestFit(26)
        .Get<Text>();
}

}  // namespace

void BuildCountryInformationScreen(CountryInformationView* information, const UiArt& art,
                                   std::function<engine::Sprite(int countryId)> fullFlagPicture) {
    const Node view(information->gameObject());
    view.Child("Background")
        .Stretch()
        .Picture(art.Picture("splash_background", engine::ui::kReferenceResolution));
    view.CoversScreen();

    const TitledPopup board = PopupWithTitle(view, art, "_contentPanel", {0.5f, 0.6f}, {940, 1120},
                                             "_countryNameTMP", "", kScreenRibbon);
    const Node panel = board.panel;
    information->_contentPanel = panel.rect();
    information->_countryNameTMP = board.title;
    information->_mapImage = panel.Child("_mapImage")
                                 .Anchor({0.5f, 1})
                                 .At({0, -215})
                                 .Size(kFlag)
                                 .Picture({})
                                 .Get<engine::ui::Image>();
    information->_mapImage->SetPreserveAspect(true);
    information->_mapImage->SetOutline(kFlagEdge, kFlagEdgeWidth);
    information->fullFlagPicture = std::move(fullFlagPicture);

    information->_capitalNameTMP = FactRow(panel, N_("Capital"), "_capitalNameTMP", 370, art);
    information->_currencyTMP = FactRow(panel, N_("Currency"), "_currencyTMP", 270, art);
    information->_populationTMP = FactRow(panel, N_("Population"), "_populationTMP", 170, art);
    information->_areaTMP = FactRow(panel, N_("Area"), "_areaTMP", 70, art);

    // It drops into place below the panel as the screen opens.
    Node buttons = view.Child("_fakeButtonsPanel")
                       .Anchor({0.5f, 0})
                       .At({0, 200 + CountryInformationView::kButtonsSlide})
                       .Size({940, 200});
    information->_fakeButtonsPanel = buttons.rect();
    Node back = buttons.Child("_backButton").Size({560, 190}).Picture(art.Sliced("button_blue"));
    back.Child("Caption").Stretch().At({0, 8}).Label(N_("Back"), 68, art.Font("Fredoka-Bold"));
    information->_backButton =
        back.Button().Shortcut(engine::ui::ShortcutKey::Back).Get<engine::ui::Button>();
}

}  // namespace game
