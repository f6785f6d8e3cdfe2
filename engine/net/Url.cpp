/*
 * Encodes form fields, joins addresses and decides which addresses may be requested.
 * HttpService::Send gives curl the text that CheckRequestUrl returns, not the caller's, and
 * libcurl's own parser does the splitting. Messages that quote the caller's address pass it
 * through UrlForLog first.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <memory>

namespace engine::net {
namespace {

struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextFree {
    void operator()(char* p) const { curl_free(p); }
};
using CurlText = std::unique_ptr<char, TextFree>;

CurlText Part(CURLU* u, CURLUPart what) {
    char* out = nullptr;
    if (curl_url_get(u, what, &out, 0) != CURLUE_OK) return nullptr;
    return CurlText(out);
}

bool IsLoopback(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

}  // namespace

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Bytes from 0x80 up may be negative as char and would give a wrong index into kHex. As
        // unsigned, 0xC3 gives 12 and 3, so "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

std::string FormEncode(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // The first field leaves at least "=" in out, so this test works even when its name and
        // value are empty. Fields a = "1 2" and b = "&" give "a=1+2&b=%26".
        if (!out.empty()) out.push_back('&');
        out += UrlEncode(name);
        out.push_back('=');
        out += UrlEncode(value);
    }
    return out;
}

// Leaves exactly one slash at the seam: "base//" and "/a" give "base/a". An empty path gives
// "base/".
std::string JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (base.empty()) return std::string(path);
    if (path.empty()) return std::string(base) + "/";
    std::string out(base);
    out.push_back('/');
    out += path;
    return out;
}

std::optional<std::string> CheckRequestUrl(std::string_view url, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (url.empty()) return fail("empty address");
    std::unique_ptr<CURLU, UrlFree> u(curl_url());
    if (!u) return fail("out of memory");
    const std::string text(url);
    // An address without a scheme is read as https. Unknown schemes are let through the parser so
    // that the check below can name them in its message.
    if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), CURLU_DEFAULT_SCHEME | CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return fail("not a valid address: " + UrlForLog(url));
    CurlText scheme = Part(u.get(), CURLUPART_SCHEME);
    CurlText host = Part(u.get(), CURLUPART_HOST);
    if (!scheme || !host || !*host) return fail("address without a host: " + UrlForLog(url));
    const std::string_view s(scheme.get());
    if (s == "http") {
        if (!IsLoopback(host.get()))
            return fail("plain http is allowed only to this machine (127.0.0.1, localhost); use https for " +
                        std::string(host.get()));
    } else if (s != "https") {
        return fail("only https (or http to this machine) is allowed, not " + std::string(s));
    }
    CurlText full = Part(u.get(), CURLUPART_URL);
    if (!full) return fail("not a valid address: " + UrlForLog(url));
    return std::string(full.get());
}

std::string UrlForLog(std::string_view url) {
    std::string_view rest = url;
    const auto cut = rest.find_first_of("?#");
    if (cut != std::string_view::npos) rest = rest.substr(0, cut);
    // Drop "user:password@" if an address carries one.
    const auto scheme = rest.find("://");
    const std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const auto slash = rest.find('/', hostStart);
    const auto at = rest.substr(0, slash).rfind('@');
    if (at != std::string_view::npos && at >= hostStart)
        return std::string(rest.substr(0, hostStart)) + std::string(rest.substr(at + 1));
    return std::string(rest);
}

}  // namespace engine::net
