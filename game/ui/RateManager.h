#pragma once
// The rate prompt of the Gameplay scene, on its own canvas: one to five stars, where five lead to
// the platform's in-app review (the store page when that fails) and fewer open a feedback panel
// inside the prompt. The painting level calls ShowPopup(false) on every completion; the prompt
// opens only on the completion whose running count, stored under "done_rate", equals the remote
// `level_show_rate`, and opening it unlocks interstitials for good. Only this class writes
// "done_rate".
//
// The scene's layout makes the prompt and fills the fields below; the stars call OnStarClick
// with 0 for the first star to 4 for the fifth.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SavedState.h"
#include "game/ui/ReviewService.h"

namespace game {

class RateManager : public engine::Component {
public:
    static constexpr std::string_view kDoneRate = saved::doneRate.name;
    static constexpr std::string_view kStorePage = "market://details?id=";
    static constexpr std::string_view kApplicationId = "com.vexil.flags";

    void ShowPopup(bool reShowMrec);
    void HidePopup();
    void OnStarClick(int value);
    void ShowFeedback();
    void RateAndReview();
    void DirectlyOpen();

    bool IsShown() const { return canvas && canvas->enabled(); }
    bool showFB() const { return _showFB; }

    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> container;
    std::vector<engine::Ref<engine::GameObject>> starsOn;
    engine::Ref<engine::RectTransform> starRow;
    engine::Ref<engine::Transform> topPoint;
    engine::Ref<engine::GameObject> titleObject;
    engine::Ref<engine::GameObject> feedbackObj;
    engine::Ref<engine::ui::Button> btnBackdrop;
    engine::Ref<engine::GameObject> objSubmitGray;
    engine::Ref<engine::GameObject> objSubmitGreen;

    float effectTime = 0.2f;
    float panelHeight = 852;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Open(bool reShowMrec);
    // Requests the review information; `then` runs once the request has finished either way.
    void PrepareReview(bool force, std::function<void()> then = {});
    void LaunchReview();
    engine::Ref<RateManager> Self() { return engine::Ref<RateManager>(this); }

    bool _showFB = false;
    bool _reShowMrec = false;
    ReviewService* _review = nullptr;  // the World's, made when first needed
    bool _reviewReady = false;
    int _preparation = 0;  // names the running preparation; a newer one makes it stale
    engine::SequenceHandle _sequence1;
    engine::SequenceHandle _sequence2;
};

}  // namespace game
