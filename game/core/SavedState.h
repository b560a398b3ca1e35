#pragma once
// Everything a save holds, in one place: each key the game stores, with its type and the value it
// reads as when absent, and the only code of the game that talks to the store (engine::Prefs).
// Screens and services reach their values through the accessors below (the names the game uses
// elsewhere, such as DataManager::DATA_KEY or Spawner::highestScore, are thin aliases of these).
// A new stored value gets its key here, beside the others of its kind.
//
//   int best = SavedState::Get(saved::highestScore);
//   SavedState::Set(saved::highestScore, best + 10);
//
// The stored file is the store's one JSON file (engine/platform/KeyValueStore.h): integers,
// floats and strings under these names; a switch is an integer 0 or 1; a record is its compact
// JSON text; a mark is a key that is there or not (its value, 1, is never read). Values set
// during a frame are on disk by the end of that frame.
//
// Records are read tolerantly: fields missing from stored text keep their defaults; text that is
// not a record, or could not be read whole (a value of the wrong type, an unknown field), is first
// copied aside under a backup key with an error line, so that the next save loses nothing.

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/StoredRecord.h"
#include "game/core/GameData.h"

namespace game {

// A stored value: its key and what it reads as while absent. T is int, bool (kept as 0 or 1),
// float or std::string_view (read back as a std::string).
template <class T>
struct StoredKey {
    std::string_view name;
    T fallback{};
};

// A key that only counts by being there.
struct StoredMark {
    std::string_view name;
};

// A record kept as JSON text.
template <class Record>
struct StoredRecordKey {
    std::string_view name;
};

namespace saved {

// ---- the player's progress (DataManager) --------------------------------------------------
inline constexpr StoredRecordKey<GameData> gameData{"GAME_DATA"};
inline constexpr StoredRecordKey<FlagPuzzleData> flagPuzzleData{"FLAGPUZZLE_DATA_KEY"};
// A level won whose completion screen is showing, until Next (or the quit) records it: recorded
// at the next start if the game ended first (a crash, a power cut); absent otherwise.
inline constexpr StoredKey<int> pendingLevel{"PENDING_LEVEL", 0};

// ---- the modes and screens -------------------------------------------------------------------
inline constexpr StoredKey<int> highestScore{"highest-score", 0};  // the merge game's best
// The day the daily gift was last claimed, "YYYY-MM-DD"; set to yesterday on a first look.
inline constexpr StoredKey<std::string_view> dailyGiftDate{"KEY_DAILY", ""};
// The rate prompt's count of completed levels, counting from 1.
inline constexpr StoredKey<int> doneRate{"done_rate", 1};
// The "Colour names" setting: colour buttons show their colour's name. Saved at once.
inline constexpr StoredKey<bool> colourNamesOn{"colour_names_on", false};
// The Settings picker's language, a code ("de", "pt_BR"); absent while the player chose none.
inline constexpr StoredKey<std::string_view> language{"language", ""};
// The one-time celebration after the last country has been shown.
inline constexpr StoredKey<bool> allDoneCelebrated{"all_done_celebrated", false};

// ---- ads -------------------------------------------------------------------------------------
inline constexpr StoredMark doneAds{"done_ads"};    // the player has been through a first ad
inline constexpr StoredMark firstUse{"first_use"};  // the first session is over
inline constexpr StoredMark showRate{"show_rate"};  // the rate prompt has been shown
inline constexpr StoredKey<bool> noAds{"Noads", false};

// ---- services --------------------------------------------------------------------------------
// The first day of play, as the analytics' date text; absent until it is known.
inline constexpr StoredKey<std::string_view> firstTime{"FIRSTTIME", ""};
// The month and year of the last monthly reminder; 0 and 0 before the first.
inline constexpr StoredKey<int> notificationMonth{"monthNoti", 0};
inline constexpr StoredKey<int> notificationYear{"YeahNoti", 0};
// Whether the device's clock agreed with the network time at the last check (0: never checked,
// 1: it differed, 2: it agreed), and the difference in seconds (local unbiased time minus the
// server's).
inline constexpr StoredKey<int> clockVerdict{"IsUsingUbiasedTime", 0};
inline constexpr StoredKey<float> clockDifference{"DefferTimeGoogleVsUnbiasedTime", 0.0f};

// ---- the remote settings as last fetched (RemoteConfigControl) -------------------------------
// Each is named as its remote setting; the fallbacks are the values before any fetch. The ad
// unit ids of the app-open, native and medium-rectangle ads fall back to the deployment's ids
// (config/game.json), passed in where they are read.
namespace remote {
inline constexpr StoredKey<int> time_load_startapp{"time_load_startapp", 6};
inline constexpr StoredKey<int> inter_ad_capping_time{"inter_ad_capping_time", 12};
inline constexpr StoredKey<bool> open_ad_on_off{"open_ad_on_off", false};
inline constexpr StoredKey<int> open_ad_capping_time{"open_ad_capping_time", 35};
inline constexpr StoredKey<std::string_view> open_ad_id{"open_ad_id", ""};
inline constexpr StoredKey<std::string_view> native_ad_id{"native_ad_id", ""};
inline constexpr StoredKey<std::string_view> mrec_ad_id{"mrec_ad_id", ""};
// Read with the others at start, but never written: the collapsible banner's id stays with its
// manager until a fetch brings one.
inline constexpr StoredKey<std::string_view> collap_id{"collap_id", ""};
inline constexpr StoredKey<bool> banner_ad_on_off{"banner_ad_on_off", false};
inline constexpr StoredKey<bool> collap_ad_on_off{"collap_ad_on_off", false};
inline constexpr StoredKey<bool> banner_ad_MAX_on_off{"banner_ad_MAX_on_off", false};
inline constexpr StoredKey<bool> native_ad_on_off{"native_ad_on_off", false};
inline constexpr StoredKey<bool> mrec_ad_on_off{"mrec_ad_on_off", false};
inline constexpr StoredKey<bool> inter_ad_on_off{"inter_ad_on_off", false};
inline constexpr StoredKey<int> level_show_rate{"level_show_rate", 1};
inline constexpr StoredKey<bool> show_rate_off_country{"show_rate_off_country", false};
inline constexpr StoredKey<bool> rate_on_off{"rate_on_off", false};
inline constexpr StoredKey<int> time_refresh_banner{"time_refresh_banner", 1};
inline constexpr StoredKey<int> collap_life_time{"collap_life_time", 8};
}  // namespace remote

}  // namespace saved

class SavedState {
public:
    static int Get(const StoredKey<int>& key) {
        return engine::Prefs::GetInt(key.name, key.fallback);
    }
    static bool Get(const StoredKey<bool>& key) {
        return engine::Prefs::GetInt(key.name, key.fallback ? 1 : 0) != 0;
    }
    static float Get(const StoredKey<float>& key) {
        return engine::Prefs::GetFloat(key.name, key.fallback);
    }
    static std::string Get(const StoredKey<std::string_view>& key) {
        return Get(key, key.fallback);
    }
    // A text whose fallback is known only at run time.
    static std::string Get(const StoredKey<std::string_view>& key, std::string_view fallback) {
        return engine::Prefs::GetString(key.name, fallback);
    }

