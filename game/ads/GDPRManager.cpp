#include "game/ads/GDPRManager.h"

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/ConsentService.h"
#include "game/ads/SecondNetworkAdsManager.h"

namespace game {

bool GDPRManager::CanRequestAds() const {
    return ConsentService::Current().CanRequestAds();
}

void GDPRManager::StartFetchData() {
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
            engine::Log::Info("consent: gathered; ads {}",
                              self->CanRequestAds() ? "may be requested" : "stay off");
        }
        if (self->CanRequestAds()) {
            self->InitializeAds();
        }
    });
}

void GDPRManager::GatherConsent(Completion onComplete) {
    engine::Log::Info("Gathering consent.");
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
    ConsentService::Current().ShowPrivacyOptionsForm(std::move(onComplete));
}

void GDPRManager::ResetConsentInformation() {
    ConsentService::Current().ResetConsentInformation();
}

}  // namespace game
