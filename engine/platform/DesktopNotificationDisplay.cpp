// Desktop notifications through libnotify (the freedesktop notification protocol on the
// session bus). Nothing here may stop the program: no bus, no daemon or a daemon that refuses
// gives a log line and a notification that is not shown.

#include <libnotify/notify.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Notifications.h"

namespace engine {

namespace {

// Logs a call of the daemon that failed, and frees its error.
void Warn(const char* what, GError* error) {
    Log::Warn("reminders: {}: {}", what, error ? error->message : "no reason given");
    if (error)
        g_error_free(error);
}

class LibnotifyDisplay final : public NotificationDisplay {
public:
    explicit LibnotifyDisplay(std::string appName) : appName_(std::move(appName)) {}

    ~LibnotifyDisplay() override {
        for (Entry& entry : shown_) g_object_unref(entry.note);
        if (ready_)
            notify_uninit();
    }

    std::optional<unsigned> Show(const LocalNotification& notification) override {
        if (!Start())
            return std::nullopt;
        const std::string& icon =
            notification.largeIcon.empty() ? notification.smallIcon : notification.largeIcon;
        NotifyNotification* note =
            notify_notification_new(notification.title.c_str(), notification.body.c_str(),
                                    icon.empty() ? nullptr : icon.c_str());
        notify_notification_set_hint(note, "desktop-entry", g_variant_new_string(VEXIL_APP_ID));
        if (!notification.group.empty())
            notify_notification_set_category(note, "x-vexil.reminder");
        if (actions_) {
            notify_notification_add_action(note, "default", "Play", &LibnotifyDisplay::OnAction,
                                           this, nullptr);
        }
        g_signal_connect(note, "closed", G_CALLBACK(&LibnotifyDisplay::OnClosed), this);
        GError* error = nullptr;
        if (!notify_notification_show(note, &error)) {
            Warn("the notification cannot be shown", error);
            g_object_unref(note);
            return std::nullopt;
        }
        gint id = 0;
        g_object_get(note, "id", &id, nullptr);
        shown_.push_back({note, notification.id, true});
        return static_cast<unsigned>(id);
    }

    void Close(unsigned shownId) override {
        if (!Start())
            return;
        // A notification of another process: one with its id stands in for it.
        NotifyNotification* note = notify_notification_new("", nullptr, nullptr);
        g_object_set(note, "id", static_cast<gint>(shownId), nullptr);
        GError* error = nullptr;
        if (!notify_notification_close(note, &error))
            Warn("a shown notification cannot be closed", error);
        g_object_unref(note);
    }

    std::optional<int> WaitForClick(std::chrono::seconds limit) override {
        if (!actions_ || shown_.empty())
            return std::nullopt;
        loop_ = g_main_loop_new(nullptr, FALSE);
        timedOut_ = false;
        const guint timer = g_timeout_add_seconds(static_cast<guint>(limit.count()),
                                                  &LibnotifyDisplay::OnTimeOut, this);
        g_main_loop_run(loop_);
        if (!timedOut_)
            g_source_remove(timer);
        g_main_loop_unref(loop_);
        loop_ = nullptr;
        return clicked_;
    }

private:
    struct Entry {
        NotifyNotification* note;
        int id;
        bool open;
    };

    bool Start() {
        if (started_)
            return ready_;
        started_ = true;
        ready_ = notify_init(appName_.c_str());
        if (!ready_) {
            Log::Warn("reminders: no notification service; reminders are not shown");
            return false;
        }
        GList* caps = notify_get_server_caps();
        for (GList* cap = caps; cap; cap = cap->next) {
            if (std::string_view(static_cast<const char*>(cap->data)) == "actions")
                actions_ = true;
        }
        g_list_free_full(caps, g_free);
        return true;
    }

    static gboolean OnTimeOut(gpointer self) {
        auto* display = static_cast<LibnotifyDisplay*>(self);
        display->timedOut_ = true;
        g_main_loop_quit(display->loop_);
        return G_SOURCE_REMOVE;
    }

    static void OnAction(NotifyNotification* note, char*, gpointer self) {
        auto* display = static_cast<LibnotifyDisplay*>(self);
        for (const Entry& entry : display->shown_) {
            if (entry.note == note)
                display->clicked_ = entry.id;
        }
        if (display->loop_)
            g_main_loop_quit(display->loop_);
    }

    static void OnClosed(NotifyNotification* note, gpointer self) {
        auto* display = static_cast<LibnotifyDisplay*>(self);
        for (Entry& entry : display->shown_) {
            if (entry.note == note)
                entry.open = false;
        }
        const bool anyOpen = std::any_of(display->shown_.begin(), display->shown_.end(),
                                         [](const Entry& entry) { return entry.open; });
        if (!anyOpen && display->loop_)
            g_main_loop_quit(display->loop_);
    }

    std::string appName_;
    bool started_ = false;
    bool ready_ = false;
    bool actions_ = false;
    std::vector<Entry> shown_;
    GMainLoop* loop_ = nullptr;
    bool timedOut_ = false;
    std::optional<int> clicked_;
};

}  // namespace

std::unique_ptr<NotificationDisplay> DesktopNotificationDisplay(std::string appName) {
    return std::make_unique<LibnotifyDisplay>(std::move(appName));
}

}  // namespace engine
