#include "game/painting/FlagLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"
#include "game/painting/FlagZoom.h"
#include "game/painting/PaintColor.h"

namespace game {

using engine::Color;

void FlagLayer::Awake() {
    _image = gameObject()->GetComponent<engine::ui::Image>();
    _mask = gameObject()->GetComponent<engine::ui::SoftMask>();
    if (!_image || !_mask) {
        engine::Log::Error("flag layer {} on \"{}\" lacks its image or its soft mask", _id,
                           gameObject()->GetName());
        return;
    }
    _image->SetAlphaHitTestMinimumThreshold(kHitAlpha);
}

void FlagLayer::AddPicture(engine::ui::Image* image, engine::ui::Image* paintFx,
                           engine::GameObject* blank) {
    auto* mask = image->gameObject()->GetComponent<engine::ui::SoftMask>();
    if (!mask) {
        engine::Log::Error("a picture of flag layer {} has no soft mask", _id);
        return;
    }
    image->SetAlphaHitTestMinimumThreshold(kHitAlpha);
    image->gameObject()->AddComponent<FlagLayerPicture>()->layer = this;
    _otherPictures.push_back({image, mask, paintFx, blank});
}

std::vector<FlagLayer::Picture> FlagLayer::Pictures() const {
    std::vector<Picture> pictures;
    pictures.reserve(_otherPictures.size() + 1);
    if (_image && _mask) {
        pictures.push_back({_image, _mask, _paintFxImage, _blankObject});
    }
    pictures.insert(pictures.end(), _otherPictures.begin(), _otherPictures.end());
    return pictures;
}

bool FlagLayer::IsPaintedCorrectColor() const {
    return _currentColor.ToHex() == _correctColor.ToHex();
}

void FlagLayer::Paint(Color color) {
    if (SameColor(color, _currentColor)) {
        return;
    }
    PlaySfx(Sounds::Paint);
    VibrationManager::Vibrate(0.05f, 0);
    _currentColor = color;
    _isPainted = true;
    for (const Picture& picture : Pictures()) {
        Splash(picture);
    }
}

void FlagLayer::Splash(const Picture& picture) {
    engine::ui::Image* splash = picture.paintFx.Get();
    if (!splash) {
        return;
    }
    engine::Transform* at = splash->transform();
    splash->SetColor(_currentColor);
    engine::tween::Kill(at);
    if (_lastTouchPos.sqrMagnitude() < 1e-10f) {
        at->SetLocalPosition({0, 0, 0});
    } else {
        at->SetPosition(_lastTouchPos);
    }
    at->SetLocalScale(0);
    const Color painted = _currentColor;
    engine::tween::Scale(at, kSplashScale, kSplashSeconds).OnComplete([picture, painted] {
        if (engine::ui::Image* fx = picture.paintFx.Get()) {
            fx->transform()->SetLocalScale(0);
        }
        if (picture.mask && picture.image) {
            picture.mask->SetShowMaskGraphic(true);
            picture.image->SetColor(painted);
        }
        if (picture.blank) {
            picture.blank->SetActive(false);
        }
    });
}

void FlagLayer::PaintCorrectColor() {
    _lastTouchPos = {};
    Paint(_correctColor);
}

void FlagLayer::ResetDefault() {
    _currentColor = Color::clear;
    _isPainted = false;
    for (const Picture& picture : Pictures()) {
        // A splash still running would colour the blank layer when it ends.
        if (engine::ui::Image* fx = picture.paintFx.Get()) {
            engine::tween::Kill(fx->transform());
            fx->transform()->SetLocalScale(0);
        }
        picture.image->SetColor(Color::white);
        picture.mask->SetShowMaskGraphic(false);
        if (picture.blank) {
            picture.blank->SetActive(true);
        }
    }
}

bool FlagLayer::IsBlankShown() const {
    const std::vector<Picture> pictures = Pictures();
    return !pictures.empty() && std::all_of(pictures.begin(), pictures.end(), [](const Picture& p) {
        return p.blank && p.blank->activeSelf();
    });
}

void FlagLayer::SetIntractable(bool isIntractable) {
    for (const Picture& picture : Pictures()) {
        picture.image->SetRaycastTarget(isIntractable);
    }
}

void FlagLayer::BindFocus(engine::ui::Focusable& focus) {
    focus.drawsRing = false;
    focus.onPress.AddListener([this] {
        _lastTouchPos = {};  // the splash starts from the middle
        Clicked.Invoke(this);
    });
    focus.onFocusChanged = [this](bool shown) { ShowFocus(shown); };
    // A zoomed flag keeps every layer in reach: the focus coming to one out of view pans to it.
    focus.canBringIntoView = [this] {
        const FlagZoom* zoom = _zoom.Get();
        return zoom && zoom->CanBringIntoView();
    };
    focus.bringIntoView = [this] {
        if (FlagZoom* zoom = _zoom.Get()) {
            zoom->BringIntoView(*this);
        }
    };
}

namespace {

// The edge of a shape, inside it: a dark line right at the edge and a bright one within, so the
// outline shows on any colour.
engine::Image OutlineOf(const engine::Texture& shape) {
    const int w = shape.width();
    const int h = shape.height();
    engine::Image outline(w, h);
    const int width = std::max(4, std::min(w, h) / 22);
    auto inside = [&](int x, int rowFromTop) {
        if (x < 0 || x >= w || rowFromTop < 0 || rowFromTop >= h) {
            return false;
        }
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
        const float v = (static_cast<float>(h - 1 - rowFromTop) + 0.5f) / static_cast<float>(h);
        return shape.AlphaAt(u, v) >= 0.5f;
    };
    auto nearEdge = [&](int x, int y, int r) {
        const int d = std::max(1, r * 7 / 10);
        return !inside(x - r, y) || !inside(x + r, y) || !inside(x, y - r) || !inside(x, y + r) ||
               !inside(x - d, y - d) || !inside(x + d, y - d) || !inside(x - d, y + d) ||
               !inside(x + d, y + d);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y) || !nearEdge(x, y, width)) {
                continue;
            }
            const bool dark = nearEdge(x, y, std::max(1, width / 4));
            outline.Set(x, y,
                        dark ? engine::Rgba8{26, 26, 38, 230} : engine::Rgba8{255, 199, 13, 255});
        }
    }
    return outline;
}

}  // namespace

