#pragma once
// The operations of the merge game's pause popup, pause button and lose popup: pause, continue,
// restart and home, each with its interstitial chance. The layout binds them to the buttons.
// Pausing does not stop the game: physics, merges and the lose check go on beneath the popup,
// which only keeps the finger off the box.
//
// Home sets Session::backToHome just before Gameplay is opened again from the merge game.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace game {

class MergePause : public engine::Component {
public:
    engine::Ref<engine::GameObject> popupPause;
    // The buttons the layout binds, kept so scenarios and tests can name them.
    engine::Ref<engine::ui::Button> btnPause;
    engine::Ref<engine::ui::Button> btnContinue;
    engine::Ref<engine::ui::Button> btnRestart;
    engine::Ref<engine::ui::Button> btnHome;
    // The background load of Gameplay while the home interstitial shows.
    engine::AsyncOperation* asyncGameplay = nullptr;

    void PauseClick();
    void Pause(bool value);
    void OnContinueClick();
    void Restart();
    void Home();
};

}  // namespace game
