#include "engine/platform/Notifications.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/DeviceService.h"
#include "engine/platform/FileSystem.h"

namespace engine {

namespace {

using namespace std::chrono;

std::string FormatLocal(local_seconds at) {
    const local_days day = floor<days>(at);
    const hh_mm_ss<seconds> time{at - day};
    return fmt::format("{} {:02}:{:02}:{:02}", DeviceClock::FormatDate(day), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::optional<local_seconds> ParseLocal(std::string_view text) {
    if (text.size() != 19 || text[16] != ':')
        return std::nullopt;
    const auto minute = DeviceClock::Parse(text.substr(0, 16));
    const int tens = text[17] - '0', ones = text[18] - '0';
    if (!minute || tens < 0 || tens > 5 || ones < 0 || ones > 9)
        return std::nullopt;
    return *minute + seconds{tens * 10 + ones};
}

// One notification as the book keeps it.
struct BookEntry {
    int id = 0;
    std::string title, body, group, smallIcon, largeIcon;
    std::string deliveryTime;  // "YYYY-MM-DD HH:MM:SS", local
    int badgeNumber = -1;      // -1: none
    unsigned shownId = 0;      // of a shown one
    VEXIL_RECORD(BookEntry, id, title, body, group, smallIcon, largeIcon, deliveryTime, badgeNumber,
                 shownId)
};

struct Book {
    int nextId = 1;
    std::vector<NotificationChannel> channels;
    std::vector<BookEntry> scheduled;
    std::vector<BookEntry> shown;
    VEXIL_RECORD(Book, nextId, channels, scheduled, shown)
};

BookEntry ToEntry(const LocalNotification& n, unsigned shownId = 0) {
    return {n.id,
            n.title,
            n.body,
            n.group,
            n.smallIcon,
            n.largeIcon,
            FormatLocal(n.deliveryTime),
            n.badgeNumber.value_or(-1),
            shownId};
}

std::optional<LocalNotification> FromEntry(const BookEntry& e, const std::filesystem::path& book) {
    const auto at = ParseLocal(e.deliveryTime);
    if (!at) {
        Log::Warn("{}: reminder {} has no time ('{}'); it is dropped", book.string(), e.id,
                  e.deliveryTime);
        return std::nullopt;
    }
    LocalNotification n{e.id, e.title, e.body, e.group, e.smallIcon, e.largeIcon, *at, {}};
    if (e.badgeNumber >= 0)
        n.badgeNumber = e.badgeNumber;
    return n;
}

std::optional<int> LaunchFromEnvironment() {
    const char* value = std::getenv(NotificationService::kLaunchVariable);
    if (!value || !*value)
        return std::nullopt;
    char* end = nullptr;
    const long id = std::strtol(value, &end, 10);
    if (*end != '\0' || id <= 0 || id > 1'000'000'000) {
        Log::Warn("{}='{}' names no reminder; the game starts as usual",
                  NotificationService::kLaunchVariable, value);
        return std::nullopt;
    }
    return static_cast<int>(id);
}

}  // namespace

NotificationService::NotificationService(std::filesystem::path book,
                                         std::unique_ptr<NotificationDisplay> display)
    : book_(std::move(book)),
      display_(std::move(display)),
      launchedFrom_(LaunchFromEnvironment()),
      world_(World::Current()) {
    Load();
    if (world_) {
        hook_ = world_->AddHook(FramePhase::EndOfFrame, 0, [this] {
            if (dirty_)
                Save();
            dirty_ = false;
        });
    }
}

NotificationService::~NotificationService() {
    if (dirty_)
        Save();
    if (world_)
        world_->RemoveHook(hook_);
}

void NotificationService::BeginChange() {
    if (!dirty_)
        Load();
}

void NotificationService::Changed() {
    if (world_) {
        dirty_ = true;
    } else {
        Save();
    }
}

NotificationService& NotificationService::Device() {
    World* world = World::Current();
    if (world == nullptr) {
        static NotificationService outsideAnyWorld;
        return outsideAnyWorld;
    }
    if (NotificationService* service = world->GetService<NotificationService>())
        return *service;
    return *world->EmplaceService<NotificationService>();
}

NotificationDisplay& NotificationService::display() {
    if (!display_)
        display_ = DesktopNotificationDisplay("Vexil");
    return *display_;
}

void NotificationService::Load() {
    if (book_.empty())
        return;
    const FileContents read = LocalFileSystem()->Read(book_);
    if (read.state == FileContents::State::Missing)
        return;
    Book book;
    std::string error;
    if (read.state == FileContents::State::Failed || !FromJson(read.text, book, &error)) {
        Log::Error(
            "{}: the reminders cannot be read ({}); the file is kept as {}.corrupt and they "
            "start afresh",
            book_.string(), read.state == FileContents::State::Failed ? read.error : error,
            book_.filename().string());
        if (read.state == FileContents::State::Read) {
            LocalFileSystem()->Rename(book_, std::filesystem::path(book_) += ".corrupt");
        }
        return;
    }
    nextId_ = std::max(book.nextId, 1);
    channels_ = std::move(book.channels);
    scheduled_.clear();
    for (const BookEntry& entry : book.scheduled) {
        if (auto n = FromEntry(entry, book_))
            scheduled_.push_back(std::move(*n));
    }
    shown_.clear();
    for (const BookEntry& entry : book.shown) {
        if (auto n = FromEntry(entry, book_))
            shown_.push_back({std::move(*n), entry.shownId});
    }
}

void NotificationService::Save() const {
    if (book_.empty())
        return;
    Book book;
    book.nextId = nextId_;
    book.channels = channels_;
    for (const LocalNotification& n : scheduled_) book.scheduled.push_back(ToEntry(n));
    for (const Shown& s : shown_) book.shown.push_back(ToEntry(s.notification, s.shownId));
    auto files = LocalFileSystem();
    if (IoStatus made = files->CreateFolders(book_.parent_path()); !made.ok()) {
        Log::Error("reminders not saved: {}", made.error);
        return;
    }
    if (IoStatus written = WriteDurably(*files, book_, ToJson(book)); !written.ok()) {
        Log::Error("reminders not saved: {}", written.error);
    }
}

void NotificationService::Initialize(std::vector<NotificationChannel> channels) {
    BeginChange();
    // A channel given again (several kinds may share one) is the same channel, updated.
    channels_.clear();
    for (NotificationChannel& channel : channels) {
        const auto same = std::find_if(channels_.begin(), channels_.end(),
                                       [&](const auto& known) { return known.id == channel.id; });
        if (same == channels_.end()) {
            channels_.push_back(std::move(channel));
        } else {
            *same = std::move(channel);
        }
    }
    Changed();
}

void NotificationService::CancelAllScheduled() {
    BeginChange();
    scheduled_.clear();
    Changed();
}

int NotificationService::Schedule(LocalNotification notification) {
    BeginChange();
    notification.id = nextId_++;
    scheduled_.push_back(std::move(notification));
    Changed();
    return scheduled_.back().id;
}

std::optional<LocalNotification> NotificationService::GetLastNotificationIntent() const {
    if (!launchedFrom_)
        return std::nullopt;
    for (const Shown& s : shown_) {
        if (s.notification.id == *launchedFrom_)
            return s.notification;
    }
    // Shown by a book that has since been replaced: still a start from a reminder.
    LocalNotification unknown;
    unknown.id = *launchedFrom_;
    return unknown;
}

void NotificationService::CancelAllDisplayed() {
    BeginChange();
    if (shown_.empty())
        return;
    for (const Shown& s : shown_) display().Close(s.shownId);
    Log::Info("reminders: {} shown cleared", shown_.size());
    shown_.clear();
    Changed();
}

void NotificationService::RequestPermission() {
    Log::Info("reminders: this desktop needs no permission to post notifications");
}

DueReminders NotificationService::ShowDue(LocalNotification::LocalTime now) {
    BeginChange();
    DueReminders result;
    auto newest = scheduled_.end();
    for (auto n = scheduled_.begin(); n != scheduled_.end(); ++n) {
        if (n->deliveryTime > now)
            continue;
        ++result.due;
        if (newest == scheduled_.end() || newest->deliveryTime < n->deliveryTime)
            newest = n;
    }
    if (result.due == 0)
        return result;
    // Nothing leaves the book before it was shown: a run without a daemon keeps every reminder
    // for the next one.
    const std::optional<unsigned> shownId = display().Show(*newest);
    if (!shownId)
        return result;
    const LocalNotification shown = *newest;
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.deliveryTime <= now; });
    if (result.due > 1) {
        Log::Info("reminders: {} missed before the newest due one, dropped", result.due - 1);
    }
    shown_.push_back({shown, *shownId});
    result.shown = shown;
    Log::Info("reminders: shown \"{}\" (due {})", shown.body, FormatLocal(shown.deliveryTime));
    Changed();
    return result;
}

int RunReminders(const std::filesystem::path& dataFolder, const std::filesystem::path& program) {
    NotificationService service(dataFolder / NotificationService::kBookFile);
    const DueReminders due = service.ShowDue(DeviceClock::Now());
    if (due.due == 0) {
        Log::Info("reminders: none shown");
        return 0;
    }
    if (!due.shown) {
        // The display said why; the timer's journal shows the failed run.
        Log::Error("reminders: {} due and none could be shown; they are kept for the next run",
                   due.due);
        return 1;
    }
    const std::optional<int> clicked = service.display().WaitForClick(kClickWait);
    if (!clicked)
        return 0;
    // The game takes this process's place, so a timer's service that started it lasts as long.
    const std::string id = std::to_string(*clicked);
    std::error_code unknown;
    const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe", unknown);
    const std::string path = (running.empty() ? program : running).string();
    const std::string folder = dataFolder.string();
    setenv(NotificationService::kLaunchVariable, id.c_str(), 1);
    execl(path.c_str(), path.c_str(), "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
    Log::Error("reminders: the game cannot be started from {}", path);
    return 1;
}

}  // namespace engine
