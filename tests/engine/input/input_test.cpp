#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/Actions.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

struct Frame {
    bool down, held, up;
};

class InputTest : public ::testing::Test {
protected:
    Frame Next() {
        input.BeginFrame();
        return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
    }

    InputSystem input;
};

TEST_F(InputTest, PressAndReleaseAreEachSeenForExactlyOneFrame) {
    input.InjectPointerDown({10, 20});
    Frame pressed = Next();
    Frame holding = Next();
    input.InjectPointerUp({12, 22});
    Frame released = Next();
    Frame idle = Next();

    EXPECT_TRUE(pressed.down && pressed.held && !pressed.up);
    EXPECT_TRUE(!holding.down && holding.held && !holding.up);
    EXPECT_TRUE(!released.down && !released.held && released.up);
    EXPECT_TRUE(!idle.down && !idle.held && !idle.up);
    EXPECT_EQ(input.mousePosition(), Vector2(12, 22));
}

TEST_F(InputTest, AClickWithinOneFrameReleasesInTheNextFrame) {
    input.InjectPointerDown({5, 5});
    input.InjectPointerUp({5, 5});
    input.InjectPointerDown({6, 6});

    Frame first = Next();
    Frame second = Next();
    Frame third = Next();

    EXPECT_TRUE(first.down && first.held);
    EXPECT_TRUE(second.up && !second.held);
    EXPECT_TRUE(third.down && third.held);
    EXPECT_EQ(input.mousePosition(), Vector2(6, 6));
}

TEST_F(InputTest, OtherButtonsAndTheWheelAreTheirOwn) {
    input.InjectPointerDown({1, 1}, 1);
    input.InjectWheel({0, 1});
    input.InjectWheel({0, 2});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 3));
    EXPECT_EQ(input.touchCount(), 0);  // a mouse press is not a touch

    input.BeginFrame();
    EXPECT_EQ(input.mouseScrollDelta(), Vector2::zero);
    EXPECT_FALSE(input.GetMouseButtonDown(7));
}

TEST_F(InputTest, TouchesReportPhaseAndMovementSinceTheLastFrame) {
    input.InjectTouchBegin(0, {100, 100});
    input.InjectTouchBegin(1, {200, 100});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, Vector2::zero);

    // Two moves of one finger within a frame add up; the other finger stays put.
    input.InjectTouchMove(1, {230, 100});
    input.InjectTouchMove(1, {250, 110});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, Vector2(50, 10));
    EXPECT_EQ(input.GetTouch(1).position, Vector2(250, 110));

    input.InjectTouchEnd(0, {90, 100});
    input.InjectTouchCancel(1);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(-10, 0));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);

    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TheFirstTouchDrivesThePrimaryPointer) {
    input.InjectTouchBegin(3, {10, 10});
    input.InjectTouchBegin(4, {50, 50});
    Frame began = Next();
    EXPECT_TRUE(began.down);
    EXPECT_EQ(input.mousePosition(), Vector2(10, 10));

    input.InjectTouchEnd(4, {50, 50});  // the second finger leaves the pointer alone
    input.InjectTouchMove(3, {20, 10});
    Frame moved = Next();
    EXPECT_TRUE(moved.held && !moved.up);
    EXPECT_EQ(input.mousePosition(), Vector2(20, 10));

    input.InjectTouchEnd(3, {25, 10});
    EXPECT_TRUE(Next().up);

    input.SetSimulateMouseWithTouches(false);
    input.InjectTouchBegin(5, {1, 1});
    EXPECT_FALSE(Next().held);
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, AFingerThatBeginsAndEndsInOneFrameEndsInTheNext) {
    input.InjectTouchBegin(0, {1, 1});
    input.InjectTouchEnd(0, {1, 1});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, BadIndicesAndUnknownFingersAreHarmless) {
    input.InjectTouchMove(9, {1, 1});
    input.InjectTouchEnd(9, {1, 1});
    input.InjectPointerDown({0, 0}, 5);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_FALSE(input.GetMouseButton(0));
}

// SDL events that name no window are placed on the configured screen.
class SdlEventTest : public InputTest {
protected:
    void SetUp() override { input.SetScreenSize(400, 800); }

    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.tfinger = {type, 0, 1, id, x, y, 0, 0, 1, 0};
        return event;
    }
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.button.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
};

TEST_F(SdlEventTest, MouseEventsFlipToYUpAndTouchCopiesAreDropped) {
    input.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 30, 700, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Next().down);

    input.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 30, 700));
    EXPECT_TRUE(Next().down);
    EXPECT_EQ(input.mousePosition(), Vector2(30, 100));

    SDL_Event wheel{};
    wheel.wheel = {SDL_MOUSEWHEEL, 0, 0, 0, 0, 1, SDL_MOUSEWHEEL_FLIPPED, 0.0f, 1.5f, 0, 0};
    input.HandleEvent(wheel);
    input.BeginFrame();
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, -1.5f));
}

TEST_F(SdlEventTest, FingersGetSmallIdsAndScreenPixels) {
    input.HandleEvent(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 9002, 0.5f, 1.0f));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 600));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, Vector2(200, 0));

    // A finger that lifts frees its id for the next one, once its end has been reported.
    input.HandleEvent(Finger(SDL_FINGERUP, 7001, 0.25f, 0.25f));
    input.BeginFrame();
    input.BeginFrame();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 5555, 0.0f, 0.0f));
    input.HandleEvent(Finger(SDL_FINGERMOTION, 9002, 0.5f, 0.5f));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 400));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).position, Vector2(0, 800));
}

