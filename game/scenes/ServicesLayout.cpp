#include "engine/platform/Notifications.h"
#include "game/scenes/Scenes.h"
#include "game/services/FpsDisplay.h"
#include "game/services/NotificationManager.h"

namespace game {

namespace {

// The reminder kinds that the monthly schedule uses, each on a channel of its own.
std::shared_ptr<const NotificationConfig> ReminderKinds() {
    auto config = std::make_shared<NotificationConfig>();
    auto add = [&](NotiType type, const char* channel, const char* name, const char* about) {
        NotiData entry;
        entry.channelID = channel;
        entry.channelName = name;
        entry.channelDes = about;
        entry.smallIconName = "vexil";
        entry.largeIconName = "vexil";
        entry.notiType = type;
        config->dataList.push_back(std::move(entry));
    };
    add(NotiType::DAILY_12_AM, "daily_midday", "Midday reminder", "A flag to paint at lunchtime");
    add(NotiType::DAILY_9_PM, "daily_evening", "Evening reminder",
        "A flag to paint in the evening");
    for (NotiType type : {NotiType::WEEKEND_11AM, NotiType::WEEKEND_15PM, NotiType::WEEKEND_19PM,
                          NotiType::WEEKEND_22PM}) {
        add(type, "weekend", "Weekend reminders", "Flags to paint at the weekend");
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
        "A new flag is waiting for its colours!",
        "Which country comes next? Paint it and find out.",
        "Your world map misses a few colours. Come and fill them in!",
        "Stripes, stars and crosses: today's flag is ready.",
        "Free hints are waiting in your daily gift.",
        "Five minutes, one flag. Ready to paint?",
    };
    reminders->manager = &engine::NotificationService::Device();
}

}  // namespace game
