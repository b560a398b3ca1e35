#include "game/services/ReportingClients.h"

#include "engine/async/Scheduler.h"
#include "engine/core/World.h"

namespace game {

void Analytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    ServiceJournal::Entry params = ServiceJournal::Entry::object();
    for (const Parameter& parameter : parameters) {
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    ServiceJournal::Current().Record("analytics", name, {{"params", std::move(params)}});
}

void Attribution::SendEvent(std::string_view name) {
    ServiceJournal::Current().Record("attribution", name);
}

void Attribution::LogAdRevenue(const AdRevenue& revenue) {
    ServiceJournal::Entry extra = ServiceJournal::Entry::object();
    for (const auto& [name, value] : revenue.additionalParameters) {
        extra[name] = value;
    }
    ServiceJournal::Current().Record("attribution", "ad_revenue",
                                     {{"monetization_network", revenue.monetizationNetwork},
                                      {"mediation_network", revenue.mediationNetwork},
                                      {"revenue", revenue.revenue},
                                      {"currency", revenue.currency},
                                      {"params", std::move(extra)}});
}

SocialClient& SocialClient::Current() {
    engine::World* world = engine::World::Current();
    if (SocialClient* client = world->GetService<SocialClient>()) {
        return *client;
    }
    return *world->EmplaceService<SocialClient>();
}

void SocialClient::Init(Completed completed, ShownChanged shownChanged) {
    shownChanged_ = std::move(shownChanged);
    engine::DelayedCall(
        0,
        [completed = std::move(completed)] {
            SocialClient& client = Current();
            client.initialized_ = ServiceJournal::Current().settings().socialInitializes;
            completed();
        },
        engine::TimeMode::Realtime);
}

void SocialClient::ActivateApp() {
    ServiceJournal::Current().Record("social", "activate_app");
}

void SocialClient::SetGameShown(bool shown) {
    if (shownChanged_) {
        shownChanged_(shown);
    }
}

}  // namespace game
