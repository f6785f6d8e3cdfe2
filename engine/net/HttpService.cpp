/*
 * Runs HTTP requests on one worker thread over a libcurl multi handle and returns the answers on
 * the main thread. Send records an entry and queues a transfer in inbox_; WorkerLoop drives it and
 * puts the result in finished_; Collect, at the Input phase, moves results into their entries and
 * has Deliver pass them to the handlers. The entries belong to the main thread and running
 * transfers to the worker, so they exchange work through queues under mutex_. A request lives as
 * long as its entry: once that is erased, a later result for the id is ignored.
 */
#include "engine/net/HttpService.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace engine::net {

const char* ToString(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::Refused:
            return "refused";
        case HttpErrorKind::Network:
            return "network";
        case HttpErrorKind::Timeout:
            return "timeout";
        case HttpErrorKind::Status:
            return "status";
        case HttpErrorKind::TooLarge:
            return "too large";
    }
    return "unknown";
}

struct HttpService::Transfer {
    RequestId id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;
    std::size_t maxReplyBytes = 0;
    long backstopMillis = 0;

    // Worker only, once the transfer runs.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string reply;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    // Not copyable, because Setup gives curl pointers to this object and to errorText, which must
    // stay valid until the easy handle is freed.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle goes first: curl does not copy the header list, so the list must outlive
        // the handle. By now the worker must have removed the handle from the multi.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        // Tested before appending, so reply never grows past the cap. With a cap of 10 and 8 bytes
        // held, a block of 2 fits, while a block of 3 makes 11 and is refused whole.
        if (t->reply.size() + n > t->maxReplyBytes) {
            t->tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        t->reply.append(data, n);
        return n;
    }

    bool Setup() {
        easy = curl_easy_init();
        if (!easy) return false;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // WorkerLoop reads this pointer back to get from a finished curl handle to its Transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        // Keeps curl from using signals for its time-outs, which does not work well in a program
        // with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave https
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, backstopMillis);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, backstopMillis);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // Lets curl fail early when the server announces too large a size; Write catches replies
        // that announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes));
        if (method == HttpMethod::Post) {
            // No "Expect: 100-continue" pause before large bodies.
            headers = curl_slist_append(nullptr, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            // The size has to be set before this call, or curl would measure the body with strlen
            // and stop at a zero byte. Curl keeps its own copy, so the swap below can release
            // ours.
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
            std::string().swap(body);
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        return true;
    }
};

namespace {

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

// Either binding can drop the answer. A default token never counts as cancelled, and bindsOwner
// tells an owner that is gone from one that was not given.
bool Alive(const AnswerBinding& b) {
    return !b.token.cancelled() && !(b.bindsOwner && !b.owner);
}

std::int64_t DefaultTimeoutMicros() {
    double seconds = Settings::Get().GetDouble("net.timeoutSeconds", HttpService::kDefaultTimeoutSeconds);
    // The negated test also sends NaN to the default.
    if (!(seconds > 0.0)) seconds = HttpService::kDefaultTimeoutSeconds;
    return Time::ToMicros(seconds);
}

std::size_t DefaultMaxReplyBytes() {
    const double bytes = Settings::Get().GetDouble("net.maxReplyBytes",
                                                   static_cast<double>(HttpService::kDefaultMaxReplyBytes));
    return bytes >= 1.0 ? static_cast<std::size_t>(bytes) : HttpService::kDefaultMaxReplyBytes;
}

}  // namespace

HttpService::HttpService() {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) {
        Log::Error("HTTP: cannot start libcurl; every request will fail");
        return;
    }
    // Started last, because the worker reads multi_ at once. Without a multi handle there is no
    // worker, and Send refuses each request.
    worker_ = std::thread([this] { WorkerLoop(); });
}

HttpService::~HttpService() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Wakes the worker from its poll so that it sees stop_ now. The join must come before the
    // multi handle is freed, since the worker uses it until it returns.
    if (multi_) curl_multi_wakeup(Multi(multi_));
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

HttpService* HttpService::Find() {
    HttpService* s = Runtime::Exists() ? Runtime::Get().GetService<HttpService>() : nullptr;
    if (!s) Log::Error("HTTP: no engine runtime with an HTTP service");
    return s;
}

