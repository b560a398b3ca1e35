// The component lifecycle and destruction: which callback runs when an object is added,
// activated, deactivated, enabled, disabled or destroyed.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"

namespace engine {

namespace {

template <class Visit>
void ForEachInSubtree(GameObject* root, Visit visit) {
    // Children first, as teardown wants them.
    for (Transform* child : root->transform()->children()) {
        ForEachInSubtree(child->gameObject(), visit);
    }
    visit(root);
}

}  // namespace

void WorldImpl::MarkNode(GameObject* node) {
    node->destroyed_ = true;
    node->transform_->destroyed_ = true;
    for (const auto& component : node->components_) {
        component->destroyed_ = true;
    }
}

void WorldImpl::Disable(Component* component) {
    if (component->live_) {
        component->live_ = false;
        component->OnDisable();
    }
}

void WorldImpl::Register(Component* component) {
    // A component added to an object that is going goes with it, without callbacks.
    component->destroyed_ = component->gameObject_->IsDestroyed();
    Allocate(component);
    component->listIndex_ = components.size();
    components.push_back(component);
    RefreshLive(component);
}

void WorldImpl::RefreshLive(Component* component) {
    GameObject* object = component->gameObject_;
    if (!component->awoken_ && object->activeInHierarchy_ && !component->IsDestroyed()) {
        component->awoken_ = true;
        pendingStarts.push_back(component->GetId());
        component->Awake();
    }
    // Awake may have changed anything, so decide afterwards.
    const bool shouldBeLive = component->awoken_ && component->enabled_ &&
                              object->activeInHierarchy_ && !component->IsDestroyed();
    if (shouldBeLive && !component->live_) {
        component->live_ = true;
        component->OnEnable();
    } else if (!shouldBeLive) {
        Disable(component);
    }
}

void WorldImpl::RefreshActive(GameObject* object) {
    const Transform* parent = object->transform_->parent();
    const bool active =
        object->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (active == object->activeInHierarchy_) {
        return;
    }
    object->activeInHierarchy_ = active;
    // By index: a callback may add components or children.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        RefreshLive(object->components_[i].get());
    }
    const auto& children = object->transform_->children();
    for (size_t i = 0; i < children.size(); ++i) {
        RefreshActive(children[i]->gameObject());
    }
}

void WorldImpl::RunStarts() {
    // Swapped with a kept buffer, so components waiting to be enabled cost no allocation a frame.
    std::vector<ObjectId>& due = startsInProgress;
    due.swap(pendingStarts);
    pendingStarts.clear();
    for (ObjectId id : due) {
        auto* component = static_cast<Component*>(Resolve(id));
        if (!component || component->IsDestroyed()) {
            continue;
        }
        if (!component->isActiveAndEnabled()) {
            pendingStarts.push_back(id);  // starts once it is enabled
            continue;
        }
        component->started_ = true;
        component->Start();
    }
    due.clear();
}

void WorldImpl::MarkDestroyed(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        ForEachInSubtree(gameObject, MarkNode);
    }
    object->destroyed_ = true;
    destroyQueue.push_back(object->GetId());
}

void WorldImpl::FlushDestroyQueue() {
    for (int round = 0; !destroyQueue.empty(); ++round) {
        if (round == 100) {
            Log::Error("world: destroy callbacks keep destroying more; the rest waits a frame");
            return;
        }
        // Callbacks may queue more; those are taken in the next round.
        std::vector<ObjectId> queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (ObjectId id : queue) {
            Object* object = Resolve(id);
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                TearDown(gameObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                TearDown(component);
            }
        }
    }
}

void WorldImpl::TearDown(Component* component) {
    component->destroyed_ = true;
    Disable(component);
    if (component->awoken_) {
        component->OnDestroy();
    }
    components[component->listIndex_] = nullptr;
    componentsHaveGaps = true;
    Release(component);
    auto& owned = component->gameObject_->components_;
    std::erase_if(owned, [component](const auto& entry) { return entry.get() == component; });
}

void WorldImpl::TearDown(GameObject* root) {
    // The callbacks may rearrange the hierarchy, so everything below walks the list taken
    // beforehand, and exactly those objects are freed: a child moved out of the subtree by an
    // OnDestroy still goes (its callbacks ran), and nothing can be added under a marked object.
    std::vector<GameObject*> nodes;
    ForEachInSubtree(root, [&nodes](GameObject* node) { nodes.push_back(node); });
    for (GameObject* node : nodes) {
        MarkNode(node);
    }
    for (GameObject* node : nodes) {
        ForEachComponent(node, Disable);
    }
    for (GameObject* node : nodes) {
        ForEachComponent(node, [](Component* component) {
            if (component->awoken_) {
                component->OnDestroy();
            }
        });
    }

    std::vector<GameObject*> freed = nodes;
    std::sort(freed.begin(), freed.end());
    const auto isFreed = [&freed](const Transform* transform) {
        return transform && std::binary_search(freed.begin(), freed.end(), transform->gameObject());
    };
    for (GameObject* node : nodes) {
        Transform* transform = node->transform_.get();
        // A parent that goes too takes its list of children with it.
        if (!isFreed(transform->parent_)) {
            std::erase(transform->SiblingList(), transform);
        }
        for (Transform* child : transform->children_) {
            if (!isFreed(child)) {
                Log::Error("world: {} was left under {}, which is destroyed", child->GetName(),
                           node->GetName());
                child->parent_ = nullptr;
                child->gameObject_->scene_ = node->scene_;
                child->SiblingList().push_back(child);
            }
        }
    }
    for (GameObject* node : nodes) {  // children first
        for (const auto& component : node->components_) {
            components[component->listIndex_] = nullptr;
            Release(component.get());
        }
        Release(node->transform_.get());
        Release(node);  // deletes it
    }
    componentsHaveGaps = true;
}

void WorldImpl::CompactComponents() {
    if (!componentsHaveGaps) {
        return;
    }
    std::erase(components, nullptr);
    for (size_t i = 0; i < components.size(); ++i) {
        components[i]->listIndex_ = i;
    }
    componentsHaveGaps = false;
}

}  // namespace engine
