#include "engine/platform/UrlOpener.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/DeviceService.h"

namespace engine {
namespace {

// `prefix` is in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    const bool knownScheme = StartsWithNoCase(url, "http://") ||
                             StartsWithNoCase(url, "https://") ||
                             StartsWithNoCase(url, "market://");
    // Spaces and control characters have no place in an address; refusing them keeps what the
    // handler receives unambiguous.
    return knownScheme && std::none_of(url.begin(), url.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte <= 0x20 || byte == 0x7F;
           });
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Warn("url: refused to open \"{}\": only http, https and market addresses", url);
        return false;
    }
    return Launch(std::string(url));
}

UrlOpener& UrlOpener::System() {
    return detail::DeviceService<UrlOpener, DesktopUrlOpener>();
}

bool DesktopUrlOpener::Launch(const std::string& url) {
    // SDL hands the address to the desktop's own handler (xdg-open, which asks the portal inside
    // a sandbox) as one argument of a started process, without a shell, and does not wait for it.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warn("url: cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    Log::Info("url: opening {}", url);
    return true;
}

}  // namespace engine
