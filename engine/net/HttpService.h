#pragma once
// HTTP on libcurl, off the main thread. One worker thread drives every transfer at once through
// a curl multi handle; the main thread never blocks on the network.
//
// Rules:
// - Each request is bound to an owner Ref or a cancel token. Its answer is dropped quietly when
//   the owner is gone, the token is cancelled or the request was cancelled by id.
// - Answers reach the main thread at a frame boundary: at the Input phase the service collects
//   finished transfers and fires time-outs, and posts the callbacks to MainThread, which runs
//   them in the MainThread phase of the same frame. The worker never touches engine objects.
// - Headless runs (tests, scripted routes) replay exactly, network included: the stepped clock,
//   not the wire, picks the frame of an answer. A reply is handed over in the first frame whose
//   unscaled time is at least start + kReplyLatencySeconds (never later than the time-out); when
//   that frame comes and the transfer is still running, the main thread waits for it, up to the
//   request's time-out in real time. A transfer that does not finish within that wait counts as
//   silent: its late reply is dropped and it times out on the stepped clock. With a window the
//   frame never blocks: a reply is handed over in the first frame after it arrived.
// - Time-outs count on the engine's unscaled clock, so stepped frames decide them; a request
//   made in frame N times out in the first frame whose unscaled time is at least start +
//   time-out. libcurl's own time-out is only a backstop, set well past the engine's.
// - No retry, no redirects. A reply over the size cap is an error. Only https, or plain http
//   to this machine. Bodies are never logged.
// - Destroying the service (runtime teardown) stops the worker and drops what is in flight.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/CancelToken.h"
#include "engine/net/HttpTypes.h"

namespace engine::net {

using RequestId = std::uint64_t;

/// What keeps an answer wanted: an owner object, a cancel token, or both.
struct AnswerBinding {
    Ref<Object> owner;
    CancelToken token;
    bool bindsOwner = false;  // true when `owner` was given (an empty Ref given means "already gone")
};

class HttpService : public Service {
  public:
    using ReplyHandler = std::function<void(const HttpResponse&)>;
    using ErrorHandler = std::function<void(const HttpError&)>;

    /// Time-out for requests that set none, unless the setting "net.timeoutSeconds" says otherwise.
    static constexpr double kDefaultTimeoutSeconds = 30.0;
    /// Size cap for replies, unless the setting "net.maxReplyBytes" says otherwise.
    static constexpr std::size_t kDefaultMaxReplyBytes = 16u * 1024u * 1024u;
    /// Stepped time from sending to the frame that hands a reply over, in headless runs.
    static constexpr double kReplyLatencySeconds = 0.05;

    HttpService();
    ~HttpService() override;

    /// Starts a request; exactly one of the handlers runs later on the main thread, unless the
    /// binding drops the answer. A refused address is answered the same way, never at once.
    RequestId Send(HttpRequest request, AnswerBinding binding, ReplyHandler onReply, ErrorHandler onError);
    /// Drops a request: no handler runs, and its transfer is stopped.
    void Cancel(RequestId id);
    /// True until the request's handler has run or it was dropped.
    bool IsPending(RequestId id) const { return entries_.count(id) != 0; }
    /// Requests not yet answered or dropped.
    std::size_t pendingCount() const { return entries_.size(); }
    /// Blocks the caller until the worker has a finished transfer waiting for the next frame, or
    /// the wait runs out; true when one is waiting. For tests and shutdown paths that must wait on
    /// real network traffic; frames, not this, decide time-outs.
    bool WaitForFinishedTransfer(std::int64_t maxWaitMillis);
    /// Whether answers wait for their stepped delivery frame (the default follows the backend:
    /// headless yes, a window no).
    void SetStepped(bool stepped) { stepped_ = stepped; }
    bool stepped() const;
    /// Test hook: caps the real time a delivery frame waits for a running transfer (a test whose
    /// server holds its reply back sets 0 and lets the stepped clock time the request out).
    void SetDeliveryWaitLimit(std::chrono::milliseconds limit) { waitLimit_ = limit; }

    void OnPhase(Phase p) override;

    /// The runtime's service, or nullptr (one log line) when there is none.
    static HttpService* Find();

  private:
    struct Transfer;  // worker-side state of one request
    struct Finished {
        RequestId id;
        bool ok;
        HttpResponse response;
        HttpError error;
    };
    struct Entry {
        std::int64_t startMicros = 0;
        std::int64_t deliverAtMicros = 0;  // stepped time its answer may be handed over
        std::int64_t timeoutMicros = 0;
        std::chrono::steady_clock::time_point waitUntil;  // real-time bound of the delivery wait
        AnswerBinding binding;
        ReplyHandler onReply;
        ErrorHandler onError;
        std::optional<Finished> outcome;  // the finished transfer, held until its frame
        bool silent = false;              // gave nothing within the delivery wait; will time out
        bool delivering = false;          // its answer is queued on MainThread
    };

    void TakeFinished();
    void WaitForTransfer(RequestId id, Entry& e);
    void Collect();
    void Deliver(RequestId id, bool ok, HttpResponse response, HttpError error);
    void Abort(RequestId id);
    void WorkerLoop();
    void Finish(RequestId id, bool ok, HttpResponse response, HttpError error);

    // Main thread only.
    RequestId nextId_ = 1;
    std::unordered_map<RequestId, Entry> entries_;
    std::optional<bool> stepped_;
    std::optional<std::chrono::milliseconds> waitLimit_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable finishedCv_;
    std::deque<std::unique_ptr<Transfer>> inbox_;
    std::vector<RequestId> aborts_;
    std::vector<Finished> finished_;
    bool stop_ = false;

    void* multi_ = nullptr;  // CURLM*, used by the worker (and curl_multi_wakeup from any thread)
    std::thread worker_;
};

}  // namespace engine::net
