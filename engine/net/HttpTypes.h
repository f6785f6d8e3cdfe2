#pragma once
// What a request is and what comes back. Bodies (form fields and reply texts) may hold save files
// and ids, so nothing in the net module ever logs them.
#include <cstdint>
#include <string>

#include "engine/net/Url.h"

namespace engine::net {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    FormFields form;                 // sent URL-encoded as the body of a POST
    std::int64_t timeoutMicros = 0;  // on the engine's unscaled clock; 0 = the setting's default
    std::size_t maxReplyBytes = 0;   // 0 = the setting's default
};

/// A reply with a 2xx status. The text is handed up as it came, whatever it holds.
struct HttpResponse {
    long status = 0;
    std::string text;
};

enum class HttpErrorKind {
    Refused,   // never sent: the address broke the transport rule or was not valid
    Network,   // no reply: connection refused, name not found, TLS failure, connection dropped
    Timeout,   // no reply within the request's time-out
    Status,    // a reply with a status outside 2xx (its text is in `text`)
    TooLarge,  // the reply passed the size cap
};

struct HttpError {
    HttpErrorKind kind = HttpErrorKind::Network;
    long status = 0;      // the reply's status, 0 when there was no reply
    std::string message;  // safe to log or show: never holds a body or a secret
    std::string text;     // the reply's text for a Status error, else empty
};

/// A short name of the kind, for log lines.
const char* ToString(HttpErrorKind kind);

}  // namespace engine::net
