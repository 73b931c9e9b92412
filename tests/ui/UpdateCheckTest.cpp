// The update check against a server of our own on 127.0.0.1: what is stored, what is shown, and
// that every failure only reaches the log.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "UiFixture.h"
#include "engine/Prefs.h"
#include "engine/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "library/Option.h"
#include "rules/reqs/ReqUpdate.h"
#include "ui/buttons/GameButton.h"
#include "ui/start/UpdateCheck.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowsMgmt.h"

namespace {

using namespace std::chrono;

// Answers one request with a canned reply and remembers the request line.
class OneShotServer {
  public:
    // The port is left at 0, so the kernel picks a free one, which getsockname then reads back.
    // The thread starts last because Serve needs fd_ listening; a client that connects before
    // accept runs waits in the backlog.
    explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // stop_ makes Wait give up at its next 20 ms slice, so a test that never connects does not sit
    // out the full three seconds. The join comes before close because the thread still uses fd_.
    ~OneShotServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Joining first means the server thread has finished writing request_, so it can be read
    // without a lock. If no client ever came, this blocks until Wait runs out.
    std::string Request() {
        if (thread_.joinable()) thread_.join();
        return request_.substr(0, request_.find("\r\n"));
    }

  private:
    // Polls in 20 ms slices so that stop_ is noticed in between; false means the three seconds
    // passed or the destructor asked to stop.
    bool Wait(int fd) {
        pollfd p{fd, POLLIN, 0};
        for (auto end = steady_clock::now() + seconds(3); steady_clock::now() < end && !stop_;)
            if (::poll(&p, 1, 20) > 0) return true;
        return false;
    }
    void Serve() {
        if (!Wait(fd_)) return;
        int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        char buf[2048];
        // The request may arrive in several pieces, so reading goes on until the blank line that
        // ends the headers.
        while (request_.find("\r\n\r\n") == std::string::npos && Wait(client)) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request_.append(buf, size_t(n));
        }
        ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        ::close(client);
    }
    std::string reply_, request_;
    int fd_ = -1, port_ = 0;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Content-Length is taken from the body, so "false;;" announces 7 bytes.
std::string Http(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A port that nobody listens on.
int FreePort() {
    // Binds to port 0 to be given an unused number, then closes the socket without ever listening,
    // so a connection to that number is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

struct UpdateTest : ::testing::Test {
    qmtest::HeadlessApp app{uitest::InterfaceScene()};
    // Counted in whole hours like the stored "update.time", so a day later is simply now + 24.
    int now = UI::UpdateCheck::HourCount(qe::Services::Now());

    void SetUp() override {
        ASSERT_TRUE(app.RunSequence(Libraries::LSys::Init(nullptr), nullptr, 2000));
        ASSERT_TRUE(app.RunSequence(Libraries::L::Init(), nullptr, 2000));
        (*Libraries::LSys::tem->options)["updateCheck"].SetValue("true");
        // Drops what loading the libraries logged, so the tests see only messages of the check
        // itself.
        app.ClearLog();
    }
    // Runs the check on the app's frames until it ends (real time: the server answers on its own).
    void Check(const std::string& server) {
        // The address has to be stored before the sequence starts, since Run takes no argument.
        qe::Prefs::SetString("update.server", server);
        int id = qe::App::Get().StartSequence(UI::UpdateCheck::Run());
        for (auto end = steady_clock::now() + seconds(8);
             qe::App::Get().SequenceRunning(id) && steady_clock::now() < end;) {
            app.Frames(1);
            // Frames pass faster than real time here; the pause gives the server's thread a chance
            // to answer.
            std::this_thread::sleep_for(milliseconds(1));
        }
        // A fatal failure leaves only this helper, so the calling test still runs its own
        // expectations.
        ASSERT_FALSE(qe::App::Get().SequenceRunning(id));
    }
    bool UpdateShown() { return reqs::ReqUpdate().Check(nullptr, ""); }
};

TEST_F(UpdateTest, ANewerVersionIsStoredAndShown) {
    // The reply ends in one line break, which is cut off before storing; the fourth field is
    // stored but has no effect on what is shown.
    OneShotServer server(Http(200, "true;2.0;Fixes;ignored\r\n"));
    Check(server.Address());
    EXPECT_EQ(server.Request(), "GET /files/updateK.php?ver=" + std::string(QM_VERSION) + "&typ=linux HTTP/1.1");
    EXPECT_EQ(qe::Prefs::GetString("update.txt"), "true;2.0;Fixes;ignored");
    EXPECT_EQ(qe::Prefs::GetInt("update.time"), now + 24);
    EXPECT_TRUE(UpdateShown());

    Libraries::LClass::s->Button("update").Run(nullptr);
    EXPECT_EQ(uitest::OpenWindows(), (std::vector<std::string>{"Update to 2.0"}));
    qe::ui::UiDriver driver(&app.Backend());
    app.Frames(1);
    // The third field is the window's text, the second goes into the title and the download
    // button.
    EXPECT_TRUE(driver.Find("Fixes"));
    EXPECT_TRUE(driver.Find("Download 2.0"));

    // Switching the checks off hides the button but keeps the answer.
    (*Libraries::LSys::tem->options)["updateCheck"].SetValue("false");
    EXPECT_FALSE(UpdateShown());
    EXPECT_EQ(qe::Prefs::GetString("update.txt"), "true;2.0;Fixes;ignored");
}

TEST_F(UpdateTest, NoUpdateKnownShowsNothing) {
    // A well-formed "no" is stored like any other answer, but neither the requirement nor the
    // button reacts to it.
    OneShotServer server(Http(200, "false;;"));
    Check(server.Address());
    EXPECT_EQ(qe::Prefs::GetString("update.txt"), "false;;");
    EXPECT_FALSE(UpdateShown());
    Libraries::LClass::s->Button("update").Run(nullptr);
    EXPECT_TRUE(uitest::OpenWindows().empty());
}

TEST_F(UpdateTest, FailuresOnlyReachTheLogAndKeepTheOldAnswer) {
    struct Case {
        const char* what;
        std::string reply;  // "" = no server at all
        const char* logged;
    };
    // Each reply trips a different rule. The 500 carries a body that would parse, so the status
    // must decide. The error page has three fields, but the first is neither true nor false.
    // "true;2.0;" is 9 bytes, and with 4090 more makes 4099, just over 4096. One final line break
    // is accepted, two are not.
    for (const Case& c :
         {Case{"HTTP error", Http(500, "true;9.9;broken"), "HTTP 500"},
          Case{"error page", Http(200, "<html><body>Sign in;to;continue</body></html>"), "not understood"},
          Case{"half a reply", Http(200, "true;;"), "not understood"},
          Case{"over 4 KB", Http(200, "true;2.0;" + std::string(4090, 'x')), "too long"},
          Case{"a control byte", Http(200, "true;2.0;Fi\x1bxes"), "control characters"},
          Case{"two line ends", Http(200, "true;2.0;Fixes\n\n"), "control characters"},
          Case{"no server", "", "failed"}}) {
        // Every turn has to start with a check that is due: the turn before left now + 24 behind,
        // which would suppress the next request.
        qe::Prefs::SetString("update.txt", "false");
        qe::Prefs::SetInt("update.time", 0);
        app.ClearLog();
        if (c.reply.empty()) {
            Check("http://127.0.0.1:" + std::to_string(FreePort()));
        } else {
            OneShotServer server(c.reply);
            Check(server.Address());
        }
        EXPECT_EQ(qe::Prefs::GetString("update.txt"), "false") << c.what;
        EXPECT_EQ(qe::Prefs::GetInt("update.time"), now + 24) << c.what;  // stored although it failed
        EXPECT_TRUE(app.Logged(c.logged, qe::LogLevel::Error)) << c.what;
        EXPECT_FALSE(UpdateShown()) << c.what;
        EXPECT_TRUE(uitest::OpenWindows().empty()) << c.what;
    }
}

TEST_F(UpdateTest, AskedAtMostOncePerPeriodAndOnlyWhenAllowed) {
    int port = FreePort();                      // any request would fail and be logged
    qe::Prefs::SetInt("update.time", now + 5);  // a clock set back, or checked within the day
    Check("http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(qe::Prefs::GetInt("update.time"), now + 5);
    // The port has no listener, so a silent log shows that no request was made.
    EXPECT_FALSE(app.Logged("Update check"));

    (*Libraries::LSys::tem->options)["updateCheck"].SetValue("false");
    // The time is due again, so only the switched-off option can hold the check back; the 0 must
    // survive because nothing was attempted.
    qe::Prefs::SetInt("update.time", 0);
    Check("http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(qe::Prefs::GetInt("update.time"), 0);
    EXPECT_FALSE(app.Logged("Update check"));
}

TEST(UpdateReplies, ParseAndHours) {
    using UI::UpdateCheck;
    EXPECT_TRUE(UpdateCheck::Parse("true;2.0;Fixes;more").newer);
    EXPECT_EQ(UpdateCheck::Parse("true;2.0;Fixes;more").text, "Fixes");
    // "false" needs no further fields, while "true" must bring both a version and a text.
    EXPECT_TRUE(UpdateCheck::Parse("false").wellFormed);
    EXPECT_FALSE(UpdateCheck::Parse("false").newer);
    EXPECT_FALSE(UpdateCheck::Parse("yes;2.0;x").wellFormed);
    EXPECT_FALSE(UpdateCheck::Parse("true;2.0").wellFormed);
    EXPECT_FALSE(UpdateCheck::Parse("").wellFormed);
    // 2020-01-01 is hour 0 of the local clock.
    std::tm t{};
    // tm_year counts from 1900 and tm_mon stays 0 for January, so this is 2 January 2020, 01:30:
    // 24 + 1 hours, the half hour dropped. The -1 below lets mktime work out daylight saving.
    t.tm_year = 120;
    t.tm_mday = 2;
    t.tm_hour = 1;
    t.tm_min = 30;
    t.tm_isdst = -1;
    EXPECT_EQ(UpdateCheck::HourCount(std::chrono::system_clock::from_time_t(std::mktime(&t))), 25);
}

}  // namespace

// Whatever reply the size rule lets through, the window is 300 wide and Download and Close stay on
// the screen; a stored answer beyond that rule is dropped when read.
TEST_F(UpdateTest, ALongAnswerKeepsTheButtonsOnTheScreenAndAnOversizedOneIsDropped) {
    std::string text;
    while (text.size() < UI::UpdateCheck::MaxReply - 20) text += "Many fixes, ä new map. ";
    qe::Prefs::SetString("update.txt", "true;2.0;" + text);
    // The long text must still pass the size rule, or the layout below would not be tested at all.
    ASSERT_TRUE(UpdateShown());
    Libraries::LClass::s->Button("update").Run(nullptr);
    app.Frames(2);
    qe::ui::UiDriver driver(&app.Backend());
    auto* canvas = qe::App::Get().Find("UICanvas")->GetComponent<qe::ui::Canvas>();
    auto size = app.Backend().ScreenSize();
    for (const char* button : {"Download 2.0", "Close"}) {
        auto* b = driver.Find(button);
        ASSERT_TRUE(b) << button;
        // The rect is in canvas units and ScreenSize in pixels, so it is scaled before comparing;
        // the half pixel below allows for rounding.
        auto r = b->GetComponent<qe::ui::RectTransform>()->rect.Scaled(canvas->Scale());
        EXPECT_GE(r.y, 0) << button;
        EXPECT_LE(r.y + r.h, float(size.y) + 0.5f) << button;
    }
    while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);

    // The 9 bytes in front push this over MaxReply. Asking the requirement is what reads the
    // answer and removes the key.
    qe::Prefs::SetString("update.txt", "true;2.0;" + std::string(UI::UpdateCheck::MaxReply, 'x'));
    EXPECT_FALSE(UpdateShown());
    EXPECT_FALSE(qe::Prefs::HasKey("update.txt"));
}
