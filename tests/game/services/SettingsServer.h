#pragma once
// A remote-settings server on the loopback address for the tests: it answers GET /settings with
// whatever the test sets (a status, a body, headers, a delay) and counts the requests.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace game::test {

class SettingsServer {
public:
    struct Answer {
        int status = 200;
        std::string body = "{}";
        std::map<std::string, std::string> headers;
        int delayMs = 0;
    };

    SettingsServer() {
        server_.Get("/settings", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            const Answer answer = Current();
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
            response.status = answer.status;
            for (const auto& [name, value] : answer.headers) {
                response.set_header(name, value);
            }
            response.set_content(answer.body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends a loop that runs.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~SettingsServer() {
        server_.stop();
        thread_.join();
    }

    void Set(Answer answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/settings"; }

    std::atomic<int> requests = 0;

private:
    Answer Current() {
        std::lock_guard lock(mutex_);
        return answer_;
    }

    httplib::Server server_;
    std::mutex mutex_;
    Answer answer_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace game::test
