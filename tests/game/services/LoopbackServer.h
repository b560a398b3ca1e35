#pragma once
// A server on the loopback address for the tests: as the remote-settings server it answers
// GET /settings with whatever the test sets (a status, a body, headers, a delay) and counts the
// requests; as the analytics collector it keeps the bodies posted to /collect.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace game::test {

class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string body = "{}";
        std::map<std::string, std::string> headers;
        int delayMs = 0;
    };

    LoopbackServer() {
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
        server_.Post("/collect", [this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(mutex_);
            posted_.push_back(request.body);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends a loop that runs.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }

    void Set(Answer answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    std::string Url(std::string_view path = "/settings") const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    std::vector<std::string> posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }

    std::atomic<int> requests = 0;

private:
    Answer Current() {
        std::lock_guard lock(mutex_);
        return answer_;
    }

    httplib::Server server_;
    std::mutex mutex_;
    Answer answer_;
    std::vector<std::string> posted_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace game::test
