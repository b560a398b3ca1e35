#pragma once

// A behaviour attached to a GameObject, which owns it. The World calls the lifecycle:
//   Awake      once, when the object is first active in the hierarchy (at AddComponent if it is);
//   OnEnable   each time it becomes active and enabled (right after Awake the first time);
//   Start      once, before its first Update (and FixedUpdate), only while active and enabled;
//   FixedUpdate, Update, LateUpdate   each frame while active and enabled;
//   OnDisable  each time it stops being active and enabled, and before OnDestroy;
//   OnDestroy  once, when it is freed (only if it had Awake).
// A component is created by GameObject::AddComponent, never on its own; gameObject() is still null
// in its constructor, so wiring belongs in Awake.

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& GetName() const override;
    void SetName(std::string name) override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend struct WorldImpl;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // Whether OnEnable ran without its OnDisable yet.
    bool live_ = false;
    // Place in the world's component list, which the frame loop walks.
    size_t listIndex_ = 0;
};

namespace detail {
// Every component of the current World that is not yet freed, oldest first (null entries are
// slots freed this frame).
const std::vector<Component*>& AllComponents();
}  // namespace detail

}  // namespace engine

// The template members above need GameObject's definition.
#include "engine/core/GameObject.h"
