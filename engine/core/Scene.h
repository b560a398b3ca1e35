#pragma once

// Scenes and their loading. A scene is a named set of root objects made by a registered builder;
// the World owns its scenes. Besides the loaded scene there is always the keep-alive scene, which
// holds the objects given to Object::DontDestroyOnLoad and is never unloaded.
//
// Loading replaces every loaded scene except the keep-alive one: at the end of the frame the old
// scenes' objects are destroyed, then the new scene becomes the active one and its builder runs
// (so GameObject::Create puts roots there, and the builder's components get Awake and OnEnable
// as it adds them; Start follows before their first Update).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    const std::string& name() const { return name_; }
    // False once the scene has been replaced by a load.
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // The same, in sibling order, without a copy.
    const std::vector<Transform*>& GetRootTransforms() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend struct WorldImpl;
    friend class GameObject;
    friend class Transform;
    explicit Scene(std::string name) : name_(std::move(name)) {}

    std::string name_;
    bool loaded_ = true;
    std::vector<Transform*> roots_;
};

// A background scene load. Its progress rises over a few frames to 0.9 and stays there while
// allowSceneActivation is false; once it is true the scene is activated at the end of a frame,
// progress becomes 1, isDone true, and `completed` runs. Owned by the World; valid until the next
// scene load after the one that completed it is applied (or the World ends).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

    bool allowSceneActivation = true;
    std::function<void()> completed;

private:
    friend struct WorldImpl;
    float progress_ = 0;
    bool done_ = false;
};

// Static facade over the current World's scenes.
class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registering a name again replaces its builder.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Applied at the end of this frame. An unknown name is logged and ignored. A later request
    // (in the same frame, or while a background load is pending) wins over an earlier one; a
    // replaced background load reports done when the load that replaced it is applied.
    static void LoadScene(std::string_view name);
    // Null (and an error line) for an unknown name. Replaces a pending load that has not been
    // activated yet; that one completes with this one.
    static AsyncOperation* LoadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static Scene* GetSceneByName(std::string_view name);  // loaded scenes only
    static Scene* keepAliveScene();
};

}  // namespace engine