RequestId HttpService::Send(HttpRequest request, AnswerBinding binding, ReplyHandler onReply,
                            ErrorHandler onError) {
    const RequestId id = nextId_++;
    Entry& e = entries_[id];
    e.startMicros = Time::unscaledTimeMicros();
    e.timeoutMicros = request.timeoutMicros > 0 ? request.timeoutMicros : DefaultTimeoutMicros();
    // A time-out shorter than the latency moves the delivery frame forward: with 20 ms the answer
    // is due at start + 20 ms, not + 50 ms.
    e.deliverAtMicros = e.startMicros + std::min(Time::ToMicros(kReplyLatencySeconds), e.timeoutMicros);
    // The real-time wait is capped at 24 hours in microseconds, so a huge time-out cannot overflow
    // the clock's time point.
    e.waitUntil = std::chrono::steady_clock::now() +
                  std::chrono::microseconds(std::min<std::int64_t>(e.timeoutMicros, 86'400'000'000));
    e.binding = std::move(binding);
    e.onReply = std::move(onReply);
    e.onError = std::move(onError);

    std::string why;
    auto url = CheckRequestUrl(request.url, &why);
    if (!url || !multi_) {
        if (!multi_) why = "libcurl is not available";
        Log::Warningf("HTTP request refused: {}", why);
        e.deliverAtMicros = e.startMicros;  // never sent: nothing to wait for
        // Uses the same queue as the worker's results, so the handler runs from a later Collect
        // and never inside Send.
        Finish(id, false, {}, HttpError{HttpErrorKind::Refused, 0, why, {}});
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->method = request.method;
    t->url = std::move(*url);
    if (request.method == HttpMethod::Post) t->body = FormEncode(request.form);
    t->maxReplyBytes = request.maxReplyBytes > 0 ? request.maxReplyBytes : DefaultMaxReplyBytes();
    // The engine's clock decides the time-out; curl's own only catches a stalled worker.
    const std::int64_t backstop = e.timeoutMicros / 1000 + 30000;
    // A time-out of 30 s gives 30,000,000 / 1000 + 30,000 = 60,000 ms. The clamp matters where
    // long has 32 bits.
    t->backstopMillis = static_cast<long>(std::min<std::int64_t>(backstop, LONG_MAX));
    {
        std::lock_guard lock(mutex_);
        inbox_.push_back(std::move(t));
    }
    curl_multi_wakeup(Multi(multi_));
    return id;
}

void HttpService::Cancel(RequestId id) {
    // Erasing the entry is what silences the handlers, even when the answer is already posted. An
    // unknown or answered id ends here, so cancelling twice does nothing.
    if (entries_.erase(id) == 0) return;
    Abort(id);
}

// Stops the transfer but leaves the entry alone, so a time-out can still be delivered. The worker
// ignores ids it does not hold.
void HttpService::Abort(RequestId id) {
    if (!multi_) return;
    {
        std::lock_guard lock(mutex_);
        aborts_.push_back(id);
    }
    curl_multi_wakeup(Multi(multi_));
}

bool HttpService::WaitForFinishedTransfer(std::int64_t maxWaitMillis) {
    std::unique_lock lock(mutex_);
    return finishedCv_.wait_for(lock, std::chrono::milliseconds(maxWaitMillis),
                                [this] { return !finished_.empty(); });
}

bool HttpService::stepped() const {
    return stepped_ ? *stepped_ : Application::isHeadless();
}

void HttpService::OnPhase(Phase p) {
    if (p == Phase::Input) Collect();
}

void HttpService::TakeFinished() {
    std::vector<Finished> done;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short; the entries are then updated without holding up the
        // worker.
        done.swap(finished_);
    }
    for (Finished& f : done) {
        auto it = entries_.find(f.id);
        // Cancelled, timed out or silent: a late reply is dropped.
        if (it == entries_.end() || it->second.delivering || it->second.silent || it->second.outcome)
            continue;
        it->second.outcome = std::move(f);
    }
}

// Blocks the main thread until this transfer finishes or the real-time bound passes. The reference
// e stays valid because TakeFinished neither adds nor erases entries.
void HttpService::WaitForTransfer(RequestId id, Entry& e) {
    auto until = e.waitUntil;
    if (waitLimit_) until = std::min(until, std::chrono::steady_clock::now() + *waitLimit_);
    {
        std::unique_lock lock(mutex_);
        // Looks for this id, since other transfers finishing also signal the condition. With a
        // limit of 0 the test still runs once, so a result already queued is found.
        finishedCv_.wait_until(lock, until, [&] {
            return std::any_of(finished_.begin(), finished_.end(),
                               [id](const Finished& f) { return f.id == id; });
        });
    }
    TakeFinished();
    if (e.outcome) return;
    // From here TakeFinished drops any late result and Collect no longer waits, so the entry stays
    // until the engine's clock times it out.
    e.silent = true;
    Abort(id);
}

void HttpService::Collect() {
    TakeFinished();
    const bool holdToFrame = stepped();
    const std::int64_t now = Time::unscaledTimeMicros();
    // Works on a copy of the ids, because Cancel erases entries and Deliver may run a handler at
    // once that sends or cancels requests. Each id is therefore looked up again in the loop.
    std::vector<RequestId> ids;
    ids.reserve(entries_.size());
    for (const auto& [id, e] : entries_) ids.push_back(id);
    std::sort(ids.begin(), ids.end());  // answer in the order the requests were made
    for (RequestId id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end() || it->second.delivering) continue;
        Entry& e = it->second;
        if (!Alive(e.binding)) {
            Cancel(id);
            continue;
        }
        // In stepped mode a request sent at 1,000,000 with the usual latency is due at 1,050,000:
        // a frame at 1,040,000 holds the answer and one at 1,060,000 hands it over.
        const bool due = !holdToFrame || now >= e.deliverAtMicros;
        if (holdToFrame && due && !e.outcome && !e.silent) WaitForTransfer(id, e);
        if (e.outcome && due) {
            Finished f = std::move(*e.outcome);
            e.outcome.reset();
            Deliver(id, f.ok, std::move(f.response), std::move(f.error));
        } else if (!e.outcome && now - e.startMicros >= e.timeoutMicros) {
            const std::int64_t ms = e.timeoutMicros / 1000;
            Abort(id);
            Deliver(id, false, {},
                    HttpError{HttpErrorKind::Timeout, 0, fmt::format("no reply within {} ms", ms), {}});
        }
    }
}

void HttpService::Deliver(RequestId id, bool ok, HttpResponse response, HttpError error) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.delivering) return;  // cancelled, or already timed out
    // The entry stays in the map until the posted call runs, so IsPending remains true and Cancel
    // still works; this flag keeps a second answer from being queued.
    it->second.delivering = true;
    // Captures the id and not the service, which may be gone when this runs.
    auto run = [id, ok, response = std::move(response), error = std::move(error)] {
        HttpService* self = Runtime::Exists() ? Runtime::Get().GetService<HttpService>() : nullptr;
        if (!self) return;
        auto found = self->entries_.find(id);
        if (found == self->entries_.end()) return;  // cancelled after the answer was queued
        Entry e = std::move(found->second);
        // Erased before the handler is called, so a handler may send or cancel freely and sees its
        // own request as no longer pending. The binding is tested again because the owner may have
        // gone since posting.
        self->entries_.erase(found);
        if (!Alive(e.binding)) return;
        if (ok) {
            if (e.onReply) e.onReply(response);
        } else if (e.onError) {
            e.onError(error);
        } else {
            Log::Warningf("HTTP request failed ({}): {}", ToString(error.kind), error.message);
        }
    };
    if (auto* main = Runtime::Get().GetService<MainThread>())
        main->Post(std::move(run));
    else
        Runtime::SafeCall("HTTP answer", nullptr, run);
}

