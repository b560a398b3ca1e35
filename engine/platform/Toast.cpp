#include "engine/platform/Toast.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceService.h"

namespace engine {
namespace {

struct ToastQueue {
    std::vector<Toast::Message> messages;
};

std::vector<Toast::Message>& Messages() {
    return detail::DeviceService<ToastQueue, ToastQueue>().messages;
}

}  // namespace

void Toast::Show(std::string text) {
    Log::Info("toast: {}", text);
    auto& messages = Messages();
    const float now = Time::unscaledTime();
    const float start = messages.empty() ? now : std::max(now, messages.back().end);
    messages.push_back({std::move(text), start, start + kSeconds});
}

const Toast::Message* Toast::Current() {
    const float now = Time::unscaledTime();
    for (const Message& message : Messages()) {
        if (message.start <= now && now < message.end) {
            return &message;
        }
    }
    return nullptr;
}

const std::vector<Toast::Message>& Toast::Shown() {
    return Messages();
}

}  // namespace engine