    static void Set(const StoredKey<int>& key, int value) {
        engine::Prefs::SetInt(key.name, value);
    }
    static void Set(const StoredKey<bool>& key, bool value) {
        engine::Prefs::SetInt(key.name, value ? 1 : 0);
    }
    static void Set(const StoredKey<float>& key, float value) {
        engine::Prefs::SetFloat(key.name, value);
    }
    static void Set(const StoredKey<std::string_view>& key, std::string_view value) {
        engine::Prefs::SetString(key.name, value);
    }

    template <class Key>
    static bool Has(const Key& key) {
        return engine::Prefs::HasKey(key.name);
    }
    template <class Key>
    static void Delete(const Key& key) {
        engine::Prefs::DeleteKey(key.name);
    }
    // Copies the stored text aside (before a repaired record replaces it); returns the copy's key.
    template <class Record>
    static std::string KeepAside(const StoredRecordKey<Record>& key) {
        return engine::Prefs::Store().KeepAside(key.name);
    }
    // Raised when the store was read afresh (this copy of the game came to hold the data folder
    // after another copy let go of it): whoever holds values read from it reads them again.
    static engine::Event<>& Reloaded() { return engine::Prefs::Reloaded(); }
    static void Mark(const StoredMark& mark) { engine::Prefs::SetInt(mark.name, 1); }

    // The record under `key`, or `record` untouched (its defaults) when none is stored or the
    // stored text is unusable (kept aside; a sound record takes its place at once, so the next
    // launch does not keep it aside again).
    template <class Record>
    static void Read(const StoredRecordKey<Record>& key, Record& record);
    template <class Record>
    static void Write(const StoredRecordKey<Record>& key, const Record& record) {
        engine::WriteStoredRecord(engine::Prefs::Store(), key.name, record);
    }

    // Writes the store to disk now rather than at the end of the frame.
    static bool Save() { return engine::Prefs::Save(); }
    // Saves, and says whether changes of this run are left unwritten (a full or read-only disk,
    // an unusable folder; not a second copy of the game, which keeps nothing by design).
    static bool ProgressLost() { return engine::Prefs::ProgressLost(); }
    // The store's file; empty for a store kept in memory.
    static const std::filesystem::path& File() { return engine::Prefs::Store().file(); }

private:
    // Whether every stored field came through: no unknown field, no value that had to be
    // dropped.
    template <class Record>
    static bool ReadWhole(std::string_view text, const Record& record) {
        const auto stored = engine::ParseJsonText<nlohmann::ordered_json>(text);
        const auto read = nlohmann::ordered_json::parse(engine::ToJson(record));
        return std::all_of(stored.items().begin(), stored.items().end(), [&](const auto& field) {
            const auto kept = read.find(field.key());
            return kept != read.end() && *kept == field.value();
        });
    }
};

template <class Record>
void SavedState::Read(const StoredRecordKey<Record>& key, Record& record) {
    engine::KeyValueStore& store = engine::Prefs::Store();
    Record read;
    if (!engine::ReadStoredRecord(store, key.name, read)) {
        if (store.HasKey(key.name)) {
            engine::WriteStoredRecord(store, key.name, record);
        }
        return;
    }
    if (!ReadWhole(store.GetString(key.name), read)) {
        const std::string aside = store.KeepAside(key.name);
        engine::Log::Error("saved store: \"{}\" was not read whole; its text is kept under \"{}\"",
                           key.name, aside);
        engine::WriteStoredRecord(store, key.name, read);
    }
    record = std::move(read);
}

}  // namespace game
