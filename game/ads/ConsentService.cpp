#include "game/ads/ConsentService.h"

#include "engine/async/Scheduler.h"
#include "engine/core/World.h"

namespace game {

ConsentService& ConsentService::Current() {
    engine::World* world = engine::World::Current();
    if (ConsentService* service = world->GetService<ConsentService>()) {
        return *service;
    }
    return *world->EmplaceService<ConsentService>(ConsentSettings{});
}

void ConsentService::UpdateConsentInformation(Completion done) {
    if (!online_) {
        Answer(std::move(done), "the consent information could not be updated: no network");
        return;
    }
    formPending_ = settings_.formRequired;
    if (!formPending_) {
        canRequestAds_ = settings_.grant;
    }
    Answer(std::move(done), std::nullopt);
}

void ConsentService::LoadAndShowConsentFormIfRequired(Completion done) {
    if (!formPending_) {
        done(std::nullopt);
        return;
    }
    formPending_ = false;
    canRequestAds_ = settings_.grant;
    Answer(std::move(done), std::nullopt);
}

void ConsentService::ShowPrivacyOptionsForm(Completion done) {
    Answer(std::move(done), std::nullopt);
}

void ConsentService::ResetConsentInformation() {
    canRequestAds_ = false;
    formPending_ = false;
}

void ConsentService::Answer(Completion done, std::optional<std::string> error) const {
    engine::DelayedCall(
        settings_.answerSeconds,
        [done = std::move(done), error = std::move(error)] { done(error); },
        engine::TimeMode::Realtime);
}

}  // namespace game
