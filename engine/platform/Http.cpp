#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Liveness.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A client that goes away while the game plays on gives its transfers this long to end.
constexpr auto kShutdownGrace = std::chrono::seconds(2);
// While the program ends, one deadline for every transfer of every client: until it a last
// report may still go; at it every transfer is abandoned.
constexpr auto kExitGrace = std::chrono::milliseconds(750);
// After the deadline, the time an abandoned transfer's thread has to end; one still running then
// is left behind (see AbandonedWorkers). A transfer looks at its stop flags every kPollMillis,
// so this is never needed unless a thread is stuck outside the transfer itself.
constexpr auto kJoinGrace = std::chrono::milliseconds(400);
constexpr int kPollMillis = 25;

// That deadline (steady clock ticks; 0: none).
std::atomic<std::chrono::steady_clock::rep> shutdownDeadline = 0;
std::atomic<int> abandonedWorkers = 0;

bool PastShutdownDeadline() {
    const auto deadline = shutdownDeadline.load();
    return deadline != 0 && std::chrono::steady_clock::now().time_since_epoch().count() >= deadline;
}

bool Stopped(const std::atomic<bool>* abort) {
    return (abort != nullptr && abort->load()) || PastShutdownDeadline();
}

// The exchange in short waits, with the stop flags looked at between two: a silent server holds
// the thread for one wait at most after a stop, where libcurl's own loop would look at them once
// a second only.
CURLcode Transfer(CURL* curl, const std::atomic<bool>* abort) {
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) {
        return CURLE_OUT_OF_MEMORY;
    }
    curl_multi_add_handle(multi, curl);
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    result = message->data.result;
                }
            }
            break;
        }
        if (Stopped(abort)) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_poll(multi, nullptr, 0, kPollMillis, nullptr) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

// Global set-up must be complete before any handle is made, and several workers may get here at
// once; call_once makes the others wait for the first.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The hosts reached without the user's proxy (http_proxy, https_proxy, all_proxy, read by
// libcurl): the loopback addresses always, and whatever no_proxy names. Setting the list
// replaces libcurl's own reading of no_proxy, so it is read here.
std::string DirectHosts() {
    std::string hosts = "localhost,127.0.0.0/8,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value && *value) {
            if (std::string_view(value) == "*")
                return "*";
            hosts += ',';
            hosts += value;
            break;
        }
    }
    return hosts;
}

// What the callbacks of one exchange share.
struct Exchange {
    HttpResponse response;
    size_t maxBodyBytes = 0;
    size_t headerBytes = 0;
    bool tooLarge = false;         // the body passed its cap
    bool headersTooLarge = false;  // the headers passed theirs
    const std::atomic<bool>* abort = nullptr;
};

