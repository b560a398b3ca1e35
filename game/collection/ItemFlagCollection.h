#pragma once
// One tile of the flag collection: a completed country's flag, and the button that opens its
// card. Tiles are made from the collection's tile template, given their country by Init every
// time the collection shows, and never destroyed.
//
// The tile's object takes the country's name, so a scenario can tap "FlagCollectionView/France".
// canvasGroup covers the tile's blank cover, opaque after Init; the entry clears it at once, so a
// tile waiting for its turn is small and bare (where its entry starts), never a blank card.

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigManager.h"

namespace game {

class ItemFlagCollection : public engine::Component {
public:
    static constexpr float kEntryScale = 0.2f;
    static constexpr float kEntrySeconds = 0.5f;

    // Takes the country: its picture (when it has one yet), its name, the cover opaque.
    void Init(const CountryConfig& countryConfig);
    // The entry: the tile waits at a fifth of its size, and after `delay` seconds of real time
    // pops to its own, its button taking taps again once it has.
    void AnimShow(float delay);
    void ShowInfo();
    // Hides the collection screen (for the layout's wiring).
    void HideFlag();

    // The flag's picture, once the collection has it at tile size.
    void SetPicture(const engine::Sprite& picture);
    bool hasPicture() const { return hasPicture_; }

    engine::Ref<engine::ui::Image> flagImg;
    engine::Ref<engine::ui::Button> btnFlag;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Text> nameText;  // optional: the country's name under the flag
    // Optional: the frame around flagImg, fitted to each flag inside flagBox.
    engine::Ref<engine::RectTransform> flagFrame;
    engine::Vector2 flagBox;
    float flagEdge = 3;
    const CountryConfig* countryConfig = nullptr;
    engine::TweenHandle fadeTween;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Scale (0.2, 0.2, 0), the cover transparent: where the entry animation starts from.
    void EnterStartState();
    void OnClick();

    bool listening_ = false;
    bool hasPicture_ = false;
    engine::TweenHandle scaleTween_;
};

}  // namespace game
