// The saved store's write: a 10 KB record stored and saved durably, as the game does when it
// saves its state, and the text building alone, to tell the CPU's share from the disk's.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/support/TempFolder.h"

namespace {

struct SavedGame {
    bool IsMusicOn = true;
    int CurrentFlag = 1;
    int Hints = 0;
    std::vector<int> Levels;
    VEXIL_RECORD(SavedGame, IsMusicOn, CurrentFlag, Hints, Levels)
};

constexpr size_t kRecordBytes = 10 * 1024;

SavedGame TenKilobyteRecord() {
    SavedGame game;
    while (engine::ToJson(game).size() < kRecordBytes) {
        game.Levels.push_back(static_cast<int>(game.Levels.size()) + 1);
    }
    return game;
}

// Each iteration changes the record (a hint gained), stores its text and saves: temporary file,
// sync, rename, folder sync.
void BM_StoreSave10KBRecord(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::test::TempFolder folder;
    engine::KeyValueStore store(folder.path() / "prefs.json");
    SavedGame game = TenKilobyteRecord();
    for (auto _ : state) {
        ++game.Hints;
        store.SetString("GAME_DATA", engine::ToJson(game));
        if (!store.Save()) {
            state.SkipWithError("save failed");
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(store.ToText().size()));
}
BENCHMARK(BM_StoreSave10KBRecord)->Unit(benchmark::kMicrosecond);

// The same without the disk: record to text, store, store to file text.
void BM_StoreText10KBRecord(benchmark::State& state) {
    engine::KeyValueStore store;
    SavedGame game = TenKilobyteRecord();
    for (auto _ : state) {
        ++game.Hints;
        store.SetString("GAME_DATA", engine::ToJson(game));
        benchmark::DoNotOptimize(store.ToText());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreText10KBRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
