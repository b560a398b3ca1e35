#pragma once
// The consent-management service that comes with the second ad network, as this desktop build
// simulates it: it remembers whether ads may be requested, updates that from "the server" after a
// short real-time wait (failing while offline), shows its consent form when one is required, and
// says whether the player must be offered the privacy options. Its forms are drawn over the game
// (AdOverlay) and answered by the player's tap, or by ConsentSettings::grant once the form has
// waited its time. A service of the World.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Liveness.h"
#include "engine/platform/JsonRecord.h"

namespace game {

struct ConsentSettings {
    bool grant = true;                    // the player's choice allows ads
    bool formRequired = false;            // the update asks for a consent form first
    bool privacyOptionsRequired = false;  // the privacy-options entry must be offered
    float answerSeconds = 0.3f;           // each update answers after this
    float formSeconds = 0.3f;  // a form waits this long for the player, then `grant` stands
    VEXIL_RECORD(ConsentSettings, grant, formRequired, privacyOptionsRequired, answerSeconds,
                 formSeconds)
};

class ConsentService {
public:
    // An error message, or none on success.
    using Completion = std::function<void(std::optional<std::string> error)>;

    // Delays out of range (an answer beyond a minute, a form beyond an hour, or not numbers)
    // take their defaults, with a warning.
    explicit ConsentService(ConsentSettings settings);

    // The current World's service (a default one is installed on first use).
    static ConsentService& Current();

    const ConsentSettings& settings() const { return settings_; }
    bool online() const { return online_; }
    void SetOnline(bool online) { online_ = online; }
    // Forcing the player's answers, for scenarios: a consent form is asked for, or the player's
    // choice is to deny or to grant (without a form).
    void ForceRequired() { settings_.formRequired = true; }
    void ForceChoice(bool grant) {
        settings_.grant = grant;
        settings_.formRequired = false;
    }

    // The stored consent state, as the service names it.
    enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
    static std::string_view StatusName(ConsentStatus status);
    ConsentStatus GetConsentStatus() const { return status_; }

    bool CanRequestAds() const { return canRequestAds_; }
    bool PrivacyOptionsRequired() const { return settings_.privacyOptionsRequired; }

    void UpdateConsentInformation(Completion done);
    // Shows the form when the last update asked for one (the player's choice is `grant`);
    // answers at once when none is required.
    void LoadAndShowConsentFormIfRequired(Completion done);
    void ShowPrivacyOptionsForm(Completion done);
    void ResetConsentInformation();

    // The form on screen, which AdOverlay draws.
    enum class Form { None, Consent, PrivacyOptions };
    Form ShowingForm() const { return form_; }
    // The player's choice on the form on screen.
    void AnswerForm(bool grant);

private:
    // Delivers `done` after the answer time, in real time.
    void Answer(Completion done, std::optional<std::string> error) const;
    void ShowForm(Form form, Completion done);

    ConsentSettings settings_;
    bool online_ = true;
    bool canRequestAds_ = false;
    bool formPending_ = false;
    ConsentStatus status_ = ConsentStatus::Unknown;
    Form form_ = Form::None;
    Completion formDone_;
    uint64_t formShown_ = 0;   // names the form on screen, so a late time-out answers nothing
    engine::LifeToken alive_;  // for the form's time-out
};

}  // namespace game
