#pragma once
// HTTP requests for the outside services (remote settings, the analytics collector, the network
// time check). Each request runs on a worker thread with libcurl and its answer is handed to the
// main thread through MainThreadDispatcher, so a callback never runs inside another's frame work.
//
//   HttpClient http;                                   // owned by the service that asks
//   http.Send({.url = "https://example.net/settings"}, [](const HttpResponse& answer) {
//       if (answer.ok()) Use(answer.body, answer.Header("date"));
//   });
//
// The client owns its workers: destroying it drops the answers not yet delivered, gives the
// transfers still running two seconds to end (a last report on the way out) and then aborts
// them, so it never waits longer than that and a fraction of a second. A transfer looks at its
// stop flags at least every few hundredths of a second, however silent its server.
//
// Proxies are never used, so a test server on the loopback address is reached directly. Besides
// http(s), file:// addresses are read too, which lets a shipped file stand in for a server; a
// redirect may only lead to http(s).
//
// Every exchange is bounded: its timeout is checked (a value that is not a number of seconds in
// (0, kMaxTimeoutSeconds] is replaced by the default, with a warning), a transfer that stalls
// below one byte a second for the timeout fails, and an answer larger than maxBodyBytes fails
// the request rather than filling the memory.

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct HttpRequest {
    std::string url;
    std::string body;  // sent with POST; a GET sends none
    bool post = false;
    std::string contentType = "application/json";
    float timeoutSeconds = kDefaultTimeoutSeconds;  // for the whole exchange, connection included
    size_t maxBodyBytes = kDefaultMaxBodyBytes;     // a longer answer fails the request

    static constexpr float kDefaultTimeoutSeconds = 10.0f;
    static constexpr float kMaxTimeoutSeconds = 120.0f;
    // Far above any settings file, time answer or collector reply.
    static constexpr size_t kDefaultMaxBodyBytes = size_t{1} << 20;
    static constexpr size_t kMaxHeaderBytes = size_t{64} << 10;

    // `seconds` when it lies in (0, kMaxTimeoutSeconds], else the default, with a warning that
    // names `what` (e.g. "remote.timeoutSeconds").
    static float CheckedTimeout(float seconds, std::string_view what);
};

struct HttpResponse {
    int status = 0;     // the HTTP status; 0 when no answer came (see error)
    std::string error;  // why the exchange failed; empty when an answer came
    std::string body;
    std::map<std::string, std::string, std::less<>> headers;  // names in lower case

    // An answer came with a 2xx status (a file:// read that worked counts as one).
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    // The header's value, or empty; `name` in lower case.
    std::string_view Header(std::string_view name) const;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; `done` runs on the main thread once the answer or the failure is in.
    void Send(HttpRequest request, Callback done);

    // The program is ending: from now until EndShutdown, every transfer of every client gets
    // one deadline shared by all (0.75 s from this call), not a grace of its own per client,
    // and stops at it; a client's threads get 0.4 s more to end, and no new transfer starts.
    static void BeginShutdown();
    static void EndShutdown();

    // Worker threads that had not ended by their client's last bound and were left running.
    // They may still reach the main thread's dispatcher, so a program with any must end without
    // running static destructors (std::_Exit), once everything it keeps is written.
    static int AbandonedWorkers();

    // The exchange itself, on the calling thread. It stops early, as a failure, once `abort`
    // (when given) reads true.
    static HttpResponse Perform(const HttpRequest& request);
    static HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* abort);

private:
    struct Workers;
    std::shared_ptr<Workers> workers_;  // shared with the worker threads
};

}  // namespace engine
