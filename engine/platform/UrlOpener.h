#pragma once

// Opens a web or store address with whatever the system uses for it (the browser, the store).
//
//   UrlOpener::System().Open("https://example.org/privacy");
//
// Only http, https and market addresses are handed on; anything else (file:, javascript:, a
// bare path, text with control characters) is refused with a warning. On the desktop the
// address goes to the desktop's handler through SDL_OpenURL (`xdg-open`, found in PATH, as one
// argument of a started process, never through a shell).
// Tests install a RecordingUrlOpener:
//   auto* opener = world.SetService<UrlOpener>(std::make_unique<RecordingUrlOpener>());

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // False when the address was refused or could not be handed on (logged).
    bool Open(std::string_view url);

    static bool IsOpenable(std::string_view url);
    // The current World's opener (the desktop one unless another was set).
    static UrlOpener& System();

protected:
    // Hands on an address that IsOpenable accepted.
    virtual bool Launch(const std::string& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

// For tests: keeps the addresses it was given to open.
class RecordingUrlOpener final : public UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    bool Launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace engine
