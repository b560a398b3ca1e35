#include "engine/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Corners this close (in pixels) count as lined up with the axes.
constexpr float kAxisTolerance = 1e-3f;

SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= kAxisTolerance;
}

}  // namespace

Graphics::Graphics(SDL_Renderer* renderer) : renderer_(renderer), targets_(1) {}

void Graphics::SetScreen(const CanvasArea& canvas, float pixelScale) {
    screenWidth_ = canvas.width;
    screenHeight_ = canvas.height;
    screenArea_ = canvas;
    screenScale_ = pixelScale;
    if (targets_.size() == 1) {
        Bind(state());
    }
}

int Graphics::width() const {
    return state().target ? state().target->width() : screenWidth_;
}
int Graphics::height() const {
    return state().target ? state().target->height() : screenHeight_;
}

bool Graphics::Culled() const {
    return state().invalid || (!state().clips.empty() && (state().clips.back().width <= 0 ||
                                                          state().clips.back().height <= 0));
}

void Graphics::Clear(Color color) {
    if (Records()) {
        Record({.op = Op::Clear, .color = color});
        return;
    }
    if (state().invalid)
        return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Graphics::DrawTexture(const Texture& texture, const Rect& destination, Color tint,
                           BlendMode blend) {
    DrawTexture(texture, Rect{0, 0, 1, 1}, destination, tint, blend);
}

void Graphics::DrawTexture(const Texture& texture, const Rect& uv, const Rect& destination,
                           Color tint, BlendMode blend) {
    const Vector2 corners[4] = {
        {destination.x, destination.y},
        {destination.x, destination.y + destination.height},
        {destination.x + destination.width, destination.y + destination.height},
        {destination.x + destination.width, destination.y},
    };
    DrawTexture(texture, uv, corners, tint, blend);
}

void Graphics::DrawTexture(const Texture& texture, const Rect& uv,
                           std::span<const Vector2, 4> corners, Color tint, BlendMode blend) {
    SDL_Texture* handle = texture.handle();
    if (!handle || Culled())
        return;
    if (Records()) {
        Record({.op = Op::Texture,
                .texture = &texture,
                .rect = uv,
                .corners = {corners[0], corners[1], corners[2], corners[3]},
                .color = tint,
                .blend = blend});
        return;
    }
    const Vector2 bl = corners[0], tl = corners[1], tr = corners[2], br = corners[3];
    const bool upright = Near(bl.x, tl.x) && Near(br.x, tr.x) && Near(bl.y, br.y) &&
                         Near(tl.y, tr.y) && br.x > bl.x && tl.y > bl.y && uv.width > 0 &&
                         uv.height > 0;
    if (!upright) {
        DrawQuadGeometry(&texture, uv, corners, tint, blend);
        return;
    }
    const float texW = static_cast<float>(texture.width());
    const float texH = static_cast<float>(texture.height());
    const int sx = static_cast<int>(std::lround(uv.x * texW));
    const int sy = static_cast<int>(std::lround((1.0f - uv.y - uv.height) * texH));
    const SDL_Rect wholeSource{sx, sy, static_cast<int>(std::lround((uv.x + uv.width) * texW)) - sx,
                               static_cast<int>(std::lround((1.0f - uv.y) * texH)) - sy};
    // Edges on whole pixels: SDL truncates the size, and a copy one pixel short of its texture
    // becomes a scaled copy, several times slower.
    const float pixels = state().target ? 1.0f : screenScale_;
    auto snap = [pixels](float v) { return std::round(v * pixels) / pixels; };
    float left = snap(bl.x), right = snap(br.x), top = snap(FlipY(tl.y)),
          bottom = snap(FlipY(bl.y));
    SDL_Rect source = wholeSource;
    if (std::lround((right - left) * pixels) != source.w ||
        std::lround((bottom - top) * pixels) != source.h) {
        // A scaled copy that reaches past its target makes SDL's software renderer stretch the
        // whole source into a picture of its own first: what lies outside is cut off here, the
        // source with it, so that only what shows is stretched.
        const Rect area = drawArea();
        const float areaLeft = snap(area.xMin()), areaRight = snap(area.xMax());
        const float areaTop = snap(FlipY(area.yMax())), areaBottom = snap(FlipY(area.yMin()));
        if (left >= areaRight || right <= areaLeft || top >= areaBottom || bottom <= areaTop)
            return;
        // The part [from, to] of the span [low, high] of the copy, as source pixels from `first`
        // over `count`; at least one pixel.
        const auto cut = [](float low, float high, float from, float to, int& first, int& count) {
            const float perUnit = static_cast<float>(count) / (high - low);
            const int start = first + static_cast<int>(std::lround((from - low) * perUnit));
            const int end = first + static_cast<int>(std::lround((to - low) * perUnit));
            first = start;
            count = std::max(end - start, 1);
        };
        if (left < areaLeft || right > areaRight) {
            const float from = std::max(left, areaLeft), to = std::min(right, areaRight);
            cut(left, right, from, to, source.x, source.w);
            left = from;
            right = to;
        }
        if (top < areaTop || bottom > areaBottom) {
            const float from = std::max(top, areaTop), to = std::min(bottom, areaBottom);
            cut(top, bottom, from, to, source.y, source.h);
            top = from;
            bottom = to;
        }
    }
    const SDL_FRect target{left, top, right - left, bottom - top};
    SDL_Color c = ToSdl(tint);
    // A tint makes SDL blend through its generic, slowest blitter: a tint that holds is baked
    // into a copy of the pixels instead, which copies as fast as an untinted picture.
    const Texture* drawn = &texture;
    if (blend == BlendMode::Alpha && (c.r & c.g & c.b & c.a) != 255) {
        if (const Texture* tinted = Tinted(texture, tint)) {
            drawn = tinted;
            handle = tinted->handle();
            c = SDL_Color{255, 255, 255, 255};
        }
    }
    SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(handle, c.a);
    // Blending an opaque picture at full alpha changes nothing and costs the most.
    if (blend == BlendMode::Alpha && c.a == 255 && drawn->opaque())
        blend = BlendMode::None;
    SDL_SetTextureBlendMode(handle, ToSdl(blend));
    SDL_RenderCopyF(renderer_, handle, &source, &target);
    Count(4, 2);
}

const Texture* Graphics::Tinted(const Texture& texture, Color tint) {
    // A render target's pixels change; and a picture drawn only now and then with a tint is
    // not worth a copy.
    constexpr int kSteadyDraws = 8;
    if (texture.isRenderTarget() || !makeTarget_)
        return nullptr;
    const SDL_Color c = ToSdl(tint);
    const std::uint32_t key = static_cast<std::uint32_t>(c.r) << 24 |
                              static_cast<std::uint32_t>(c.g) << 16 |
                              static_cast<std::uint32_t>(c.b) << 8 | c.a;
    // A small texture keeps a copy for each of a palette's colours; a large one, a couple.
    constexpr int kSmallPixels = 256 * 256;
    const std::size_t kept =
        static_cast<std::size_t>(texture.width()) * texture.height() <= kSmallPixels ? 16 : 2;
    std::vector<Texture::Tinted>& copies = texture.tinted_;
    ++tintUses_;
    auto found = std::find_if(copies.begin(), copies.end(),
                              [key](const Texture::Tinted& copy) { return copy.tint == key; });
    if (found == copies.end()) {
        if (copies.size() < kept) {
            found = copies.insert(copies.end(), Texture::Tinted{key, 0, 0, nullptr});
        } else {
            // The least used of those still counting goes first, so that a tint that animates
            // takes the place of the last one it had, not of a copy in use.
            const auto older = [](const Texture::Tinted& a, const Texture::Tinted& b) {
                return (a.picture != nullptr) != (b.picture != nullptr) ? a.picture == nullptr
                                                                        : a.lastUse < b.lastUse;
            };
            found = std::min_element(copies.begin(), copies.end(), older);
            *found = Texture::Tinted{key, 0, 0, nullptr};
        }
    }
    Texture::Tinted& tinted = *found;
    tinted.lastUse = tintUses_;
    if (tinted.picture)
        return tinted.picture->handle() ? tinted.picture.get() : nullptr;
    if (++tinted.draws < kSteadyDraws)
        return nullptr;
    tinted.picture = makeTarget_(texture.width(), texture.height(), texture.name() + " tinted");
    if (!tinted.picture)
        return nullptr;
    // Copied over the cleared target without blending: colour and alpha multiplied in as SDL
    // multiplies them when it draws.
    PushTarget(*tinted.picture);
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    DrawTexture(texture, Rect{0, 0, 1, 1}, Rect{0, 0, w, h}, tint, BlendMode::None);
    PopTarget();
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture.handle(), &mode);
    SDL_SetTextureScaleMode(tinted.picture->handle(), mode);
    tinted.picture->opaque_ = texture.opaque() && c.a == 255;
    return tinted.picture.get();
}

