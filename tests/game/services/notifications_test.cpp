// The monthly reminder schedule as a start of the game leaves it in the notification service,
// and the desktop service itself: its book on disk, what `--remind` shows, and the clearing of
// shown reminders after a start from one. The display is a recorder: no session bus is needed.

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <fmt/chrono.h>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Prefs.h"
#include "game/services/NotificationManager.h"
#include "tests/game/services/ServicesWorld.h"

namespace game::test {
namespace {

using namespace std::chrono;
using engine::DeviceClock;
using engine::LocalNotification;
using engine::NotificationService;

class RecordingDisplay : public engine::NotificationDisplay {
public:
    std::optional<unsigned> Show(const LocalNotification& n) override {
        shown.push_back(n.body);
        if (!daemon)
            return std::nullopt;
        return nextId++;
    }
    void Close(unsigned id) override { closed.push_back(id); }
    std::optional<int> WaitForClick(seconds) override { return std::nullopt; }

    bool daemon = true;
    unsigned nextId = 700;
    std::vector<std::string> shown;
    std::vector<unsigned> closed;
};

// "2026-06-13 15": the day and hour of every scheduled reminder.
std::set<std::string> Times(const NotificationService& service) {
    std::set<std::string> times;
    for (const LocalNotification& n : service.scheduled()) {
        const local_days day = floor<days>(n.deliveryTime);
        const hh_mm_ss<seconds> time{n.deliveryTime - day};
        EXPECT_EQ(time.minutes().count() + time.seconds().count(), 0);
        times.insert(DeviceClock::FormatDate(day) + fmt::format(" {:02}", time.hours().count()));
    }
    return times;
}

class Reminders : public ServicesWorld {
protected:
    ~Reminders() override { DeviceClock::Reset(); }

