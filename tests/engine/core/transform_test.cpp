/*
 * Checks the transform tree from both sides: the order of siblings, and how local values combine
 * with the parents' into world values. Objects made with GameObject::Create join the tree under a
 * given parent or among the scene's roots. The tests then move, scale, turn or reparent them and
 * read the result back through the opposite side, for example setting a world position and reading
 * the local one. Each test opens a World first, since the objects and the active scene live in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using ::testing::ElementsAreArray;

// Compares axis by axis with a small tolerance, because rotation goes through inexact float
// arithmetic. A NaN on any axis fails the match, as its comparison is false.
MATCHER_P(Near, expected, "") {
    return std::abs(arg.x - expected.x) < 1e-4f && std::abs(arg.y - expected.y) < 1e-4f &&
           std::abs(arg.z - expected.z) < 1e-4f;
}

std::vector<std::string> ChildNames(const Transform* parent) {
    std::vector<std::string> names;
    for (const Transform* child : parent->children()) {
        names.push_back(child->GetName());
    }
    return names;
}

struct SiblingMoves {
    const char* what;
    // The child number is the order of creation, not the current place, so it names the same
    // button after earlier moves.
    std::vector<std::pair<int, int>> moves;  // {child, index}: SetSiblingIndex, in this order
    std::vector<std::string> order;
};

class SiblingOrderTest : public ::testing::TestWithParam<SiblingMoves> {};

TEST_P(SiblingOrderTest, EachMoveShiftsTheOthers) {
    World world;
    Transform* panel = GameObject::Create("panel")->transform();
    std::vector<Transform*> buttons;
    for (int i = 0; i < 4; ++i) {
        // Each button is named after its creation number, which lets the expected orders read as
        // lists of digits.
        buttons.push_back(GameObject::Create(std::to_string(i), panel)->transform());
    }
    for (auto [child, index] : GetParam().moves) {
        buttons[child]->SetSiblingIndex(index);
    }
    EXPECT_THAT(ChildNames(panel), ElementsAreArray(GetParam().order));
    // The parent's list and each child's own index must agree after the moves, not just the names.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel->GetChild(i)->GetSiblingIndex(), i);
    }
}

// A move takes the child out and puts it back at the index. Shuffle goes 0123, 1203, 2031, 0231,
// 3021. An index below zero means first and one past the end means last: clamped goes 0123, 2013,
// 2130. The lambda names each case after its what field, so those texts must stay unique and be
// valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Moves, SiblingOrderTest,
    ::testing::Values(
        // Applied one after another, the moves do not end in the order of the targets.
        SiblingMoves{"shuffle", {{0, 2}, {1, 3}, {2, 1}, {3, 0}}, {"3", "0", "2", "1"}},
        SiblingMoves{"forward", {{0, 2}}, {"1", "2", "0", "3"}},
        SiblingMoves{"backward", {{3, 1}}, {"0", "3", "1", "2"}},
        SiblingMoves{"clamped", {{2, -5}, {0, 99}}, {"2", "1", "3", "0"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(TransformTest, SiblingOrderOfRootsIsTheScenes) {
    World world;
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    // The roots go from a, b to b, a here, and the second call turns them back, which puts a in
    // front again.
    a->SetAsLastSibling();
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    b->SetAsLastSibling();
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().front(), a->gameObject());
}

TEST(TransformTest, WorldSpaceComposesRotationScaleAndOffset) {
    World world;
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({10, 0, 1});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 3, 1});
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({1, 1, 0});
    child->SetLocalRotation(30);

    // x goes to +y (scaled 2), y goes to -x (scaled 3).
    EXPECT_THAT(child->position(), Near(Vector3(7, 2, 1)));
    EXPECT_FLOAT_EQ(child->rotation(), 120);
    EXPECT_THAT(child->lossyScale(), Near(Vector3(2, 3, 1)));
    EXPECT_THAT(parent->InverseTransformPoint(child->position()), Near(Vector3(1, 1, 0)));
    // A vector takes the scale and the rotation but not the offset: (1, 0, 0) becomes (2, 0, 0),
    // then (0, 2, 0).
    EXPECT_THAT(parent->TransformVector({1, 0, 0}), Near(Vector3(0, 2, 0)));

    // The way back undoes the steps in reverse: minus the offset gives (0, 4), turning by -90
    // degrees gives (4, 0), and dividing by the scale gives (2, 0).
    child->SetPosition({10, 4, 1});
    EXPECT_THAT(child->localPosition(), Near(Vector3(2, 0, 0)));
    child->SetRotation(0);
    EXPECT_FLOAT_EQ(child->localRotation(), -90);
}

TEST(TransformTest, ZeroScaleParentMapsBackToTheOrigin) {
    World world;
    Transform* parent = GameObject::Create("popup")->transform();
    parent->SetLocalScale(0);
    Transform* child = GameObject::Create("child", parent)->transform();
    // Scale 0 cannot be divided out, so the local position must come back as zero rather than
    // infinite or NaN.
    child->SetPosition({5, 5, 0});
    EXPECT_THAT(child->localPosition(), Near(Vector3(0, 0, 0)));
}

TEST(TransformTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    World world;
    Transform* holder = GameObject::Create("holder")->transform();
    holder->SetLocalPosition({5, 5, 0});
    holder->SetLocalScale(2);
    holder->SetLocalRotation(45);
    Transform* item = GameObject::Create("item")->transform();
    item->SetLocalPosition({1, 2, 0});

    // By default the local values are rewritten to cancel the new parent's: here the local scale
    // becomes 0.5 and the local rotation -45.
    item->SetParent(holder);
    EXPECT_THAT(item->position(), Near(Vector3(1, 2, 0)));
    EXPECT_NEAR(item->rotation(), 0, 1e-4);
    EXPECT_THAT(item->lossyScale(), Near(Vector3(1, 1, 1)));

    // With false the local numbers stay and the item jumps in the world. As a root it has no
    // parent to apply, so world and local position are equal.
    item->SetParent(nullptr, false);
    EXPECT_THAT(item->position(), item->localPosition());
    EXPECT_EQ(item->GetSiblingIndex(), 1) << "back among the roots, last";

    item->SetParent(holder, false);
    EXPECT_THAT(item->position(), Near(holder->TransformPoint(item->localPosition())));
}

TEST(TransformTest, RefusesToParentUnderItsOwnDescendant) {
    World world;
    LogCapture log;
    Transform* top = GameObject::Create("top")->transform();
    Transform* below = GameObject::Create("below", top)->transform();
    // Either call would close a loop in the tree, which walks up through the parents could never
    // leave. Both must change nothing on either side of the link.
    top->SetParent(below);
    top->SetParent(top);
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_EQ(below->parent(), top);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot go under its own descendant"));
}

TEST(TransformTest, FindFollowsAPathOfChildNames) {
    World world;
    Transform* root = GameObject::Create("root")->transform();
    Transform* panel = GameObject::Create("Panel", root)->transform();
    Transform* button = GameObject::Create("Button", panel)->transform();
    // Each part between slashes names a direct child of the object found so far, starting below
    // root itself.
    EXPECT_EQ(root->Find("Panel/Button"), button);
    EXPECT_EQ(root->Find("Panel"), panel);
    EXPECT_EQ(root->Find("Button"), nullptr) << "direct children only";
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_TRUE(button->IsChildOf(root));
    EXPECT_EQ(button->root(), root);
}

}  // namespace
}  // namespace engine
