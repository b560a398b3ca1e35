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
// The client owns its workers: destroying it waits for those still running (each is bounded by
// its timeout) and drops the answers not yet delivered. Proxies are never used, so a test server
// on the loopback address is reached directly. Besides http(s), file:// addresses are read too,
// which lets a shipped file stand in for a server.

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
    float timeoutSeconds = 10.0f;  // for the whole exchange, connection included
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

    // The exchange itself, on the calling thread.
    static HttpResponse Perform(const HttpRequest& request);

private:
    struct Workers;
    std::unique_ptr<Workers> workers_;
};

}  // namespace engine