    // A start of the game at `at`: the manager as the layout makes it.
    NotificationManager* Start(const char* at) {
        DeviceClock::Set(*DeviceClock::Parse(at));
        auto* object = engine::GameObject::Create("NotificationManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<NotificationManager>();
        auto config = std::make_shared<NotificationConfig>();
        for (NotiType type :
             {NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, NotiType::WEEKEND_11AM,
              NotiType::WEEKEND_15PM, NotiType::WEEKEND_19PM, NotiType::WEEKEND_22PM}) {
            NotiData entry;
            entry.channelID = type == NotiType::DAILY_9_PM ? "" : "reminders";
            entry.notiType = type;
            config->dataList.push_back(entry);
        }
        manager->data = config;
        manager->contents = {"Paint a flag!"};
        manager->manager = &service;
        object->SetActive(true);
        Step(2);
        return manager;
    }

    NotificationService service;
};

TEST_F(Reminders, AFirstStartOnAWednesdayAfternoonSchedulesTheRestOfTheMonth) {
    // 10 June 2026 is a Wednesday; June has 30 days; its weekends are the 13/14, 20/21, 27/28.
    Start("2026-06-10 13:00");
    std::set<std::string> expected = {"2026-06-10 21"};
    for (int d = 11; d <= 30; ++d) {
        const std::string day = fmt::format("2026-06-{:02} ", d);
        const bool weekend = d == 13 || d == 14 || d == 20 || d == 21 || d == 27 || d == 28;
        for (const char* hour : weekend ? std::vector<const char*>{"15", "19", "22"}
                                        : std::vector<const char*>{"12", "21"}) {
            expected.insert(day + hour);
        }
    }
    EXPECT_EQ(Times(service), expected);
    EXPECT_EQ(service.scheduled().size(), expected.size()) << "no reminder twice";
    EXPECT_EQ(engine::Prefs::GetInt(NotificationManager::kMonthKey), 6);
    EXPECT_EQ(engine::Prefs::GetInt(NotificationManager::kYearKey), 2026);

    const LocalNotification& first = service.scheduled().front();
    EXPECT_EQ(first.title, "Vexil");
    EXPECT_EQ(first.body, "Paint a flag!");
    EXPECT_EQ(first.group, "default_channel") << "a kind without a channel id uses the default";
    EXPECT_EQ(service.channels().size(), 2u) << "one channel for the kinds that share one";
}

TEST_F(Reminders, ASecondStartInTheMonthKeepsTheScheduleAndTheNextMonthReplacesIt) {
    engine::Object::Destroy(Start("2026-06-10 13:00")->gameObject());
    Step();
    const std::vector<LocalNotification> june = service.scheduled();

    engine::Object::Destroy(Start("2026-06-18 08:00")->gameObject());
    Step();
    ASSERT_EQ(service.scheduled().size(), june.size());
    EXPECT_EQ(service.scheduled().front().id, june.front().id) << "nothing scheduled anew";

    // Wednesday 1 July at 9: the whole month from its first day, June's reminders gone.
    Start("2026-07-01 09:00");
    const std::set<std::string> july = Times(service);
    EXPECT_EQ(*july.begin(), "2026-07-01 12");
    EXPECT_EQ(*july.rbegin(), "2026-07-31 21");
    EXPECT_TRUE(july.contains("2026-07-04 11")) << "a Saturday, from 9 o'clock on";
    EXPECT_EQ(july.size(), 23u * 2 + 8u * 4);
    EXPECT_EQ(engine::Prefs::GetInt(NotificationManager::kMonthKey), 7);
}

TEST_F(Reminders, AStartFromAReminderClearsTheShownOnes) {
    auto display = std::make_unique<RecordingDisplay>();
    RecordingDisplay* shown = display.get();
    NotificationService desktop({}, std::move(display));
    desktop.Schedule({.body = "one", .deliveryTime = *DeviceClock::Parse("2026-06-10 12:00")});
    ASSERT_TRUE(desktop.ShowDue(*DeviceClock::Parse("2026-06-10 12:30")).shown);

    desktop.SetLaunchedFrom(desktop.shown().front().notification.id);
    auto* object = engine::GameObject::Create("NotificationManager");
    object->SetActive(false);
    object->AddComponent<NotificationManager>()->manager = &desktop;
    DeviceClock::Set(*DeviceClock::Parse("2026-06-10 12:31"));
    object->SetActive(true);
    Step(2);
    EXPECT_THAT(shown->closed, ::testing::ElementsAre(700u));
    EXPECT_TRUE(desktop.shown().empty());
}

class ReminderBook : public ::testing::Test {
protected:
    ReminderBook() {
        folder = std::filesystem::temp_directory_path() /
                 ("vexil-reminders-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    ~ReminderBook() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(ReminderBook, RemindShowsTheNewestDueReminderAndTheBookRemembersIt) {
    const std::filesystem::path book = folder / NotificationService::kBookFile;
    {
        NotificationService game(book);
        game.Initialize({{"reminders", "Reminders", "Daily reminders"}});
        for (const char* at : {"2026-06-10 12:00", "2026-06-10 21:00", "2026-06-11 12:00"}) {
            game.Schedule({.title = "Vexil", .body = at, .deliveryTime = *DeviceClock::Parse(at)});
        }
    }
    auto display = std::make_unique<RecordingDisplay>();
    RecordingDisplay* shown = display.get();
    NotificationService remind(book, std::move(display));
    const auto first = remind.ShowDue(*DeviceClock::Parse("2026-06-10 21:05"));
    ASSERT_TRUE(first.shown);
    EXPECT_EQ(first.due, 2);
    EXPECT_THAT(shown->shown, ::testing::ElementsAre("2026-06-10 21:00"))
        << "the missed 12:00 is dropped";
    EXPECT_EQ(remind.ShowDue(*DeviceClock::Parse("2026-06-10 21:30")).due, 0)
        << "nothing more is due";

    NotificationService reread(book);
    ASSERT_EQ(reread.scheduled().size(), 1u);
    EXPECT_EQ(reread.scheduled().front().body, "2026-06-11 12:00");
    ASSERT_EQ(reread.shown().size(), 1u);
    EXPECT_EQ(reread.shown().front().shownId, 700u);
    EXPECT_EQ(reread.channels().size(), 1u);
}

TEST_F(ReminderBook, WithoutADaemonTheRemindersStayAndABrokenBookIsKeptAside) {
    const std::filesystem::path book = folder / NotificationService::kBookFile;
    std::filesystem::create_directories(folder);
    std::ofstream(book)
        << "{\"scheduled\": [{\"id\": 1, \"deliveryTime\": \"soon\"}, {\"id\": 2, "
           "\"body\": \"b\", \"deliveryTime\": \"2026-06-10 12:00:00\"}, {\"id\": 3, "
           "\"body\": \"c\", \"deliveryTime\": \"2026-06-10 12:30:00\"}]}";
    {
        auto display = std::make_unique<RecordingDisplay>();
        display->daemon = false;
        NotificationService remind(book, std::move(display));
        ASSERT_EQ(remind.scheduled().size(), 2u) << "an entry without a time is dropped";
        const auto run = remind.ShowDue(*DeviceClock::Parse("2026-06-10 13:00"));
        EXPECT_EQ(run.due, 2);
        EXPECT_FALSE(run.shown);
    }
    // The next run, with a daemon, shows the newest of them.
    auto display = std::make_unique<RecordingDisplay>();
    RecordingDisplay* shown = display.get();
    NotificationService later(book, std::move(display));
    ASSERT_EQ(later.scheduled().size(), 2u) << "what could not be shown is kept";
    EXPECT_TRUE(later.ShowDue(*DeviceClock::Parse("2026-06-10 14:00")).shown);
    EXPECT_THAT(shown->shown, ::testing::ElementsAre("c"));
    EXPECT_TRUE(NotificationService(book).scheduled().empty());

    std::ofstream(book) << "not json";
    NotificationService afresh(book);
    EXPECT_TRUE(afresh.scheduled().empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "reminders.json.corrupt")) << "kept aside";
}

}  // namespace
}  // namespace game::test
