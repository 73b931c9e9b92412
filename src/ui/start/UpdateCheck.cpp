#include "ui/start/UpdateCheck.h"

#include <ctime>

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Services.h"
#include "library/LSys.h"
#include "library/SplitHelper.h"

namespace UI {

namespace {

bool UpdateCheckOn() { return Libraries::LSys::SystemFlag("updateCheck"); }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool PlainVersion(const std::string& v) {
    if (v.empty() || v.size() > 32) return false;
    for (char c : v)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == '+'))
            return false;
    return true;
}

}  // namespace

std::string UpdateCheck::ServerAddress() {
    std::string s = qe::Prefs::GetString("update.server", DefaultServer);
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s.empty() ? DefaultServer : s;
}

std::string UpdateCheck::RequestUrl() {
    return ServerAddress() + "/files/updateK.php?ver=" + qe::Services::Version() + "&typ=" + qe::Services::Platform();
}

std::string UpdateCheck::DownloadUrl() { return ServerAddress() + "/download"; }

int UpdateCheck::HourCount(std::chrono::system_clock::time_point now) {
    // Both ends as local wall-clock times, counted as if they were UTC: the hours a local clock shows.
    std::tm start{};
    start.tm_year = 2020 - 1900;
    start.tm_mday = 1;
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double seconds = std::difftime(timegm(&local), timegm(&start));
    return static_cast<int>(seconds / 3600.0);
}

bool UpdateCheck::Enabled() { return UpdateCheckOn(); }

UpdateReply UpdateCheck::Parse(const std::string& body) {
    UpdateReply r;
    auto fields = Tools::SplitHelper::SplitAll(body, ';');
    if (fields.empty()) return r;
    std::string flag = Lower(fields[0]);
    if (flag == "false") {
        r.wellFormed = true;
        return r;
    }
    // An error page or a captive portal is not an answer, whatever its first characters are.
    if (flag != "true" || fields.size() < 3 || !PlainVersion(fields[1])) return r;
    r.wellFormed = true;
    r.newer = true;
    r.version = fields[1];
    r.text = fields[2];
    return r;
}

UpdateReply UpdateCheck::StoredReply() {
    std::string stored = qe::Prefs::GetString("update.txt", "false");
    // Kept by hand or by an older version beyond what a reply may be: dropped like a reply that long.
    if (stored.size() > MaxReply) {
        qe::Log::Warning("The stored update answer of " + std::to_string(stored.size()) +
                         " bytes is too long and dropped");
        qe::Prefs::DeleteKey("update.txt");
        qe::Prefs::Save();
        return {};
    }
    return Parse(stored);
}

qe::Task UpdateCheck::Run() {
    if (!UpdateCheckOn()) co_return;
    int stored = qe::Prefs::GetInt("update.time", 0);
    int now = HourCount(qe::Services::Now());
    if (stored >= now) co_return;
    // Stored before the request goes out, so a failing server is asked again only in the next period.
    qe::Prefs::SetInt("update.time", now + 24);
    qe::Prefs::Save();
    std::string url = RequestUrl();
    qe::HttpResult result = co_await qe::HttpGet(url, 10);
    if (!result.ok) {
        qe::Log::Error("Update check " + url + " failed: " + result.error);
        co_return;
    }
    // The answer is a line of a few fields; anything else is not kept, since the preferences would
    // carry it into every later save of theirs.
    std::string body = std::move(result.body);
    if (body.size() > MaxReply) {
        qe::Log::Error("Update check " + url + ": the answer of " + std::to_string(body.size()) +
                       " bytes is too long and ignored");
        co_return;
    }
    if (body.ends_with('\n')) body.pop_back();  // one final line end, "\r\n", "\n" or "\r"
    if (body.ends_with('\r')) body.pop_back();
    for (char c : body)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            qe::Log::Error("Update check " + url + ": the answer holds control characters and is ignored");
            co_return;
        }
    if (!Parse(body).wellFormed) {
        qe::Log::Error("Update check " + url + ": the answer is not understood: " + body.substr(0, 80));
        co_return;
    }
    qe::Prefs::SetString("update.txt", body);
    qe::Prefs::Save();
}

}  // namespace UI

bool UI::UpdateCheck::Announced() { return Enabled() && StoredReply().newer; }
