/*
 * Turns scenario words into calls on the current World's ad network, checking names before
 * anything changes.
 */
#include "game/ads/AdScenario.h"

#include <fmt/format.h>

#include "game/ads/AdNetwork.h"

namespace game {

bool SetAdOutcome(std::string_view format, std::string_view outcome, std::string* error) {
    const auto parsedFormat = AdFormatFromName(format);
    const auto parsedOutcome = AdOutcomeFromName(outcome);
    // Both names must parse before the network is touched. If both are wrong, the message names
    // the format only; a null error pointer drops the message.
    if (!parsedFormat || !parsedOutcome) {
        if (error) {
            *error = !parsedFormat
                         ? fmt::format("unknown ad format '{}'", format)
                         : fmt::format("unknown ad outcome '{}' (fill, nofill, fail)", outcome);
        }
        return false;
    }
    AdNetwork::Current().SetOutcome(*parsedFormat, *parsedOutcome);
    return true;
}

void CloseShownAd() {
    AdNetwork::Current().CloseShown();
}

void GrantShownAdReward() {
    AdNetwork::Current().GrantShownReward();
}

}  // namespace game
