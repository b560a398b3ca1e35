#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/scenes/Scenes.h"
#include "game/ui/NoInternetView.h"
#include "game/ui/ScreenHelpers.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

// The sky's tile, in canvas units; the background repeats it and drifts slowly up and right.
constexpr Vector2 kTile{256, 256};

}  // namespace

NoInternetView* BuildNoInternetView(const Node& parent, const UiArt& art, int sortingOrder) {
    Node view = parent.Child("NoInternetView").Stretch().ViewCanvas(sortingOrder).CoversScreen();

    Node sky = view.Child("Background").Stretch();
    auto* tiles = sky.Add<engine::ui::RawImage>();
    tiles->SetTexture(art.Picture("background_tile", kTile).texture);
    tiles->SetUvRect(
        {0, 0, engine::ui::kReferenceWidth / kTile.x, engine::ui::kReferenceHeight / kTile.y});
    tiles->SetOpaqueTexture(true);
    auto* drift = sky.Add<ScrollRawImage>();
    drift->_x = 0.04f;
    drift->_y = 0.03f;

    Node safe = view.Child("SafeArea").Stretch();
    safe.Add<UISafePanel>();
    const Node panel = PopupWithTitle(safe, art, "_contentPanel", {0.5f, 0.5f}, {920, 1140},
                                      "Title", N_("Offline"))
                           .panel;
    panel.Child("Icon")
        .Anchor({0.5f, 1})
        .At({0, -250})
        .Size({250, 250})
        .Picture(art.Picture("icon_no_internet", {250, 250}), kInk);
    panel.Child("Message")
        .Anchor({0.5f, 1})
        .At({0, -530})
        .Size({800, 110})
        .Label(N_("No internet connection!"), 62, art.Font("Fredoka-Bold"), kInk);
    panel.Child("Details")
        .Anchor({0.5f, 1})
        .At({0, -660})
        .Size({780, 180})
        .Label(
            N_("Turn on Wi-Fi or mobile data. The game carries on by itself once you are online."),
            44, art.Font("Fredoka-SemiBold"), Color::FromHex("#5a7398"));
    Node ok = panel.Child("_okButton")
                  .Anchor({0.5f, 0})
                  .At({0, 90})
                  .Size({600, 190})
                  .Picture(art.Sliced("button_green"));
    ok.Child("Caption").Stretch().At({0, 8}).Label(N_("Wi-Fi Settings"), 64,
                                                   art.Font("Fredoka-Bold"));

    auto* screen = view.Add<NoInternetView>();
    screen->_okButton = ok.Button().Get<engine::ui::Button>();
    return screen;
}

}  // namespace game
