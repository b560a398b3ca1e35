#include "game/map/Vietnam.h"

#include "engine/core/Log.h"
#include "game/core/DataManager.h"

namespace game {

void Vietnam::Paint(engine::Color color) {
    for (const auto& part : Renderers) {
        if (part)
            part->material()->SetColor(color);
    }
}

void Vietnam::SetGroundColor() {
    if (Colors.size() < 3) {
        engine::Log::Error("Vietnam: {} colours given, 3 needed", Colors.size());
        return;
    }
    const bool completed = DataManager::Instance()->gameData().IsLevelUnlocked(ID);
    Paint(Colors[completed ? 1 : 0]);
}

void Vietnam::SetHighlightColor() {
    if (Colors.size() >= 3)
        Paint(Colors[2]);
}

}  // namespace game
