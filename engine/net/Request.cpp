/*
 * Builds a request through chained setters and hands it to HttpService on Subscribe. Both
 * Subscribe forms turn their owner or token into an AnswerBinding and share Send. The Subscription
 * holds just an id and looks the service up on each call, so it may outlive the runtime.
 */
#include "engine/net/Request.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::net {

void Subscription::Dispose() {
    if (id_ == 0 || !Runtime::Exists()) return;
    if (auto* s = Runtime::Get().GetService<HttpService>()) s->Cancel(id_);
}

bool Subscription::pending() const {
    if (id_ == 0 || !Runtime::Exists()) return false;
    auto* s = Runtime::Get().GetService<HttpService>();
    return s && s->IsPending(id_);
}

Request Request::Get(std::string url) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    return Request(std::move(r));
}

Request Request::Post(std::string url, FormFields form) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.form = std::move(form);
    return Request(std::move(r));
}

Request& Request::Timeout(double seconds) {
    // The negated test also rejects NaN.
    if (!(seconds > 0.0)) {
        Log::Warningf("HTTP: time-out of {} s ignored; the default applies", seconds);
        return *this;
    }
    request_.timeoutMicros = Time::ToMicros(seconds);
    return *this;
}

Request& Request::MaxReplyBytes(std::size_t bytes) {
    request_.maxReplyBytes = bytes;
    return *this;
}

Subscription Request::Subscribe(Ref<Object> owner, OnNext onNext, OnError onError) const {
    AnswerBinding b;
    b.owner = owner;
    // Set even for an empty Ref, so the answer is dropped instead of running without an owner.
    b.bindsOwner = true;
    return Send(std::move(b), std::move(onNext), std::move(onError));
}

Subscription Request::Subscribe(CancelToken token, OnNext onNext, OnError onError) const {
    AnswerBinding b;
    b.token = std::move(token);
    return Send(std::move(b), std::move(onNext), std::move(onError));
}

Subscription Request::Send(AnswerBinding binding, OnNext onNext, OnError onError) const {
    HttpService* s = HttpService::Find();
    // Neither callback runs in this case. The empty Subscription has id 0, which the service never
    // issues.
    if (!s) return {};
    // request_ is copied, so one Request can be subscribed several times, each with its own id.
    return Subscription(s->Send(request_, std::move(binding), std::move(onNext), std::move(onError)));
}

}  // namespace engine::net
