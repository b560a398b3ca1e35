/*
 * Checks three visual effects by their pixels: a soft mask that clips a child to a picture's
 * shape, a band of light swept over an image, and a burst of particles. The settings that would
 * blur or randomise a result are pinned first, so exact colours can be expected after Step(). Each
 * effect is also checked for what it must leave alone, such as transparent areas, taps or the
 * image once the effect has ended.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Shine.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/UIParticleBurst.h"
#include "support/UiTest.h"

namespace engine::ui::testing {
namespace {

using EffectsTest = UiTest;

// A flag layer shaped as the left half of its 200 x 200 square at (100, 100), with a round
// splash under it, as the painting screen builds them.
TEST_F(EffectsTest, ASoftMaskClipsTheSplashToTheLayersShape) {
    Canvas* canvas = MakeCanvas("canvas");
    Image* layer = MakeImage("layer", canvas, {100, 100, 200, 200});
    // The 16 columns cover 200 pixels, 12.5 each, so the 8 white ones make the shape x 100..200.
    layer->SetSprite(Sprite::FromTexture(Picture(
        16, 16, [](int x, int) { return x < 8 ? kWhite : kClear; }, true)));
    // Just above zero, so fully transparent pixels let taps through.
    layer->SetAlphaHitTestMinimumThreshold(0.001f);
    auto* mask = layer->gameObject()->AddComponent<SoftMask>();
    mask->SetShowMaskGraphic(false);

    GameObject* splashObject = GameObject::CreateUI("splash", layer->transform());
    splashObject->rectTransform()->SetSizeDelta({100, 100});  // centred on the layer
    auto* splash = splashObject->AddComponent<Image>();
    // The splash is a child drawn over the layer; taking taps, it could come first in the hits at
    // the end of the test.
    splash->SetRaycastTarget(false);
    splash->SetColor(Color::red);
    splash->SetSprite(Sprite::FromTexture(Picture(
        64, 64,
        [](int x, int row) {
            // 31.5 is the middle of pixels 0..63, so this is a disc touching the edges, with
            // transparent corners.
            float dx = x - 31.5f, dy = row - 31.5f;
            return dx * dx + dy * dy < 32 * 32 ? kWhite : kClear;
        },
        true)));

    // At scale 1 the splash is a disc of radius 50 about (200, 200). (180, 200) is inside it and
    // on the shape; (220, 200) is inside it too, but on the layer's clear half, so it stays black.
    // At scale 10 the radius is 500 and only the shape limits it, so (110, 110) turns red while
    // (50, 200), beyond the layer, does not.
    const struct {
        const char* name;
        float splashScale;
        bool showMask;
        std::vector<std::pair<Vector2, Rgba8>> expected;
    } cases[] = {
        {"no splash yet, layer hidden", 0, false, {{{150, 200}, kBlack}, {{110, 110}, kBlack}}},
        {"a small splash: round, and only on the layer",
         1,
         false,
         {{{180, 200}, kRed}, {{220, 200}, kBlack}, {{110, 110}, kBlack}, {{155, 200}, kRed}}},
        {"grown past the layer: the whole shape and nothing else",
         10,
         false,
         {{{110, 110}, kRed}, {{195, 290}, kRed}, {{290, 290}, kBlack}, {{50, 200}, kBlack}}},
        {"painted: the layer shows under a small splash",
         1,
         true,
         {{{110, 110}, kWhite}, {{180, 200}, kRed}, {{290, 290}, kBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        splash->transform()->SetLocalScale(c.splashScale);
        mask->SetShowMaskGraphic(c.showMask);
        Step();
        for (const auto& [point, colour] : c.expected) {
            EXPECT_EQ(At(int(point.x), int(point.y)), colour) << point.x << "," << point.y;
        }
    }

    // Hidden or not, the layer takes taps on its shape only.
    mask->SetShowMaskGraphic(false);
    Step();
    // Using at() makes an empty result throw instead of reading past the end.
    EXPECT_EQ(EventSystem::Current().RaycastAll({150, 200}).at(0).graphic, layer);
    EXPECT_TRUE(EventSystem::Current().RaycastAll({250, 200}).empty());
}

TEST_F(EffectsTest, AShineBrightensTheImageOnlyUnderItsBandAndOnlyWhereItIsOpaque) {
    Canvas* canvas = MakeCanvas("canvas");
    // A white picture tinted grey, as interface sprites usually are: the band adds white.
    const Rgba8 grey{102, 102, 102, 255};
    Image* image = MakeImage("button", canvas, {100, 100, 200, 100}, Color{0.4f, 0.4f, 0.4f, 1});
    image->SetSprite(Sprite::FromTexture(Picture(
        20, 10, [&](int x, int) { return x < 10 ? kWhite : kClear; }, true)));
    auto* shine = image->gameObject()->AddComponent<Shine>();
    shine->angle = 0;
    shine->width = 0.5f;  // 100 of the image's 200 units
    // A hard edge, so a pixel is either untouched or fully brightened and can be compared exactly.
    shine->softness = 0;
    shine->brightness = 1;
    // So long that the one Step() after SetProgress hardly moves the band.
    shine->duration = 1000;
    Step();
    EXPECT_EQ(At(150, 150), grey);  // not playing: nothing

    shine->Play();
    shine->SetProgress(0.4f);  // the band, swept from -50..50 to 200..300, over 20..120
    Step();
    // Ten units into the image, outside the band; the next probe is fifty units in and under it.
    EXPECT_EQ(At(110, 150), grey);
    EXPECT_EQ(At(150, 150), kWhite);
    EXPECT_EQ(At(210, 150), kBlack);  // transparent part of the picture
    EXPECT_EQ(At(250, 150), kBlack);

    shine->duration = 0.5f;
    shine->Play();
    // Enough frames to outlast the half second; afterwards the image must return to its plain
    // tint.
    Step(40);
    EXPECT_FALSE(shine->isPlaying());
    EXPECT_EQ(At(150, 150), grey);
}

TEST_F(EffectsTest, AParticleBurstFliesAndIsGoneAfterItsLifetime) {
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* emitter = MakeElement("win fx", canvas, {270, 480, 0, 0});
    auto* burst = emitter->AddComponent<UIParticleBurst>();
    // Fixes the random choices, so the particles overlap in the same way on every run.
    burst->Seed(7);
    burst->count = 12;
    burst->colors = {Color::red};
    // Equal limits leave no spread: the particles live equally long and share one size. With no
    // spin, fade or shrinking, they stay solid red squares.
    burst->lifetimeMin = burst->lifetimeMax = 0.5f;
    burst->sizeMin = burst->sizeMax = 20;
    burst->spinMax = 0;
    burst->fadeOut = false;
    burst->endSize = 1;
    burst->Play();
    EXPECT_EQ(burst->particleCount(), 12);
    Step(3);
    // Qualified because plain Image here names the interface element, not a block of pixels.
    engine::Image frame = renderer->ReadPixels();
    int red = 0;
    // Looks at the first of each pixel's four bytes. Twelve squares of 400 pixels could give 4800
    // at most; the limit of 1200 leaves room for overlap.
    for (std::size_t i = 0; i < frame.pixels.size(); i += 4) red += frame.pixels[i] == 255;
    EXPECT_GT(red, 12 * 100);  // most of twelve 20 x 20 squares, some overlapping
    EXPECT_FALSE(EventSystem::Current().RaycastAll({270, 480}).size() > 0);

    Step(30);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(At(270, 480), kBlack);
}

}  // namespace
}  // namespace engine::ui::testing
