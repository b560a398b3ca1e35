// The map's camera is off exactly while a screen that hides the whole map is on.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/map/MapCover.h"
#include "tests/game/core/GameWorld.h"

namespace game::test {
namespace {

class Screen : public UIView {};

class MapCoverTest : public GameWorld {};

TEST_F(MapCoverTest, TheCameraIsOffWhileAnyCoveringScreenIsOn) {
    std::vector<Screen*> screens;
    for (const char* name : {"Menu", "Quiz"}) {
        engine::GameObject* object = engine::GameObject::CreateUI(name);
        object->AddComponent<engine::ui::Canvas>();
        object->AddComponent<engine::ui::CanvasGroup>();
        screens.push_back(object->AddComponent<Screen>());
    }
    engine::GameObject* rig = engine::GameObject::Create("CameraMap");
    auto* camera = rig->AddComponent<engine::Camera>();
    rig->AddComponent<MapCover>()->coveringViews = {screens[0], screens[1]};
    Step();
    EXPECT_TRUE(camera->enabled());

    screens[0]->Show();
    Step();
    EXPECT_FALSE(camera->enabled());
    // From one covering screen to the other within a frame: still off.
    screens[0]->Hide();
    screens[1]->Show();
    Step();
    EXPECT_FALSE(camera->enabled());
    screens[1]->Hide();
    Step();
    EXPECT_TRUE(camera->enabled());
}

}  // namespace
}  // namespace game::test
