#pragma once
// The clients of the three reporting services, over the ServiceJournal: analytics (named events
// with text or number parameters, in order), attribution (named events without values, and
// ad-revenue reports) and the social network's app events (activation only).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/services/ServiceJournal.h"

namespace game {

struct Parameter {
    std::string name;
    std::variant<std::string, double> value;
};

class Analytics {
public:
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {});
};

struct AdRevenue {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    double revenue = 0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> additionalParameters;  // in order
};

class Attribution {
public:
    static void SendEvent(std::string_view name);
    static void LogAdRevenue(const AdRevenue& revenue);
};

// The social network's client: started once, then asked to send the app's activation event.
// A service of the World; its start completes on the next frame, as the configuration says.
class SocialClient {
public:
    using Completed = std::function<void()>;
    using ShownChanged = std::function<void(bool gameShown)>;

    static SocialClient& Current();

    bool IsInitialized() const { return initialized_; }
    void Init(Completed completed, ShownChanged shownChanged);
    void ActivateApp();
    // The client covers (false) or uncovers (true) the game, as its own screens do.
    void SetGameShown(bool shown);

private:
    bool initialized_ = false;
    ShownChanged shownChanged_;
};

}  // namespace game
