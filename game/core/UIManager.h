#pragma once
// The registry of a scene's views, one per scene that has views. The layout fills _views and
// _showOnStartViews; when the scene starts (after every view's creation hook) each view is
// registered under its Key and initialised (hidden), and the start views are shown, except when
// the scene was reopened from the merge game.

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/core/Singleton.h"
#include "game/core/TypeName.h"
#include "game/core/UIView.h"

namespace game {

class RateManager;

class UIManager : public SingletonMono<UIManager> {
public:
    // The registered view of type T, or null.
    template <class T>
    T* GetView() const {
        const auto found = _viewsDic.find(ShortTypeName<T>());
        return found == _viewsDic.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
    }
    // The registered view under `key` (its Key, the class name), or null: for a screen that
    // opens another without depending on its class.
    UIView* GetView(std::string_view key) const;

    void CloseAllViews();
    void SetCanvasOverlayMode();

    std::vector<engine::Ref<UIView>> _views;
    std::vector<engine::Ref<UIView>> _showOnStartViews;
    engine::Ref<engine::ui::Canvas> canvas;  // the scene's root interface canvas
    engine::Ref<RateManager> rateManager;    // the rate prompt, on its own canvas

protected:
    void Start() override;

private:
    std::map<std::string, engine::Ref<UIView>, std::less<>> _viewsDic;
};

}  // namespace game
