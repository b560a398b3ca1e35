#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <list>
#include <mutex>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Liveness.h"

namespace engine {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* response) {
    static_cast<HttpResponse*>(response)->body.append(data, size * count);
    return size * count;
}

// One "Name: value" line; the status line and the blank line have no colon and are skipped. A
// redirect's headers are replaced by those of the final answer.
size_t AddHeader(char* data, size_t size, size_t count, void* response) {
    const std::string_view line(data, size * count);
    auto& headers = static_cast<HttpResponse*>(response)->headers;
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

std::string_view HttpResponse::Header(std::string_view name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string_view{} : std::string_view(found->second);
}

HttpResponse HttpClient::Perform(const HttpRequest& request) {
    InitCurlOnce();
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP library could not start a request";
        return response;
    }
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, AddHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);
    if (request.post) {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // A file:// read has no status; it worked, so it counts as 200.
        response.status = status == 0 ? 200 : static_cast<int>(status);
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
    std::list<Worker> running;
    // Ended at the end, so answers still queued for the main thread are dropped.
    LifeToken alive;

    void JoinFinished() {
        running.remove_if([](Worker& worker) {
            if (!worker.finished) {
                return false;
            }
            worker.thread.join();
            return true;
        });
    }
};

HttpClient::HttpClient() : workers_(std::make_unique<Workers>()) {}

HttpClient::~HttpClient() {
    workers_->alive.End();
    for (Workers::Worker& worker : workers_->running) {
        worker.thread.join();
    }
}

void HttpClient::Send(HttpRequest request, Callback done) {
    workers_->JoinFinished();
    Workers::Worker& worker = workers_->running.emplace_back();
    const LifeToken::Watch alive = workers_->alive.watch();
    worker.thread = std::thread(
        [&worker, alive, request = std::move(request), done = std::move(done)]() mutable {
            HttpResponse response = Perform(request);
            MainThreadDispatcher::Enqueue(
                [alive, done = std::move(done), response = std::move(response)] {
                    if (alive) {
                        done(response);
                    }
                });
            worker.finished = true;
        });
}

}  // namespace engine
