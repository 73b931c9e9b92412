/*
 * Runs HTTP GET requests side by side on one curl multi handle, without threads of its own. Start
 * files a transfer under a new id, Poll moves the network along and stores results, and Take hands
 * a result out and forgets the id. Transfers advance only inside Poll, so a caller has to keep
 * calling it until IsDone is true. The shared state has no lock, so calls must not overlap between
 * threads.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <map>
#include <memory>

#include "engine/Log.h"

namespace qe {
namespace {

// curl keeps pointers to this object and to its errorBuffer, so it must not move while easy is
// set; the map therefore holds it by unique_ptr. easy is null before the transfer is set up and
// again after Release.
struct Transfer {
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool done = false;
    bool tooLarge = false;
    HttpResult result;
};

struct HttpState {
    CURLM* multi = nullptr;
    std::map<int, std::unique_ptr<Transfer>> transfers;
    int nextId = 1;
    // Transfers added to the multi handle and not yet released. Finished ones waiting for Take are
    // not counted.
    int running = 0;

    HttpState() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    // Leaves running alone, because Start also calls this for a transfer that was never counted;
    // other callers lower it themselves.
    void Release(Transfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
};

HttpState& State() {
    // Never destroyed: objects torn down at exit (scenes, sequences) may still call in.
    static HttpState* state = new HttpState;
    return *state;
}

// Called by curl for each piece of the body. A body of exactly MaxBodyBytes is accepted; one byte
// more stops the transfer, and tooLarge tells Poll the real cause behind curl's write error.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > Http::MaxBodyBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

void Finish(Transfer& t, HttpResult result) {
    t.done = true;
    t.result = std::move(result);
    if (!t.result.ok) Log::Warning("HTTP GET " + t.url + " failed: " + t.result.error);
}

}  // namespace

// Returns an id even when the request cannot start. The failure is stored as a finished result, so
// callers learn of it through IsDone and Take like any other.
int Http::Start(const std::string& url, double timeoutSeconds) {
    HttpState& s = State();
    int id = s.nextId++;
    auto t = std::make_unique<Transfer>();
    t->url = url;
    // The reference stays valid after the move below, since only the pointer changes owner.
    Transfer& tr = *t;
    s.transfers[id] = std::move(t);

    if (!(url.starts_with("http://") || url.starts_with("https://"))) {
        Finish(tr, {false, 0, "", "not an http or https address"});
        return id;
    }
    tr.easy = curl_easy_init();
    if (!tr.easy) {
        Finish(tr, {false, 0, "", "cannot create a transfer"});
        return id;
    }
    long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000) : 1;
    curl_easy_setopt(tr.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(tr.easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(tr.easy, CURLOPT_WRITEDATA, &tr);
    curl_easy_setopt(tr.easy, CURLOPT_ERRORBUFFER, tr.errorBuffer);
    curl_easy_setopt(tr.easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for its timeouts, which could disturb the rest of the process.
    curl_easy_setopt(tr.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(tr.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(tr.easy, CURLOPT_MAXREDIRS, 5L);
    // A redirect must not lead to file:// or other schemes.
    curl_easy_setopt(tr.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(tr.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(tr.easy, CURLOPT_USERAGENT, "Quellmark/" QM_VERSION);
    if (curl_multi_add_handle(s.multi, tr.easy) != CURLM_OK) {
        s.Release(tr);
        Finish(tr, {false, 0, "", "cannot start the transfer"});
        return id;
    }
    // Must come before Poll, which returns at once while the count is 0.
    ++s.running;
    Poll();  // resolves and connects right away
    return id;
}

void Http::Poll() {
    HttpState& s = State();
    if (s.running == 0) return;
    int stillRunning = 0;
    curl_multi_perform(s.multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& [id, t] : s.transfers) {
            if (t->easy != msg->easy_handle) continue;
            HttpResult r;
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = static_cast<int>(status);
            // Read before Release, because removing the handle invalidates msg.
            CURLcode code = msg->data.result;
            // Tested first, as curl reports an oversized body only as a write error. Statuses from
            // 400 up fail too but keep their body, so the caller can read the server's answer.
            if (t->tooLarge) {
                r.error = "response larger than " + std::to_string(MaxBodyBytes) + " bytes";
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                r.error = "timed out";
            } else if (code != CURLE_OK) {
                // The buffer holds the more detailed message when curl wrote one; otherwise the
                // general text for the code is used.
                r.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
            } else if (r.status >= 400) {
                r.error = "HTTP " + std::to_string(r.status);
                r.body = std::move(t->body);
            } else {
                r.ok = true;
                r.body = std::move(t->body);
            }
            s.Release(*t);
            --s.running;
            Finish(*t, std::move(r));
            break;
        }
    }
}

bool Http::IsDone(int id) {
    HttpState& s = State();
    auto it = s.transfers.find(id);
    // An unknown id counts as done, so a loop waiting on a cancelled or already taken request
    // ends.
    return it == s.transfers.end() || it->second->done;
}

// Works once per id: a second call returns "unknown request". Taking an unfinished request cancels
// it.
HttpResult Http::Take(int id) {
    HttpState& s = State();
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) return {false, 0, "", "unknown request"};
    if (!it->second->done) {
        Cancel(id);
        return {false, 0, "", "taken before it finished"};
    }
    HttpResult r = std::move(it->second->result);
    s.transfers.erase(it);
    return r;
}

void Http::Cancel(int id) {
    HttpState& s = State();
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) return;
    // Only a transfer still in progress has a handle, so a finished one is not subtracted from
    // running twice.
    if (it->second->easy) {
        s.Release(*it->second);
        --s.running;
    }
    s.transfers.erase(it);
}

int Http::ActiveCount() { return State().running; }

}  // namespace qe
