// The player's records as stored text (GAME_DATA, FLAGPUZZLE_DATA_KEY): read tolerantly, and
// whatever was read writes out as text that reads back to the same record.

#include "engine/platform/JsonRecord.h"
#include "fuzz/Fuzz.h"
#include "game/core/GameData.h"

namespace {

template <class T>
void Check(std::string_view text) {
    T record;
    if (!engine::FromJson(text, record))
        return;
    if constexpr (requires { record.IsLevelUnlocked(1); })
        record.IsLevelUnlocked(1);
    const std::string written = engine::ToJson(record);
    T again;
    fuzz::Require(engine::FromJson(written, again), "a written record does not parse");
    fuzz::Require(engine::ToJson(again) == written, "a written record does not read back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    Check<game::GameData>(text);
    Check<game::FlagPuzzleData>(text);
    return 0;
}
