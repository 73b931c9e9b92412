/*
 * Runs the HTTP client against a real socket on the loopback interface. LoopbackServer answers one
 * connection from its own thread, while RunGet drives the coroutine made by Fetch on the test
 * thread, alternating Http::Poll and Task::Step until it is done or ten seconds have passed. An
 * empty reply makes the server stay silent, which the timeout and cancellation tests use. The
 * server thread fills request_ without a lock, so a test reads it only through Request, which
 * joins that thread first.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/Http.h"
#include "engine/Task.h"

namespace {
using namespace std::chrono;

// A one-connection HTTP server on 127.0.0.1 and an ephemeral port. It serves one canned reply
// (or none, to make the client time out) and stops by itself after a few seconds at most.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::string reply) : reply_(std::move(reply)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname reads the choice back below.
        addr.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 4) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because Serve uses the listening socket. A client that connects before the
        // thread reaches accept waits in the listen backlog.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // Raised before the join, so that a pending Wait gives up after its current 20 ms slice
        // instead of running to its deadline. The listening socket is closed only once the thread
        // has stopped using it.
        stop_ = true;
        Join();
        ::close(listen_);
    }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // What the client sent; waits for the server to finish.
    std::string Request() {
        Join();
        return request_;
    }

  private:
    void Join() {
        // Request and the destructor both come here; joining a thread a second time would throw.
        if (thread_.joinable()) thread_.join();
    }
    // Polls in slices of 20 ms so that stop_ is noticed in between. True means that a following
    // accept or recv will not block, which includes the peer having closed; false means the
    // deadline passed or the server is stopping.
    bool Wait(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        for (auto end = steady_clock::now() + milliseconds(ms); steady_clock::now() < end && !stop_;)
            if (::poll(&p, 1, 20) > 0) return true;
        return false;
    }
    void Serve() {
        if (!Wait(listen_, 5000)) return;
        int client = ::accept(listen_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        // The header may arrive in several pieces, so each is appended and the whole text searched
        // again for the empty line that ends it. Every piece gets its own two seconds.
        while (request_.find("\r\n\r\n") == std::string::npos && Wait(client, 2000)) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request_.append(buffer, static_cast<size_t>(n));
        }
        if (reply_.empty()) {
            Wait(client, 5000);  // hold the connection open without answering
        } else {
            ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        }
        ::close(client);
    }

    std::string reply_;
    int listen_ = -1;
    int port_ = 0;
    // Atomic because the test thread sets it while the server thread reads it.
    std::atomic<bool> stop_{false};
    std::string request_;
    std::thread thread_;
};

std::string Reply(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The url is taken by value so that the coroutine frame owns a copy. The result and the counter
// are references and must outlive the task, which is why callers declare them before it.
qe::Task Fetch(std::string url, double timeout, qe::HttpResult& out, int& steps) {
    out = co_await qe::HttpGet(url, timeout);
    ++steps;
}

// Steps the sequence like the frame loop would, bounded.
qe::HttpResult RunGet(const std::string& url, double timeout) {
    qe::HttpResult result;
    int steps = 0;
    qe::Task task = Fetch(url, timeout, result, steps);
    // The limit is longer than the request timeouts used here, so a request that hangs shows up as
    // a failed check rather than a stuck test.
    for (auto end = steady_clock::now() + seconds(10); !task.Done() && steady_clock::now() < end;) {
        qe::Http::Poll();
        task.Step();
        std::this_thread::sleep_for(milliseconds(2));
    }
    EXPECT_TRUE(task.Done());
    // Exactly 1 shows that the coroutine was resumed after the request and ran to its end once.
    EXPECT_EQ(steps, 1);
    return result;
}

TEST(HttpTest, SuccessReturnsBody) {
    LoopbackServer server(Reply(200, "OK", "hello mods"));
    qe::HttpResult r = RunGet(server.Url("/list?x=1"), 5);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello mods");
    EXPECT_EQ(r.error, "");
    // Searching backwards from position 0 can match only at position 0, so this tests for a
    // prefix.
    EXPECT_EQ(server.Request().rfind("GET /list?x=1 HTTP/1.1\r\n", 0), 0u) << server.Request();
    EXPECT_EQ(qe::Http::ActiveCount(), 0);
}

TEST(HttpTest, Status404IsNotOk) {
    LoopbackServer server(Reply(404, "Not Found", "nothing here"));
    qe::HttpResult r = RunGet(server.Url("/missing"), 5);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error, "HTTP 404");
}

TEST(HttpTest, RefusedConnectionFails) {
    // A port that was just free on 127.0.0.1 and has nobody listening.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so bind picks one; closing the socket then leaves
    // that port without a listener.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    auto start = steady_clock::now();
    qe::HttpResult r = RunGet("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", 5);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    // A refusal has to be reported at once, not after the five-second timeout.
    EXPECT_LT(steady_clock::now() - start, seconds(3));
}

TEST(HttpTest, SilentServerTimesOut) {
    LoopbackServer server("");
    auto start = steady_clock::now();
    qe::HttpResult r = RunGet(server.Url(), 0.5);
    auto took = steady_clock::now() - start;
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error, "timed out");
    // The lower bound leaves 100 ms of slack under the 0.5 s timeout. The upper bound lies below
    // the five seconds the server holds the connection, so the client's own timer must have ended
    // the wait.
    EXPECT_GE(took, milliseconds(400));
    EXPECT_LT(took, seconds(3));
}

TEST(HttpTest, OtherSchemesAreRefusedAndDestroyedSequencesCancel) {
    qe::HttpResult r = RunGet("file:///etc/passwd", 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.body, "");

    LoopbackServer server("");
    {
        qe::HttpResult out;
        int steps = 0;
        qe::Task task = Fetch(server.Url(), 5, out, steps);
        // The first step runs Fetch up to its co_await, which puts the request in flight.
        task.Step();
        EXPECT_TRUE(task.Waiting());
        EXPECT_EQ(qe::Http::ActiveCount(), 1);
    }
    // Leaving the block destroyed the waiting task, and the request must be gone without another
    // Poll.
    EXPECT_EQ(qe::Http::ActiveCount(), 0);
}

}  // namespace
