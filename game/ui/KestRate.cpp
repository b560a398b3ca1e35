#include "game/ui/KestRate.h"

#include "engine/core/Log.h"
#include "game/ui/RateManager.h"

namespace game {

void KestRate::CallRatePopup() {
    engine::GameObject* copy = engine::Instantiate(rateTemplate, canvasTrans.Get());
    if (!copy)
        return;
    if (auto* rate = copy->GetComponent<RateManager>()) {
        rate->ShowPopup(false);
    } else {
        engine::Log::Warn("rate: the prompt's template has no RateManager");
    }
}

}  // namespace game
