#pragma once

// Draws the world renderers below it into a picture once and shows that picture instead, for parts
// of the world that rarely change (the world map: software triangles are far too slow to draw
// thousands of them every frame). The picture covers the view and a margin around it at the
// screen's resolution; it is drawn again when something below changes (a renderer's fingerprint:
// enabling, moving, recolouring, another material, mesh or sprite), when the camera's zoom holds
// still at a new value for a few frames (while it changes, the picture is shown stretched, up to a
// limit), or when the view leaves the covered area. Changing a mesh's data in place is not seen:
// call MarkDirty.
//
// A view that moves (the camera gliding) never waits for a whole picture: before it reaches the
// edge of the one shown, the next picture, reaching ahead of it, is made behind the scenes a strip
// at a time, its work spread evenly over the frames before the view would reach that edge, and
// shown once complete. What it shares with the picture shown is copied from it (the two pixel grids
// line up), so only the part newly in reach is drawn. Each strip visits only the renderers whose
// area reaches it. Only where nothing valid can be shown (the first frame, a change below, the
// zoom settled, a jump) is a picture drawn at once.
//
// The picture is blended as straight alpha, so keep what it holds opaque (translucent pixels
// would come out darker). With a backdrop it is opaque, filled with that colour where nothing is
// drawn, and copied over what lies below without blending: give one to a cache that is the first
// thing in the world (the map over the camera's background). Caches do not nest.
//
// While an interface screen covers the world whole, only the picture shown is kept.

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class WorldCache : public WorldRenderer {
public:
    // A picture is drawn in this many strips, each clipped to its band of rows.
    static constexpr int kStrips = 32;

    WorldCache() : WorldRenderer(true) {}

    void MarkDirty() { dirty_ = true; }
    // An opaque colour under everything the picture holds (see above).
    void SetBackdrop(Color colour) {
        backdrop_ = colour;
        dirty_ = true;
    }

    void Draw(Graphics& graphics, const CameraView& view) override;
    // Under a screen, the spare picture (kept to draw the next one into) is let go; the one shown
    // stays, so that the map is back at once when the screen goes.
    void WhileCovered() override;

protected:
    void AddDrawState(StateHash&) const override {}

private:
    struct Picture {
        TexturePtr texture;
        Rect covered;          // the world area it holds
        float scale = 0;       // the view's points per world unit it was drawn for
        CameraView drawnWith;  // world to picture pixels
        Vector2 pixels;        // the part of the texture it fills, from the bottom-left corner
        std::uint64_t id = 0;  // while it is drawn (Graphics::pictureId)
    };

    // What each renderer below looked like when the pictures were drawn.
    struct Part {
        std::uint64_t fingerprint = 0;
        std::optional<Rect> bounds;
        bool seen = false;
    };

    // A renderer this cache draws: one below it that is not a cache itself.
    bool Holds(const WorldRenderer& r) const;
    std::uint64_t SubtreeFingerprint() const;
    void RememberParts();
    // The area within `within` (world units) whose renderers changed, appeared or went since
    // RememberParts, remembering them as they are now; nothing when a changed renderer's area is
    // not known.
    std::optional<Rect> ChangedArea(const Rect& within);
    // Draws `area` (world units) of `picture` again.
    void RedrawArea(Graphics& graphics, const Picture& picture, Rect area);
    // Starts the next picture: `shown` with a margin beyond each edge, its middle moved by `lead`
    // (world units); `fromShown`: copying what it shares with the picture shown.
    bool Begin(const CameraView& view, Rect shown, Vector2 lead, bool fromShown);
    // Draws strips of the next picture until `work` (pixels drawn) is done, at least one; true
    // once the picture is complete.
    bool DrawStrips(Graphics& graphics, float work);
    // The band of rows of the next picture that strip `strip` fills, in its pixels.
    Rect Strip(int strip) const;
    // Draws the renderers into `part` (pixels) of the next picture.
    void DrawPart(Graphics& graphics, const Rect& part);

    // A renderer of the next picture and the world area it draws into (none: not known).
    struct Item {
        WorldRenderer* renderer;
        std::optional<Rect> bounds;
    };

    Color backdrop() const { return backdrop_.value_or(Color::clear); }

    std::unordered_map<const WorldRenderer*, Part> parts_;  // keys only compared, never used
    std::vector<Item> order_;  // of the next picture, in draw order, unless orderStale_
    bool orderStale_ = true;
    std::optional<Color> backdrop_;
    Picture shown_;      // on screen
    Picture next_;       // being drawn, while drawing_
    int nextStrip_ = 0;  // strips of next_ drawn so far
    Rect copied_;        // the pixels of next_ copied from shown_ (none: zero sized)
    Vector2 shift_;      // where shown_'s bottom-left pixel lies in next_, in whole pixels
    std::array<float, kStrips> stripWork_{};  // what each strip of next_ costs
    float remainingWork_ = 0;                 // of the strips of next_ not drawn yet
    bool drawing_ = false;
    float lastScale_ = 0;   // the view's scale in the last frame
    int steadyFrames_ = 0;  // frames the view's scale has not changed
    Vector2 lastCentre_;    // of the view in the last frame
    std::uint64_t fingerprint_ = 0;
    bool dirty_ = true;
    // Picture ids come from one counter for all caches, so two never share one.
    static inline std::uint64_t lastPictureId_ = 0;
};

}  // namespace engine
