#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "support/UiTest.h"

namespace engine::ui::testing {
namespace {

// A 400 x 600 viewport at (70, 180) over a grid of 100 x 100 tiles, three a row, whose content
// grows downwards from the viewport's top as tiles are added.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        Canvas* canvas = MakeCanvas("canvas");
        GameObject* view = MakeElement("scroll view", canvas, {70, 180, 400, 600});
        view->AddComponent<Image>()->SetColor(Color::black);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* contentObject = GameObject::CreateUI("content", view->transform());
        content = contentObject->rectTransform();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        grid = contentObject->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {20, 20};
        grid->padding = {20, 20, 10, 10};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 3;
        auto* fitter = contentObject->AddComponent<ContentSizeFitter>();
        fitter->verticalFit = FitMode::PreferredSize;
        scroll->SetContent(content);
        scroll->onValueChanged.AddListener([this](Vector2) { ++changes; });
    }

    void AddTiles(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* tile = GameObject::CreateUI("tile", content);
            tile->AddComponent<Image>();
            tiles.push_back(tile);
        }
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<GameObject*> tiles;
    int changes = 0;
};

TEST_F(ScrollTest, TheGridPlacesActiveTilesRowByRowAndTheContentGrowsWithThem) {
    AddTiles(8);
    tiles[1]->SetActive(false);  // takes no cell
    Step();
    // Seven tiles in three columns: three rows of 100 with 20 between, 10 above and below.
    EXPECT_FLOAT_EQ(content->rect().height, 10 + 3 * 100 + 2 * 20 + 10);
    const struct {
        int tile;
        Rect onScreen;
    } cases[] = {
        {0, {70 + 20, 780 - 10 - 100, 100, 100}},  {2, {70 + 140, 780 - 10 - 100, 100, 100}},
        {3, {70 + 260, 780 - 10 - 100, 100, 100}}, {4, {70 + 20, 780 - 130 - 100, 100, 100}},
        {7, {70 + 20, 780 - 250 - 100, 100, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tiles[c.tile]->rectTransform()->worldRect(), c.onScreen) << "tile " << c.tile;
    }

    grid->startCorner = Corner::UpperRight;
    Step();
    EXPECT_EQ(tiles[0]->rectTransform()->worldRect().x, 70 + 260);
}

TEST_F(ScrollTest, DraggingScrollsTheContentAndItKeepsGoingAfterTheRelease) {
    AddTiles(30);  // ten rows: 1190 high in a 600 view
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    Drag({270, 300}, {270, 500}, 4);
    float released = content->anchoredPosition().y;
    EXPECT_GT(released, 150);  // followed the pointer up (beyond the 10-pixel threshold)
    EXPECT_GT(scroll->velocity().y, 0);
    Step(10);
    float coasted = content->anchoredPosition().y;
    EXPECT_GT(coasted, released);
    Step(300);
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
    EXPECT_GT(changes, 0);

    scroll->SetVerticalNormalizedPosition(0);  // the bottom row at the bottom of the view
    EXPECT_NEAR(tiles.back()->rectTransform()->worldRect().y, 180 + 10, 0.5f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(tiles.front()->rectTransform()->worldRect().yMax(), 780 - 10, 0.5f);
}

TEST_F(ScrollTest, PulledPastTheTopItSpringsBack) {
    AddTiles(30);
    Step();
    input->InjectPointerDown({270, 500});
    Step();
    input->InjectPointerMove({270, 300});
    Step();
    input->InjectPointerMove({270, 200});
    Step();
    // Dragged 300 down at the top edge: the content follows less than the pointer.
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -300);
    input->InjectPointerUp({270, 200});
    Step(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
    AddTiles(30);
    int clicks = 0;
    tiles[0]->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Step();
    Vector2 onTile = tiles[0]->rectTransform()->worldRect().center();
    Drag(onTile, onTile + Vector2{0, 120});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition().y, 50);

    scroll->SetVerticalNormalizedPosition(1);
    Step();
    Tap(tiles[0]->rectTransform()->worldRect().center());
    EXPECT_EQ(clicks, 1);
    // A tile below the viewport is clipped away from taps as it is from the screen.
    int hiddenClicks = 0;
    tiles[15]->AddComponent<Button>()->onClick.AddListener([&] { ++hiddenClicks; });
    Rect hidden = tiles[15]->rectTransform()->worldRect();
    ASSERT_LT(hidden.yMax(), 180);
    ASSERT_GT(hidden.yMax(), 0);
    Tap(hidden.center());
    EXPECT_EQ(hiddenClicks, 0);
}

using LayoutTest = UiTest;

TEST_F(LayoutTest, AVerticalGroupStacksItsChildrenAndAFitterTakesTheirHeight) {
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* column = MakeElement("column", canvas, {100, 100, 300, 0});
    column->rectTransform()->SetPivot({0, 1});
    column->rectTransform()->SetAnchoredPosition({100, 800});  // top-left at (100, 800)
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    group->childAlignment = TextAnchor::UpperCenter;
    column->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    const float heights[] = {50, 80, 30};
    std::vector<RectTransform*> rows;
    for (float height : heights) {
        rows.push_back(
            MakeElement("row", column->GetComponent<VerticalLayoutGroup>(), {0, 0, 100, height})
                ->rectTransform());
    }
    MakeElement("hidden", group, {0, 0, 100, 500})->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(column->rectTransform()->rect().height, 20 + 50 + 5 + 80 + 5 + 30 + 20);
    EXPECT_EQ(rows[0]->worldRect(), (Rect{200, 800 - 20 - 50, 100, 50}));
    EXPECT_EQ(rows[1]->worldRect(), (Rect{200, 800 - 75 - 80, 100, 80}));
    EXPECT_EQ(rows[2]->worldRect(), (Rect{200, 800 - 160 - 30, 100, 30}));

    group->childForceExpand = true;  // rows as wide as the column inside its padding
    Step();
    EXPECT_EQ(rows[1]->worldRect(), (Rect{110, 800 - 75 - 80, 280, 80}));
}

}  // namespace
}  // namespace engine::ui::testing
