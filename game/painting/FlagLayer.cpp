#include "game/painting/FlagLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"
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

void FlagLayer::OnPointerDown(engine::ui::PointerEventData& data) {
    _lastTouchPos = {data.position.x, data.position.y, 0};
    Clicked.Invoke(this);
}

}  // namespace game
