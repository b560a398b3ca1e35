#pragma once

// Pointer and touch input, read once per frame.
//
// `InputSystem` is a service of the World: installed, it runs first in phase EarlyUpdate, takes
// every event that arrived since the last frame (SDL's, while the video subsystem runs, and those
// injected by tests and scenarios) and turns them into this frame's state. `Input` is the static
// facade the game reads, in the manner of the usual component engines:
//
//   if (Input::GetMouseButtonDown(0)) holdStart = Time::time();
//   if (Input::touchCount() == 2) { Touch a = Input::GetTouch(0), b = Input::GetTouch(1); ... }
//
// Coordinates are window pixels, y-up, origin at the bottom-left of the canvas the game draws in
// (SDL's y-down points, and its normalised finger positions, are converted here, high-DPI and
// letterbox bars included).
//
// The mouse is the primary pointer. A mouse press is never a touch, so on the desktop touchCount()
// stays 0; a touch, though, also drives mouse button 0 while `simulateMouseWithTouches` is on (the
// default), so code written for the primary pointer works on touch screens. SDL's own mouse events
// synthesised from touches are dropped so a finger is not counted twice.
//
// Every press and release is seen for exactly one frame: when events of one frame would press and
// release the same button (or begin and end the same finger), the later ones wait for the next
// frame. Main thread only.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys the game reads. A phone's back key arrives as Escape; either Enter key as Enter;
// either Alt or Shift key as Alt or Shift; the keypad's digits, plus and minus as the main ones
// (`=`, the unshifted `+` of most layouts, is Plus too).
enum class Key {
    Escape,
    Enter,
    F3,
    F11,
    Alt,
    Shift,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Space,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    H,
    P,
    Plus,
    Minus,
    Count
};

// A game controller's buttons, by where they sit on an Xbox-style pad (SDL's GameController
// layout): A is the bottom face button, B the right one.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// The left stick pushed past half way, as if it were four more buttons.
enum class StickDirection { Left, Right, Up, Down, Count, None = Count };

struct Touch {
    int fingerId = 0;       // small and stable while the finger is down; reused afterwards
    Vector2 position;       // window pixels, y-up
    Vector2 deltaPosition;  // movement since the last frame (zero in the frame it began)
    TouchPhase phase = TouchPhase::Began;
};

class InputSystem {
public:
    // Runs before every other EarlyUpdate hook.
    static constexpr int kPriority = -10000;
    static constexpr int kButtonCount = 3;  // 0 left, 1 right, 2 middle

    // Makes an input system a service of the world and registers its EarlyUpdate hook; a world
    // that has one keeps it.
    static InputSystem& Install(World& world);
    // The input system of the current world, or null.
    static InputSystem* Current();

    // Pixel size used to place SDL's normalised finger positions and to flip y when the event
    // names no window (headless runs feeding SDL events). Defaults to 540x960.
    void SetScreenSize(int width, int height);
    // Window positions are mapped into the canvas a renderer of this aspect draws in (see
    // FitCanvas); 0, the default, maps the whole window.
    void SetCanvasAspect(float widestAspect) { canvasAspect_ = widestAspect; }

    // Injected events take effect in the next frame's EarlyUpdate. Points are window pixels, y-up.
    void InjectPointerDown(Vector2 point, int button = 0);
    void InjectPointerMove(Vector2 point);
    void InjectPointerUp(Vector2 point, int button = 0);
    void InjectWheel(Vector2 delta);
    void InjectTouchBegin(int fingerId, Vector2 point);
    void InjectTouchMove(int fingerId, Vector2 point);
    void InjectTouchEnd(int fingerId, Vector2 point);
    void InjectTouchCancel(int fingerId);
    void InjectKeyDown(Key key);
    void InjectKeyUp(Key key);
    // A controller's button, and its left stick (-1 to 1 on each axis, y up).
    void InjectPadDown(PadButton button);
    void InjectPadUp(PadButton button);
    void InjectPadStick(Vector2 stick);
    // The window gained or lost the keyboard focus.
    void InjectFocus(bool focused);
    // The window was minimised (it loses the focus too) or restored (it has the focus again).
    // While it is minimised the game is suspended (World.h), as an app in the background is.
    void InjectMinimised(bool minimised);

    InputSystem() = default;
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Translates one SDL event into the queue (the frame hook calls it for every polled event).
    void HandleEvent(const SDL_Event& event);
    // Sleeps up to `seconds`, or until the window system has an event for the game (a press, a
    // key, the focus), which the next frame then reads. Without video, a plain sleep.
    void WaitForEvent(double seconds);

