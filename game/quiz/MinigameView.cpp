#include "game/quiz/MinigameView.h"

#include "engine/core/Scene.h"
#include "game/ads/AdCalls.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "game/painting/GameplayView.h"
#include "game/quiz/FlagPuzzleView.h"

namespace game {

namespace tween = engine::tween;

void MinigameView::Init() {
    UIView::Init();
    // Named registrations: a second Init leaves one listener each.
    for (const auto& [button, handler] :
         {std::pair{btnFlagPuzzle, &MinigameView::OnFlagPuzzleClick},
          std::pair{btnFlagMerge, &MinigameView::OnFlagMergeClick}}) {
        if (button) {
            button->onClick.RemoveListener({this, handler});
            button->onClick.AddListener({this, handler});
        }
    }
}

void MinigameView::Show() {
    UIView::Show();
    PlayEntry(btnFlagPuzzle, t1, 1.0f);
    PlayEntry(btnFlagMerge, t2, 0.0f);
}

void MinigameView::Hide() {
    t1.Kill();
    t2.Kill();
    UIView::Hide();
}

void MinigameView::PlayEntry(const engine::Ref<engine::ui::Button>& button,
                             engine::TweenHandle& handle, float breathDelay) {
    if (!button) {
        return;
    }
    handle.Kill();
    engine::Transform* transform = button->transform();
    transform->SetLocalScale({kEntryScale, kEntryScale, 1});
    handle = tween::Scale(transform, 1.0f, 0.35f)
                 .SetEase(engine::Ease::OutBack)
                 .OnComplete([transform, &handle, breathDelay] {
                     // The tween dies with its transform, so both outlive this callback.
                     handle = tween::Scale(transform, kBreathScale, 1.0f)
                                  .SetEase(engine::Ease::Linear)
                                  .SetLoops(-1, engine::LoopType::Yoyo)
                                  .SetDelay(breathDelay);
                 });
}

void MinigameView::OnFlagPuzzleClick() {
    if (GameplayView::IsShowing()) {
        return;
    }
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    ads::LoadBannerAds();
    if (auto* quiz = UIManager::Instance()->GetView<FlagPuzzleView>()) {
        quiz->Show();
    }
    Hide();
}

void MinigameView::OnFlagMergeClick() {
    ads::LoadBannerAds();
    OnMinigameMergeClick();
}

void MinigameView::OnMinigameMergeClick() {
    if (GameplayView::IsShowing()) {
        return;
    }
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    engine::SceneManager::LoadScene("Merge");
}

}  // namespace game
