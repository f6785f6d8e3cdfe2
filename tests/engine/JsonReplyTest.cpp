// The web-reply reader: dictionary and list views whose getters fall back instead of throwing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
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
