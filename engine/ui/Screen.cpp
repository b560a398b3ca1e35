#include "engine/ui/Screen.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine::ui {
namespace {

struct ScreenOverrides {
    std::optional<Rect> safeArea;
    std::optional<Vector2> size;
};

ScreenOverrides* Overrides(bool create) {
    World* world = World::Current();
    if (!world)
        return nullptr;
    ScreenOverrides* overrides = world->GetService<ScreenOverrides>();
    if (!overrides && create)
        overrides = world->EmplaceService<ScreenOverrides>();
    return overrides;
}

}  // namespace

Vector2 Screen::size() {
    if (ScreenOverrides* overrides = Overrides(false); overrides && overrides->size) {
        return *overrides->size;
    }
    if (Renderer* renderer = Renderer::Current()) {
        return {static_cast<float>(renderer->width()), static_cast<float>(renderer->height())};
    }
    return {540, 960};
}

int Screen::width() {
    return static_cast<int>(size().x);
}
int Screen::height() {
    return static_cast<int>(size().y);
}

float Screen::dpi() {
    float dpi = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 &&
        dpi > 0) {
        return dpi;
    }
    return 96;
}

Rect Screen::safeArea() {
    if (ScreenOverrides* overrides = Overrides(false); overrides && overrides->safeArea) {
        return *overrides->safeArea;
    }
    Vector2 whole = size();
    return {0, 0, whole.x, whole.y};
}

void Screen::SetSafeArea(std::optional<Rect> area) {
    if (ScreenOverrides* overrides = Overrides(true))
        overrides->safeArea = area;
}

void Screen::SetSize(std::optional<Vector2> size) {
    if (ScreenOverrides* overrides = Overrides(true))
        overrides->size = size;
}

}  // namespace engine::ui
