#pragma once
// HTTP GET without threads: libcurl's multi interface, driven by Http::Poll() once per frame.
// A step sequence waits for a request with `HttpResult r = co_await qe::HttpGet(url, seconds);`.
#include <string>

#include "engine/Task.h"

namespace qe {

struct HttpResult {
    bool ok = false;  // transfer finished and the status is below 400
    int status = 0;   // HTTP status, 0 when no response arrived
    std::string body;
    std::string error;  // why it is not ok
};

// Main thread only, like the rest of the frame loop.
class Http {
  public:
    // Starts a GET of an http:// or https:// address; the whole transfer is limited to timeoutSeconds.
    static int Start(const std::string& url, double timeoutSeconds);
    // Advances every transfer without blocking; cheap when nothing is running.
    static void Poll();
    static bool IsDone(int id);
    // The result of a finished request, which is then forgotten (an unfinished one is cancelled).
    static HttpResult Take(int id);
    static void Cancel(int id);
    static int ActiveCount();

    static constexpr size_t MaxBodyBytes = 64u << 20;
};

// A request in flight, awaitable from a Task; destroying it (with its sequence) cancels the transfer.
class HttpRequest {
  public:
    HttpRequest(const std::string& url, double timeoutSeconds) : id_(Http::Start(url, timeoutSeconds)) {}
    HttpRequest(HttpRequest&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest() {
        if (id_) Http::Cancel(id_);
    }

    bool Done() const {
        Http::Poll();
        return Http::IsDone(id_);
    }
    HttpResult Take() { return Http::Take(std::exchange(id_, 0)); }

    bool await_ready() const { return Done(); }
    void await_suspend(Task::Handle caller) {
        caller.promise().poll = [this] { return Done(); };
    }
    HttpResult await_resume() { return Take(); }

  private:
    int id_;
};

inline HttpRequest HttpGet(const std::string& url, double timeoutSeconds) { return HttpRequest(url, timeoutSeconds); }

}  // namespace qe
