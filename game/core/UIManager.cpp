#include "game/core/UIManager.h"

#include "engine/core/Log.h"
#include "game/core/Session.h"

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
    if (Session::Current().backToHome) {
        return;
    }
    for (const auto& view : _showOnStartViews) {
        if (view) {
            view->Show();
        }
    }
}

UIView* UIManager::GetView(std::string_view key) const {
    const auto found = _viewsDic.find(key);
    return found == _viewsDic.end() ? nullptr : found->second.Get();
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
