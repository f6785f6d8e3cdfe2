#pragma once
// The reactive-style front of the HTTP service: describe a request, give it a time-out, and
// subscribe with an owner (or a cancel token) and the two callbacks. The request goes out when
// subscribed; exactly one callback runs, on the main thread, unless the owner is gone first.
//
//   engine::net::Request::Post(url, {{"t", "android"}}).Timeout(5).Subscribe(this, onNext, onError);
#include <functional>

#include "engine/net/HttpService.h"

namespace engine::net {

/// A running request; disposing it drops the answer and stops the transfer. Copies share it.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(RequestId id) : id_(id) {}
    /// Drops the answer (nothing runs) and stops the transfer; twice is harmless.
    void Dispose();
    /// True until a callback has run or the request was dropped.
    bool pending() const;
    RequestId id() const { return id_; }

  private:
    RequestId id_ = 0;
};

class Request {
  public:
    using OnNext = std::function<void(const HttpResponse&)>;
    using OnError = std::function<void(const HttpError&)>;

    explicit Request(HttpRequest request) : request_(std::move(request)) {}
    /// A GET of the address.
    static Request Get(std::string url);
    /// A POST of the fields, URL-encoded in their order.
    static Request Post(std::string url, FormFields form);

    /// Fails with a Timeout error when no reply came within `seconds` of unscaled time.
    Request& Timeout(double seconds);
    /// Fails with a TooLarge error when the reply passes `bytes`.
    Request& MaxReplyBytes(std::size_t bytes);

    /// Sends; the callbacks are dropped once `owner` is destroyed. Without onError a failure
    /// is logged (its message only).
    Subscription Subscribe(Ref<Object> owner, OnNext onNext, OnError onError = {}) const;
    /// Sends; the callbacks are dropped once `token` is cancelled.
    Subscription Subscribe(CancelToken token, OnNext onNext, OnError onError = {}) const;

    const HttpRequest& request() const { return request_; }

  private:
    Subscription Send(AnswerBinding binding, OnNext onNext, OnError onError) const;
    HttpRequest request_;
};

}  // namespace engine::net
