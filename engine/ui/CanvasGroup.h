#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Fades and locks a whole subtree at once: alpha multiplies everything drawn under it,
// interactable off disables its buttons and other selectables, and blocksRaycasts off lets
// pointer events pass through it to whatever lies beneath. Nested groups combine (alphas
// multiply, any "off" wins) unless a group ignores its parents.
class CanvasGroup : public UIBehaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Whether the enabled groups on `object` and above let it be interacted with.
    static bool AllowInteraction(const GameObject& object);

    void Describe(NodeParts& parts) override {
        if (enabled())
            parts.group = this;
    }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
