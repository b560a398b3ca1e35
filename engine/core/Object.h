#pragma once

// The base of everything that lives in a World: game objects, their transforms and components.
// The World owns every object and names it by an ObjectId (a slot index and that slot's
// generation); a Ref<T> keeps only that id, so it can outlive its object and then reads as null.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;

// {0, 0} names no object. Every object gets a generation never handed out before in the process,
// so an old id never finds the object that reuses its slot, in this world or a later one.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId GetId() const { return id_; }
    // A component and a transform answer with their game object's name.
    virtual const std::string& GetName() const = 0;
    virtual void SetName(std::string name) = 0;

    // True from the moment Destroy marks the object; it is freed at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

    // A game object goes with its whole subtree, a component alone. Marked now, torn down at
    // the end of the frame (OnDisable, then OnDestroy, children first); until then the object
    // and its Refs still answer, but its components get no more Update, FixedUpdate or
    // LateUpdate. A transform cannot be destroyed on its own. Null is ignored.
    static void Destroy(Object* object);
    // The same after `delaySeconds` of scaled game time.
    static void Destroy(Object* object, float delaySeconds);
    // Tears down at once. For tests and tools: never call it on an object whose callback is
    // running.
    static void DestroyImmediate(Object* object);
    // Moves the root of the object's hierarchy into the keep-alive scene, which scene loads do
    // not unload (a component or transform means its game object).
    static void DontDestroyOnLoad(Object* object);

protected:
    Object() = default;

private:
    friend class World;
    friend struct WorldImpl;
    ObjectId id_;
    bool destroyed_ = false;
};

namespace detail {
// The live object in the current World's slot `id`, or null.
Object* ResolveObject(ObjectId id);
}  // namespace detail

// A checked handle: copyable, cheap, and null once its object has been freed. Hold one (never a
// raw pointer) wherever the target may be destroyed before you look at it again. T may be only
// declared where the Ref is declared as a field; it must be complete where the Ref is set or read.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                 // NOLINT: null converts implicitly, as for pointers
    Ref(T* object) : id_(IdOf(object)) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    Ref& operator=(T* object) { return *this = Ref(object); }

    // Null when never set or once the object is freed; the object when it is only marked.
    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref needs an engine::Object");
        return static_cast<T*>(detail::ResolveObject(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return detail::ResolveObject(id_) != nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }

private:
    static ObjectId IdOf(T* object) {
        static_assert(std::is_base_of_v<Object, T>, "Ref needs an engine::Object");
        return object ? static_cast<Object*>(object)->GetId() : ObjectId{};
    }

    ObjectId id_;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<uint64_t>{}(uint64_t{id.generation} << 32 | id.index);
    }
};