    // The EarlyUpdate hook: polls SDL when its video subsystem runs, then applies queued events.
    void BeginFrame();

    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseScrollDelta() const { return scrollDelta_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Like the mouse buttons: a press or release is seen for exactly one frame.
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    bool GetPadButtonDown(PadButton button) const;
    bool GetPadButton(PadButton button) const;
    // The left stick of the controllers, the strongest of them, inside a small dead zone read as
    // zero.
    Vector2 padStick() const { return padStick_; }
    bool GetStickDown(StickDirection direction) const;
    bool GetStick(StickDirection direction) const;
    // How many game controllers are connected (opened when they are plugged in, closed when
    // they go).
    int padCount() const { return static_cast<int>(pads_.size()); }
    // Whether this frame had a press of a key or controller button, or pointer input: the focus
    // ring shows after the one and hides after the other.
    bool keyPressedThisFrame() const { return keyPressed_; }
    bool pointerUsedThisFrame() const { return pointerUsed_; }
    // The window has the keyboard focus and is not minimised (always, headless).
    bool focused() const { return focused_; }
    bool minimised() const { return minimised_; }
    // Touches in the order they began; an index out of range gives a default Touch (logged).
    Touch GetTouch(int index) const;

    bool simulateMouseWithTouches() const { return simulateMouseWithTouches_; }
    void SetSimulateMouseWithTouches(bool on) { simulateMouseWithTouches_ = on; }

    // Window-system requests. quitRequested() stays true once the window was asked to close.
    bool quitRequested() const { return quitRequested_; }
    // Called during EarlyUpdate with the window's new size in pixels.
    using ResizeListener = std::function<void(int width, int height)>;
    int AddResizeListener(ResizeListener listener);
    void RemoveResizeListener(int id);

private:
    enum class EventKind {
        ButtonDown,
        ButtonUp,
        Move,
        Wheel,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Resize,
        Quit,
        KeyDown,
        KeyUp,
        Focus,
        Blur,
        Minimise,
        Restore,
        PadDown,
        PadUp,
        PadStick
    };
    struct Event {
        EventKind kind;
        Vector2 point;  // wheel: the delta; resize: the size
        int id = 0;     // button or finger
    };
    struct ButtonState {
        bool held = false, down = false, up = false;
        bool changed() const { return down || up; }
    };
    struct Finger {
        Touch touch;
        Vector2 frameStart;  // where it was when this frame began
        bool changed;        // began or ended in this frame
    };
    struct SdlFinger {
        long long sdlId;
        int fingerId;
    };

    void StartFrame();
    bool WaitsForNextFrame(const Event& event) const;
    bool DrivesMouse(const Event& event) const;
    void Apply(const Event& event);
    void ApplyButton(int button, bool pressed);
    void ApplyTouchEnd(const Event& event);
    void FinishTouches();
    Finger* FindFinger(int fingerId);
    const Finger* FindFinger(int fingerId) const;
    bool QueueButton(EventKind kind, Vector2 point, int button);
    // SDL's finger ids are 64-bit and arbitrary: each finger down gets the smallest free id.
    int FingerFor(long long sdlId, bool allocate);
    Vector2 ToScreen(unsigned windowId, float x, float y) const;
    Vector2 PixelSize(unsigned windowId) const;

    std::vector<Event> queue_;
    ButtonState buttons_[kButtonCount];
    ButtonState keys_[static_cast<int>(Key::Count)];
    ButtonState padButtons_[static_cast<int>(PadButton::Count)];
    Vector2 padStick_;
    ButtonState stickDirections_[static_cast<int>(StickDirection::Count)];
    std::vector<Vector2> padSticks_;           // raw, per open controller, in the order of pads_
    std::vector<std::pair<int, void*>> pads_;  // SDL instance id, SDL_GameController
    bool keyPressed_ = false;
    bool padsTried_ = false;
    bool pointerUsed_ = false;
    void OpenPad(int deviceIndex);
    void ClosePad(int instanceId);
    void ReadStick();
    bool focused_ = true;
    bool minimised_ = false;
    Vector2 mousePosition_;
    Vector2 scrollDelta_;
    std::vector<Finger> touches_;  // in the order they began
    std::vector<SdlFinger> sdlFingers_;
    int mouseFinger_ = -1;  // the touch that drives mouse button 0, or -1
    bool simulateMouseWithTouches_ = true;
    bool quitRequested_ = false;
    Vector2 screenSize_{540, 960};
    float canvasAspect_ = 0;
    std::vector<std::pair<int, ResizeListener>> resizeListeners_;
    int nextListenerId_ = 1;
};

enum class Action;  // engine/input/Actions.h

// The static facade over the current world's InputSystem. With none installed it reads as no
// input at all.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetPadButtonDown(PadButton button);
    static bool GetPadButton(PadButton button);
    static Vector2 padStick();
    // The actions of engine/input/Actions.h: pressed in this frame, or held.
    static bool GetActionDown(Action action);
    static bool GetAction(Action action);
    static bool focused();
    static bool quitRequested();
};

}  // namespace engine
