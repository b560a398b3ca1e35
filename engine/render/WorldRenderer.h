#pragma once

// The base of components that draw in the world (sprites, meshes, lines). While active and
// enabled a WorldRenderer is on the draw list that the Renderer walks each frame, in the order of
// sorting layer, then sorting order (both ascending: higher draws on top), then distance (a larger
// world z is farther away and drawn first), then age.

#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphics;
struct CameraView;

// A running 64-bit hash (FNV-1a) of plain values: how a renderer sums up what it draws.
class StateHash {
public:
    template <class T>
    StateHash& Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "StateHash takes plain values");
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            value_ = (value_ ^ byte) * 1099511628211ull;
        }
        return *this;
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

class WorldRenderer : public Component {
public:
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Draws through the camera's view onto the screen (or a render target) in screen points.
    virtual void Draw(Graphics& graphics, const CameraView& view) = 0;

    // Sums up everything that decides the picture: sorting, where the transform puts it, and the
    // renderer's own state. A WorldCache compares it between frames to know its picture is stale.
    std::uint64_t Fingerprint() const;
    // A WorldCache draws its subtree itself; the world pass leaves that subtree to it.
    bool cachesSubtree() const { return cachesSubtree_; }
    // The world area it draws into, where that is known: a WorldCache then draws only that part
    // of its picture again when the renderer changes, instead of all of it.
    virtual std::optional<Rect> WorldBounds() const { return std::nullopt; }
    // Called instead of Draw in a frame whose world an interface screen covers whole: a renderer
    // may let go of what only its next drawings would need.
    virtual void WhileCovered() {}

protected:
    WorldRenderer() = default;
    explicit WorldRenderer(bool cachesSubtree) : cachesSubtree_(cachesSubtree) {}

    void OnEnable() final;
    void OnDisable() final;
    // Adds what this kind of renderer draws (its sprite, colour, mesh, material ...).
    virtual void AddDrawState(StateHash& hash) const = 0;
    // Switched off: lets go of what it keeps only to draw again faster (vertices worked out for
    // the target, a picture of itself), which it makes anew once it draws again.
    virtual void LetGo() {}

private:
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool cachesSubtree_ = false;
};

namespace detail {
// Every active and enabled world renderer, in the order they were enabled.
const std::vector<WorldRenderer*>& EnabledWorldRenderers();
}  // namespace detail

}  // namespace engine
