#include "game/ui/ScreenHelpers.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Screen.h"

namespace game {

void UISafePanel::Awake() {
    rectTransform = gameObject()->rectTransform();
}

void UISafePanel::OnEnable() {
    const engine::Rect safeArea = engine::ui::Screen::safeArea();
    if (safeArea == lastSafeArea)
        return;
    lastSafeArea = safeArea;
    Refresh();
}

void UISafePanel::Refresh() {
    if (!rectTransform)
        return;
    const float width = static_cast<float>(engine::ui::Screen::width());
    const float height = static_cast<float>(engine::ui::Screen::height());
    if (width <= 0 || height <= 0)
        return;
    const engine::Rect& area = lastSafeArea;
    rectTransform->SetAnchors({area.x / width, area.y / height},
                              {(area.x + area.width) / width, (area.y + area.height) / height});
}

void ScrollRawImage::Awake() {
    _imageToScroll = gameObject()->GetComponent<engine::ui::RawImage>();
}

void ScrollRawImage::Update() {
    engine::ui::RawImage* image = _imageToScroll.Get();
    if (!image)
        return;
    engine::Rect uv = image->uvRect();
    const float dt = engine::Time::deltaTime();
    uv.x += _x * dt;
    uv.y += _y * dt;
    // Whole turns of a repeating texture look the same: kept small, the position keeps its
    // precision however long the game runs.
    uv.x -= std::floor(uv.x);
    uv.y -= std::floor(uv.y);
    image->SetUvRect(uv);
}

void SpiningCircle::Awake() {
    _rectTransform = gameObject()->rectTransform();
}

void SpiningCircle::OnEnable() {
    if (!_rectTransform)
        return;
    _rectTransform->SetLocalRotation(0);
    engine::tween::LocalRotate(_rectTransform, 180, kHalfTurnSeconds,
                               engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void SpiningCircle::OnDisable() {
    if (_rectTransform)
        engine::tween::Kill(_rectTransform);
}

TextOutline* TextOutline::Add(engine::ui::Text& text, engine::Color color, float width) {
    engine::GameObject* object = text.gameObject();
    engine::Transform* parent = object->transform()->parent();
    auto* outline = object->AddComponent<TextOutline>();
    outline->source = &text;
    const engine::RectTransform* rect = object->rectTransform();
    const int at = object->transform()->GetSiblingIndex();
    const engine::Vector2 offsets[] = {{-1, 0},  {1, 0}, {0, -1}, {0, 1},
                                       {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    for (engine::Vector2 offset : offsets) {
        engine::GameObject* copy =
            engine::GameObject::CreateUI(object->GetName() + "Outline", parent);
        engine::RectTransform* to = copy->rectTransform();
        to->SetAnchors(rect->anchorMin(), rect->anchorMax());
        to->SetPivot(rect->pivot());
        to->SetSizeDelta(rect->sizeDelta());
        to->SetAnchoredPosition(rect->anchoredPosition() + offset * width);
        copy->transform()->SetSiblingIndex(at);
        auto* shadow = copy->AddComponent<engine::ui::Text>();
        shadow->SetColor(color);
        shadow->SetRaycastTarget(false);
        outline->copies.emplace_back(shadow);
        outline->shifts.push_back(offset * width);
    }
    outline->LateUpdate();
    return outline;
}

void TextOutline::LateUpdate() {
    const engine::ui::Text* text = source.Get();
    if (!text) {
        return;
    }
    // The text's rectangle may be set again after the copies were made (a card's one-line
    // title): they follow it, so that they wrap and shrink as it does.
    const engine::RectTransform* rect = text->rectTransform();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const engine::Ref<engine::ui::Text>& copy = copies[i];
        if (!copy) {
            continue;
        }
        engine::RectTransform* to = copy->rectTransform();
        to->SetAnchors(rect->anchorMin(), rect->anchorMax());
        to->SetPivot(rect->pivot());
        to->SetSizeDelta(rect->sizeDelta());
        to->SetAnchoredPosition(rect->anchoredPosition() +
                                (i < shifts.size() ? shifts[i] : engine::Vector2{}));
        copy->SetHorizontalOverflow(text->horizontalOverflow());
        if (copy->text() != text->text()) {
            copy->SetText(text->text());
        }
        copy->SetFont(text->font());
        copy->SetFontSize(text->fontSize());
        copy->SetBestFit(text->bestFit(), text->bestFitMinSize());
        copy->SetAlignment(text->alignment());
        copy->gameObject()->SetActive(text->gameObject()->activeSelf() && text->enabled());
    }
}

}  // namespace game
