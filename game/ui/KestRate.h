#pragma once
// Makes a fresh rate prompt from a template when the layout's wiring asks for one: the copy goes
// under canvasTrans and is offered at once, as on a level completion.

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

class KestRate : public engine::Component {
public:
    void CallRatePopup();

    engine::Template rateTemplate;  // builds a tree whose root carries a RateManager
    engine::Ref<engine::Transform> canvasTrans;
};

}  // namespace game
