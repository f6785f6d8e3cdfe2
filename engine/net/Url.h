#pragma once
// Building request addresses: form and query encoding, joining a base address and a path, and
// the transport rule every request passes before it goes out (https, except plain http to this
// machine for tests and local tools).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

/// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// Percent-encodes a text's UTF-8 bytes for a form or query: letters, digits and "-._~" stay,
/// a space becomes "+", every other byte becomes %XX.
std::string UrlEncode(std::string_view text);
/// The fields as an application/x-www-form-urlencoded body ("a=1&b=2").
std::string FormEncode(const FormFields& fields);
/// base + "/" + path with exactly one slash at the joint, whatever either side brings.
std::string JoinUrl(std::string_view base, std::string_view path);

/// The address a request may go to: https is assumed when no scheme is given, plain http is
/// allowed only for loopback hosts (127.0.0.1, localhost, ::1), and anything else is refused
/// with the reason in `error`.
std::optional<std::string> CheckRequestUrl(std::string_view url, std::string* error);
/// The address without query or credentials, for log lines (queries may carry ids).
std::string UrlForLog(std::string_view url);

}  // namespace engine::net
