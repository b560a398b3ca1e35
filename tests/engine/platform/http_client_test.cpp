#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Log.h"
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
        // An answer that never ends, until the client hangs up.
        server.Get("/endless", [](const httplib::Request&, httplib::Response& answer) {
            answer.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(64 << 10, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // As a proxy: the request names the whole address.
        server.Get(R"(http://[^/]+/.*)",
                   [](const httplib::Request& request, httplib::Response& answer) {
                       answer.set_content("proxied " + request.path, "text/plain");
                   });
        // 80 KiB of headers over a small body.
        server.Get("/headers", [](const httplib::Request&, httplib::Response& answer) {
            for (int i = 0; i < 80; ++i) {
                answer.set_header("X-Filler-" + std::to_string(i), std::string(1000, 'h'));
            }
            answer.set_content("{}", "application/json");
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
    // Stays empty until the callback stores a copy, which tells "no answer yet" from an answer
    // whose fields have their defaults.
    std::optional<HttpResponse> answer;
    client.Send(std::move(request), [&](const HttpResponse& response) { answer = response; });
    // 1000 polls of 5 ms give up after at least five seconds, whatever time-out the request
    // carries. RunPending must be called here because nothing else in the test empties the queue.
    for (int polls = 0; !answer && polls < 1000; ++polls) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        MainThreadDispatcher::RunPending();
    }
    // The substitute carries an error text, so a check that prints `error` shows that the callback
    // didn't run in time.
    return answer.value_or(HttpResponse{.error = "no answer delivered"});
}

TEST(HttpClientTest, AnswersFailuresAndTimeoutsReachTheMainThread) {
    LoopbackServer server;
    HttpClient client;

    const HttpResponse good = SendAndWait(client, {.url = server.Url("/settings")});
    EXPECT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.body, R"({"a":1})");
    // The server sent "Date" and the lookup asks for "date": the case of a header name makes no
    // difference here.
    EXPECT_EQ(good.Header("date"), "Wed, 23 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(good.Header("content-type"), "application/json");

    const HttpResponse broken = SendAndWait(client, {.url = server.Url("/broken")});
    EXPECT_FALSE(broken.ok());
    EXPECT_EQ(broken.status, 500);

    const HttpResponse slow =
        SendAndWait(client, {.url = server.Url("/slow"), .timeoutSeconds = 0.1f});
    EXPECT_FALSE(slow.ok());
    // No status line arrived in time, so the status is 0 and the reason is in `error`. A server's
    // own failure, as with /broken above, keeps its status of 500.
    EXPECT_EQ(slow.status, 0);
    EXPECT_FALSE(slow.error.empty());

    // The answer is ignored on purpose: what counts is the body the server received.
    SendAndWait(client, {.url = server.Url("/collect"), .body = "[1,2]", .post = true});
    EXPECT_EQ(server.posted, "[1,2]");
}

// Sets an environment variable for the test's length.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            saved_ = old;
        Set(value);
    }
    ~ScopedVariable() { Set(saved_ ? saved_->c_str() : nullptr); }
    void Set(const char* value) {
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// The user's proxy carries the requests to other hosts; loopback and what no_proxy names go
// directly.
TEST(HttpClientTest, TheUsersProxyIsUsedExceptForLoopbackAndNoProxy) {
    LoopbackServer proxy;
    ScopedVariable httpProxy("http_proxy", proxy.Url("").c_str());
    ScopedVariable noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
    HttpClient client;
    const HttpResponse far = SendAndWait(client, {.url = "http://time.vexil.invalid/date"});
    EXPECT_TRUE(far.ok()) << far.error;
    EXPECT_EQ(far.body, "proxied http://time.vexil.invalid/date");

    LoopbackServer server;
    httpProxy.Set("http://127.0.0.1:1");  // a proxy that is not there
    const HttpResponse near = SendAndWait(client, {.url = server.Url("/settings")});
    EXPECT_TRUE(near.ok()) << near.error;
    EXPECT_EQ(near.body, R"({"a":1})");

    httpProxy.Set(proxy.Url("").c_str());
    noProxy.Set("vexil.invalid");
    const HttpResponse unproxied = SendAndWait(client, {.url = "http://time.vexil.invalid/date"});
    EXPECT_FALSE(unproxied.ok()) << "no such host, asked directly";
}

TEST(HttpClientTest, ReadsAFileAddressAndReportsAMissingFile) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "remote.json";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the request reads it.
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
    // Declared outside the client's scope, so the reference held by the callback outlives the
    // client.
    bool called = false;
    {
        HttpClient client;
        client.Send({.url = server.Url("/settings")}, [&](const HttpResponse&) { called = true; });
    }
    // Gives an answer that might still be queued its chance to run; the flag has to stay false
    // even then.
    MainThreadDispatcher::RunPending();
    EXPECT_FALSE(called);
}

// A server that takes the connection and never says a word: the kernel accepts it into the
// backlog of a socket nobody reads.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and bind() picks a free one; getsockname() then reads back
        // which one it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 8);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(HttpClientTest, AnAnswerLargerThanTheCapFailsTheRequest) {
    LoopbackServer server;
    TempFolder folder;
    const std::filesystem::path big = folder.path() / "big.json";
    std::ofstream(big) << std::string(5000, ' ') << "{}";
    HttpClient client;
    struct Case {
        const char* what;
        HttpRequest request;
    };
    const Case cases[] = {
        {"an endless body", {.url = server.Url("/endless")}},
        {"a file over the cap", {.url = "file://" + big.string(), .maxBodyBytes = 4096}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResponse answer = SendAndWait(client, c.request);
        EXPECT_FALSE(answer.ok());
        EXPECT_NE(answer.error.find("larger than"), std::string::npos) << answer.error;
        EXPECT_TRUE(answer.body.empty());
    }
    // Headers past their own cap are named as such, not as a large body.
    const HttpResponse headers = SendAndWait(client, {.url = server.Url("/headers")});
    EXPECT_FALSE(headers.ok());
    EXPECT_EQ(headers.error, "the answer's headers are larger than 65536 bytes");
    // An answer at the cap is still whole.
    const HttpResponse fits =
        SendAndWait(client, {.url = "file://" + big.string(), .maxBodyBytes = 5002});
    EXPECT_TRUE(fits.ok()) << fits.error;
    EXPECT_EQ(fits.body.size(), 5002u);
}

TEST(HttpClientTest, ATimeOutThatIsNoTimeOutIsReplacedByTheDefault) {
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Zero, negative, huge, infinite and NaN values all give the default. The two values checked
    // after the loop, 0.25 and 120, come back as they went in.
    for (const float bad : {0.0f, -1.0f, 1e9f, 1e30f, inf, -inf, nan}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(HttpRequest::CheckedTimeout(bad, "test.timeout"),
                  HttpRequest::kDefaultTimeoutSeconds);
    }
    EXPECT_EQ(HttpRequest::CheckedTimeout(0.25f, "test.timeout"), 0.25f);
    EXPECT_EQ(HttpRequest::CheckedTimeout(120.0f, "test.timeout"), 120.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "test.timeout = 1e+30"));
}

// A stalled server is abandoned as soon as the transfer is told to stop, and a client that goes
// away stops its transfers rather than waiting out their time-outs.
TEST(HttpClientTest, AStalledTransferStopsWhenAbandoned) {
    SilentServer silent;
    // Atomic because the helper thread sets it while Perform, running on the test's own thread,
    // watches it.
    std::atomic<bool> abort = false;
    std::thread stop([&] {
        // Leaves time for the transfer to start and stall, yet is far below the 120 s time-out, so
        // the error checked below comes from the flag.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        abort = true;
    });
    const HttpResponse answer =
        HttpClient::Perform({.url = silent.Url(), .timeoutSeconds = 120}, &abort);
    stop.join();
    EXPECT_FALSE(answer.ok());
    EXPECT_EQ(answer.error, "the request was abandoned");

    bool called = false;
    {
        HttpClient client;
        client.Send({.url = silent.Url(), .timeoutSeconds = 120},
                    [&](const HttpResponse&) { called = true; });
    }  // would wait two minutes without the abort
    MainThreadDispatcher::RunPending();
    EXPECT_FALSE(called);
}

// At the end of the program one deadline stops every transfer of every client, those of clients
// still alive and those without a stop flag of their own; past it no transfer starts, and no
// worker is left behind.
TEST(HttpClientTest, AtTheEndOneDeadlineStopsEveryTransfer) {
    SilentServer silent;
    LogCapture log;
    bool called = false;
    HttpResponse direct;
    {
        HttpClient first;
        HttpClient second;
        first.Send({.url = silent.Url(), .timeoutSeconds = 120},
                   [&](const HttpResponse&) { called = true; });
        second.Send({.url = silent.Url(), .timeoutSeconds = 120},
                    [&](const HttpResponse&) { called = true; });
        HttpClient::BeginShutdown();
        // Without the shared deadline this would wait out its two minutes.
        direct = HttpClient::Perform({.url = silent.Url(), .timeoutSeconds = 120});
        second.Send({.url = silent.Url(), .timeoutSeconds = 120},
                    [&](const HttpResponse&) { called = true; });
    }
    HttpClient::EndShutdown();
    MainThreadDispatcher::RunPending();
    EXPECT_EQ(direct.error, "the request was abandoned");
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "is not asked, the game is ending"));
    EXPECT_EQ(HttpClient::AbandonedWorkers(), 0);
}

TEST(ReachabilityTest, TheOverrideWinsUntilCleared) {
    Reachability::SetOverride(false);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetOverride(true);
    EXPECT_TRUE(Reachability::IsReachable());
    // Clears the override, also for tests that run later. The result is compared with
    // InterfacesUp() and not with a fixed value, as the machine may or may not have a network.
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::IsReachable(), Reachability::InterfacesUp());
}

}  // namespace
}  // namespace engine::test
