#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr Vector2 kDefaultScreen{540, 960};
constexpr float kSmallestSize = 1e-4f;

// Enabled cameras, oldest first.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::main() {
    const auto& cameras = EnabledCameras();
    auto tagged = std::find_if(cameras.begin(), cameras.end(),
                               [](Camera* c) { return c->gameObject()->CompareTag("MainCamera"); });
    if (tagged != cameras.end()) {
        return *tagged;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

void Camera::SetOrthographicSize(float size) {
    orthographicSize_ = std::max(size, kSmallestSize);
}

Vector2 Camera::screenSize() const {
    const Renderer* renderer = Renderer::Current();
    if (!renderer || renderer->width() <= 0 || renderer->height() <= 0) {
        return kDefaultScreen;
    }
    return {static_cast<float>(renderer->width()), static_cast<float>(renderer->height())};
}

float Camera::aspect() const {
    const Vector2 size = screenSize();
    return size.x / size.y;
}

CameraView Camera::view() const {
    const Vector2 size = screenSize();
    return {transform()->position().xy(), size * 0.5f, size.y / (2 * orthographicSize_)};
}

Rect Camera::worldRect() const {
    const CameraView v = view();
    const Vector2 min = v.ToWorld({0, 0});
    const Vector2 max = v.ToWorld(screenSize());
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return {view().ToScreen(world.xy()), world.z - transform()->position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return {view().ToWorld(screen.xy()), screen.z + transform()->position().z};
}

}  // namespace engine
