#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/platform/Http.h"
#include "engine/platform/Reachability.h"
#include "support/TempFolder.h"

namespace engine::test {
namespace {

// A server on the loopback address, for as long as the test lasts.
class LoopbackServer {
public:
    LoopbackServer() {
        server.Get("/settings", [](const httplib::Request&, httplib::Response& answer) {
            answer.set_header("Date", "Wed, 23 Dec 2026 10:00:00 GMT");
            answer.set_content(R"({"a":1})", "application/json");
        });
        server.Get("/broken",
                   [](const httplib::Request&, httplib::Response& answer) { answer.status = 500; });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& answer) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            answer.set_content("late", "text/plain");
        });
        server.Post("/collect", [this](const httplib::Request& request, httplib::Response&) {
            posted = request.body;
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() only ends a loop that runs, so the loop must be running before a test ends.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }

    httplib::Server server;
    std::string posted;
    int port = 0;
    std::thread thread;
};

// Sends and runs the main thread's queue until the answer is in (bounded by the timeout).
HttpResponse SendAndWait(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> answer;
    client.Send(std::move(request), [&](const HttpResponse& response) { answer = response; });
    for (int polls = 0; !answer && polls < 1000; ++polls) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        MainThreadDispatcher::RunPending();
    }
    return answer.value_or(HttpResponse{.error = "no answer delivered"});
}

TEST(HttpClientTest, AnswersFailuresAndTimeoutsReachTheMainThread) {
    LoopbackServer server;
    HttpClient client;

    const HttpResponse good = SendAndWait(client, {.url = server.Url("/settings")});
    EXPECT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.body, R"({"a":1})");
    EXPECT_EQ(good.Header("date"), "Wed, 23 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(good.Header("content-type"), "application/json");

    const HttpResponse broken = SendAndWait(client, {.url = server.Url("/broken")});
    EXPECT_FALSE(broken.ok());
    EXPECT_EQ(broken.status, 500);

    const HttpResponse slow =
        SendAndWait(client, {.url = server.Url("/slow"), .timeoutSeconds = 0.1f});
    EXPECT_FALSE(slow.ok());
    EXPECT_EQ(slow.status, 0);
    EXPECT_FALSE(slow.error.empty());

    SendAndWait(client, {.url = server.Url("/collect"), .body = "[1,2]", .post = true});
    EXPECT_EQ(server.posted, "[1,2]");
}

TEST(HttpClientTest, ReadsAFileAddressAndReportsAMissingFile) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "remote.json";
    std::ofstream(file) << "{}";
    HttpClient client;

    const HttpResponse read = SendAndWait(client, {.url = "file://" + file.string()});
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.body, "{}");

    const HttpResponse missing =
        SendAndWait(client, {.url = "file://" + (folder.path() / "none.json").string()});
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.error.empty());
}

TEST(HttpClientTest, AClientGoneBeforeItsAnswerDropsIt) {
    LoopbackServer server;
    bool called = false;
    {
        HttpClient client;
        client.Send({.url = server.Url("/settings")}, [&](const HttpResponse&) { called = true; });
    }
    MainThreadDispatcher::RunPending();
    EXPECT_FALSE(called);
}

TEST(ReachabilityTest, TheOverrideWinsUntilCleared) {
    Reachability::SetOverride(false);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetOverride(true);
    EXPECT_TRUE(Reachability::IsReachable());
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::IsReachable(), Reachability::InterfacesUp());
}

}  // namespace
}  // namespace engine::test
