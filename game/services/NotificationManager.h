#pragma once
// Reminder notifications scheduled on the device, with no server: once per calendar month, at
// the first start of the game in that month, every remaining weekday gets a reminder at 12:00 and
// at 21:00 and every Saturday and Sunday four, at 11:00, 15:00, 19:00 and 22:00 (from the hour of
// that start on: a start at 13:00 leaves out the 11:00 reminder of every weekend day). The
// previous month's schedule is cancelled first. Each reminder carries the product name as its
// title and one of the layout's texts drawn at random. A start from a tap on a reminder clears
// the reminders shown. The notification service is the engine's (NotificationService).
//
// The manager keeps its object for the whole run; a second copy destroys its own object.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/platform/Notifications.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/SavedState.h"

namespace game {

enum class NotiType {
    NONE = 0,
    DAILY_12_AM = 1,
    DAILY_9_PM = 2,
    DAILY_RW_AVAILABLE_12 = 3,
    DAILY_RW_AVAILABLE_9 = 4,
    OFFLINE_3_DAY = 5,
    STAGE_REQUIRE_12 = 6,
    STAGE_REQUIRE_9 = 7,
    WEEKEND_11AM = 8,
    WEEKEND_15PM = 9,
    WEEKEND_19PM = 10,
    WEEKEND_22PM = 11,
};

// One kind of reminder and its channel (an entry of the layout's NotificationConfig).
struct NotiData {
    std::string channelID;
    std::string channelName;
    std::string channelDes;
    bool canShowBadge = false;
    bool canBypassDnd = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<long long> virationPattern;
    int explicitID = 0;
    std::string title;
    std::string content;
    std::string group;
    std::string smallIconName;
    std::string largeIconName;
    NotiType notiType = NotiType::NONE;
};

struct NotificationConfig {
    std::vector<NotiData> dataList;
    // The first entry of `type`, or null.
    const NotiData* FindByType(NotiType type) const;
};

struct NotiDataConfig {
    int time = 0;  // hour of the day
    NotiType type = NotiType::NONE;
    NotiDataConfig(NotiType type, int time) : time(time), type(type) {}
};

class NotificationManager : public PersistentSingleton<NotificationManager> {
public:
    using DateTime = std::chrono::local_seconds;

    static constexpr std::string_view kMonthKey = saved::notificationMonth.name;
    static constexpr std::string_view kYearKey = saved::notificationYear.name;

    // Layout data.
    std::shared_ptr<const NotificationConfig> data;
    std::vector<std::string> contents;
    engine::NotificationService* manager = nullptr;
    std::string productName = "Vexil";

    bool isInited = false;
    std::string channelId = "default_channel";
    int monthNoti = 0;
    int yearNoti = 0;
    int target12am = 12;
    int target9pm = 21;
    int currentDay = 0;
    int currentMonth = 0;
    int currentYear = 0;
    DateTime dateValue{};

    void OnInitChannelNoti();
    void ScheduleNotification();
    void SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth);
    void SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData, bool isNexMonth);
    DateTime FireTime(int hourTarget, bool isNexMonth) const;
    static bool CheckWeekend(DateTime date);
    void SendNotification(NotiType notiType, DateTime fireTime);
    void SendNotification(const std::string& title, const std::string& body, DateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule,
                          const std::string& channelId, const std::string& smallIcon,
                          const std::string& largeIcon);
    void ScheduleNotiSaveData();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Task<> NotificationSchedule();
    bool claimed_ = false;
};

}  // namespace game
