#include "game/painting/HomeView.h"

#include <fmt/format.h>

#include "engine/async/Scheduler.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "game/ads/AdCalls.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/SavedState.h"
#include "game/core/Sounds.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "game/map/MapManager.h"
#include "game/painting/FlagTemplate.h"
#include "game/painting/GameplayView.h"

namespace game {

namespace {

void HideCollapsibleBanner() {
    if (GameManager* game = GameManager::Instance()) {
        game->SetShowCollapWithDelay(false);
    }
}

}  // namespace

void HomeView::Start() {
    if (DataManager* data = DataManager::Instance()) {
        data->HintGained += {this, &HomeView::UpdateHint};
    }
}

void HomeView::Show() {
    engine::StartCoroutine(this, ShowRoutine());
}

engine::Routine HomeView::ShowRoutine() {
    ads::HideMRECs();
    co_await engine::NextFrame();
    UpdateHint();
    GameData& game = DataManager::Instance()->gameData();
    game.CurrentFlag = 1;
    if (game.Levels.empty()) {
        if (auto* gameplay = UIManager::Instance()->GetView<GameplayView>()) {
            gameplay->Show();
        }
        Hide();
        co_return;
    }
    UIView::Show();
    const bool allDone = UpdateProgress();
    game.CurrentFlag = game.GetNextLevel();
    if (MapManager* map = MapManager::Instance()) {
        map->MoveCameraPosition(isShow ? 2.0f : -1.0f);
    }
    // The level Play will most likely open: its flag is drawn while the map glides.
    PrepareLevel(game.CurrentFlag);
    if (allDone && !SavedState::Get(saved::allDoneCelebrated)) {
        Celebrate();  // the gift waits for the next visit
    } else {
        OfferDailyGift();
    }
    isShow = false;
}

bool HomeView::UpdateProgress() {
    const auto* countries = ConfigManager::Instance()->GetConfig<CountryConfigCollection>();
    const int total = countries ? static_cast<int>(countries->Configs.size()) : 0;
    const GameData& game = DataManager::Instance()->gameData();
    int completed = 0;
    for (int id = 1; id <= total; ++id) {
        completed += game.IsLevelUnlocked(id) ? 1 : 0;
    }
    if (Progress) {
        Progress->SetText(fmt::format("{} / {}", completed, total));
    }
    return total > 0 && completed == total;
}

void HomeView::Celebrate() {
    // Saved first: a crash during the celebration must not replay it on every start.
    SavedState::Set(saved::allDoneCelebrated, true);
    engine::Log::Info("home: every country is completed; celebrating once");
    if (MapManager* map = MapManager::Instance()) {
        map->ShowWholeWorld();
    }
    if (AllDone) {
        // Over everything else of the home screen, the map's pin and name among them.
        AllDone->transform()->SetAsLastSibling();
        AllDone->SetActive(true);
    }
    if (AllDoneConfetti) {
        AllDoneConfetti->Clear();
        AllDoneConfetti->Play();
    }
    PlaySfx(Sounds::Win);
    ads::HideMRECs();
}

void HomeView::CloseAllDone() {
    PlaySfx(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0);
    if (AllDone) {
        AllDone->SetActive(false);
    }
    if (MapManager* map = MapManager::Instance()) {
        map->MoveCameraPosition(2.0f);
    }
}

void HomeView::OfferDailyGift() {
    if (!dailyGift || !dailyGift->IsReady()) {
        return;
    }
    if (dailyGift->Noti) {
        dailyGift->Noti->SetActive(true);
    }
    dailyGift->Show();
    HideCollapsibleBanner();
    ads::ShowMRECsBottom();
    if (dailyGift->Block) {
        dailyGift->Block->SetActive(false);
    }
}

void HomeView::UpdateHint() {
    if (hintAmountText) {
        hintAmountText->SetText(fmt::format("{}", DataManager::Instance()->gameData().Hints));
    }
}

void HomeView::OnStartButtonClick() {
    if (DataManager::Instance()->gameData().CurrentFlag < 0 || MapManager::IsMoving()) {
        return;
    }
    isShow = true;
    PlaySfx(Sounds::Click);
    HideCollapsibleBanner();
    ads::HideMRECs();
    ads::ShowAdUnit(
        [home = engine::Ref<HomeView>(this)] {
            if (!home) {
                return;
            }
            ads::LoadBannerAds();
            VibrationManager::Vibrate(0.05f, 0);
            if (auto* gameplay = UIManager::Instance()->GetView<GameplayView>()) {
                gameplay->Show();
            }
            home->Hide();
        },
        "play_click");
}

void HomeView::OnDaillyGiftClick() {
    VibrationManager::Vibrate(0.05f, 0);
    HideCollapsibleBanner();
    ads::ShowAdUnit(
        [gift = dailyGift] {
            if (!gift) {
                return;
            }
            ads::DestroyBanner();
            ads::ShowMRECsBottom();
            gift->Show();
        },
        "gift_click");
}

}  // namespace game
