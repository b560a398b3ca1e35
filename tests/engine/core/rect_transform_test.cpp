/*
 * Checks how anchors, pivot, offsets, scale and rotation turn into sizes and world positions. A
 * rect's size is the span of its anchors times the parent's size, plus its size delta, and its
 * pivot is placed relative to the anchors. The canvas has its bottom-left corner at the world
 * origin, so canvas and world coordinates agree until it is scaled. No frame is stepped: results
 * are read straight after the setters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Looks at x and y alone, so it takes two- and three-component vectors alike, and its 0.001 of
// slack absorbs rounding from rotation and scaling.
MATCHER_P2(NearXY, x, y, "") {
    return std::abs(arg.x - x) < 1e-3f && std::abs(arg.y - y) < 1e-3f;
}

// A 400 x 800 canvas covering world x 0..400 and y 0..800, as the interface module sets one up.
class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        canvas = GameObject::CreateUI("canvas")->rectTransform();
        canvas->SetSizeDelta({400, 800});
        // The position is that of the pivot, in the middle by default, so half the size puts the
        // bottom-left corner at (0, 0).
        canvas->SetLocalPosition({200, 400, 0});
    }

    // A new child sits at its parent's centre until it is given other anchors; the rotation test
    // relies on that.
    RectTransform* AddChild(RectTransform* parent) {
        return GameObject::CreateUI("child", parent)->rectTransform();
    }

    World world;
    RectTransform* canvas;
};

TEST_F(RectTransformTest, AnchoredBarHasItsWorldCornersInsideTheCanvas) {
    // A bar along the bottom edge, 10 px in from each side and 10 px up.
    RectTransform* bar = AddChild(canvas);
    // The anchors span the full width and no height, so the size is 400 - 20 = 380 by 0 + 100 =
    // 100. From the pivot at the bottom centre, x runs from 200 - 190 = 10 to 390, and y from 10
    // to 110.
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({-20, 100});
    bar->SetAnchoredPosition({0, 10});

    EXPECT_THAT(bar->size(), NearXY(380, 100));
    Vector3 corners[4];
    bar->GetWorldCorners(corners);
    // Corners go clockwise from the bottom left: bottom left, top left, top right, bottom right.
    EXPECT_THAT(corners[0], NearXY(10, 10));
    EXPECT_THAT(corners[1], NearXY(10, 110));
    EXPECT_THAT(corners[2], NearXY(390, 110));
    EXPECT_THAT(corners[3], NearXY(390, 10));

    // The canvas scaler shrinks the canvas about its centre; the bar follows.
    canvas->SetLocalScale(0.5f);
    bar->GetWorldCorners(corners);
    // Halving the distance to the centre gives x = 200 + (10 - 200) * 0.5 = 105 and y = 400 + (10
    // - 400) * 0.5 = 205.
    EXPECT_THAT(corners[0], NearXY(105, 205));
    EXPECT_THAT(corners[2], NearXY(295, 255));
}

TEST_F(RectTransformTest, RotatedChildTurnsItsCorners) {
    RectTransform* card = AddChild(canvas);
    card->SetSizeDelta({100, 50});
    card->SetLocalRotation(90);
    Vector3 corners[4];
    card->GetWorldCorners(corners);
    // Bottom-left (-50, -25) turns to (25, -50) about the canvas centre (200, 400).
    EXPECT_THAT(corners[0], NearXY(225, 350));
    // The world rect bounds the turned corners, so a quarter turn swaps width and height.
    EXPECT_THAT(card->worldRect().size(), NearXY(50, 100));
}

TEST_F(RectTransformTest, OffsetsInsetAStretchedChild) {
    RectTransform* panel = AddChild(canvas);
    panel->Stretch();
    EXPECT_EQ(panel->worldRect(), (Rect{0, 0, 400, 800}));
    panel->SetOffsetMin({10, 20});
    // The upper offset is measured from the top-right anchor, so an inset there is negative: 400 -
    // 30 = 370 and 800 - 40 = 760.
    panel->SetOffsetMax({-30, -40});
    EXPECT_THAT(panel->offsetMin(), NearXY(10, 20));
    EXPECT_THAT(panel->offsetMax(), NearXY(-30, -40));
    const Rect inset = panel->worldRect();
    EXPECT_THAT(inset.min(), NearXY(10, 20));
    EXPECT_THAT(inset.max(), NearXY(370, 760));

    // Sizes of its own children follow the stretched size.
    RectTransform* half = AddChild(panel);
    // Half of the inset panel's 370 - 10 = 360 is 180; the height stays at 760 - 20 = 740.
    half->SetAnchors({0, 0}, {0.5f, 1});
    half->SetSizeDelta({0, 0});
    EXPECT_THAT(half->size(), NearXY(180, 740));
    // The width asked for is the final one: the anchors still span 180, so the size delta has to
    // make up 100 - 180 = -80.
    half->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
    EXPECT_THAT(half->size(), NearXY(100, 740));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionThroughTheAnchors) {
    RectTransform* left = AddChild(canvas);
    // Anchored to the middle of the left edge, left lies at world (50, 400), and item, 5 further
    // each way, at (55, 405).
    left->SetAnchors({0, 0.5f}, {0, 0.5f});
    left->SetAnchoredPosition({50, 0});
    RectTransform* item = AddChild(left);
    item->SetAnchoredPosition({5, 5});
    const Vector3 before = item->position();

    item->SetParent(canvas);
    EXPECT_THAT(item->position(), NearXY(before.x, before.y));
    // The anchors of item stay at the centre but refer to the canvas after the move: 55 - 200 =
    // -145 and 405 - 400 = 5.
    EXPECT_THAT(item->anchoredPosition(), NearXY(-145, 5));
}

}  // namespace
}  // namespace engine
