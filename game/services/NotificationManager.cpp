#include "game/services/NotificationManager.h"

#include <stdexcept>

#include "engine/async/Scheduler.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DeviceClock.h"

namespace game {

namespace {

using namespace std::chrono;

struct Clock {
    year_month_day date;
    hh_mm_ss<seconds> time;
};

Clock Split(local_seconds at) {
    const local_days day = floor<days>(at);
    return {year_month_day{day}, hh_mm_ss<seconds>{at - day}};
}

}  // namespace

const NotiData* NotificationConfig::FindByType(NotiType type) const {
    for (const NotiData& entry : dataList) {
        if (entry.notiType == type)
            return &entry;
    }
    return nullptr;
}

void NotificationManager::Awake() {
    claimed_ = ClaimInstance();
    if (!claimed_)
        return;
    const year_month_day today{engine::DeviceClock::Today()};
    currentDay = static_cast<int>(static_cast<unsigned>(today.day()));
    currentMonth = static_cast<int>(static_cast<unsigned>(today.month()));
    currentYear = static_cast<int>(today.year());
}

void NotificationManager::Start() {
    if (!claimed_ || !manager)
        return;
    if (!isInited)
        OnInitChannelNoti();
    manager->RequestPermission();
    monthNoti = SavedState::Get(saved::notificationMonth);
    yearNoti = SavedState::Get(saved::notificationYear);
    const bool never = monthNoti == 0 && yearNoti == 0;
    if (never || currentYear > yearNoti || (currentYear == yearNoti && currentMonth > monthNoti)) {
        ScheduleNotification();
    }
    if (manager->GetLastNotificationIntent())
        manager->CancelAllDisplayed();
}

void NotificationManager::OnInitChannelNoti() {
    std::vector<engine::NotificationChannel> channels;
    if (data) {
        for (const NotiData& entry : data->dataList) {
            channels.push_back({entry.channelID, entry.channelName, entry.channelDes});
        }
    }
    if (manager)
        manager->Initialize(std::move(channels));
    isInited = true;
}

void NotificationManager::ScheduleNotification() {
    if (!isInited)
        OnInitChannelNoti();
    engine::StartCoroutine(this, NotificationSchedule());
}

engine::Task<> NotificationManager::NotificationSchedule() {
    if (!manager)
        co_return;
    manager->CancelAllScheduled();
    const int h = static_cast<int>(Split(engine::DeviceClock::Now()).time.hours().count());
    const year_month_day_last last{year{currentYear},
                                   month_day_last{month(static_cast<unsigned>(currentMonth))}};
    const int daysInMonth = static_cast<int>(static_cast<unsigned>(last.day()));
    monthNoti = currentMonth;
    yearNoti = currentYear;
    ScheduleNotiSaveData();

    for (int d = currentDay; d <= daysInMonth; ++d) {
        dateValue = local_days{year{currentYear} / month(static_cast<unsigned>(currentMonth)) /
                               day(static_cast<unsigned>(d))};
        const bool weekend = CheckWeekend(dateValue);
        if (d == currentDay && !weekend) {
            if (h < 12) {
                SetUpNoti12amAnd9pm(NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
            } else if (h < 21) {
                SendNotification(NotiType::DAILY_9_PM, FireTime(21, false));
            }
        } else if (!weekend) {
            SetUpNoti12amAnd9pm(NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
        } else {
            std::vector<NotiDataConfig> list;
            if (h < 11)
                list.emplace_back(NotiType::WEEKEND_11AM, 11);
            if (h < 15)
                list.emplace_back(NotiType::WEEKEND_15PM, 15);
            if (h < 19)
                list.emplace_back(NotiType::WEEKEND_19PM, 19);
            if (h < 22)
                list.emplace_back(NotiType::WEEKEND_22PM, 22);
            SetUpNotiWeekend(list, false);
        }
    }
    co_await engine::NextFrame();
}

void NotificationManager::SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth) {
    if (type12 != NotiType::NONE)
        SendNotification(type12, FireTime(target12am, isNexMonth));
    SendNotification(type9, FireTime(target9pm, isNexMonth));
}

void NotificationManager::SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData,
                                           bool isNexMonth) {
    for (const NotiDataConfig& entry : listData) {
        SendNotification(entry.type, FireTime(entry.time, isNexMonth));
    }
}

NotificationManager::DateTime NotificationManager::FireTime(int hourTarget, bool isNexMonth) const {
    DateTime at = engine::DeviceClock::Now();
    if (isNexMonth) {
        const Clock now = Split(at);
        year_month_day next = now.date + months{1};
        if (!next.ok())
            next = year_month_day{year_month_day_last{next.year(), month_day_last{next.month()}}};
        at = local_days{next} + now.time.to_duration();
    }
    const Clock now = Split(at);
    const int dayOfValue =
        static_cast<int>(static_cast<unsigned>(year_month_day{floor<days>(dateValue)}.day()));
    at += days{dayOfValue - currentDay};
    at += hours{hourTarget} - now.time.hours();
    at -= now.time.minutes();
    at -= now.time.seconds();
    return at;
}

bool NotificationManager::CheckWeekend(DateTime date) {
    const weekday day{floor<days>(date)};
    return day == Saturday || day == Sunday;
}

void NotificationManager::SendNotification(NotiType notiType, DateTime fireTime) {
    const NotiData* entry = data ? data->FindByType(notiType) : nullptr;
    if (!entry)
        return;
    try {
        if (contents.empty())
            throw std::out_of_range("there are no reminder texts");
        const std::string& body = contents[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(contents.size())))];
        SendNotification(productName, body, fireTime, std::nullopt, false, entry->channelID,
                         entry->smallIconName, entry->largeIconName);
    } catch (const std::exception& problem) {
        engine::Log::Error("NotificationManager: reminder {} not scheduled: {}",
                           static_cast<int>(notiType), problem.what());
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           DateTime deliveryTime, std::optional<int> badgeNumber,
                                           bool /*reschedule*/, const std::string& channel,
                                           const std::string& smallIcon,
                                           const std::string& largeIcon) {
    if (!manager)
        return;
    engine::LocalNotification notification;
    notification.title = title;
    notification.body = body;
    notification.group = channel.empty() ? channelId : channel;
    notification.deliveryTime = deliveryTime;
    notification.badgeNumber = badgeNumber;
    notification.smallIcon = smallIcon;
    notification.largeIcon = largeIcon;
    manager->Schedule(std::move(notification));
}

void NotificationManager::ScheduleNotiSaveData() {
    SavedState::Set(saved::notificationMonth, monthNoti);
    SavedState::Set(saved::notificationYear, yearNoti);
}

}  // namespace game
