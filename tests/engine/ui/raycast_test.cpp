/*
 * Checks which element takes a tap when several lie at one point, and which let it pass.
 * Overlapping images are built on one or more canvases, then either tapped, with recorders or
 * listeners counting the result, or queried through RaycastAll, which lists hits from the top
 * down. Tests change one property at a time and repeat the same point, so a different receiver can
 * be traced to that change.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "support/UiTest.h"

namespace engine::ui::testing {
namespace {

using RaycastTest = UiTest;

TEST_F(RaycastTest, ATapOnATransparentPixelOfTheTopImageFallsThroughToTheImageBelow) {
    Canvas* canvas = MakeCanvas("canvas");
    Image* below = MakeImage("below", canvas, {100, 100, 200, 200});
    Image* above = MakeImage("above", canvas, {100, 100, 200, 200});
    // The left half of the upper picture is transparent, the right half opaque.
    above->SetSprite(Sprite::FromTexture(Picture(
        8, 8, [](int x, int) { return x < 4 ? kClear : kRed; }, /*keepAlpha=*/true)));
    // The smallest visible alpha should count as a hit, so the threshold is only just above zero.
    above->SetAlphaHitTestMinimumThreshold(0.001f);
    auto* belowEvents = below->gameObject()->AddComponent<PointerRecorder>();
    auto* aboveEvents = above->gameObject()->AddComponent<PointerRecorder>();
    Step();

    // Each of the 8 columns is 25 pixels wide: x = 150 falls in column 2, which is clear, and x =
    // 250 in column 6, which is red.
    Tap({150, 200});
    EXPECT_EQ(belowEvents->downs, 1);
    EXPECT_EQ(aboveEvents->downs, 0);
    Tap({250, 200});
    EXPECT_EQ(belowEvents->downs, 1);
    EXPECT_EQ(aboveEvents->downs, 1);

    // Without a threshold the whole rectangle of the upper image catches taps.
    above->SetAlphaHitTestMinimumThreshold(0);
    Tap({150, 200});
    EXPECT_EQ(aboveEvents->downs, 2);
}

TEST_F(RaycastTest, TheCanvasWithTheHigherSortingOrderTakesTheTap) {
    Canvas* back = MakeCanvas("back", 0);
    Canvas* front = MakeCanvas("front", 5);
    auto* backEvents = MakeImage("back image", back, {0, 0, 540, 960})
                           ->gameObject()
                           ->AddComponent<PointerRecorder>();
    auto* frontEvents = MakeImage("front image", front, {0, 0, 540, 960})
                            ->gameObject()
                            ->AddComponent<PointerRecorder>();
    Step();

    Tap({270, 480});
    EXPECT_EQ(frontEvents->clicks, 1);
    EXPECT_EQ(backEvents->clicks, 0);

    // Now below the other canvas at 0, so the same tap changes hands.
    front->SetSortingOrder(-1);
    Tap({270, 480});
    EXPECT_EQ(backEvents->clicks, 1);

    // A switched-off canvas (a hidden view) takes nothing, whatever its order.
    back->SetEnabled(false);
    Tap({270, 480});
    EXPECT_EQ(backEvents->clicks, 1);
    // One click from the first tap and one from this last tap; the middle one went to the back
    // canvas.
    EXPECT_EQ(frontEvents->clicks, 2);

    std::vector<RaycastResult> hits = EventSystem::Current().RaycastAll({270, 480});
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].canvas, front);
}

TEST_F(RaycastTest, WithinACanvasLaterSiblingsAreOnTopAndNestedCanvasesSortOnTheirOwn) {
    Canvas* canvas = MakeCanvas("canvas");
    Image* first = MakeImage("first", canvas, {0, 0, 100, 100});
    Image* second = MakeImage("second", canvas, {0, 0, 100, 100});
    Step();
    std::vector<RaycastResult> hits = EventSystem::Current().RaycastAll({50, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, second);
    EXPECT_EQ(hits[1].graphic, first);

    // The first sibling is drawn first and so lies beneath the others. The order is read at once,
    // without a Step() in between.
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(EventSystem::Current().RaycastAll({50, 50})[0].graphic, first);

    // A nested canvas that overrides sorting goes by its own order, not by its place.
    auto* nested = second->gameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(1);
    EXPECT_EQ(EventSystem::Current().RaycastAll({50, 50})[0].graphic, second);
}

TEST_F(RaycastTest, ANonInteractableCanvasGroupLocksItsButtonsButStillCoversWhatIsBeneath) {
    Canvas* back = MakeCanvas("back", 0);
    auto* beneath =
        MakeImage("beneath", back, {0, 0, 540, 960})->gameObject()->AddComponent<PointerRecorder>();
    Canvas* view = MakeCanvas("view", 1);
    auto* group = view->gameObject()->AddComponent<CanvasGroup>();
    Image* image = MakeImage("button", view, {200, 400, 140, 80});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Step();

    Tap({270, 440});
    EXPECT_EQ(clicks, 1);

    group->SetInteractable(false);
    // The button's own flag is untouched; the answer also takes in the group above it.
    EXPECT_FALSE(button->IsInteractable());
    Tap({270, 440});
    EXPECT_EQ(clicks, 1);
    // The locked button still catches the tap, so nothing reaches the canvas beneath.
    EXPECT_EQ(beneath->downs, 0);

    // Not blocking ray-casts, the view lets the tap through to the canvas beneath.
    group->SetBlocksRaycasts(false);
    Tap({270, 440});
    EXPECT_EQ(clicks, 1);
    // This is the first tap to arrive here; the earlier two stopped at the view.
    EXPECT_EQ(beneath->downs, 1);
}

TEST_F(RaycastTest, HitsFollowTheElementsRotationAndScale) {
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* diamond = MakeElement("diamond", canvas, {0, 0, 100, 100});
    diamond->AddComponent<Image>();
    RectTransform* t = diamond->rectTransform();
    // Rotation and scale work about the pivot, so it goes to the centre, which is then placed at
    // (270, 480).
    t->SetPivot({0.5f, 0.5f});
    t->SetAnchoredPosition({270, 480});
    t->SetLocalRotation(45);
    t->SetLocalScale(Vector3{2, 1, 1});
    Step();
    EventSystem& events = EventSystem::Current();
    // Drawn as a 200 x 100 bar turned 45 degrees about (270, 480). The unturned bar would cover
    // 170..370 x 430..530: the misses lie inside that, the second hit outside it.
    const struct {
        Vector2 point;
        bool hit;
    } cases[] = {
        {{270, 480}, true},  {{333, 543}, true},  {{238, 512}, true},
        {{365, 440}, false}, {{180, 520}, false}, {{270, 590}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!events.RaycastAll(c.point).empty(), c.hit) << c.point.x << "," << c.point.y;
    }
}

}  // namespace
}  // namespace engine::ui::testing
