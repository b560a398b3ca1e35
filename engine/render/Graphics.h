#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Letterbox.h"
#include "engine/core/Math.h"

struct SDL_Renderer;

namespace engine {

class Texture;

// One corner of a triangle for DrawGeometry: position in y-up pixels of the current target,
// colour multiplied into the texture (or the fill colour when there is no texture), uv 0..1 y-up.
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// What was drawn: one draw call per copy, fill or geometry batch, and its corners and triangles
// (a copied or filled rectangle counts as four corners and two triangles).
struct RenderStats {
    long long drawCalls = 0;
    long long vertices = 0;
    long long triangles = 0;
};

enum class BlendMode {
    Alpha,     // the default: src * srcA + dst * (1 - srcA)
    Additive,  // dst + src * srcA (glows, sparkles)
    Multiply,  // dst * src (tinting what is already drawn)
    None,      // overwrite, alpha included
};

// The immediate drawing API that world renderers and the interface draw through. Coordinates have
// their origin at the bottom-left (y-up); the back end flips to SDL's y-down. On the screen they
// are screen points (window pixels, as input reports them: a high-DPI drawable is scaled for you);
// in a render target they are its pixels. Draws go to the frame between Renderer::BeginFrame and
// EndFrame, or into a render target between PushTarget and PopTarget. Owned by the Renderer
// (Renderer::graphics()); lives as long as it.
class Graphics {
public:
    explicit Graphics(SDL_Renderer* renderer);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Size of what is drawn into now: the screen in points, or the pushed render target in pixels.
    int width() const;
    int height() const;
    // Pixels per unit of what is drawn into now: the screen's drawable pixels per point, 1 in a
    // render target.
    float pixelsPerUnit() const { return state().target ? 1.0f : screenScale_; }

    // Fills the whole current target (ignores the clip rectangle).
    void Clear(Color color);

    // A textured quad. uv is the part of the texture (0..1, y-up); corners are bottom-left,
    // top-left, top-right, bottom-right of where it lands, so a quad may be rotated, scaled or
    // mirrored. The tint multiplies colour and alpha. Axis-aligned and rotated rectangles take the
    // fast copy path; anything else is drawn as two triangles.
    void DrawTexture(const Texture& texture, const Rect& uv, std::span<const Vector2, 4> corners,
                     Color tint, BlendMode blend = BlendMode::Alpha);
    // The whole texture, or the part `uv` of it, into an axis-aligned rectangle.
    void DrawTexture(const Texture& texture, const Rect& destination, Color tint,
                     BlendMode blend = BlendMode::Alpha);
    void DrawTexture(const Texture& texture, const Rect& uv, const Rect& destination, Color tint,
                     BlendMode blend = BlendMode::Alpha);

    // Indexed triangles, textured when texture is not null. Slow on the software renderer (about
    // 1-3 us a triangle): draw meshes that do not change into a render target once.
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices, BlendMode blend = BlendMode::Alpha);

    void FillRect(const Rect& rect, Color color, BlendMode blend = BlendMode::Alpha);
    // A line of the given width from a to b (flat ends, centred on the segment).
    void DrawLine(Vector2 a, Vector2 b, float width, Color color);

    // Clipping nests: each pushed rectangle is intersected with the one in force.
    void PushClipRect(const Rect& rect);
    void PopClipRect();
    // Where draws can land in the current target (its y-up coordinates): the clip rectangle in
    // force, else the whole target. What lies outside need not be sent at all.
    Rect drawArea() const;

    // A picture drawn over several passes (a WorldCache's, a strip at a time) is named by a number
    // here while it is drawn, 0 otherwise: under the same number a renderer whose own state has
    // not changed may reuse what it worked out for the previous pass (its vertices on the target).
    std::uint64_t pictureId() const { return pictureId_; }
    void SetPictureId(std::uint64_t id) { pictureId_ = id; }

