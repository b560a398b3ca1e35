#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Letterbox.h"
#include "engine/core/Liveness.h"
#include "engine/core/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class World;
class Transform;
class WorldRenderer;
struct CameraView;

// The window (or the off-screen surface) and the SDL renderer that everything is drawn with; a
// service of the World. It owns the Graphics drawing API and the TextureCache, and every texture
// it makes belongs to it. Installed into a world, it draws each frame in phase Render:
//   kBeginFramePriority  clear (the main camera's background, else black)
//   kWorldPriority       world renderers (sprites, meshes, lines) through the main camera
//   kInterfacePriority   free for the interface's canvases, drawn on top
//   kEndFramePriority    present, and any screenshot asked for
class Renderer {
public:
    static constexpr int kBeginFramePriority = -1000;
    static constexpr int kWorldPriority = 0;
    static constexpr int kInterfacePriority = 100;
    static constexpr int kEndFramePriority = 1000;

    // A resizable, high-DPI-aware window with the accelerated renderer (vsync as asked), falling
    // back to the software renderer. Null, with a log line, when no window can be opened. With
    // `fitDisplay` the window takes the largest size of the shape `width` x `height` that fits
    // the first display's usable area (FitWindow), instead of that size. The screensaver may run
    // while the game is in a window; full screen holds it off.
    static std::unique_ptr<Renderer> CreateWindow(std::string_view title, int width = 540,
                                                  int height = 960, bool vsync = true,
                                                  bool fitDisplay = false);
    // The software renderer on an off-screen surface: no display and no video subsystem needed.
    static std::unique_ptr<Renderer> CreateHeadless(int width = 540, int height = 960);

    // Makes the renderer a service of the world and registers its Render hooks.
    static Renderer& Install(World& world, std::unique_ptr<Renderer> renderer);
    // The renderer of the current world, or null.
    static Renderer* Current();

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    bool headless() const { return window_ == nullptr; }
    bool software() const { return software_; }
    // The screen in points (window pixels, the unit of input and of Graphics on the screen): the
    // canvas area of the window, all of it unless the canvas keeps an aspect.
    int width() const { return width_; }
    int height() const { return height_; }
    // A canvas no wider than `widestAspect` (width / height), centred in the window over
    // `barColor`; 0 (the default) draws on the whole window. See FitCanvas.
    void SetCanvasAspect(float widestAspect, Color barColor);
    // The window may not be made smaller than this (points). Nothing headless.
    void SetMinimumWindowSize(int width, int height);
    // The picture the desktop shows for the window (its task bar entry, its title bar).
    void SetWindowIcon(const Image& icon);
    // Switches the window between full screen (the desktop's resolution) and its own size.
    void ToggleFullscreen();
    // Takes the window off the screen at once (the program is ending).
    void HideWindow();
    bool fullscreen() const;
    // The canvas in the window's points, from its top-left corner.
    CanvasArea canvasArea() const { return canvas_; }
    // Drawable pixels per point: above 1 on a high-DPI screen, where the picture has more pixels.
    float pixelScale() const;
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    void BeginFrame(Color clearColor);
    void EndFrame();

    // A frame that would show the same picture as the one on screen is neither drawn nor
    // presented (the screen's draws are recorded and compared, see Graphics::BeginRecording);
    // the picture is still presented now and then, and always for a screenshot or a new size.
    // For a window: read-backs in the middle of a frame see nothing while this is on.
    void SetSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
    // Whether the last frame's picture differed from the one before (always, when not skipping).
    bool lastFrameChanged() const { return lastFrameChanged_; }

    // The enabled world renderers in draw order, through `view`: what the world hook draws with
    // the main camera. With a subtree, only the renderers under it (what a WorldCache draws into
    // its picture); without, all but those under an enabled WorldCache, which stands in for them.
    void DrawWorldRenderers(Graphics& graphics, const CameraView& view,
                            const Transform* subtree = nullptr);
    // Whether the interface covers the whole screen with opaque pixels this frame (the canvas
    // system says so before each frame is drawn): the world is then not drawn at all.
    void SetWorldCovered(bool covered) { worldCovered_ = covered; }
    bool worldCovered() const { return worldCovered_; }

    // The renderers DrawWorldRenderers would draw, in that order; valid until a renderer is
    // enabled, disabled or destroyed.
    const std::vector<WorldRenderer*>& WorldRenderersInOrder(const Transform* subtree = nullptr);

    Graphics& graphics() { return *graphics_; }
    // What the last presented frame drew (zeros before the first).
    const RenderStats& lastFrameStats() const { return lastFrameStats_; }
    TextureCache& textures() { return *textures_; }

    TexturePtr CreateTexture(const Image& image, const TextureOptions& options = {});
    // From pixels made ready elsewhere: only copies them in (their alpha mask is the one they
    // took, whatever options.keepAlphaMask says).
    TexturePtr CreateTexture(TexturePixels pixels, const TextureOptions& options = {});
    // A texture that Graphics::PushTarget can draw into; starts transparent.
    TexturePtr CreateRenderTarget(int width, int height, std::string name = "render target");

    // Writes the last rendered frame as a PNG, the whole window with any bars around the canvas.
    // Headless: at once. In a window the back buffer is
    // gone after present, so the picture is taken at the end of the next frame. False (and a log
    // line) when the file cannot be written.
    bool Screenshot(const std::string& path);
    // The frame as drawn so far on the canvas (or the pushed render target), in pixels, y-up (x,
    // y from the canvas's bottom-left).
    Rgba8 ReadPixel(int x, int y) const;
    Image ReadPixels() const;

private:
    Renderer() = default;
    bool MakeSurface(int width, int height);
    void Start();
    void RefreshOutputSize();
    void BeginWorldFrame();
    void DrawWorld();
    Image ReadWholeFrame();

    struct DrawItem {
        int layer;
        int order;
        float z;
        std::size_t age;
        WorldRenderer* renderer;
    };
    bool worldCovered_ = false;
    std::vector<WorldRenderer*> inOrder_;         // the world pass's
    std::vector<WorldRenderer*> subtreeInOrder_;  // a cache's, filled while the world pass draws

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool videoInitialised_ = false;
    int width_ = 0;
    int height_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    CanvasArea canvas_;       // points
    CanvasArea pixelCanvas_;  // the same in drawable pixels
    CanvasArea output_;       // the whole window (or surface) in drawable pixels
    float canvasAspect_ = 0;
    bool skipUnchanged_ = false;
    bool lastFrameChanged_ = true;
    bool sizeChanged_ = true;
    std::uint64_t presentedHash_ = 0;
    std::uint64_t presentedAt_ = 0;  // SDL ticks
    Color barColor_ = Color::black;
    std::string pendingScreenshot_;
    RenderStats lastFrameStats_;
    // Reused every frame.
    std::vector<DrawItem> drawOrder_;
    std::vector<DrawItem> subtreeOrder_;
    std::vector<const Transform*> caches_;
    LifeToken alive_;  // textures check it before freeing
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<TextureCache> textures_;
};

}  // namespace engine
