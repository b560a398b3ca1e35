#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WorldImpl.h"

namespace engine {

namespace {

// A background load reaches 0.9 in this many frames.
constexpr int kLoadFrames = 3;
constexpr float kHeldProgress = 0.9f;

WorldImpl* RequireWorld(std::string_view what) {
    WorldImpl* world = WorldImpl::Current();
    if (!world) {
        Log::Error("SceneManager.{}: there is no World", what);
    }
    return world;
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (Transform* root : roots_) {
        roots.push_back(root->gameObject());
    }
    return roots;
}

Scene* WorldImpl::NewScene(std::string name) {
    scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    return scenes.back().get();
}

std::vector<Scene*> WorldImpl::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes) {
        if (scene->loaded_) {
            loaded.push_back(scene.get());
        }
    }
    return loaded;
}

void WorldImpl::SetSceneOfSubtree(GameObject* object, Scene* scene) {
    object->scene_ = scene;
    for (Transform* child : object->transform()->children()) {
        SetSceneOfSubtree(child->gameObject(), scene);
    }
}

void WorldImpl::MoveToScene(GameObject* object, Scene* scene) {
    if (object->scene_ == scene) {
        return;
    }
    Transform* transform = object->transform();
    if (!transform->parent()) {
        std::erase(object->scene_->roots_, transform);
        scene->roots_.push_back(transform);
    }
    SetSceneOfSubtree(object, scene);
}

void WorldImpl::RequestLoad(PendingLoad load) {
    if (pendingLoad) {
        load.replaced = std::move(pendingLoad->replaced);
        if (pendingLoad->operation) {
            load.replaced.push_back(pendingLoad->operation);
        }
    }
    pendingLoad = std::make_unique<PendingLoad>(std::move(load));
}

void WorldImpl::AdvanceLoad() {
    if (!pendingLoad) {
        return;
    }
    AsyncOperation* operation = pendingLoad->operation;
    if (operation &&
        (pendingLoad->framesLoading < kLoadFrames || !operation->allowSceneActivation)) {
        pendingLoad->framesLoading = std::min(pendingLoad->framesLoading + 1, kLoadFrames);
        // Exactly 0.9 when held: callers wait for progress >= 0.9.
        const int frames = pendingLoad->framesLoading;
        operation->progress_ =
            frames == kLoadFrames ? kHeldProgress : kHeldProgress * frames / kLoadFrames;
        return;
    }
    PendingLoad load = std::move(*pendingLoad);
    pendingLoad.reset();
    ApplyLoad(std::move(load));
}

void WorldImpl::ApplyLoad(PendingLoad load) {
    // The operations that finished with an earlier load have been read by now: a long play
    // starts many loads, and keeping every one would grow without end.
    std::erase_if(operations, [](const std::unique_ptr<AsyncOperation>& op) { return op->done_; });
    for (Scene* scene : LoadedScenes()) {
        if (scene == keepAliveScene) {
            continue;
        }
        // A copy: teardown takes each root out of the list.
        const std::vector<Transform*> roots = scene->roots_;
        for (Transform* root : roots) {
            TearDown(root->gameObject());
        }
        scene->loaded_ = false;
    }
    // What the old scene's OnDestroy queued goes now, not into the new scene's first frame.
    FlushDestroyQueue();

    activeScene = NewScene(load.scene);
    const auto builder = builders.find(load.scene);
    // Copied: the builder may register scenes.
    const SceneManager::Builder build = builder->second;
    build();
    // A routine waiting on a replaced load resumes too, in the scene that replaced it.
    load.replaced.push_back(load.operation);
    for (AsyncOperation* operation : load.replaced) {
        if (operation) {
            operation->progress_ = 1;
            operation->done_ = true;
            if (operation->completed) {
                operation->completed();
            }
        }
    }
}

void SceneManager::Register(std::string name, Builder builder) {
    if (WorldImpl* world = RequireWorld("Register")) {
        world->builders[std::move(name)] = std::move(builder);
    }
}

bool SceneManager::IsRegistered(std::string_view name) {
    WorldImpl* world = WorldImpl::Current();
    return world && world->builders.find(name) != world->builders.end();
}

void SceneManager::LoadScene(std::string_view name) {
    WorldImpl* world = RequireWorld("LoadScene");
    if (!world) {
        return;
    }
    if (!IsRegistered(name)) {
        Log::Error("SceneManager.LoadScene: no scene named \"{}\"", name);
        return;
    }
    world->RequestLoad(PendingLoad{std::string(name)});
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) {
    WorldImpl* world = RequireWorld("LoadSceneAsync");
    if (!world) {
        return nullptr;
    }
    if (!IsRegistered(name)) {
        Log::Error("SceneManager.LoadSceneAsync: no scene named \"{}\"", name);
        return nullptr;
    }
    world->operations.push_back(std::make_unique<AsyncOperation>());
    AsyncOperation* operation = world->operations.back().get();
    world->RequestLoad(PendingLoad{std::string(name), operation});
    return operation;
}

Scene* SceneManager::GetActiveScene() {
    WorldImpl* world = WorldImpl::Current();
    return world ? world->activeScene : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    WorldImpl* world = WorldImpl::Current();
    if (!world) {
        return nullptr;
    }
    for (Scene* scene : world->LoadedScenes()) {
        if (scene->name() == name) {
            return scene;
        }
    }
    return nullptr;
}

Scene* SceneManager::keepAliveScene() {
    WorldImpl* world = WorldImpl::Current();
    return world ? world->keepAliveScene : nullptr;
}

}  // namespace engine
