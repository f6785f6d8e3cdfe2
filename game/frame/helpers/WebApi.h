#pragma once
// The game's web API: its host from the settings, and a GET answered to a component while it
// lives (the reply and the failure come back on the main thread, dropped once the owner is gone).
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/net/Request.h"

/// The API host ("webApi.host"), or the built-in one when the settings name none.
std::string WebApiHost();

/// GETs `url` within `timeoutSeconds` and `maxReplyBytes`; the reply's text goes to `onReply`,
/// a failure to `onError`, each with the owner.
template <class T>
void GetFor(T& owner, const std::string& url, double timeoutSeconds, std::size_t maxReplyBytes,
            std::function<void(T&, const std::string&)> onReply,
            std::function<void(T&, const engine::net::HttpError&)> onError) {
    engine::Ref<T> self(&owner);
    engine::net::Request::Get(url)
        .Timeout(timeoutSeconds)
        .MaxReplyBytes(maxReplyBytes)
        .Subscribe(
            engine::Ref<engine::Object>(&owner),
            [self, onReply = std::move(onReply)](const engine::net::HttpResponse& r) {
                if (T* o = self.get()) onReply(*o, r.text);
            },
            [self, onError = std::move(onError)](const engine::net::HttpError& e) {
                if (T* o = self.get()) onError(*o, e);
            });
}