TEST_F(SdlEventTest, QuitAndResizeReachTheirReaders) {
    int calls = 0;
    const int id = input.AddResizeListener([&](int, int) { ++calls; });
    SDL_Event resize{};
    resize.window.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    input.HandleEvent(resize);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.HandleEvent(quit);
    input.BeginFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(input.quitRequested());

    input.RemoveResizeListener(id);
    input.HandleEvent(resize);
    input.BeginFrame();
    EXPECT_EQ(calls, 1);
}

// The keys of play as SDL names them, keypad and layout variants included, reach the actions of
// the one table; Shift tells Tab from Shift+Tab.
TEST(InputActionTest, KeysReachTheirActions) {
    World world;
    InputSystem& input = InputSystem::Install(world);
    struct Case {
        SDL_Keycode sym;
        bool shift;
        Action action;
    } cases[] = {
        {SDLK_LEFT, false, Action::Left},      {SDLK_DOWN, false, Action::Down},
        {SDLK_TAB, false, Action::Next},       {SDLK_TAB, true, Action::Previous},
        {SDLK_SPACE, false, Action::Press},    {SDLK_h, false, Action::Hint},
        {SDLK_p, false, Action::Pause},        {SDLK_EQUALS, false, Action::ZoomIn},
        {SDLK_KP_PLUS, false, Action::ZoomIn}, {SDLK_KP_MINUS, false, Action::ZoomOut},
        {SDLK_0, false, Action::ZoomReset},    {SDLK_1, false, Action::Select1},
        {SDLK_KP_9, false, Action::Select9},   {SDLK_ESCAPE, false, Action::Back},
    };
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        if (c.shift) {
            event.key.keysym.sym = SDLK_LSHIFT;
            input.HandleEvent(event);
        }
        event.key.keysym.sym = c.sym;
        input.HandleEvent(event);
        world.Step(1 / 60.0f);
        EXPECT_TRUE(Input::GetActionDown(c.action)) << SDL_GetKeyName(c.sym);
        EXPECT_TRUE(input.keyPressedThisFrame());
        const Action other = c.action == Action::Next ? Action::Previous : Action::Next;
        EXPECT_FALSE(Input::GetActionDown(other)) << SDL_GetKeyName(c.sym);
        event.type = SDL_KEYUP;
        input.HandleEvent(event);
        event.key.keysym.sym = SDLK_LSHIFT;
        input.HandleEvent(event);
        world.Step(1 / 60.0f);
    }
}

// A controller plugged in during play is opened and read through SDL's controller layout, and
// let go of when it is pulled out. SDL's virtual joystick stands in for the pad.
TEST(InputPadTest, AControllerIsReadFromTheMomentItIsPluggedIn) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    World world;
    InputSystem& input = InputSystem::Install(world);
    world.Step(1 / 60.0f);
    EXPECT_EQ(input.padCount(), 0);

    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    world.Step(1 / 60.0f);
    EXPECT_EQ(input.padCount(), 1);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    world.Step(1 / 60.0f);
    EXPECT_TRUE(input.GetPadButtonDown(PadButton::Start));
    EXPECT_TRUE(Input::GetActionDown(Action::Pause));
    EXPECT_TRUE(Input::GetActionDown(Action::Menu));
    EXPECT_TRUE(Input::GetActionDown(Action::Right));  // the stick pushed right
    EXPECT_NEAR(input.padStick().x, 30000 / 32767.0f, 1e-3f);
    world.Step(1 / 60.0f);
    EXPECT_FALSE(input.GetPadButtonDown(PadButton::Start));
    EXPECT_TRUE(input.GetPadButton(PadButton::Start));

    // Pulled out while held: the button and the stick let go.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    world.Step(1 / 60.0f);
    world.Step(1 / 60.0f);
    EXPECT_EQ(input.padCount(), 0);
    EXPECT_FALSE(input.GetPadButton(PadButton::Start));
    EXPECT_EQ(input.padStick(), Vector2::zero);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A window wider than the canvas: points on it are mapped into the centred canvas, whose
// bottom-left is the origin; the bars around it lie outside (negative or past the width).
TEST_F(SdlEventTest, WindowPointsAreMappedIntoTheLetterboxedCanvas) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("letterbox", 0, 0, 400, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    input.SetCanvasAspect(0.5f);  // a canvas of 100 x 200 from x = 150

    SDL_Event press = Button(SDL_MOUSEBUTTONDOWN, 160, 50);
    press.button.windowID = SDL_GetWindowID(window);
    input.HandleEvent(press);
    input.BeginFrame();
    EXPECT_EQ(input.mousePosition(), Vector2(10, 150));

    SDL_Event finger = Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f);
    finger.tfinger.windowID = SDL_GetWindowID(window);
    input.HandleEvent(finger);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(-50, 50));  // on the left bar

    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Through a world: the hook runs first in the frame, so a component's Update sees the press.
class PressProbe : public Component {
public:
    int pressedFrames = 0;
    int touches = 0;

protected:
    void Update() override {
        if (Input::GetMouseButtonDown(0))
            ++pressedFrames;
        touches = Input::touchCount();
    }
};

TEST(InputWorldTest, AnInjectedPressReachesUpdateOnce) {
    World world;
    InputSystem& input = InputSystem::Install(world);
    EXPECT_EQ(&InputSystem::Install(world), &input);
    auto* probe = GameObject::Create("probe")->AddComponent<PressProbe>();

    input.InjectPointerDown({1, 1});
    input.InjectTouchBegin(0, {1, 1});
    for (int frame = 0; frame < 3; ++frame) world.Step(1 / 60.0f);

    EXPECT_EQ(probe->pressedFrames, 1);
    EXPECT_EQ(probe->touches, 1);
}

TEST(InputWorldTest, WithoutAnInputSystemThereIsNoInput) {
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2::zero);
}

}  // namespace
}  // namespace engine
