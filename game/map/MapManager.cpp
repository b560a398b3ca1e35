#include "game/map/MapManager.h"
#include "game/core/Localization.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/DataManager.h"
#include "game/map/CountryDetection.h"
#include "game/map/CountryDetector.h"
#include "game/map/Swipe.h"

namespace game {

namespace {

constexpr std::string_view kGroundInstance = "GroundMat (Instance)";

}  // namespace

void MapManager::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void MapManager::Load() {
    countryObjects.clear();
    if (!WorldMapTransform || !ConfigData)
        return;
    for (int i = 0; i < WorldMapTransform->childCount(); ++i) {
        engine::GameObject* child = WorldMapTransform->GetChild(i)->gameObject();
        for (const CountryConfig& config : ConfigData->Configs) {
            if (config.CountryName == child->GetName()) {
                countryObjects[config.ID] = child->GetComponent<engine::MeshRenderer>();
                break;
            }
        }
    }
}

engine::MeshRenderer* MapManager::CountryObject(int id) const {
    const auto found = countryObjects.find(id);
    return found == countryObjects.end() ? nullptr : found->second.Get();
}

engine::Transform* MapManager::GetCurrentCountry() const {
    engine::MeshRenderer* renderer = CountryObject(DataManager::Instance()->gameData().CurrentFlag);
    return renderer ? renderer->transform() : nullptr;
}

void MapManager::ShowWholeWorld() {
    if (!CameraMap || !WorldMapTransform) {
        return;
    }
    move_.Kill();
    const engine::Vector3 from = CameraMap->position();
    const engine::Vector3 centre = WorldMapTransform->position();
    move_ = engine::tween::Move(CameraMap.Get(), {centre.x, centre.y, from.z}, 1.5f);
    if (auto* camera = CameraMap->gameObject()->GetComponent<engine::Camera>()) {
        engine::tween::To(camera, &engine::Camera::orthographicSize,
                          &engine::Camera::SetOrthographicSize, kWholeWorldSize, 1.5f);
    }
}

void MapManager::MoveCameraPosition(float duration) {
    IsMoving() = true;
    GameData& data = DataManager::Instance()->gameData();
    for (const int id : data.Levels) {
        engine::MeshRenderer* renderer = CountryObject(id);
        if (!renderer || renderer->material()->name() != kGroundInstance)
            continue;
        auto* detection = renderer->GetComponentInChildren<CountryDetection>(true);
        if (!detection)
            continue;
        if (isFirstShow) {
            detection->SetMaterial(detection->FlagMaterial);
        } else {
            detection->Highlight();
            highlightCountry = true;
        }
    }
    const bool reveal = !isFirstShow && highlightCountry;
    if (countryDetector)
        countryDetector->SetEnabled(false);
    Swipe::enable() = false;
    SetShown(ButtonPlay, false);
    if (localPoint)
        localPoint->gameObject()->SetActive(reveal);

    data.CurrentFlag = data.GetNextLevel();

    move_.Kill();
    engine::Transform* country = GetCurrentCountry();
    if (CameraMap && country) {
        const engine::Vector3 from = CameraMap->position();
        const engine::Vector3 to = country->position();
        move_ = engine::tween::Move(CameraMap.Get(), {to.x, to.y, from.z}, std::max(duration, 0.0f))
                    .SetDelay(reveal ? kRevealDelay : 0)
                    .OnComplete([self = engine::Ref<MapManager>(this)] {
                        if (self)
                            self->Arrived();
                    });
    } else {
        Arrived();
    }
    isFirstShow = false;
    highlightCountry = false;
}

void MapManager::Arrived() {
    if (localPoint)
        localPoint->gameObject()->SetActive(true);
    engine::tween::DelayedCall(kArrivalPause,
                               [self = engine::Ref<MapManager>(this)] {
                                   if (!self)
                                       return;
                                   IsMoving() = false;
                                   SetShown(self->ButtonPlay, true);
                                   Swipe::enable() = true;
                                   if (self->countryDetector)
                                       self->countryDetector->SetEnabled(true);
                               })
        .SetUpdate(true)
        .SetTarget(this);
}

void MapManager::DisableMapElement() {
    if (countryDetector)
        countryDetector->Clear();
    if (localPoint)
        localPoint->gameObject()->SetActive(false);
}

void MapManager::OnEnable() {
    Localization::Current().Changed += {this, &MapManager::ShowName};
}

void MapManager::OnDisable() {
    Localization::Current().Changed -= {this, &MapManager::ShowName};
}

void MapManager::ShowName() {
    if (!shownName_.empty() && CountryName)
        CountryName->SetText(Localization::Current().CountryName(shownName_));
}

void MapManager::SetActive(bool value, const std::string& name) {
    SetShown(CountryNameObject, value);
    shownName_ = value ? name : std::string();
    if (value && CountryName)
        CountryName->SetText(Localization::Current().CountryName(name));
}

void MapManager::Lift(engine::GameObject* country) {
    if (!liveTransform || !country)
        return;
    const auto found = std::find_if(lifted_.begin(), lifted_.end(),
                                    [&](const Lifted& l) { return l.country == country->GetId(); });
    if (found != lifted_.end()) {
        ++found->times;
        return;
    }
    lifted_.push_back({country->GetId(), 1});
    country->transform()->SetParent(liveTransform.Get());
    // Held still while its colour pulses: one copy of its picture a frame, not its triangles.
    for (auto* mesh : country->GetComponentsInChildren<engine::MeshRenderer>(true))
        mesh->SetDrawnFromPicture(true);
}

void MapManager::Settle(engine::GameObject* country) {
    if (!country)
        return;
    const auto found = std::find_if(lifted_.begin(), lifted_.end(),
                                    [&](const Lifted& l) { return l.country == country->GetId(); });
    if (found == lifted_.end() || --found->times > 0)
        return;
    lifted_.erase(found);
    for (auto* mesh : country->GetComponentsInChildren<engine::MeshRenderer>(true))
        mesh->SetDrawnFromPicture(false);
    if (WorldMapTransform)
        country->transform()->SetParent(WorldMapTransform.Get());
}

void MapManager::OnDestroy() {
    IsMoving() = false;
    SingletonMono<MapManager>::OnDestroy();
}

}  // namespace game