void Graphics::DrawQuadGeometry(const Texture* texture, const Rect& uv,
                                std::span<const Vector2, 4> corners, Color color, BlendMode blend) {
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const Vertex quad[5] = {
        {corners[0], color, {u0, v0}},
        {corners[1], color, {u0, v1}},
        {corners[2], color, {u1, v1}},
        {corners[3], color, {u1, v0}},
        {centre, color, {(u0 + u1) * 0.5f, (v0 + v1) * 0.5f}},
    };
    // SDL's software renderer turns two triangles that make an upright rectangle into a copy,
    // reading the uvs as if the texture were upright too: a quad turned a quarter would come out
    // mirrored. Such a quad goes as four triangles around its centre, which never pair into a
    // rectangle.
    const bool quarterTurned = Near(corners[0].y, corners[1].y) &&
                               Near(corners[2].y, corners[3].y) &&
                               !Near(corners[0].x, corners[1].x);
    static constexpr int kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};
    static constexpr int kFourTriangles[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    DrawGeometry(
        texture, std::span<const Vertex>(quad, quarterTurned ? 5 : 4),
        quarterTurned ? std::span<const int>(kFourTriangles) : std::span<const int>(kTwoTriangles),
        blend);
}

void Graphics::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.empty() || Culled())
        return;
    SDL_Texture* handle = texture ? texture->handle() : nullptr;
    if (texture && !handle)
        return;
    if (Records()) {
        Command command{.op = Op::Geometry, .texture = texture, .blend = blend};
        command.firstVertex = recordedVertices_.size();
        command.vertexCount = vertices.size();
        command.firstIndex = recordedIndices_.size();
        command.indexCount = indices.size();
        recordedVertices_.insert(recordedVertices_.end(), vertices.begin(), vertices.end());
        recordedIndices_.insert(recordedIndices_.end(), indices.begin(), indices.end());
        Mix(vertices.data(), vertices.size_bytes());
        Mix(indices.data(), indices.size_bytes());
        Record(command);
        return;
    }

    sdlVertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const SDL_Color c = ToSdl(v.color);
        sdlVertices_[i] = {v.position.x, FlipY(v.position.y), c.r, c.g, c.b, c.a,
                           v.uv.x,       1.0f - v.uv.y};
    }
    if (handle) {
        // Vertex colours carry the tint here; a modulation left over from a copy would apply twice.
        SDL_SetTextureColorMod(handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(handle, 255);
        SDL_SetTextureBlendMode(handle, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    const int count = static_cast<int>(vertices.size());
    const SdlVertex* first = sdlVertices_.data();
    constexpr int kStride = sizeof(SdlVertex);
    if (SDL_RenderGeometryRaw(renderer_, handle, &first->x, kStride,
                              reinterpret_cast<const SDL_Color*>(&first->r), kStride, &first->u,
                              kStride, count, indices.data(), static_cast<int>(indices.size()),
                              sizeof(int)) != 0) {
        Log::Error("render: geometry of {} vertices not drawn: {}", count, SDL_GetError());
        return;
    }
    Count(count, static_cast<long long>(indices.size() / 3));
}

void Graphics::FillRect(const Rect& rect, Color color, BlendMode blend) {
    if (Culled() || rect.width <= 0 || rect.height <= 0)
        return;
    if (Records()) {
        Record({.op = Op::Fill, .rect = rect, .color = color, .blend = blend});
        return;
    }
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect target{rect.x, FlipY(rect.y + rect.height), rect.width, rect.height};
    SDL_RenderFillRectF(renderer_, &target);
    Count(4, 2);
}

void Graphics::DrawLine(Vector2 a, Vector2 b, float width, Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0 || width <= 0)
        return;
    const float half = width * 0.5f;
    if (Near(dy, 0) || Near(dx, 0)) {
        // Level and plumb lines are rectangles: the fill path is far cheaper than triangles.
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        FillRect(Near(dy, 0) ? Rect{x0, a.y - half, x1 - x0, width}
                             : Rect{a.x - half, y0, width, y1 - y0},
                 color);
        return;
    }
    const Vector2 n{-dy / length * half, dx / length * half};
    const Vector2 corners[4] = {{a.x - n.x, a.y - n.y},
                                {a.x + n.x, a.y + n.y},
                                {b.x + n.x, b.y + n.y},
                                {b.x - n.x, b.y - n.y}};
    DrawQuadGeometry(nullptr, Rect{0, 0, 1, 1}, corners, color, BlendMode::Alpha);
}

void Graphics::PushClipRect(const Rect& rect) {
    // Recorded and kept both: what follows is culled against it while recording too.
    if (Records())
        Record({.op = Op::PushClip, .rect = rect});
    auto& clips = state().clips;
    clips.push_back(clips.empty() ? rect : clips.back().Intersection(rect));
    ApplyClip();
}

void Graphics::PopClipRect() {
    auto& clips = state().clips;
    if (clips.empty()) {
        Log::Error("render: PopClipRect without a matching PushClipRect");
        return;
    }
    if (Records())
        Record({.op = Op::PopClip});
    clips.pop_back();
    ApplyClip();
}

Rect Graphics::drawArea() const {
    const Rect whole{0, 0, static_cast<float>(width()), static_cast<float>(height())};
    const auto& clips = state().clips;
    return clips.empty() ? whole : clips.back().Intersection(whole);
}

void Graphics::ApplyClip() {
    const auto& clips = state().clips;
    if (clips.empty() || Culled()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips.back();
    const int x0 = static_cast<int>(std::lround(r.x));
    const int x1 = static_cast<int>(std::lround(r.x + r.width));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int y1 = static_cast<int>(std::lround(r.y + r.height));
    const SDL_Rect clip{x0, height() - y1, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void Graphics::PushTarget(Texture& target) {
    ++target.version_;
    TargetState next{&target, {}, false};
    if (!target.isRenderTarget() || !target.handle()) {
        Log::Error("render: cannot draw into texture {} (not a live render target)", target.name());
        next.invalid = true;  // draws until the matching PopTarget go nowhere
    }
    targets_.push_back(std::move(next));
    Bind(state());
}

void Graphics::PopTarget() {
    if (targets_.size() <= 1) {
        Log::Error("render: PopTarget without a matching PushTarget");
        return;
    }
    targets_.pop_back();
    // Back to the nearest target that is really bound; a failed push never bound anything.
    auto bound = std::find_if(targets_.rbegin(), targets_.rend(),
                              [](const TargetState& s) { return !s.invalid; });
    Bind(*bound);
}

void Graphics::KeepScreenViewport() {
    if (state().target || state().invalid) {
        return;
    }
    const SDL_Rect area{screenArea_.x, screenArea_.y, screenArea_.width, screenArea_.height};
    SDL_Rect now{};
    SDL_RenderGetViewport(renderer_, &now);
    if (!SDL_RectEquals(&now, &area)) {
        SDL_RenderSetViewport(renderer_, &area);
        ApplyClip();
    }
}

void Graphics::BeginRecording() {
    DiscardRecording();
    recording_ = true;
    hash_ = 14695981039346656037ull;  // FNV-1a
    Mix(screenArea_);
    Mix(screenScale_);
}

void Graphics::Mix(const void* bytes, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ = (hash_ ^ byte[i]) * 1099511628211ull;
    }
}

void Graphics::Record(const Command& command) {
    Mix(command.op);
    if (command.texture) {
        Mix(command.texture->serial());
        Mix(command.texture->version());
    }
    Mix(command.rect);
    Mix(command.corners);
    Mix(command.color);
    Mix(command.blend);
    commands_.push_back(command);
}

void Graphics::DiscardRecording() {
    recording_ = false;
    commands_.clear();
    recordedVertices_.clear();
    recordedIndices_.clear();
}

void Graphics::Replay() {
    recording_ = false;
    // The recording left the clip stack as it found it; the replay pushes it again.
    for (const Command& c : commands_) {
        switch (c.op) {
            case Op::Clear:
                Clear(c.color);
                break;
            case Op::Texture:
                DrawTexture(*c.texture, c.rect, c.corners, c.color, c.blend);
                break;
            case Op::Geometry:
                DrawGeometry(
                    c.texture,
                    std::span<const Vertex>(recordedVertices_)
                        .subspan(c.firstVertex, c.vertexCount),
                    std::span<const int>(recordedIndices_).subspan(c.firstIndex, c.indexCount),
                    c.blend);
                break;
            case Op::Fill:
                FillRect(c.rect, c.color, c.blend);
                break;
            case Op::PushClip:
                PushClipRect(c.rect);
                break;
            case Op::PopClip:
                PopClipRect();
                break;
        }
    }
    DiscardRecording();
}

void Graphics::Bind(const TargetState& target) {
    if (target.invalid) {
        return;
    }
    SDL_Texture* handle = target.target ? target.target->handle() : nullptr;
    if (SDL_SetRenderTarget(renderer_, handle) != 0) {
        Log::Error("render: cannot bind {}: {}",
                   target.target ? target.target->name() : "the screen", SDL_GetError());
    }
    // Points on the screen, pixels in a texture.
    const float scale = target.target ? 1.0f : screenScale_;
    SDL_RenderSetScale(renderer_, scale, scale);
    // On the screen everything lands in the canvas area; the viewport is in scaled points.
    const SDL_Rect area{screenArea_.x, screenArea_.y, screenArea_.width, screenArea_.height};
    SDL_RenderSetViewport(renderer_, target.target ? nullptr : &area);
    ApplyClip();
}

}  // namespace engine
