#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui::testing {

inline constexpr Rgba8 kRed{255, 0, 0, 255};
inline constexpr Rgba8 kGreen{0, 255, 0, 255};
inline constexpr Rgba8 kBlue{0, 0, 255, 255};
inline constexpr Rgba8 kWhite{255, 255, 255, 255};
inline constexpr Rgba8 kBlack{0, 0, 0, 255};
inline constexpr Rgba8 kClear{0, 0, 0, 0};

// Counts the pointer events that reach its object.
class PointerRecorder : public UIBehaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    int downs = 0, ups = 0, clicks = 0;
};

// A world with a 540 x 960 headless renderer and input, stepped at 60 frames a second. Canvases
// made here have no scaler, so canvas units are screen pixels.
class UiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    UiTest() {
        renderer = &Renderer::Install(world, Renderer::CreateHeadless(kWidth, kHeight));
        input = &InputSystem::Install(world);
        input->SetScreenSize(kWidth, kHeight);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1 / 60.0f);
    }
    void Tap(Vector2 point) {
        input->InjectPointerDown(point);
        Step();
        input->InjectPointerUp(point);
        Step();
    }
    // Presses at `from`, moves to `to` in `steps` frames, and releases there.
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        input->InjectPointerDown(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            input->InjectPointerMove(Vector2::LerpUnclamped(from, to, float(i) / float(steps)));
            Step();
        }
        input->InjectPointerUp(to);
        Step();
    }

    Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
        GameObject* object = GameObject::CreateUI(name);
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // An element covering `rect` (pixels from the screen's bottom-left) of a screen-sized parent.
    static GameObject* MakeElement(const char* name, Component* parent, Rect rect) {
        GameObject* object = GameObject::CreateUI(name, parent->transform());
        RectTransform* t = object->rectTransform();
        t->SetAnchors({0, 0}, {0, 0});
        t->SetPivot({0, 0});
        t->SetAnchoredPosition(rect.min());
        t->SetSizeDelta(rect.size());
        return object;
    }
    static Image* MakeImage(const char* name, Component* parent, Rect rect,
                            Color color = Color::white) {
        auto* image = MakeElement(name, parent, rect)->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    // A picture whose pixel (x, row from the top) is paint(x, row).
    template <class Paint>
    TexturePtr Picture(int width, int height, Paint paint, bool keepAlpha = false) {
        engine::Image pixels(width, height);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) pixels.Set(x, row, paint(x, row));
        }
        return renderer->CreateTexture(
            pixels, {.keepAlphaMask = keepAlpha, .filter = TextureFilter::Nearest});
    }
    TexturePtr Flat(Rgba8 colour, bool keepAlpha = false) {
        return Picture(
            8, 8, [&](int, int) { return colour; }, keepAlpha);
    }

    Rgba8 At(int x, int y) const { return renderer->ReadPixel(x, y); }

    World world;
    Renderer* renderer = nullptr;
    InputSystem* input = nullptr;
};

}  // namespace engine::ui::testing

namespace engine {
inline std::ostream& operator<<(std::ostream& out, Rgba8 p) {
    return out << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a)
               << ")";
}
}  // namespace engine
