#include "game/map/CountryDetector.h"

#include "engine/physics/Collider2D.h"
#include "game/core/DataManager.h"
#include "game/map/MapManager.h"
#include "game/map/Vietnam.h"

namespace game {

namespace {

GameData& Data() {
    return DataManager::Instance()->gameData();
}

}  // namespace

void CountryDetector::Update() {
    const engine::Vector3 at = transform()->position();
    _hit = PointQuery({at.x, at.y});
    if (_hit) {
        engine::Transform* parent = _hit.transform()->parent();
        if (_countryDetection && parent && parent->gameObject()->GetName() == Held()->GetName())
            return;
        if (_countryDetection)
            DeactiveWhenUndetect();
        ActiveWhenDetected();
    } else if (_countryDetection) {
        DeactiveWhenUndetect();
    }
}

engine::RaycastHit2D CountryDetector::PointQuery(engine::Vector2 point) {
    engine::Physics2D::OverlapPointAll(point, _candidates);
    engine::Collider2D* smallest = nullptr;
    float smallestArea = 0;
    for (engine::Collider2D* collider : _candidates) {
        const auto* detection = collider->GetComponent<CountryDetection>();
        const float area = detection ? detection->area : 0;
        if (!smallest || area < smallestArea) {
            smallest = collider;
            smallestArea = area;
        }
    }
    engine::RaycastHit2D hit;
    hit.collider = smallest;
    hit.point = point;
    return hit;
}

void CountryDetector::ActiveWhenDetected() {
    auto* detection = _hit.collider->GetComponent<CountryDetection>();
    if (!detection || !detection->MeshRenderer)
        return;
    detected() = true;
    _countryDetection = detection;
    const std::string& name = Held()->GetName();
    Data().CurrentFlag = GetCurrentLevelByName(name);
    // Changing every frame, the held country is drawn on its own, outside the map's picture.
    MapManager::Instance()->Lift(Held());
    if (Data().IsLevelUnlocked()) {
        _highlightTween = MaterialColor(detection->MeshRenderer.Get(), HighlightColor, 0.5f)
                              .SetEase(engine::Ease::Linear)
                              .SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        _oldMaterial = detection->GetCurrentMaterial();
        detection->SetMaterial(pointMat);
    }
    MapManager::Instance()->SetActive(true, name);
    if (Data().CurrentFlag == Vietnam::ID)
        SetMultiPartHighlight(true);
}

void CountryDetector::DeactiveWhenUndetect() {
    if (Data().CurrentFlag == Vietnam::ID)
        SetMultiPartHighlight(false);
    MapManager::Instance()->SetActive(false, "");
    if (Data().IsLevelUnlocked() || Data().CurrentFlag == -1) {
        _countryDetection->GetCurrentMaterial()->SetColor(engine::Color::white);
    } else {
        _countryDetection->SetMaterial(_oldMaterial);
        _oldMaterial = nullptr;
    }
    EndHighlight();
    Data().CurrentFlag = -1;
}

void CountryDetector::Clear() {
    if (Data().CurrentFlag == Vietnam::ID)
        SetMultiPartHighlight(false);
    if (_countryDetection) {
        if (Data().IsLevelUnlocked()) {
            _countryDetection->GetCurrentMaterial()->SetColor(engine::Color::white);
        } else {
            _countryDetection->SetMaterial(_oldMaterial);
        }
    }
    _oldMaterial = nullptr;
    EndHighlight();
    MapManager::Instance()->SetActive(false, "");
    SetEnabled(false);
}

// The held country is released: back into the map's picture, no pulse.
void CountryDetector::EndHighlight() {
    if (_countryDetection)
        MapManager::Instance()->Settle(Held());
    _countryDetection = nullptr;
    detected() = false;
    _highlightTween.Kill();
}

void CountryDetector::SetMultiPartHighlight(bool highlight) const {
    auto* detection = _countryDetection.Get();
    Vietnam* parts = detection ? detection->country()->GetComponent<Vietnam>() : nullptr;
    if (!parts)
        return;
    if (highlight) {
        parts->SetHighlightColor();
    } else {
        parts->SetGroundColor();
    }
}

int CountryDetector::GetCurrentLevelByName(const std::string& name) const {
    if (countryConfigCollection) {
        for (const CountryConfig& config : countryConfigCollection->Configs) {
            if (config.CountryName == name)
                return config.ID;
        }
    }
    return -1;
}

void CountryDetector::OnDestroy() {
    detected() = false;
}

}  // namespace game