size_t AppendBody(char* data, size_t size, size_t count, void* exchange) {
    auto& to = *static_cast<Exchange*>(exchange);
    const size_t length = size * count;
    // Subtracting cannot wrap, because the body never grows past the limit; adding the lengths
    // could. With a limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 ends the
    // transfer.
    if (length > to.maxBodyBytes - to.response.body.size()) {
        to.tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    to.response.body.append(data, length);
    return length;
}

// libcurl calls this while data flows, between the waits of Transfer.
int CheckAbort(void* exchange, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return Stopped(static_cast<Exchange*>(exchange)->abort) ? 1 : 0;
}

// One "Name: value" line; the status line and the blank line have no colon and are skipped. A
// redirect's headers are replaced by those of the final answer.
size_t AddHeader(char* data, size_t size, size_t count, void* exchange) {
    auto& to = *static_cast<Exchange*>(exchange);
    const std::string_view line(data, size * count);
    to.headerBytes += line.size();
    if (to.headerBytes > HttpRequest::kMaxHeaderBytes) {
        to.headersTooLarge = true;
        return 0;
    }
    auto& headers = to.response.headers;
    if (line.starts_with("HTTP/")) {
        headers.clear();
    }
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string name(line.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        while (!value.empty() &&
               (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) {
            value.remove_suffix(1);
        }
        headers.insert_or_assign(std::move(name), std::string(value));
    }
    return size * count;
}

}  // namespace

// The view points into this response's map, so it must not outlive the response. An absent header
// and an empty one look the same.
std::string_view HttpResponse::Header(std::string_view name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string_view{} : std::string_view(found->second);
}

float HttpRequest::CheckedTimeout(float seconds, std::string_view what) {
    // NaN fails both comparisons and so ends up at the default as well.
    if (seconds > 0 && seconds <= kMaxTimeoutSeconds) {
        return seconds;
    }
    Log::Warn("{} = {} is not a time-out in (0, {}] seconds; {} is used", what, seconds,
              kMaxTimeoutSeconds, kDefaultTimeoutSeconds);
    return kDefaultTimeoutSeconds;
}

HttpResponse HttpClient::Perform(const HttpRequest& request) {
    return Perform(request, nullptr);
}

HttpResponse HttpClient::Perform(const HttpRequest& request, const std::atomic<bool>* abort) {
    InitCurlOnce();
    Exchange exchange;
    exchange.maxBodyBytes = request.maxBodyBytes;
    exchange.abort = abort;
    HttpResponse& response = exchange.response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP library could not start a request";
        return response;
    }
    const float seconds = HttpRequest::CheckedTimeout(request.timeoutSeconds, "an HTTP time-out");
    const long millis = std::lround(seconds * 1000);
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    const std::string direct = DirectHosts();
    curl_easy_setopt(curl, CURLOPT_NOPROXY, direct.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An abandoned transfer leaves a name lookup still running behind instead of waiting for it.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, millis);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis);
    // A server that trickles a byte now and then is as good as gone.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(seconds)));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, AddHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
    if (request.post) {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    const CURLcode result = Transfer(curl, abort);
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // A file:// read has no status; it worked, so it counts as 200.
        response.status = status == 0 ? 200 : static_cast<int>(status);
    } else if (exchange.headersTooLarge) {
        response.error = fmt::format("the answer's headers are larger than {} bytes",
                                     HttpRequest::kMaxHeaderBytes);
        response.body.clear();
    } else if (exchange.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = fmt::format("the answer is larger than {} bytes", request.maxBodyBytes);
        response.body.clear();
    } else if (result == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "the request was abandoned";
    } else {
        response.error = curl_easy_strerror(result);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

// The running and finished workers. A finished one is joined at the next Send or at the end.
struct HttpClient::Workers {
    struct Worker {
        std::thread thread;
        std::atomic<bool> finished = false;
    };
    // A list, because each thread holds a reference to its own Worker, which must stay valid while
    // others are added and removed.
    std::list<Worker> running;
    // Ended at the end, so answers still queued for the main thread are dropped.
    LifeToken alive;
    // Set at the end: every transfer still running stops at its next progress call.
    std::atomic<bool> abort = false;
    std::mutex mutex;
    std::condition_variable finishedOne;

    void MarkFinished(Worker& worker) {
        {
            // Set under the mutex, so the change cannot fall between the destructor's check and
            // its sleep and leave the wake-up unnoticed.
            std::lock_guard lock(mutex);
            worker.finished = true;
        }
        finishedOne.notify_all();
    }

    void JoinFinished() {
        running.remove_if([](Worker& worker) {
            if (!worker.finished) {
                return false;
            }
            // Hardly waits: after setting `finished` the thread has only its notification left to
            // do.
            worker.thread.join();
            return true;
        });
    }
};

HttpClient::HttpClient() : workers_(std::make_shared<Workers>()) {}

void HttpClient::BeginShutdown() {
    const auto deadline = std::chrono::steady_clock::now() + kExitGrace;
    shutdownDeadline = deadline.time_since_epoch().count();
}

void HttpClient::EndShutdown() {
    shutdownDeadline = 0;
}

int HttpClient::AbandonedWorkers() {
    return abandonedWorkers.load();
}

HttpClient::~HttpClient() {
    workers_->alive.End();
    using Clock = std::chrono::steady_clock;
    const auto shared = shutdownDeadline.load();
    const Clock::time_point deadline =
        shared != 0 ? Clock::time_point(Clock::duration(shared)) : Clock::now() + kShutdownGrace;
    const auto allFinished = [this] {
        return std::all_of(workers_->running.begin(), workers_->running.end(),
                           [](const Workers::Worker& worker) { return worker.finished.load(); });
    };
    // A last report sent on the way out gets a moment to go; then whatever still runs (a
    // stalled server) is abandoned rather than waited for, and its thread gets a bounded time
    // to end.
    {
        std::unique_lock lock(workers_->mutex);
        workers_->finishedOne.wait_until(lock, deadline, allFinished);
        workers_->abort = true;
        // One bound for every client; a client that comes later still gives its threads a
        // few of their waits.
        const auto joinBy = std::max(deadline + kJoinGrace,
                                     Clock::now() + std::chrono::milliseconds(4 * kPollMillis));
        workers_->finishedOne.wait_until(lock, joinBy, allFinished);
    }
    for (Workers::Worker& worker : workers_->running) {
        if (worker.finished) {
            worker.thread.join();  // past its last use of anything shared
        } else {
            // It keeps the workers' state alive itself; what it might still reach when it ends
            // is the dispatcher, so the program must end without its static destructors.
            worker.thread.detach();
            ++abandonedWorkers;
            Log::Warn("http: a transfer did not stop in time and is left behind");
        }
    }
}

void HttpClient::Send(HttpRequest request, Callback done) {
    workers_->JoinFinished();
    // Past the deadline a transfer would be abandoned at once: none is started.
    if (PastShutdownDeadline()) {
        Log::Info("http: {} is not asked, the game is ending", request.url);
        return;
    }
    Workers::Worker& worker = workers_->running.emplace_back();
    const LifeToken::Watch alive = workers_->alive.watch();
    const MainThreadDispatcher::WorkId work = MainThreadDispatcher::BeginWork();
    worker.thread = std::thread([&worker, keep = workers_, alive, work,
                                 request = std::move(request), done = std::move(done)]() mutable {
        Workers& workers = *keep;
        HttpResponse response = Perform(request, &workers.abort);
        MainThreadDispatcher::Finish(
            work, [alive, done = std::move(done), response = std::move(response)] {
                if (alive) {
                    done(response);
                }
            });
        workers.MarkFinished(worker);
    });
}

}  // namespace engine
