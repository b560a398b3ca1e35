#include "game/core/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/merge/MergePause.h"

namespace game {

void UIManager::Start() {
    for (const auto& view : _views) {
        if (!view) {
            continue;
        }
        const auto [at, added] = _viewsDic.emplace(view->Key(), view);
        if (!added) {
            engine::Log::Error("UIManager: a second {} is not registered", at->first);
        }
        view->Init();
    }
    if (MergePause::backToHome) {
        return;
    }
    for (const auto& view : _showOnStartViews) {
        if (view) {
            view->Show();
        }
    }
}

void UIManager::LateUpdate() {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (renderer == nullptr) {
        return;
    }
    renderer->SetWorldHidden(std::any_of(_views.begin(), _views.end(), [](const auto& view) {
        return view && view->coversScreen && view->isShowing();
    }));
}

void UIManager::OnDisable() {
    // The next scene draws its world.
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        renderer->SetWorldHidden(false);
    }
}

void UIManager::CloseAllViews() {
    for (const auto& view : _views) {
        if (view) {
            view->Hide();
        }
    }
}

void UIManager::SetCanvasOverlayMode() {
    if (canvas) {
        canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    }
}

}  // namespace game
