// Form encoding, joining addresses and the transport rule.
#include <gtest/gtest.h>

#include "engine/net/Url.h"

using namespace engine::net;

namespace {

// Table-driven checks of the helpers that prepare a request's text: encoding form fields, joining
// a base address to a path, deciding whether an address may be used, and shortening one for the
// log. Each test feeds literal inputs to one or two functions and compares the exact result, so no
// connection is made.
TEST(NetUrlTest, EncodesFormFieldsByteForByte) {
    const std::pair<const char*, const char*> cases[] = {
        {"android", "android"},
        {"1.2(34)", "1.2%2834%29"},
        {"a&b=c+d e", "a%26b%3Dc%2Bd+e"},
        {"Zo\xc3\xab \xe6\x97\xa5", "Zo%C3%AB+%E6%97%A5"},  // UTF-8 bytes, upper-case hex
        {"-._~/?#%", "-._~%2F%3F%23%25"},
        {"", ""},
    };
    for (auto [text, coded] : cases) EXPECT_EQ(UrlEncode(text), coded) << text;
    // Fields keep the order they are given in.
    EXPECT_EQ(FormEncode({{"t", "android"}, {"v", "1.0(1)"}, {"c", "0"}}), "t=android&v=1.0%281%29&c=0");
    EXPECT_EQ(FormEncode({}), "");
}

TEST(NetUrlTest, JoinNeverDoublesOrDropsTheSlash) {
    // However many slashes meet at the seam, one remains. An empty path leaves the base as it is,
    // trailing slash included, and an empty base also strips the path's leading slash.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"https://api.example/", "/quillora/live/x.php", "https://api.example/quillora/live/x.php"},
        {"https://api.example", "quillora/", "https://api.example/quillora/"},
        {"https://api.example//", "//a", "https://api.example/a"},
        {"https://api.example/base/", "", "https://api.example/base/"},
        {"", "/a/b", "a/b"},
    };
    for (auto [base, path, joined] : cases) EXPECT_EQ(JoinUrl(base, path), joined) << base << " + " << path;
}

TEST(NetUrlTest, AllowsHttpsAndLoopbackHttpOnly) {
    struct Case {
        const char* url;
        const char* normalized;  // nullptr: refused
    };
    const Case cases[] = {
        {"https://api.example/v.php", "https://api.example/v.php"},
        {"api.example/v.php", "https://api.example/v.php"},  // no scheme means https
        {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
        {"http://localhost/x", "http://localhost/x"},
        {"http://[::1]:99/x", "http://[::1]:99/x"},
        {"http://api.example/v.php", nullptr},
        {"http://127.0.0.1.evil.example/x", nullptr},
        {"http://localhost@evil.example/x", nullptr},  // user info, not the host
        {"ftp://127.0.0.1/x", nullptr},
        {"file:///etc/passwd", nullptr},
        {"", nullptr},
        {"https://", nullptr},
    };
    for (const Case& c : cases) {
        std::string why;
        auto got = CheckRequestUrl(c.url, &why);
        if (c.normalized) {
            ASSERT_TRUE(got) << c.url << ": " << why;
            EXPECT_EQ(*got, c.normalized);
        } else {
            EXPECT_FALSE(got) << c.url;
            EXPECT_FALSE(why.empty()) << c.url;
        }
    }
}

TEST(NetUrlTest, LogFormDropsQueryAndCredentials) {
    EXPECT_EQ(UrlForLog("https://h.example/getfile.php?name=SaveSlot_1"), "https://h.example/getfile.php");
    // The fragment goes as well as the user name and password.
    EXPECT_EQ(UrlForLog("https://user:pw@h.example/a#frag"), "https://h.example/a");
}

}  // namespace