void FlagLayer::ShowFocus(bool shown) {
    if (engine::GameObject* outline = _focusOutline.Get()) {
        outline->SetActive(shown);
        return;
    }
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!shown || !renderer || !_image || !_image->sprite().texture ||
        !_image->sprite().texture->hasAlphaMask()) {
        return;
    }
    // Over the whole flag, drawn after every layer, so that the shape shows where others cover it.
    engine::RectTransform* own = rectTransform();
    engine::GameObject* outline =
        engine::GameObject::CreateUI("FocusOutline", transform()->parent());
    engine::RectTransform* rect = outline->rectTransform();
    rect->SetAnchors(own->anchorMin(), own->anchorMax());
    rect->SetSizeDelta({0, 0});
    auto* image = outline->AddComponent<engine::ui::Image>();
    image->SetRaycastTarget(false);
    image->SetSprite(engine::Sprite::FromTexture(
        renderer->CreateTexture(OutlineOf(*_image->sprite().texture), {.name = "focus outline"})));
    _focusOutline = outline;
}

void FlagLayer::OnPointerDown(engine::ui::PointerEventData& data) {
    TakeTap(data.position);
}

void FlagLayer::TakeTap(engine::Vector2 screenPoint) {
    if (FlagZoom* zoom = _zoom.Get(); zoom && zoom->HoldsTap(*this, screenPoint)) {
        return;
    }
    TapAt(screenPoint);
}

void FlagLayer::TapAt(engine::Vector2 screenPoint) {
    _lastTouchPos = {screenPoint.x, screenPoint.y, 0};
    Clicked.Invoke(this);
}

}  // namespace game
