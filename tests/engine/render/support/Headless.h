#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Renderer.h"

namespace engine::testing {

// A small off-screen renderer with one frame begun on a black background.
class HeadlessTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        renderer = Renderer::CreateHeadless(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame(Color{0, 0, 0, 1});
    }

    Graphics& graphics() { return renderer->graphics(); }
    Rgba8 At(int x, int y) const { return renderer->ReadPixel(x, y); }

    // A texture of one flat colour, or of four colours in its quarters.
    TexturePtr Flat(Rgba8 colour, int size = 4) {
        Image image(size, size);
        for (int row = 0; row < size; ++row)
            for (int x = 0; x < size; ++x) image.Set(x, row, colour);
        return renderer->CreateTexture(image, {.filter = TextureFilter::Nearest});
    }
    TexturePtr Corners(Rgba8 topLeft, Rgba8 topRight, Rgba8 bottomLeft, Rgba8 bottomRight) {
        Image image(4, 4);
        for (int row = 0; row < 4; ++row) {
            for (int x = 0; x < 4; ++x) {
                image.Set(
                    x, row,
                    row < 2 ? (x < 2 ? topLeft : topRight) : (x < 2 ? bottomLeft : bottomRight));
            }
        }
        return renderer->CreateTexture(image, {.filter = TextureFilter::Nearest});
    }

    std::unique_ptr<Renderer> renderer;
};

inline constexpr Rgba8 kRed{255, 0, 0, 255};
inline constexpr Rgba8 kGreen{0, 255, 0, 255};
inline constexpr Rgba8 kBlue{0, 0, 255, 255};
inline constexpr Rgba8 kWhite{255, 255, 255, 255};
inline constexpr Rgba8 kBlack{0, 0, 0, 255};

}  // namespace engine::testing

namespace engine {
inline std::ostream& operator<<(std::ostream& out, Rgba8 p) {
    return out << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a)
               << ")";
}
}  // namespace engine
