// A remote-settings server's answer: its body, taken as the game's settings, and its
// Retry-After header.

#include "fuzz/Fuzz.h"
#include "game/services/RemoteSettingsServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    fuzz::Require(game::RemoteSettingsServer::RetryAfterSeconds(text) >= 0, "a negative retry");
    const auto values = game::RemoteSettingsServer::ParseAnswer(text);
    if (!values)
        return 0;
    for (const auto& [key, json] : *values) {
        const game::RemoteValue value(json);
        if (const auto number = value.Number()) {
            // What the settings do with a number: a range check, then a whole part.
            if (*number >= -1e6 && *number <= 1e6)
                (void)static_cast<int>(*number);
        }
        value.Boolean();
        value.Text();
        value.Dump();
    }
    return 0;
}
