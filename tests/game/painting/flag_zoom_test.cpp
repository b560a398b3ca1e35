// The painting screen's zoom, played through the pointer as a player would: within its limits
// the flag always covers its frame; zoomed in, a tap paints when the finger lifts and a drag
// pans without painting; a double tap or the 0 key brings the whole flag back; and a tap on the
// outline over a stripe thinner than the line paints that stripe.

#include <gtest/gtest.h>

#include "game/painting/FlagZoom.h"
#include "game/painting/GameplayView.h"
#include "support/PaintingWorld.h"

namespace game::test {
namespace {

constexpr int kTurkey = 162;
constexpr int kUzbekistan = 150;

class FlagZoomTest : public PaintingWorld {
protected:
    FlagZoomTest() { GameplayView::IsShowing() = true; }

    static FlagZoom& ZoomOf(Flag& flag) {
        return *flag.gameObject()->GetComponentInChildren<FlagZoom>();
    }
    void Wheel(engine::Vector2 at, float notches) {
        input->InjectPointerMove(at);
        input->InjectWheel({0, notches});
        Step();
    }
    void Key(engine::Key key) {
        input->InjectKeyDown(key);
        Step();
        input->InjectKeyUp(key);
        Step();
    }
    // Whether the frame lies inside the zoomed pictures: the flag never leaves it.
    static bool Covered(FlagZoom& zoom) {
        const engine::Rect frame = zoom.rectTransform()->worldRect();
        const engine::Rect content = zoom._content->worldRect();
        constexpr float kSlack = 0.01f;
        return content.xMin() <= frame.xMin() + kSlack && content.yMin() <= frame.yMin() + kSlack &&
               content.xMax() >= frame.xMax() - kSlack && content.yMax() >= frame.yMax() - kSlack;
    }
};

TEST_F(FlagZoomTest, StaysWithinItsLimitsAndKeepsTheFrameCovered) {
    Flag& flag = *Play(kTurkey);
    FlagZoom& zoom = ZoomOf(flag);
    const struct {
        engine::Vector2 at;  // normalised on the flag
        float notches;
        float zoom;
    } turns[] = {
        {{0.05f, 0.95f}, 3, 1.953125f},            // around a corner
        {{0.95f, 0.05f}, 40, FlagZoom::kMaxZoom},  // no deeper than the limit
        {{0.5f, 0.5f}, -2, FlagZoom::kMaxZoom / 1.5625f},
        {{0.0f, 0.0f}, -40, 1},  // no further out than the whole flag
    };
    for (const auto& turn : turns) {
        Wheel(FlagPoint(flag, turn.at), turn.notches);
        EXPECT_NEAR(zoom.zoom(), turn.zoom, 1e-3f) << turn.notches;
        EXPECT_TRUE(Covered(zoom)) << turn.notches;
    }
    // The corner under the pointer stays under it.
    const engine::Vector2 corner = FlagPoint(flag, {0.1f, 0.9f});
    const engine::Vector2 before = zoom._content->worldRect().center() - corner;
    Wheel(corner, 2);
    const engine::Vector2 after = zoom._content->worldRect().center() - corner;
    EXPECT_NEAR(after.x, before.x * 1.5625f, 0.5f);
    EXPECT_NEAR(after.y, before.y * 1.5625f, 0.5f);
    // A drag far beyond the edge stops with the flag's edge at the frame's.
    input->InjectPointerMove(corner);
    input->InjectPointerDown(corner);
    Step();
    for (int i = 1; i <= 10; ++i) {
        input->InjectPointerMove(corner + engine::Vector2{60.0f * i, -60.0f * i});
        Step();
    }
    input->InjectPointerUp(corner + engine::Vector2{600, -600});
    Step();
    EXPECT_TRUE(Covered(zoom));
    EXPECT_NEAR(zoom._content->worldRect().xMin(), zoom.rectTransform()->worldRect().xMin(), 0.5f);
    // + and - glide around the middle; 0 goes back.
    Key(engine::Key::Digit0);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(zoom.zoom(), 1);
    Key(engine::Key::Plus);
    RunSeconds(0.5f);
    EXPECT_NEAR(zoom.zoom(), FlagZoom::kKeyStep, 1e-3f);
    EXPECT_NEAR(zoom.pan().x, 0, 1e-3f);
    Key(engine::Key::Minus);
    Key(engine::Key::Minus);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(zoom.zoom(), 1);
}

TEST_F(FlagZoomTest, ZoomedTapsPaintOnReleaseDragsPanAndADoubleTapGoesBack) {
    Flag& flag = *Play(kTurkey);
    FlagZoom& zoom = ZoomOf(flag);
    FlagLayer& field = *flag.Layers()[0];
    FlagLayer& crescent = *flag.Layers()[1];
    const engine::Vector2 onField = FlagPoint(flag, {0.8f, 0.2f});
    Tap(*Button(flag, "FFFFFF"));

    // At zoom 1 the press paints, as it always has.
    input->InjectPointerMove(onField);
    input->InjectPointerDown(onField);
    Step();
    EXPECT_TRUE(field.IsPainted());
    input->InjectPointerUp(onField);
    Step();
    field.ResetDefault();

    Wheel(FlagPoint(flag, {0.5f, 0.5f}), 4);
    ASSERT_TRUE(zoom.zoomed());
    // Zoomed, a press that moves pans and paints nothing.
    const engine::Vector2 pan = zoom.pan();
    input->InjectPointerMove(onField);
    input->InjectPointerDown(onField);
    Step();
    EXPECT_FALSE(field.IsPainted());
    input->InjectPointerMove(onField + engine::Vector2{-40, 30});
    Step();
    input->InjectPointerUp(onField + engine::Vector2{-40, 30});
    Step();
    EXPECT_FALSE(field.IsPainted());
    EXPECT_NE(zoom.pan().x, pan.x);

    // One that stays paints when it lifts, with the splash from where it pressed.
    input->InjectPointerMove(onField);
    input->InjectPointerDown(onField);
    Step();
    EXPECT_FALSE(field.IsPainted());
    input->InjectPointerUp(onField);
    Step();
    EXPECT_TRUE(field.IsPainted());
    EXPECT_FALSE(crescent.IsPainted());

    // The second tap of a double tap paints nothing and brings the whole flag back.
    RunSeconds(1);
    Tap(*Button(flag, "E30A17"));
    TapAt(onField);
    EXPECT_EQ(field.currentColor().ToHex(), "E30A17");
    Tap(*Button(flag, "FFFFFF"));
    TapAt(onField);
    EXPECT_EQ(field.currentColor().ToHex(), "FFFFFF");
    TapAt(onField);
    EXPECT_EQ(field.currentColor().ToHex(), "FFFFFF");
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(zoom.zoom(), 1);
}

TEST_F(FlagZoomTest, ATapOnTheOutlineOverAStripeThinnerThanItPaintsThatStripe) {
    Flag& flag = *Play(kUzbekistan);
    FlagLayer* red = flag.GetLayer(3);
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(red->_underOutline);
    Tap(*Button(flag, "CE1126"));
    // The red line between the blue and the white stripes, a third of the way down.
    TapAt(FlagPoint(flag, {0.5f, 1 - 158.4f / 480}));
    EXPECT_TRUE(red->IsPainted());
    for (const engine::Ref<FlagLayer>& layer : flag.Layers()) {
        EXPECT_EQ(layer->IsPainted(), layer.Get() == red) << layer->ID();
    }
}

}  // namespace
}  // namespace game::test
