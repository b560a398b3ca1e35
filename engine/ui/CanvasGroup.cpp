/*
 * Decides whether an object may be interacted with by climbing from it towards the root until a
 * group settles the answer.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool CanvasGroup::AllowInteraction(const GameObject& object) {
    for (Transform* at = object.transform(); at; at = at->parent()) {
        for (const auto& component : at->gameObject()->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(component.get());
            if (!group || !group->enabled())
                continue;
            if (!group->interactable())
                return false;
            // Asked after the group's own switch, which therefore still counts.
            if (group->ignoreParentGroups())
                return true;
        }
    }
    return true;
}

}  // namespace engine::ui
