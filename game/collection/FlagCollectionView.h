#pragma once
// The collection tab's screen: a scrolling grid with one tile per completed country, in catalogue
// order (not in the order of completion), and the paging order of the country card. Countries
// not yet completed get no tile at all.
//
// Tiles are made from the tile template on demand, re-initialised on every showing and never
// destroyed; every showing scrolls to the top and replays the staggered entry (a tenth of a
// second apart, in real time). A flag's picture is rasterised once at tile size, the first time
// its tile is near the viewport, within a small time budget per frame, so that even a full
// collection opens at once and scrolls without drawing any flag again.
//
// The scene's layout fills the fields; the catalogue and the saved state are taken at Init.

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/collection/ItemFlagCollection.h"
#include "game/collection/PopUpCountryInfo.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/core/UIView.h"

namespace game {

class FlagCollectionView : public UIView {
public:
    static constexpr float kStagger = 0.1f;  // seconds between two tiles' entries

    void Init() override;
    // Shows the screen, fills the grid and plays the entry from the top.
    void Show() override;
    // Opens the country card on `countryConfig`.
    void ShowInfo(const CountryConfig& countryConfig);
    // The card's paging: the tile after (before) the one of `current`, wrapping at both ends.
    void Next(const CountryConfig& current);
    void Prev(const CountryConfig& current);
    // One tile per completed country, in catalogue order, reusing the tiles made before.
    void Spawn();
    void ShowAnim();

    // The number of tiles that show a country (the completed countries at the last showing).
    int shownCount() const { return shownCount_; }

    engine::Template itemTemplate;  // a tile with an ItemFlagCollection on its root
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    std::vector<engine::Ref<ItemFlagCollection>> itemFlagCollectionsList;
    CountryConfigCollection* countryConfigCollection = nullptr;
    GameData* gameData = nullptr;
    engine::Ref<PopUpCountryInfo> countryInfo;

    // Layout extras: what an empty collection shows instead of the grid, the "12 / 231" count,
    // and a country's flag rasterised at tile size.
    engine::Ref<engine::GameObject> emptyState;
    engine::Ref<engine::ui::Text> countText;
    std::function<engine::Sprite(int countryId)> tilePicture;

protected:
    void LateUpdate() override;

private:
    void Page(const CountryConfig& current, int step);
    // Gives tiles near the viewport their pictures, nearest the top first, within the budget.
    void FillPictures();

    int shownCount_ = 0;
    int picturesFrom_ = 0;                              // the first frame to make pictures in
    std::unordered_map<int, engine::Sprite> pictures_;  // by country ID, at tile size
};

}  // namespace game
