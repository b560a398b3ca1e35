#pragma once

// Records kept as JSON text under a key of the saved store.
//
//   GameData data;                                   // the defaults
//   if (!ReadStoredRecord(Prefs::Store(), "GAME_DATA", data)) {
//       data = GameData{};                           // none stored, or unusable (kept aside)
//   }
//   WriteStoredRecord(Prefs::Store(), "GAME_DATA", data);

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {

// Reads the record under `key` as FromJson does. False when the key is absent, or when its text
// is not a record: that text is then copied to a backup key (KeyValueStore::KeepAside) with an
// error line, and the caller goes on with its defaults. In both cases `record` is untouched.
template <JsonRecord T>
bool ReadStoredRecord(KeyValueStore& store, std::string_view key, T& record) {
    if (!store.HasKey(key)) {
        return false;
    }
    std::string error;
    if (FromJson(store.GetString(key), record, &error)) {
        return true;
    }
    const std::string aside = store.KeepAside(key);
    Log::Error("saved store: \"{}\" is not a {} ({}); its text is kept under \"{}\"", key,
               T::RecordName, error, aside);
    return false;
}

template <JsonRecord T>
void WriteStoredRecord(KeyValueStore& store, std::string_view key, const T& record) {
    store.SetString(key, ToJson(record));
}

}  // namespace engine
