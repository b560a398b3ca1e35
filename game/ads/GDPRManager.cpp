#include "game/ads/GDPRManager.h"

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/ConsentService.h"
#include "game/ads/SecondNetworkAdsManager.h"

namespace game {

GDPRManager::Completion GDPRManager::WithErrorPopup(Completion onComplete) {
    return [self = engine::Ref<GDPRManager>(this),
            onComplete = std::move(onComplete)](std::optional<std::string> error) {
        onComplete(error);
        if (self) {
            self->UpdateErrorPopup(error);
        }
    };
}

bool GDPRManager::CanRequestAds() const {
    return ConsentService::Current().CanRequestAds();
}

void GDPRManager::StartFetchData() {
    // The second network's pause-on-background and main-thread delivery options hold by design
    // here: the simulated network always answers on the main thread.
    if (CanRequestAds()) {
        InitializeAds();
    } else {
        InitializeAdsConsent();
    }
}

void GDPRManager::InitializeAds() {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->LoadAdsMAX();
    }
    if (SecondNetworkAdsManager* second = SecondNetworkAdsManager::instance()) {
        second->InitializeNetwork();
    }
    if (AppOpenAdManager* appOpen = AppOpenAdManager::instance()) {
        appOpen->LoadAd();
    }
    isFetchDone = true;
    engine::Log::Error("============================FETCH DATA DONE");
}

void GDPRManager::InitializeAdsConsent() {
    engine::Log::Info("consent: gathering before the ad networks start");
    GatherConsent([self = engine::Ref<GDPRManager>(this)](std::optional<std::string> error) {
        if (!self) {
            return;
        }
        if (error) {
            engine::Log::Error("Failed to gather consent with error: {}", *error);
        } else {
            engine::Log::Info(
                "Consent status: {}",
                ConsentService::StatusName(ConsentService::Current().GetConsentStatus()));
        }
        if (self->CanRequestAds()) {
            self->InitializeAds();
        }
    });
}

void GDPRManager::GatherConsent(Completion onComplete) {
    engine::Log::Info("Gathering consent.");
    // Not tagged as under the age of consent; no debug geography.
    onComplete = WithErrorPopup(std::move(onComplete));
    ConsentService::Current().UpdateConsentInformation(
        [onComplete](std::optional<std::string> error) {
            ConsentService& consent = ConsentService::Current();
            if (error || consent.CanRequestAds()) {
                onComplete(std::move(error));
                return;
            }
            consent.LoadAndShowConsentFormIfRequired(onComplete);
        });
}

void GDPRManager::ShowPrivacyOptionsForm(Completion onComplete) {
    engine::Log::Info("Showing privacy options form.");
    ConsentService::Current().ShowPrivacyOptionsForm(WithErrorPopup(std::move(onComplete)));
}

void GDPRManager::ResetConsentInformation() {
    ConsentService::Current().ResetConsentInformation();
}

}  // namespace game