// Called by the worker and, for refused requests, by Send on the main thread. It takes mutex_, so
// the caller must not hold it.
void HttpService::Finish(RequestId id, bool ok, HttpResponse response, HttpError error) {
    {
        std::lock_guard lock(mutex_);
        finished_.push_back(Finished{id, ok, std::move(response), std::move(error)});
    }
    finishedCv_.notify_all();
}

void HttpService::WorkerLoop() {
    CURLM* multi = Multi(multi_);
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> active;
    auto drop = [&](RequestId id) {
        auto it = active.find(id);
        if (it == active.end()) return;
        // The handle must leave the multi before the erase, which destroys the Transfer and frees
        // the handle.
        curl_multi_remove_handle(multi, it->second->easy);
        active.erase(it);
    };
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> incoming;
        std::vector<RequestId> aborts;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            incoming.swap(inbox_);
            aborts.swap(aborts_);
        }
        for (auto& t : incoming) {
            const RequestId id = t->id;
            if (!t->Setup() || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                Finish(id, false, {}, HttpError{HttpErrorKind::Network, 0, "cannot start the transfer", {}});
                continue;
            }
            active.emplace(id, std::move(t));
        }
        // Runs after the new transfers are added: a request sent and cancelled before the worker
        // woke is in both lists, and in the other order its abort would find nothing.
        for (RequestId id : aborts) drop(id);

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (!t) continue;
            // Copied out now, because msg does not survive the removal of its handle in drop.
            const CURLcode code = msg->data.result;
            const RequestId id = t->id;
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            // Tested first, since a stop forced by Write reaches curl as a write error and would
            // otherwise be reported as Network.
            if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                Finish(id, false, {},
                       HttpError{HttpErrorKind::TooLarge,
                                 status,
                                 fmt::format("reply larger than the cap of {} bytes", t->maxReplyBytes),
                                 {}});
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                Finish(id, false, {},
                       HttpError{HttpErrorKind::Timeout, 0, "transfer stalled past its backstop", {}});
            } else if (code != CURLE_OK) {
                std::string message = curl_easy_strerror(code);
                if (t->errorText[0]) message += fmt::format(" ({})", t->errorText);
                Finish(id, false, {}, HttpError{HttpErrorKind::Network, 0, std::move(message), {}});
            } else if (status < 200 || status > 299) {
                Finish(id, false, {},
                       HttpError{HttpErrorKind::Status, status, fmt::format("HTTP status {}", status),
                                 std::move(t->reply)});
            } else {
                Finish(id, true, HttpResponse{status, std::move(t->reply)}, {});
            }
            // Comes last because it frees t.
            drop(id);
        }
        // Sleeps until there is traffic, a wakeup or 1000 ms have passed. A wakeup sent just
        // before this call still ends it at once, so work queued after the swap above is not left
        // waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by the stop get no result; they are only detached here, then freed with
    // the map.
    for (auto& [id, t] : active) curl_multi_remove_handle(multi, t->easy);
}

}  // namespace engine::net
