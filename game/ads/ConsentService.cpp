/*
 * Tracks whether ads may be requested and simulates the consent forms with real-time timers.
 * UpdateConsentInformation works out whether a form is owed and must come first, since
 * LoadAndShowConsentFormIfRequired acts on that result. Both kinds of form go through ShowForm and
 * end in AnswerForm or a reset, which pass the waiting callback an empty optional for success or a
 * text for an error.
 */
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
    // An Obtained status is kept: no form is owed and neither branch below touches the earlier
    // answer.
    formPending_ = settings_.formRequired && status_ != ConsentStatus::Obtained;
    if (!formPending_ && status_ != ConsentStatus::Obtained) {
        status_ = ConsentStatus::NotRequired;
        canRequestAds_ = settings_.grant;
    } else if (formPending_) {
        status_ = ConsentStatus::Required;
    }
    Answer(std::move(done), std::nullopt);
}

void ConsentService::LoadAndShowConsentFormIfRequired(Completion done) {
    if (!formPending_) {
        done(std::nullopt);
        return;
    }
    formPending_ = false;
    ShowForm(Form::Consent, std::move(done));
}

void ConsentService::ShowPrivacyOptionsForm(Completion done) {
    ShowForm(Form::PrivacyOptions, std::move(done));
}

void ConsentService::ShowForm(Form form, Completion done) {
    if (form_ != Form::None) {
        done("a form is already on screen");
        return;
    }
    form_ = form;
    formDone_ = std::move(done);
    // Ties the timer to this form. If the form gets number 1 and is answered early, AnswerForm
    // moves the counter to 2, and the timer, still holding 1, does nothing.
    const uint64_t shown = ++formShown_;
    engine::DelayedCall(
        settings_.formSeconds,
        [this, shown, alive = alive_.watch()] {
            if (alive && formShown_ == shown) {
                AnswerForm(settings_.grant);
            }
        },
        engine::TimeMode::Realtime);
}

void ConsentService::AnswerForm(bool grant) {
    if (form_ == Form::None) {
        return;
    }
    form_ = Form::None;
    ++formShown_;
    status_ = ConsentStatus::Obtained;
    canRequestAds_ = grant;
    // The state is settled and the slot emptied first, so the callback sees the new status and may
    // open another form.
    std::exchange(formDone_, nullptr)(std::nullopt);
}

void ConsentService::ResetConsentInformation() {
    canRequestAds_ = false;
    formPending_ = false;
    status_ = ConsentStatus::Unknown;
    form_ = Form::None;
    ++formShown_;
    if (Completion done = std::exchange(formDone_, nullptr)) {
        done("the consent information was reset");
    }
}

std::string_view ConsentService::StatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Required:
            return "REQUIRED";
        case ConsentStatus::NotRequired:
            return "NOT_REQUIRED";
        case ConsentStatus::Obtained:
            return "OBTAINED";
        case ConsentStatus::Unknown:
            break;
    }
    return "UNKNOWN";
}

void ConsentService::Answer(Completion done, std::optional<std::string> error) const {
    engine::DelayedCall(
        settings_.answerSeconds,
        [done = std::move(done), error = std::move(error)] { done(error); },
        engine::TimeMode::Realtime);
}

}  // namespace game
