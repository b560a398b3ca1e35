#pragma once
// Local notifications: reminders that the game schedules on the machine itself, with no server.
//
// The game (NotificationService::Device()) registers channels, cancels and schedules
// notifications, asks for the one it was launched from and clears those shown. On this desktop
// the schedule is a book kept in the data folder (reminders.json beside the saved store), and
// nothing runs in the background: `vexil --remind`, which a user's timer can start, shows the
// reminders that are due as desktop notifications (through libnotify) and exits. A click on one
// starts the game "from the reminder" (VEXIL_REMINDER in its environment names it), and that
// game clears the reminders still shown. Posting needs no permission here: asking for it is
// logged and changes nothing. Without a notification daemon (or a session bus) a reminder that
// cannot be shown is logged and kept for the next run, and `--remind` exits with 1.
//
//   auto& service = NotificationService::Device();
//   service.Initialize({{"default_channel", "Reminders", "Daily reminders"}});
//   service.CancelAllScheduled();
//   service.Schedule({.title = "Vexil", .body = "A new flag waits!", .deliveryTime = at});

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonRecord.h"

namespace engine {

class World;

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    VEXIL_RECORD(NotificationChannel, id, name, description)
};

struct LocalNotification {
    using LocalTime = std::chrono::local_seconds;

    int id = 0;  // given by Schedule
    std::string title;
    std::string body;
    std::string group;  // the channel
    std::string smallIcon;
    std::string largeIcon;
    LocalTime deliveryTime{};  // as the device's local clock reads
    std::optional<int> badgeNumber;
};

// Where shown notifications go: the desktop's notification daemon, or a test's recorder.
class NotificationDisplay {
public:
    virtual ~NotificationDisplay() = default;
    // The daemon's id of the shown notification; nullopt (and a log line) when it cannot be shown.
    virtual std::optional<unsigned> Show(const LocalNotification& notification) = 0;
    virtual void Close(unsigned shownId) = 0;
    // Waits until one of the notifications shown by this process is clicked (its id) or all are
    // gone, at most `limit`. At once nullopt where clicks cannot be told.
    virtual std::optional<int> WaitForClick(std::chrono::seconds limit) = 0;
};

// The desktop's notification daemon through libnotify, started on first use.
std::unique_ptr<NotificationDisplay> DesktopNotificationDisplay(std::string appName);

// What one `--remind` run found: how many reminders were due, and the one shown, if any.
struct DueReminders {
    int due = 0;
    std::optional<LocalNotification> shown;
};

class NotificationService {
public:
    // The variable that names the reminder the game was started from.
    static constexpr const char* kLaunchVariable = "VEXIL_REMINDER";
    // The book's file in the data folder.
    static constexpr const char* kBookFile = "reminders.json";

    // `book`: the file of the schedule; empty keeps it in memory. `display`: made when first
    // needed (the desktop's unless given).
    explicit NotificationService(std::filesystem::path book = {},
                                 std::unique_ptr<NotificationDisplay> display = nullptr);
    ~NotificationService();
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    // The current World's service; one that keeps its book in memory unless the host set one.
    static NotificationService& Device();

    // The channels, each id once (a later one with the same id updates it).
    void Initialize(std::vector<NotificationChannel> channels);
    void CancelAllScheduled();
    // Returns the notification's id.
    int Schedule(LocalNotification notification);
    // The notification that the game was started from, if it was.
    std::optional<LocalNotification> GetLastNotificationIntent() const;
    // Closes every notification shown and not yet cleared.
    void CancelAllDisplayed();
    void RequestPermission();

    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    // What `vexil --remind` does at `now`: shows the newest reminder that is due and, once it is
    // shown, keeps it as shown, drops the older due ones (they say the same) and saves the book.
    // A reminder that cannot be shown stays in the book, as do the older ones.
    DueReminders ShowDue(LocalNotification::LocalTime now);
    // The display of this service (for --remind to wait for a click).
    NotificationDisplay& display();

    // For tests: the launch as the environment tells it, overridden.
    void SetLaunchedFrom(std::optional<int> id) { launchedFrom_ = id; }

    struct Shown {
        LocalNotification notification;
        unsigned shownId = 0;  // the daemon's
    };
    const std::vector<Shown>& shown() const { return shown_; }

private:
    // The book is read again before the first change of a frame, so that a game and a
    // `--remind` run that overlap do not undo each other's work; the changes of a frame are
    // written together at its end (at once outside a World).
    void BeginChange();
    void Changed();
    void Load();
    void Save() const;

    std::filesystem::path book_;
    std::unique_ptr<NotificationDisplay> display_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    std::vector<Shown> shown_;
    int nextId_ = 1;
    std::optional<int> launchedFrom_;
    World* world_ = nullptr;
    std::uint64_t hook_ = 0;
    bool dirty_ = false;
};

// How long `vexil --remind` waits for a click on the reminder it showed.
inline constexpr std::chrono::seconds kClickWait{90};

// `vexil --remind`: shows what is due in the book in `dataFolder`, waits kClickWait for a click
// on it, and starts the game from it when there is one (by replacing this process: the running
// program again, or `program` where the system does not say which that is). The exit code: 0
// when nothing was due or one was shown, 1 when reminders were due and none could be shown.
int RunReminders(const std::filesystem::path& dataFolder, const std::filesystem::path& program);

}  // namespace engine
