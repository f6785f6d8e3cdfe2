// The web-reply reader: dictionary and list views whose getters fall back instead of throwing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReply.h"

using namespace engine;

namespace {

TEST(JsonReplyTest, TypedGettersReadValuesAndFallBackOnAnythingElse) {
    JsonReply r = JsonReply::Parse(
        R"({"ok":true,"id":"42","gems":12,"rate":"0.5","big":1e30,"name":"Ann","list":[1,{"x":2}],"flag":"TRUE"})");
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.GetBool("ok"));
    EXPECT_TRUE(r.GetBool("flag"));
    EXPECT_EQ(r.GetInt("id"), 42) << "numbers sent as text still read";
    EXPECT_EQ(r.GetInt("gems"), 12);
    EXPECT_EQ(r.GetString("gems"), "12");
    EXPECT_FLOAT_EQ(r.GetFloat("rate"), 0.5f);
    EXPECT_EQ(r.GetInt("big", -1), -1) << "out of range gives the fallback";
    EXPECT_EQ(r.GetInt("name", -2), -2);
    EXPECT_EQ(r.GetString("missing", "none"), "none");
    EXPECT_EQ(r["list"].size(), 2u);
    EXPECT_EQ(r["list"][1].GetInt("x"), 2);
    EXPECT_TRUE(r["list"][9].isNull());
    EXPECT_TRUE(r["name"]["deeper"][0].isNull()) << "indexing a non-container is safe";
    EXPECT_EQ(r.Keys().front(), "ok");
}

TEST(JsonReplyTest, UnreadableReplyIsANullValueWithAReason) {
    Log::SetEcho(false);
    for (const char* text : {"", "<html>500</html>", "{\"a\":", "\xff\xfe"}) {
        JsonReply r = JsonReply::Parse(text);
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_FALSE(r.error().empty());
        EXPECT_TRUE(r.isNull());
        EXPECT_EQ(r.GetInt("x", 7), 7);
    }
    Log::SetEcho(true);
}

}  // namespace

namespace {

std::string Nested(int depth, const std::string& inner = "0") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Replies, saves and downloaded saves all come through the same reader: a hostile depth is refused
// by a scan of the text, before any value is built, so nothing recursive ever sees it.
TEST(JsonReplyTest, NestingPastTheLimitIsRefusedBeforeParsing) {
    const std::string hostile = "{\"version\":" + Nested(100000) + "}";
    JsonReply r = JsonReply::Parse(hostile);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("nested too deeply"), std::string::npos) << r.error();

    struct Case {
        std::string text;
        bool accepted;
    } cases[] = {
        {Nested(kMaxJsonDepth), true},
        {Nested(kMaxJsonDepth - 1, "{\"a\":1}"), true},
        {Nested(kMaxJsonDepth + 1), false},
        {Nested(kMaxJsonDepth, "{}"), false},
        // Brackets inside texts, also after an escaped quote, are not nesting.
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true},
    };
    for (const auto& c : cases) {
        OrderedJson j;
        std::string error;
        EXPECT_EQ(ParseJsonText(c.text, j, &error), c.accepted) << c.text.substr(0, 40) << " " << error;
        EXPECT_EQ(JsonReply::Parse(c.text).ok(), c.accepted);
    }
}

}  // namespace
