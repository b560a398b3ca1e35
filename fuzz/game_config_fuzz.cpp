// config/game.json: the deployment settings, read as a record and then checked by each service
// that takes a part of them.

#include "engine/platform/JsonRecord.h"
#include "fuzz/Fuzz.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/ConsentService.h"
#include "game/scenes/GameScenes.h"
#include "game/services/RemoteSettingsServer.h"
#include "game/services/ServiceJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    game::GameSettings settings;
    if (!engine::FromJson(fuzz::Text(data, size), settings))
        return 0;
    const game::RemoteSettingsServer remote(settings.remote);
    fuzz::Require(remote.settings().timeoutSeconds > 0 && remote.settings().timeoutSeconds <= 120,
                  "an unchecked remote time-out");
    const game::ServiceJournal journal(settings.analytics, {});
    fuzz::Require(journal.settings().timeoutSeconds > 0 &&
                      journal.settings().timeoutSeconds <= 120 &&
                      journal.settings().file.find('/') == std::string::npos,
                  "unchecked analytics settings");
    const game::AdNetwork ads(settings.ads);
    const game::ConsentService consent(settings.consent);
    fuzz::Require(consent.settings().answerSeconds >= 0 && consent.settings().formSeconds <= 3600,
                  "an unchecked consent delay");
    return 0;
}
