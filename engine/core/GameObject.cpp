#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/WorldImpl.h"

namespace engine {

namespace {

GameObject* OwnerOf(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        return gameObject;
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        return component->gameObject();
    }
    if (auto* transform = dynamic_cast<Transform*>(object)) {
        return transform->gameObject();
    }
    return nullptr;
}

// Active objects of the loaded scenes, depth-first; stops when `visit` returns true.
template <class Visit>
bool VisitActive(Transform* at, Visit& visit) {
    GameObject* object = at->gameObject();
    if (!object->activeInHierarchy() || object->IsDestroyed()) {
        return false;
    }
    if (visit(object)) {
        return true;
    }
    for (Transform* child : at->children()) {
        if (VisitActive(child, visit)) {
            return true;
        }
    }
    return false;
}

template <class Visit>
void VisitActiveObjects(Visit visit) {
    WorldImpl* world = WorldImpl::Current();
    if (!world) {
        return;
    }
    for (Scene* scene : world->LoadedScenes()) {
        for (Transform* root : scene->GetRootTransforms()) {
            if (VisitActive(root, visit)) {
                return;
            }
        }
    }
}

}  // namespace

Object::~Object() = default;

void Object::Destroy(Object* object) {
    WorldImpl* world = WorldImpl::Current();
    if (!object || !world || object->IsDestroyed()) {
        return;
    }
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroy: the transform of {} goes only with its game object",
                   object->GetName());
        return;
    }
    world->MarkDestroyed(object);
}

void Object::Destroy(Object* object, float delaySeconds) {
    WorldImpl* world = WorldImpl::Current();
    if (!object || !world) {
        return;
    }
    world->delayedDestroys.push_back({object->GetId(), world->clock.time + delaySeconds});
}

void Object::DestroyImmediate(Object* object) {
    WorldImpl* world = WorldImpl::Current();
    if (!object || !world) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        world->TearDown(gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        world->TearDown(component);
    } else {
        Log::Error("DestroyImmediate: the transform of {} goes only with its game object",
                   object->GetName());
    }
}

void Object::DontDestroyOnLoad(Object* object) {
    WorldImpl* world = WorldImpl::Current();
    GameObject* owner = OwnerOf(object);
    if (!owner || !world) {
        return;
    }
    world->MoveToScene(owner->transform()->root()->gameObject(), world->keepAliveScene);
}

GameObject::GameObject(std::string name, bool ui) : name_(std::move(name)) {
    transform_.reset(ui ? new RectTransform(this) : new Transform(this));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Make(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return Make(std::move(name), parent, true);
}

GameObject* GameObject::Make(std::string name, Transform* parent, bool ui) {
    WorldImpl* world = WorldImpl::Current();
    if (!world) {
        Log::Error("GameObject {} made with no World", name);
        return nullptr;
    }
    if (parent && parent->IsDestroyed()) {
        Log::Warn("GameObject {}: its parent {} is being destroyed; made at the scene root", name,
                  parent->GetName());
        parent = nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), ui));
    GameObject* object = owned.get();
    world->Allocate(object, std::move(owned));
    world->Allocate(object->transform_.get());
    Transform* transform = object->transform_.get();
    if (parent) {
        transform->parent_ = parent;
        parent->children_.push_back(transform);
        object->scene_ = parent->gameObject()->scene_;
        object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        object->scene_ = world->activeScene;
        world->activeScene->roots_.push_back(transform);
    }
    return object;
}

RectTransform* GameObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform_.get());
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    WorldImpl::Current()->Register(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    WorldImpl::Current()->RefreshActive(this);
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    VisitActiveObjects([&](GameObject* object) {
        if (object->GetName() == name) {
            found = object;
        }
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    VisitActiveObjects([&](GameObject* object) {
        if (object->CompareTag(tag)) {
            found.push_back(object);
        }
        return false;
    });
    return found;
}

Transform* Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::GetName() const {
    return gameObject_->GetName();
}

void Component::SetName(std::string name) {
    gameObject_->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    WorldImpl::Current()->RefreshLive(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

GameObject* Instantiate(const Template& templ, Transform* parent) {
    if (!templ) {
        Log::Error("Instantiate: the template is empty");
        return nullptr;
    }
    return templ(parent);
}

}  // namespace engine
