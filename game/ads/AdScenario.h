#pragma once
// What the scenario commands that stand for the ad networks and the player in front of an ad do,
// on the current World's simulated network:
//   ad FORMAT fill|nofill|fail   the next loads and shows of FORMAT (see AdFormatName)
//   ad-close                     the close button of the full-screen ad on screen
//   ad-reward                    the rewarded video on screen has played to its end

#include <string>
#include <string_view>

namespace game {

// False, with `error` saying why, for an unknown format or outcome.
bool SetAdOutcome(std::string_view format, std::string_view outcome, std::string* error = nullptr);
void CloseShownAd();
void GrantShownAdReward();

}  // namespace game
