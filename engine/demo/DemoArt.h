#pragma once
// The demo's pictures, rasterised from the SVGs of assets/ for the screen the scene is built on,
// at the pixel size they land at: interface art for its rectangle on the 1080 x 1920 reference
// canvas, world pictures for the camera's scale (so an unturned sprite is a plain copy). The
// renderer's TextureCache owns the textures.

#include <map>
#include <string>
#include <string_view>

#include "engine/demo/DemoContent.h"
#include "engine/render/Sprite.h"

namespace engine {
class Renderer;
}

namespace engine::demo {

class DemoArt {
public:
    // Reads the stretchable pictures' borders from assets/ui/ui.json.
    explicit DemoArt(Renderer& renderer);

    // Screen pixels per reference canvas unit, and per world unit.
    float canvasScale() const { return canvasScale_; }
    float worldScale() const { return worldScale_; }
    // The world units the camera shows across and up the screen.
    Vector2 worldView() const { return worldView_; }

    // assets/ui/<name>.svg for a rectangle of `size` canvas units. Keeping the alpha lets images
    // hit-test and masks find their outline.
    Sprite Picture(std::string_view name, Vector2 size, bool keepAlpha = false) const;
    // assets/ui/<name>.svg at its own size with its nine-part border from ui.json; a picture
    // listed without one is logged and comes unsliced.
    Sprite Sliced(std::string_view name) const;
    // assets/flags/<code>.svg for `size` canvas units: the whole flag, or only the elements `ids`
    // where they sit in it (with their alpha kept, for a mask).
    Sprite CanvasFlag(std::string_view code, Vector2 size) const;
    Sprite CanvasFlagLayer(std::string_view code, std::string_view ids, Vector2 size) const;

    // A picture of assets/ (a path below it) at `pixels`, at the world's pixels per unit.
    Sprite WorldPicture(std::string_view file, PixelSize pixels) const;
    // The pixels of `size` world units.
    PixelSize WorldPixels(Vector2 size) const;
    // A plain rectangle of `size` world units, made in its colour at its pixel size so that it
    // is drawn as a plain copy.
    Sprite WorldBlock(Color color, Vector2 size) const;

private:
    struct Slice {
        Vector2 size;  // art units
        SpriteBorder border;
    };

    PixelSize CanvasPixels(Vector2 size) const;

    Renderer& renderer_;
    float canvasScale_;
    float worldScale_;
    Vector2 worldView_;
    std::map<std::string, Slice, std::less<>> slices_;
};

// "flags/<code>.svg"
std::string FlagFile(std::string_view code);

}  // namespace engine::demo