    // Draws into a texture made by Renderer::CreateRenderTarget until the matching PopTarget.
    // Targets nest; the clip stack is per target.
    void PushTarget(Texture& target);
    void PopTarget();

    // While recording, what is drawn on the screen is kept in a list, with a hash of it, instead
    // of being drawn (draws into render targets still happen at once): the renderer compares the
    // hash with the frame on screen and draws the list only when the picture changed. A texture
    // must outlive the frame that recorded it.
    void BeginRecording();
    bool recording() const { return recording_; }
    std::uint64_t recordedHash() const { return hash_; }
    // Ends the recording, drawing what it holds (Replay) or not (Discard).
    void Replay();
    void DiscardRecording();
    // Counted since the renderer's frame began (render targets included).
    const RenderStats& stats() const { return stats_; }

private:
    friend class Renderer;
    struct TargetState {
        Texture* target = nullptr;  // null: the screen
        std::vector<Rect> clips;    // intersected, in the target's y-up coordinates
        bool invalid = false;       // a target that could not be bound: its draws are dropped
    };

    // The screen: its canvas area of the window in points, and drawable pixels per point.
    void SetScreen(const CanvasArea& canvas, float pixelScale);
    Texture* currentTarget() const { return state().target; }
    void Bind(const TargetState& state);
    // Sets the canvas's viewport again if SDL changed it (cheap when it did not; binding the
    // screen anew would cost the software renderer a whole copy of the frame).
    void KeepScreenViewport();
    void ApplyClip();
    bool Culled() const;  // nothing can land: an empty clip or an unbound target
    float FlipY(float y) const { return static_cast<float>(height()) - y; }
    // The texture with a constant tint baked into its pixels, once it has been drawn so often
    // enough; null until then.
    const Texture* Tinted(const Texture& texture, Color tint);
    void DrawQuadGeometry(const Texture* texture, const Rect& uv,
                          std::span<const Vector2, 4> corners, Color color, BlendMode blend);
    TargetState& state() { return targets_.back(); }
    const TargetState& state() const { return targets_.back(); }

    SDL_Renderer* renderer_;
    // Makes a cleared render target (the Renderer's CreateRenderTarget).
    std::function<std::shared_ptr<Texture>(int width, int height, std::string name)> makeTarget_;
    std::uint64_t tintUses_ = 0;  // a clock for the tinted copies' last use
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    CanvasArea screenArea_;
    float screenScale_ = 1;
    std::vector<TargetState> targets_;
    std::uint64_t pictureId_ = 0;
    // One vertex as SDL takes it. Interleaved on purpose: SDL's software renderer reads uvs with
    // the colour stride when it looks for rectangles, so all three strides must be the same.
    struct SdlVertex {
        float x, y;
        unsigned char r, g, b, a;
        float u, v;
    };
    std::vector<SdlVertex> sdlVertices_;  // reused so steady-state drawing does not allocate

    enum class Op { Clear, Texture, Geometry, Fill, PushClip, PopClip };
    struct Command {
        Op op;
        const Texture* texture = nullptr;
        Rect rect;  // uv of a texture, the rectangle of a fill or a clip
        std::array<Vector2, 4> corners{};
        Color color;
        BlendMode blend = BlendMode::Alpha;
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    bool Records() const { return recording_ && targets_.size() == 1; }
    void Record(const Command& command);
    void Mix(const void* bytes, std::size_t size);
    template <class T>
    void Mix(const T& value) {
        Mix(&value, sizeof(T));
    }
    bool recording_ = false;
    std::uint64_t hash_ = 0;
    std::vector<Command> commands_;
    std::vector<Vertex> recordedVertices_;
    std::vector<int> recordedIndices_;

    RenderStats stats_;
    void Count(long long vertices, long long triangles) {
        ++stats_.drawCalls;
        stats_.vertices += vertices;
        stats_.triangles += triangles;
    }
};

}  // namespace engine
