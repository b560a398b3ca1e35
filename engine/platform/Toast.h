#pragma once

// Short messages over the game ("No internet connection!"), shown one after another for a couple
// of seconds each, as a phone's system shows them. The platform only keeps them: the interface
// layer draws Toast::Current() each frame. Times are real seconds (Time::unscaledTime), so a
// paused game still shows and clears its toasts.
//
//   Toast::Show("Ads not ready yet!");
//   if (const Toast::Message* message = Toast::Current()) { DrawToast(message->text); }

#include <string>
#include <vector>

namespace engine {

class Toast {
public:
    static constexpr float kSeconds = 2.0f;

    struct Message {
        std::string text;
        float start = 0.0f;  // when it shows, after the messages queued before it
        float end = 0.0f;
    };

    // Queues `text` behind any message still showing or waiting.
    static void Show(std::string text);
    // The message on screen now, or null.
    static const Message* Current();
    // Every message shown in this World, in order (what tests check).
    static const std::vector<Message>& Shown();
};

}  // namespace engine
