#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Letterbox.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// SDL numbers buttons 1 left, 2 middle, 3 right; ours are 0 left, 1 right, 2 middle.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

std::optional<Key> KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F11:
            return Key::F11;
        case SDLK_LALT:
        case SDLK_RALT:
            return Key::Alt;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_h:
            return Key::H;
        case SDLK_p:
            return Key::P;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        default:
            break;
    }
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_KP_1));
    if (key == SDLK_KP_0)
        return Key::Digit0;
    return std::nullopt;
}

// SDL's controller layout to ours; the buttons the game has no use for are left out.
std::optional<PadButton> PadButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// A resting stick reads a little off centre.
constexpr float kStickDeadZone = 0.2f;
// Pushed past this, the stick is a direction.
constexpr float kStickDirection = 0.5f;

float StickAxis(Sint16 value) {
    const float axis = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    return std::fabs(axis) < kStickDeadZone ? 0.0f : axis;
}

}  // namespace

InputSystem& InputSystem::Install(World& world) {
    if (InputSystem* existing = world.GetService<InputSystem>())
        return *existing;
    InputSystem* input = world.SetService(std::make_unique<InputSystem>());
    world.AddHook(FramePhase::EarlyUpdate, kPriority, [&world] {
        if (InputSystem* current = world.GetService<InputSystem>())
            current->BeginFrame();
    });
    world.AddSuspender([&world] {
        const InputSystem* current = world.GetService<InputSystem>();
        return current && current->minimised();
    });
    return *input;
}

InputSystem* InputSystem::Current() {
    World* world = World::Current();
    return world ? world->GetService<InputSystem>() : nullptr;
}

void InputSystem::SetScreenSize(int width, int height) {
    screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

bool InputSystem::QueueButton(EventKind kind, Vector2 point, int button) {
    if (button < 0 || button >= kButtonCount) {
        Log::Error("input: there is no mouse button {}", button);
        return false;
    }
    queue_.push_back({kind, point, button});
    return true;
}

void InputSystem::InjectPointerDown(Vector2 point, int button) {
    QueueButton(EventKind::ButtonDown, point, button);
}
void InputSystem::InjectPointerUp(Vector2 point, int button) {
    QueueButton(EventKind::ButtonUp, point, button);
}
void InputSystem::InjectPointerMove(Vector2 point) {
    queue_.push_back({EventKind::Move, point});
}
void InputSystem::InjectWheel(Vector2 delta) {
    queue_.push_back({EventKind::Wheel, delta});
}
void InputSystem::InjectTouchBegin(int fingerId, Vector2 point) {
    queue_.push_back({EventKind::TouchBegin, point, fingerId});
}
void InputSystem::InjectTouchMove(int fingerId, Vector2 point) {
    queue_.push_back({EventKind::TouchMove, point, fingerId});
}
void InputSystem::InjectTouchEnd(int fingerId, Vector2 point) {
    queue_.push_back({EventKind::TouchEnd, point, fingerId});
}
void InputSystem::InjectTouchCancel(int fingerId) {
    queue_.push_back({EventKind::TouchCancel, {}, fingerId});
}

void InputSystem::InjectKeyDown(Key key) {
    queue_.push_back({EventKind::KeyDown, {}, static_cast<int>(key)});
}
void InputSystem::InjectKeyUp(Key key) {
    queue_.push_back({EventKind::KeyUp, {}, static_cast<int>(key)});
}
void InputSystem::InjectPadDown(PadButton button) {
    queue_.push_back({EventKind::PadDown, {}, static_cast<int>(button)});
}
void InputSystem::InjectPadUp(PadButton button) {
    queue_.push_back({EventKind::PadUp, {}, static_cast<int>(button)});
}
void InputSystem::InjectPadStick(Vector2 stick) {
    queue_.push_back({EventKind::PadStick, stick});
}

InputSystem::~InputSystem() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

void InputSystem::OpenPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warn("input: controller {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (std::ranges::any_of(pads_, [id](const auto& entry) { return entry.first == id; })) {
        SDL_GameControllerClose(pad);  // opened already: SDL counts the opens
        return;
    }
    const char* name = SDL_GameControllerName(pad);
    Log::Info("input: controller connected: {}", name ? name : "unnamed");
    pads_.emplace_back(id, pad);
    padSticks_.emplace_back();
}

