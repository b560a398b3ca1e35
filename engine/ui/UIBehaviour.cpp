#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

NodeParts UIBehaviour::DescribeObject(const GameObject& object) {
    NodeParts parts;
    for (const auto& component : object.components()) {
        if (auto* behaviour = dynamic_cast<UIBehaviour*>(component.get())) {
            behaviour->Describe(parts);
        }
    }
    return parts;
}

}  // namespace engine::ui
