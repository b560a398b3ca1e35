#include "engine/platform/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// The program's path: as given when it names a path, else the first executable one in PATH.
std::string FindProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const size_t colon = std::min(folders.find(':'), folders.size());
        std::string candidate(folders.substr(0, colon));
        candidate += '/';
        candidate += program;
        if (colon > 0 && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    return {};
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

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

bool DesktopUrlOpener::Launch(const std::string& url) {
    std::string program = FindProgram(program_);
    if (program.empty()) {
        Log::Warn("url: cannot open {}: {} was not found", url, program_);
        return false;
    }
    std::string argument = url;
    std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};

    // Two forks, so the opener is adopted by init and never left for us to reap. Between fork
    // and exec the children call only what is safe there.
    const pid_t child = ::fork();
    if (child < 0) {
        Log::Warn("url: cannot open {}: {}", url, std::strerror(errno));
        return false;
    }
    if (child == 0) {
        const pid_t opener = ::fork();
        if (opener == 0) {
            ::execve(argv[0], argv.data(), environ);
            ::_exit(127);
        }
        ::_exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Warn("url: cannot open {}: could not start {}", url, program);
        return false;
    }
    Log::Info("url: opening {}", url);
    return true;
}

}  // namespace engine
