#pragma once
// The level display of the merge game: the held flag's level and, beside it, the next one. When
// a new next level is given the old one slides over into the held place.

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"

namespace game {

class Evolution : public SingletonMono<Evolution> {
public:
    engine::Ref<engine::ui::Image> currentTypeImage;
    engine::Ref<engine::ui::Image> nextTypeImage;
    std::vector<engine::Sprite> iconSprites;  // by level
    bool isFirst = true;
    engine::Sprite nextTypeSprite;

    void SetImage(int flagId);

private:
    engine::TweenHandle slide_;
};

}  // namespace game
