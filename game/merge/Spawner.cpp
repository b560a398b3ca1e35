#include "game/merge/Spawner.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/async/Scheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Screen.h"
#include "game/ads/AdCalls.h"
#include "game/core/Localization.h"
#include "game/core/SavedState.h"
#include "game/core/Sounds.h"
#include "game/core/VibrationManager.h"
#include "game/merge/Evolution.h"
#include "game/merge/MergeCombo.h"
#include "game/merge/MergeFlag.h"

namespace game {

using engine::Input;
using engine::Vector3;

namespace {

// The box keeps its width on screens of this height-to-width ratio.
constexpr float kReferenceAspect = 1.7777778f;
// The camera shows this much more than the size marker's x.
constexpr float kCameraMargin = 0.5159998f;
// Between a held flag and a wall, a little more than the physics' contact margin, so that a flag
// dropped at a bound falls straight instead of being nudged off the wall.
constexpr float kWallClearance = 0.02f;

}  // namespace

int Spawner::highestScore() {
    return SavedState::Get(saved::highestScore);
}

void Spawner::SetHighestScore(int value) {
    SavedState::Set(saved::highestScore, value);
}

void Spawner::Start() {
    IsHighscore() = false;
    ShowHighScore();
    SetNextFlag();
    SpawnFlag();
    FitToScreen();
}

void Spawner::FitToScreen() {
    const float width = static_cast<float>(engine::ui::Screen::width());
    const float height = static_cast<float>(engine::ui::Screen::height());
    if (width > 0 && height > 0) {
        for (engine::Transform* transform : {boxTransform.Get(), boxBack.Get()}) {
            if (!transform)
                continue;
            Vector3 scale = transform->localScale();
            scale.x *= kReferenceAspect / (height / width);
            scale.z = 0;
            transform->SetLocalScale(scale);
        }
    }
    if (size) {
        const float marker = size->position().x;
        engine::Log::Info("merge: the box's size marker is at x = {}", marker);
        if (screenCamera)
            screenCamera->SetOrthographicSize(marker + kCameraMargin);
    }
}

bool Spawner::IsPointerOverUIObject(engine::Vector2 touchPosition) const {
    return !engine::ui::EventSystem::Current().RaycastAll(touchPosition).empty();
}

std::pair<float, float> Spawner::DropBounds() const {
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    const float left = moveRange[0] ? moveRange[0]->position().x : -kUnbounded;
    const float right = moveRange[1] ? moveRange[1]->position().x : kUnbounded;
    float low = std::min(left, right);
    float high = std::max(left, right);
    const auto* circle =
        currentFlag ? currentFlag->GetComponent<engine::CircleCollider2D>() : nullptr;
    if (circle != nullptr && wallFaces[0] && wallFaces[1] && spawnTransform) {
        // The held flag hangs a little off the drop point (its spawn jitter); its full size
        // counts, even while it grows in.
        const float offset = currentFlag->transform()->position().x - spawnTransform->position().x;
        const float radius = circle->radius() + kWallClearance;
        low = std::max(low, wallFaces[0]->position().x + radius - offset);
        high = std::min(high, wallFaces[1]->position().x - radius - offset);
        if (low > high) {  // a box narrower than the flag: the middle is the best there is
            low = high = (low + high) / 2;
        }
    }
    return {low, high};
}

void Spawner::MoveDropPoint(float x) {
    const auto [low, high] = DropBounds();
    spawnTransform->SetPosition({std::clamp(x, low, high), spawnTransform->position().y, 0});
}

void Spawner::DropHeld() {
    if (currentFlag && currentFlag->CanDrop) {
        if (holder)
            holder->SetSprite(holderSprites[1]);
        currentFlag->Drop();
        currentFlag = nullptr;
        engine::Invoke(this, &Spawner::SpawnFlag, 0.5f);
    }
}

void Spawner::UpdateKeys() {
    if (!spawnTransform || !pauseButton || !engine::ui::CanPressNow(*pauseButton))
        return;
    engine::ui::FocusSystem::Current().ClaimKeys();
    // Smooth: held keys at full speed, the stick as far as it is pushed.
    float axis = 0;
    if (Input::GetAction(engine::Action::Right))
        axis += 1;
    if (Input::GetAction(engine::Action::Left))
        axis -= 1;
    if (const float stick = Input::padStick().x; stick != 0)
        axis = stick;
    if (axis != 0 && !isHolding)
        MoveDropPoint(spawnTransform->position().x + axis * keySpeed * engine::Time::deltaTime());
    if (!isHolding &&
        (Input::GetActionDown(engine::Action::Press) || Input::GetActionDown(engine::Action::Down)))
        DropHeld();
}

void Spawner::Update() {
    UpdateKeys();
    const engine::Vector2 pointer = Input::mousePosition();
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool down = Input::GetMouseButton(0);
    const bool released = Input::GetMouseButtonUp(0);
    // Only a touch counts: a desktop mouse merely resting on a button must not swallow the next
    // drop.
    if ((pressed || down || released) && IsPointerOverUIObject(pointer)) {
        uiCheck = true;
        return;
    }
    if (pressed)
        isHolding = true;
    if (down && isHolding && spawnTransform) {
        const engine::Camera* camera = engine::Camera::main();
        if (camera != nullptr) {
            const Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
            xPosition = world.x;
            MoveDropPoint(xPosition);
        }
    }
    if (released) {
        isHolding = false;
        if (uiCheck) {
            uiCheck = false;
            return;
        }
        DropHeld();
    }
}

void Spawner::SetNextFlag() {
    nextFlagId = GetFlagIndex();
    Evolution::Instance()->SetImage(nextFlagId);
}

void Spawner::SpawnFlag() {
    if (holder)
        holder->SetSprite(holderSprites[0]);
    if (nextFlagId < 0 || nextFlagId >= static_cast<int>(flagTemplates.size()) || !spawnTransform) {
        engine::Log::Error("merge: no flag template for level {}", nextFlagId);
        return;
    }
    const float r = engine::Random::Range(-0.05f, 0.05f);
    engine::GameObject* flag = engine::Instantiate(flagTemplates[nextFlagId], spawnTransform.Get());
    MergeFlag* piece = flag ? flag->GetComponent<MergeFlag>() : nullptr;
    if (piece == nullptr)
        return;
    const Vector3 at = spawnTransform->position();
    flag->transform()->SetPosition({at.x + r, at.y, 0});
    flag->transform()->SetLocalRotation(0);
    currentFlag = piece;
    // A larger flag than the last one may not fit where the drop point was left.
    MoveDropPoint(at.x);
    piece->Appear();
    SetNextFlag();
}

int Spawner::GetFlagIndex() {
    int level = 0;
    switch (ratePhase) {
        case 0:
            return 0;
        case 1:
            level = LoadRandomByWeight(weight1);
            break;
        case 2:
            level = LoadRandomByWeight(weight2);
            break;
        case 3:
            level = LoadRandomByWeight(weight3);
            break;
        default:
            level = LoadRandomByWeight(defaultWeight);
            break;
    }
    return std::min(level, kMaxSpawnedLevel);
}

int Spawner::LoadRandomByWeight(const std::vector<float>& lstWeights) {
    if (lstWeights.empty()) {
        engine::Log::Error("merge: an empty weight list; the smallest flag comes next");
        return 0;
    }
    std::vector<float> sums(lstWeights);
    for (std::size_t i = 1; i < sums.size(); ++i) sums[i] += sums[i - 1];
    const float r = engine::Random::Range(0.0f, sums.back());
    for (std::size_t i = 0; i < sums.size(); ++i) {
        if (sums[i] >= r)
            return static_cast<int>(i);
    }
    return static_cast<int>(sums.size()) - 1;
}

void Spawner::UpdateRate() {
    if (ratePhase != kMaxRatePhase)
        ++ratePhase;
}

void Spawner::SpawnMergedFlag(int index, engine::Vector2 position) {
    if (mergeCombo)
        mergeCombo->Count();
    const int points = index >= 0 && index < static_cast<int>(scores.size()) ? scores[index] : 0;
    currentScore += points * 2;
    ShowScore();
    if (currentScore > highestScore()) {
        IsHighscore() = true;
        SetHighestScore(currentScore);
        ShowHighScore();
    }
    MergeFlag* piece = nullptr;
    if (index >= 0 && index < static_cast<int>(flagTemplates.size())) {
        engine::GameObject* flag = engine::Instantiate(flagTemplates[index], transform());
        piece = flag ? flag->GetComponent<MergeFlag>() : nullptr;
    }
    if (piece != nullptr) {
        piece->transform()->SetPosition({position.x, position.y, 0});
        piece->transform()->SetLocalRotation(0);
        piece->MergedAppear();
    } else {
        engine::Log::Error("merge: no flag template for level {}", index);
    }
    UpdateRate();
    if ((index >= 4 && newMergeFlagId < 0) || (newMergeFlagId >= 1 && newMergeFlagId < index)) {
        newMergeFlagId = index;
        ShowPopupNewMergedFlag(piece && !piece->sprites.empty() ? piece->sprites[0]
                                                                : engine::Sprite{});
        if (newFlagName) {
            newFlagName->SetText(index < static_cast<int>(flagNames.size())
                                     ? Localization::Current().CountryName(flagNames[index])
                                     : std::string());
        }
    }
}

void Spawner::ShowPopupNewMergedFlag(const engine::Sprite& iconSprite) {
    PlaySfx(Sounds::Win);
    if (popupNewFlag)
        popupNewFlag->SetActive(true);
    ads::DestroyBanner();
    ads::ShowMRECsBottom();
    if (newFlagIcon)
        newFlagIcon->SetSprite(iconSprite);
}

void Spawner::SetLoseScore() {
    if (!loseScore)
        return;
    loseScore->SetText(IsHighscore() ? fmt::format("<color=#FFB931>{0}", currentScore)
                                     : fmt::format("{0}", currentScore));
}

void Spawner::ButtonClick() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    ads::HideMRECs();
}

namespace {

// A card's caption over its number. Up to four digits the number takes its full size; a longer
// one (up to 9,999,999 and beyond) a size that keeps it as wide as four and a half digits at full
// size, so that it shows whole on its card.
std::string ScoreCardText(const std::string& caption, int value) {
    constexpr int kFullSize = 36;
    constexpr int kDigitsAtFullSize = 4;
    constexpr float kWidestDigits = 4.5f;
    const std::string number = std::to_string(value);
    const int digits = static_cast<int>(number.size());
    const int size = digits <= kDigitsAtFullSize
                         ? kFullSize
                         : static_cast<int>(kFullSize * kWidestDigits / static_cast<float>(digits));
    return fmt::format("{} \n <size={}>{}", caption, size, number);
}

}  // namespace

void Spawner::ShowScore() {
    if (score)
        score->SetText(ScoreCardText(Tr("score"), currentScore));
}

void Spawner::ShowHighScore() {
    if (highScore)
        highScore->SetText(ScoreCardText(Tr("highscore"), highestScore()));
}

}  // namespace game
