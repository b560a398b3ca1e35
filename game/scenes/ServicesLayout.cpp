#include "engine/platform/Notifications.h"
#include "game/core/Localization.h"
#include "game/scenes/Scenes.h"
#include "game/services/FpsDisplay.h"
#include "game/services/NotificationManager.h"

namespace game {

namespace {

// The reminder kinds that the monthly schedule uses, each on a channel of its own.
std::shared_ptr<const NotificationConfig> ReminderKinds() {
    auto config = std::make_shared<NotificationConfig>();
    auto add = [&](NotiType type, const char* channel, const std::string& name,
                   const std::string& about) {
        NotiData entry;
        entry.channelID = channel;
        entry.channelName = name;
        entry.channelDes = about;
        entry.smallIconName = "vexil";
        entry.largeIconName = "vexil";
        entry.notiType = type;
        config->dataList.push_back(std::move(entry));
    };
    add(NotiType::DAILY_12_AM, "daily_midday", Tr("Midday reminder"),
        Tr("A flag to paint at lunchtime"));
    add(NotiType::DAILY_9_PM, "daily_evening", Tr("Evening reminder"),
        Tr("A flag to paint in the evening"));
    for (NotiType type : {NotiType::WEEKEND_11AM, NotiType::WEEKEND_15PM, NotiType::WEEKEND_19PM,
                          NotiType::WEEKEND_22PM}) {
        add(type, "weekend", Tr("Weekend reminders"), Tr("Flags to paint at the weekend"));
    }
    return config;
}

}  // namespace

void BuildPerformanceOverlays(const std::filesystem::path& assets, bool shown) {
    SceneLayout layout(assets);
    Node overlays = layout.Object("PerformanceOverlays");
    overlays.Add<FpsDisplay>()->color = engine::Color::FromHex("#ffe14d");
    overlays.Add<RenderStatsScript>();
    overlays.Add<PerformanceOverlays>()->shown = shown;
}

void BuildNotificationManager(const std::filesystem::path& assets) {
    SceneLayout layout(assets);
    auto* reminders = layout.Object("NotificationManager").Add<NotificationManager>();
    reminders->data = ReminderKinds();
    reminders->contents = {
        Tr("A new flag is waiting for its colours!"),
        Tr("Which country comes next? Paint it and find out."),
        Tr("Your world map misses a few colours. Come and fill them in!"),
        Tr("Stripes, stars and crosses: today's flag is ready."),
        Tr("Free hints are waiting in your daily gift."),
        Tr("Five minutes, one flag. Ready to paint?"),
    };
    reminders->manager = &engine::NotificationService::Device();
}

}  // namespace game