void InputSystem::ClosePad(int instanceId) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].first != instanceId)
            continue;
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pads_[i].second));
        pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
        padSticks_.erase(padSticks_.begin() + static_cast<std::ptrdiff_t>(i));
        Log::Info("input: controller disconnected");
        // Whatever it held is let go.
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
            if (padButtons_[b].held)
                InjectPadUp(static_cast<PadButton>(b));
        ReadStick();
        return;
    }
}

void InputSystem::InjectFocus(bool focused) {
    queue_.push_back({focused ? EventKind::Focus : EventKind::Blur});
}

void InputSystem::InjectMinimised(bool minimised) {
    queue_.push_back({minimised ? EventKind::Minimise : EventKind::Restore});
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats its down event; only the first press counts.
            if (const auto key = KeyFromSdl(event.key.keysym.sym); key && !event.key.repeat) {
                event.type == SDL_KEYDOWN ? InjectKeyDown(*key) : InjectKeyUp(*key);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            const int button = ButtonFromSdl(b.button);
            if (b.which == SDL_TOUCH_MOUSEID || button < 0)
                return;
            QueueButton(b.state == SDL_PRESSED ? EventKind::ButtonDown : EventKind::ButtonUp,
                        ToScreen(b.windowID, static_cast<float>(b.x), static_cast<float>(b.y)),
                        button);
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return;
            InjectPointerMove(ToScreen(event.motion.windowID, static_cast<float>(event.motion.x),
                                       static_cast<float>(event.motion.y)));
            return;
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& w = event.wheel;
            if (w.which == SDL_TOUCH_MOUSEID)
                return;
            const float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InjectWheel(Vector2{w.preciseX, w.preciseY} * flip);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const Vector2 size = PixelSize(f.windowID);
            const CanvasArea area =
                FitCanvas(static_cast<int>(size.x), static_cast<int>(size.y), canvasAspect_);
            const Vector2 point{f.x * size.x - static_cast<float>(area.x),
                                static_cast<float>(area.y + area.height) - f.y * size.y};
            const int id = FingerFor(f.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0)
                return;
            if (event.type == SDL_FINGERDOWN) {
                InjectTouchBegin(id, point);
            } else if (event.type == SDL_FINGERMOTION) {
                InjectTouchMove(id, point);
            } else {
                InjectTouchEnd(id, point);
                std::erase_if(sdlFingers_, [&](const SdlFinger& s) { return s.fingerId == id; });
            }
            return;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    queue_.push_back({EventKind::Resize, PixelSize(event.window.windowID)});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    InjectFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    InjectMinimised(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    InjectFocus(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    InjectMinimised(false);
                    break;
                default:
                    break;
            }
            return;
        case SDL_QUIT:
            queue_.push_back({EventKind::Quit});
            return;
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = PadButtonFromSdl(event.cbutton.button))
                event.type == SDL_CONTROLLERBUTTONDOWN ? InjectPadDown(*button)
                                                       : InjectPadUp(*button);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            const SDL_ControllerAxisEvent& a = event.caxis;
            for (size_t i = 0; i < pads_.size(); ++i) {
                if (pads_[i].first != a.which)
                    continue;
                if (a.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    padSticks_[i].x = StickAxis(a.value);
                else if (a.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    padSticks_[i].y = -StickAxis(a.value);  // SDL's y points down
                else
                    return;
                ReadStick();
            }
            return;
        }
        default:
            return;
    }
}

int InputSystem::FingerFor(long long sdlId, bool allocate) {
    for (const SdlFinger& finger : sdlFingers_)
        if (finger.sdlId == sdlId)
            return finger.fingerId;
    if (!allocate)
        return -1;
    int id = 0;
    auto taken = [&](int candidate) {
        return std::ranges::any_of(sdlFingers_, [&](auto& s) { return s.fingerId == candidate; }) ||
               FindFinger(candidate) != nullptr;
    };
    while (taken(id)) ++id;
    sdlFingers_.push_back({sdlId, id});
    return id;
}

Vector2 InputSystem::PixelSize(unsigned windowId) const {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return screenSize_;
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 InputSystem::ToScreen(unsigned windowId, float x, float y) const {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return {x, screenSize_.y - y};
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(window, &points, &pointsHigh);
    const Vector2 pixels = PixelSize(windowId);
    const float scaleX = points > 0 ? pixels.x / points : 1;
    const float scaleY = pointsHigh > 0 ? pixels.y / pointsHigh : 1;
    const CanvasArea area = FitCanvas(points, pointsHigh, canvasAspect_);
    return {(x - static_cast<float>(area.x)) * scaleX,
            (static_cast<float>(area.y + area.height) - y) * scaleY};
}

void InputSystem::WaitForEvent(double seconds) {
    if (seconds <= 0) {
        return;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Delay(static_cast<Uint32>(seconds * 1000));
        return;
    }
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
}

void InputSystem::ReadStick() {
    Vector2 strongest;
    for (const Vector2& stick : padSticks_)
        if (stick.sqrMagnitude() > strongest.sqrMagnitude())
            strongest = stick;
    queue_.push_back({EventKind::PadStick, strongest});
}

void InputSystem::BeginFrame() {
    StartFrame();
    // Controllers come with a window: a headless run reads only what a test injects. Plugged in
    // before or during play, each arrives as an added device.
    if (SDL_WasInit(SDL_INIT_VIDEO) && !SDL_WasInit(SDL_INIT_GAMECONTROLLER) && !padsTried_) {
        padsTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Warn("input: no game controllers: {}", SDL_GetError());
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    size_t applied = 0;
    while (applied < queue_.size() && !WaitsForNextFrame(queue_[applied])) Apply(queue_[applied++]);
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
    FinishTouches();
}

void InputSystem::StartFrame() {
    for (ButtonState& button : buttons_) button.down = button.up = false;
    for (ButtonState& key : keys_) key.down = key.up = false;
    for (ButtonState& button : padButtons_) button.down = button.up = false;
    for (ButtonState& direction : stickDirections_) direction.down = direction.up = false;
    keyPressed_ = pointerUsed_ = false;
    scrollDelta_ = Vector2::zero;
    std::erase_if(touches_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& finger : touches_) {
        finger.frameStart = finger.touch.position;
        finger.changed = false;
    }
}

bool InputSystem::DrivesMouse(const Event& event) const {
    if (!simulateMouseWithTouches_)
        return false;
    if (event.kind == EventKind::TouchBegin)
        return mouseFinger_ < 0;
    return event.id == mouseFinger_;
}

bool InputSystem::WaitsForNextFrame(const Event& event) const {
    switch (event.kind) {
        case EventKind::ButtonDown:
        case EventKind::ButtonUp:
            return buttons_[event.id].changed();
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            return keys_[event.id].changed();
        case EventKind::PadDown:
        case EventKind::PadUp:
            return padButtons_[event.id].changed();
        case EventKind::TouchBegin:
        case EventKind::TouchEnd:
        case EventKind::TouchCancel: {
            const Finger* finger = FindFinger(event.id);
            return (finger && finger->changed) || (DrivesMouse(event) && buttons_[0].changed());
        }
        default:
            return false;
    }
}

void InputSystem::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::ButtonDown:
        case EventKind::ButtonUp:
            mousePosition_ = event.point;
            pointerUsed_ = pointerUsed_ || event.kind == EventKind::ButtonDown;
            ApplyButton(event.id, event.kind == EventKind::ButtonDown);
            return;
        case EventKind::Move:
            // A mouse nudged by a few pixels is not the player reaching for it.
            pointerUsed_ = pointerUsed_ || Vector2::Distance(mousePosition_, event.point) > 4;
            mousePosition_ = event.point;
            return;
        case EventKind::Wheel:
            pointerUsed_ = true;
            scrollDelta_ += event.point;
            return;
        case EventKind::PadDown:
        case EventKind::PadUp: {
            ButtonState& button = padButtons_[event.id];
            const bool pressed = event.kind == EventKind::PadDown;
            if (pressed != button.held) {
                button.held = pressed;
                (pressed ? button.down : button.up) = true;
                keyPressed_ = keyPressed_ || pressed;
            }
            return;
        }
        case EventKind::PadStick: {
            padStick_ = event.point;
            const bool pushed[] = {padStick_.x<-kStickDirection, padStick_.x> kStickDirection,
                                   padStick_.y > kStickDirection, padStick_.y < -kStickDirection};
            for (int d = 0; d < static_cast<int>(StickDirection::Count); ++d) {
                ButtonState& direction = stickDirections_[d];
                if (pushed[d] != direction.held) {
                    direction.held = pushed[d];
                    (pushed[d] ? direction.down : direction.up) = true;
                    keyPressed_ = keyPressed_ || pushed[d];
                }
            }
            return;
        }
        case EventKind::TouchBegin:
            if (Finger* finger = FindFinger(event.id)) {
                finger->touch.position = event.point;  // a second begin of a held finger: a move
                return;
            }
            pointerUsed_ = true;
            if (DrivesMouse(event)) {
                mouseFinger_ = event.id;
                mousePosition_ = event.point;
                ApplyButton(0, true);
            }
            touches_.push_back({{event.id, event.point, {}, TouchPhase::Began}, event.point, true});
            return;
        case EventKind::TouchMove:
            if (Finger* finger = FindFinger(event.id)) {
                finger->touch.position = event.point;
                if (event.id == mouseFinger_)
                    mousePosition_ = event.point;
            }
            return;
        case EventKind::TouchEnd:
        case EventKind::TouchCancel:
            ApplyTouchEnd(event);
            return;
        case EventKind::Resize:
            for (auto listeners = resizeListeners_; auto& [id, listener] : listeners)
                listener(static_cast<int>(event.point.x), static_cast<int>(event.point.y));
            return;
        case EventKind::Quit:
            quitRequested_ = true;
            return;
        case EventKind::KeyDown:
        case EventKind::KeyUp: {
            ButtonState& key = keys_[event.id];
            const bool pressed = event.kind == EventKind::KeyDown;
            if (pressed != key.held) {
                key.held = pressed;
                (pressed ? key.down : key.up) = true;
                // Holding a modifier alone is no move over the screen.
                const auto which = static_cast<Key>(event.id);
                keyPressed_ = keyPressed_ || (pressed && which != Key::Alt && which != Key::Shift &&
                                              which != Key::F3);
            }
            return;
        }
        case EventKind::Focus:
        case EventKind::Blur:
            focused_ = event.kind == EventKind::Focus;
            return;
        case EventKind::Minimise:
        case EventKind::Restore:
            minimised_ = event.kind == EventKind::Minimise;
            focused_ = !minimised_;
            return;
    }
}

void InputSystem::ApplyButton(int button, bool pressed) {
    ButtonState& state = buttons_[button];
    if (pressed == state.held)
        return;
    state.held = pressed;
    (pressed ? state.down : state.up) = true;
}

void InputSystem::ApplyTouchEnd(const Event& event) {
    Finger* finger = FindFinger(event.id);
    if (!finger)
        return;
    const bool cancel = event.kind == EventKind::TouchCancel;
    if (!cancel)
        finger->touch.position = event.point;
    finger->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    finger->changed = true;
    if (event.id == mouseFinger_) {
        mouseFinger_ = -1;
        mousePosition_ = finger->touch.position;
        ApplyButton(0, false);
    }
}

// Phases and movement follow from where each finger was when the frame began and is now.
void InputSystem::FinishTouches() {
    for (Finger& finger : touches_) {
        Touch& touch = finger.touch;
        touch.deltaPosition = touch.position - finger.frameStart;
        if (touch.phase == TouchPhase::Began && finger.changed)
            continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            continue;
        touch.phase =
            touch.deltaPosition == Vector2::zero ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

InputSystem::Finger* InputSystem::FindFinger(int fingerId) {
    auto it = std::ranges::find_if(touches_,
                                   [&](const Finger& f) { return f.touch.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

const InputSystem::Finger* InputSystem::FindFinger(int fingerId) const {
    return const_cast<InputSystem*>(this)->FindFinger(fingerId);
}

bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kButtonCount && buttons_[button].down;
}
bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < kButtonCount && buttons_[button].held;
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kButtonCount && buttons_[button].up;
}

bool InputSystem::GetKeyDown(Key key) const {
    return key < Key::Count && keys_[static_cast<int>(key)].down;
}
bool InputSystem::GetKey(Key key) const {
    return key < Key::Count && keys_[static_cast<int>(key)].held;
}

bool InputSystem::GetPadButtonDown(PadButton button) const {
    return button < PadButton::Count && padButtons_[static_cast<int>(button)].down;
}
bool InputSystem::GetPadButton(PadButton button) const {
    return button < PadButton::Count && padButtons_[static_cast<int>(button)].held;
}
bool InputSystem::GetStickDown(StickDirection direction) const {
    return direction < StickDirection::Count && stickDirections_[static_cast<int>(direction)].down;
}
bool InputSystem::GetStick(StickDirection direction) const {
    return direction < StickDirection::Count && stickDirections_[static_cast<int>(direction)].held;
}

Touch InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        Log::Error("input: no touch {} (there are {})", index, touchCount());
        return {};
    }
    return touches_[static_cast<size_t>(index)].touch;
}

int InputSystem::AddResizeListener(ResizeListener listener) {
    resizeListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void InputSystem::RemoveResizeListener(int id) {
    std::erase_if(resizeListeners_, [id](const auto& entry) { return entry.first == id; });
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* input = InputSystem::Current();
    return input && input->GetMouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    const InputSystem* input = InputSystem::Current();
    return input && input->GetMouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
    const InputSystem* input = InputSystem::Current();
    return input && input->GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
    const InputSystem* input = InputSystem::Current();
    return input ? input->mousePosition() : Vector2::zero;
}
Vector2 Input::mouseScrollDelta() {
    const InputSystem* input = InputSystem::Current();
    return input ? input->mouseScrollDelta() : Vector2::zero;
}
int Input::touchCount() {
    const InputSystem* input = InputSystem::Current();
    return input ? input->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    const InputSystem* input = InputSystem::Current();
    if (!input) {
        Log::Error("input: no input system, so no touch {}", index);
        return {};
    }
    return input->GetTouch(index);
}
bool Input::GetKeyDown(Key key) {
    const InputSystem* input = InputSystem::Current();
    return input && input->GetKeyDown(key);
}
bool Input::GetKey(Key key) {
    const InputSystem* input = InputSystem::Current();
    return input && input->GetKey(key);
}
bool Input::GetPadButtonDown(PadButton button) {
    const InputSystem* input = InputSystem::Current();
    return input && input->GetPadButtonDown(button);
}
bool Input::GetPadButton(PadButton button) {
    const InputSystem* input = InputSystem::Current();
    return input && input->GetPadButton(button);
}
Vector2 Input::padStick() {
    const InputSystem* input = InputSystem::Current();
    return input ? input->padStick() : Vector2::zero;
}
bool Input::focused() {
    const InputSystem* input = InputSystem::Current();
    return !input || input->focused();
}
bool Input::quitRequested() {
    const InputSystem* input = InputSystem::Current();
    return input && input->quitRequested();
}

}  // namespace engine
