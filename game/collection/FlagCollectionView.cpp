#include "game/collection/FlagCollectionView.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/collection/PopUpCountryInfo.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"

namespace game {

namespace {

// Rasterising a flag takes a tenth of a millisecond or so, an intricate one a few; this much a
// frame leaves room for drawing inside the frame budget.
constexpr std::chrono::microseconds kPictureBudget{3000};

}  // namespace

void FlagCollectionView::Init() {
    UIView::Init();
    countryConfigCollection = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    gameData = &DataManager::Instance()->gameData();
    itemFlagCollectionsList.clear();
}

void FlagCollectionView::Show() {
    UIView::Show();
    Spawn();
    ShowAnim();
    // The opening frame has the tiles to lay out and their names to set; pictures start on the
    // next one, when the first tile pops in.
    picturesFrom_ = engine::Time::frameCount() + 1;
}

void FlagCollectionView::Spawn() {
    shownCount_ = 0;
    if (countryConfigCollection == nullptr) {
        // A scene opened before the catalogue was loaded (tests and benchmarks do that).
        countryConfigCollection = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    }
    if (countryConfigCollection != nullptr && gameData != nullptr) {
        for (const CountryConfig& country : countryConfigCollection->Configs) {
            if (!gameData->IsLevelUnlocked(country.ID)) {
                continue;
            }
            const size_t k = static_cast<size_t>(shownCount_++);
            if (k < itemFlagCollectionsList.size() && itemFlagCollectionsList[k]) {
                itemFlagCollectionsList[k]->Init(country);
            } else {
                engine::GameObject* tile = engine::Instantiate(itemTemplate, content.Get());
                auto* item = tile ? tile->GetComponent<ItemFlagCollection>() : nullptr;
                if (item == nullptr) {
                    engine::Log::Error("collection: the tile template makes no ItemFlagCollection");
                    break;
                }
                item->Init(country);
                tile->transform()->SetLocalScale({1, 1, 1});
                tile->SetActive(true);
                itemFlagCollectionsList.emplace_back(item);
            }
            const auto picture = pictures_.find(country.ID);
            if (picture != pictures_.end() && !itemFlagCollectionsList[k]->hasPicture()) {
                itemFlagCollectionsList[k]->SetPicture(picture->second);
            }
        }
    }
    if (emptyState) {
        emptyState->SetActive(shownCount_ == 0);
    }
    if (countText && countryConfigCollection != nullptr) {
        countText->SetText(std::to_string(shownCount_) + " / " +
                           std::to_string(countryConfigCollection->Configs.size()));
    }
}

void FlagCollectionView::ShowAnim() {
    if (scrollRect) {
        scrollRect->StopMovement();
        scrollRect->SetVerticalNormalizedPosition(1);
    }
    for (size_t i = 0; i < itemFlagCollectionsList.size(); ++i) {
        if (itemFlagCollectionsList[i]) {
            itemFlagCollectionsList[i]->AnimShow(static_cast<float>(i) * kStagger);
        }
    }
}

void FlagCollectionView::ShowInfo(const CountryConfig& countryConfig) {
    if (!countryInfo) {
        countryInfo = UIManager::Instance()->GetView<PopUpCountryInfo>();
    }
    if (!countryInfo) {
        engine::Log::Error("collection: no country card in this scene");
        return;
    }
    countryInfo->Show();
    countryInfo->InitConfig(countryConfig);
}

void FlagCollectionView::Next(const CountryConfig& current) {
    Page(current, +1);
}

void FlagCollectionView::Prev(const CountryConfig& current) {
    Page(current, -1);
}

void FlagCollectionView::Page(const CountryConfig& current, int step) {
    const int count = static_cast<int>(itemFlagCollectionsList.size());
    if (count == 0 || !countryInfo) {
        engine::Log::Error("collection: no tile to page to");
        return;
    }
    int i = -1;
    for (int at = 0; at < count; ++at) {
        if (itemFlagCollectionsList[at] && itemFlagCollectionsList[at]->countryConfig == &current) {
            i = at;
            break;
        }
    }
    // A card on a country without a tile (not found, i = -1) pages to the first or the last.
    int j = 0;
    if (step > 0) {
        j = i + 1 == count ? 0 : i + 1;
    } else {
        j = i <= 0 ? count - 1 : i - 1;
    }
    const CountryConfig* country = itemFlagCollectionsList[j]->countryConfig;
    if (country == nullptr) {
        return;
    }
    countryInfo->countryConfig = country;
    if (step > 0) {
        countryInfo->Next(*country);
    } else {
        countryInfo->Prev(*country);
    }
}

void FlagCollectionView::LateUpdate() {
    if (isShowing() && engine::Time::frameCount() >= picturesFrom_) {
        FillPictures();
    }
}

void FlagCollectionView::FillPictures() {
    if (!tilePicture || !scrollRect) {
        return;
    }
    engine::RectTransform* viewport = scrollRect->viewport();
    if (viewport == nullptr) {
        return;
    }
    // The viewport and a screen of it above and below: what a flick brings in next.
    engine::Rect near = viewport->worldRect();
    near = engine::Rect{near.x, near.y - near.height, near.width, near.height * 3};
    const auto start = std::chrono::steady_clock::now();
    bool nearFirst = true;
    for (int pass = 0; pass < 2; ++pass, nearFirst = false) {
        for (size_t k = 0;
             k < static_cast<size_t>(shownCount_) && k < itemFlagCollectionsList.size(); ++k) {
            ItemFlagCollection* tile = itemFlagCollectionsList[k].Get();
            if (tile == nullptr || tile->hasPicture() || tile->countryConfig == nullptr) {
                continue;
            }
            if (nearFirst && !tile->gameObject()->rectTransform()->worldRect().Overlaps(near)) {
                continue;
            }
            const int id = tile->countryConfig->ID;
            auto picture = pictures_.find(id);
            if (picture == pictures_.end()) {
                picture = pictures_.emplace(id, tilePicture(id)).first;
            }
            tile->SetPicture(picture->second);
            if (std::chrono::steady_clock::now() - start > kPictureBudget) {
                return;
            }
        }
    }
}

}  // namespace game
