#pragma once

// A node of a scene: a name, a tag, a layer, an active flag, one Transform (or RectTransform) and
// a list of components, which it owns. Game objects are owned by the World and made only by
// Create / CreateUI (or a Template); Object::Destroy frees one with its subtree.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject final : public Object {
public:
    // A root of the scene under construction (the active scene outside a scene builder) when
    // `parent` is null, else a child of `parent` at local origin with unit scale.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a RectTransform.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& GetName() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

    Transform* transform() const { return transform_.get(); }
    RectTransform* rectTransform() const;  // null for a plain Transform

    // Constructs T, runs Awake and OnEnable at once when the object is active in the hierarchy
    // (else when it first becomes so). Start follows before T's first Update.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The first of type T (or derived), enabled or not; components marked for destruction are
    // still found, as they are until the end of the frame. T may also be Transform.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<Transform, T>) {
            return dynamic_cast<T*>(transform_.get());
        } else {
            for (const auto& component : components_) {
                if (auto* match = dynamic_cast<T*>(component.get())) {
                    return match;
                }
            }
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }
    // Self first, then the subtree depth-first in sibling order; inactive objects are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        AppendComponentsInChildren(found, includeInactive);
        return found;
    }
    // Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* at = transform_.get(); at; at = at->parent()) {
            GameObject* object = at->gameObject();
            if (includeInactive || object->activeInHierarchy()) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Deactivating calls OnDisable on the live components of the subtree that stop being active
    // in the hierarchy; activating calls Awake (the first time) and OnEnable on them.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    const std::string& tag() const { return tag_; }  // "Untagged" unless set
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Scene* scene() const { return scene_; }

    // The first active object of that name in the loaded scenes (keep-alive included), or null.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend struct WorldImpl;

    GameObject(std::string name, bool ui);
    static GameObject* Make(std::string name, Transform* parent, bool ui);
    void Attach(std::unique_ptr<Component> component);

    template <class T>
    void AppendComponents(std::vector<T*>& found) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
    }
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        AppendComponents(found);
        for (Transform* child : transform_->children()) {
            child->gameObject()->AppendComponentsInChildren(found, includeInactive);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

namespace detail {
inline bool IsFindable(const Component* component, bool includeInactive) {
    return component && !component->IsDestroyed() &&
           (includeInactive || component->isActiveAndEnabled());
}
}  // namespace detail

// A component of type T in any loaded scene (keep-alive included), oldest first, that is active
// and enabled (or any not marked for destruction, with includeInactive).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* component : detail::AllComponents()) {
        if (detail::IsFindable(component, includeInactive)) {
            if (auto* match = dynamic_cast<T*>(component)) {
                return match;
            }
        }
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (Component* component : detail::AllComponents()) {
        if (detail::IsFindable(component, includeInactive)) {
            if (auto* match = dynamic_cast<T*>(component)) {
                found.push_back(match);
            }
        }
    }
    return found;
}

}  // namespace engine
