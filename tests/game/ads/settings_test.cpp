// The deployment settings of advertising as they enter: values out of any sane range fall back
// to their defaults with a warning; unit ids of the wrong form are reported and kept.

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "game/ads/ConsentService.h"
#include "tests/game/ads/AdsWorld.h"

namespace game::test {
namespace {

TEST(AdsSettingsCheck, OutOfRangeValuesFallBackToTheirDefaults) {
    engine::LogCapture log;
    AdsSettings settings;
    settings.initSeconds = -1;
    settings.watchSeconds = 3600;
    settings.sources.clear();
    settings.interstitial.fillRate = 1.5f;
    settings.rewarded.loadSeconds = -2;
    settings.banner.revenue = 50;
    settings.mrec.fillRate = 0.25f;  // fine as it is
    const AdNetwork network(settings);
    const AdsSettings& used = network.settings();
    const AdsSettings defaults;
    EXPECT_EQ(used.initSeconds, defaults.initSeconds);
    EXPECT_EQ(used.watchSeconds, defaults.watchSeconds);
    EXPECT_EQ(used.sources, defaults.sources);
    EXPECT_EQ(used.interstitial.fillRate, 1);
    EXPECT_EQ(used.rewarded.loadSeconds, 1);
    EXPECT_EQ(used.banner.revenue, 0.002);
    EXPECT_EQ(used.mrec.fillRate, 0.25f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "interstitial.fillRate = 1.5"));
}

TEST(AdsSettingsCheck, ConsentDelaysOutOfRangeFallBackToTheirDefaults) {
    engine::LogCapture log;
    const ConsentService consent({.answerSeconds = 1e30f, .formSeconds = 1e9f});
    EXPECT_EQ(consent.settings().answerSeconds, 0.3f);
    EXPECT_EQ(consent.settings().formSeconds, 0.3f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "answerSeconds = 1e+30"));
}

TEST(AdsSettingsCheck, UnitIdsOfTheWrongFormAreReported) {
    const struct {
        AdFormat format;
        const char* id;
        bool reported;
    } cases[] = {
        {AdFormat::Interstitial, "0123456789abcdef", false},
        {AdFormat::Interstitial, "0123456789abcdeg", true},
        {AdFormat::Banner, "0123", true},
        {AdFormat::AppOpen, "sn-app-00000000000000000000/0000000000", false},
        {AdFormat::Native, "0123456789abcdef", true},
        {AdFormat::Mrec, "", false},  // not configured
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        engine::LogCapture log;
        AdsSettings settings;
        settings.Unit(c.format).unitId = c.id;
        const AdNetwork network(settings);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "unit id"), c.reported);
        EXPECT_EQ(network.settings().Unit(c.format).unitId, c.id);
    }
}

}  // namespace
}  // namespace game::test
