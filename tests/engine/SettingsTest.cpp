// Settings reads: secrets never reach the log, whatever key is read and however the read fails.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "support/BuildPaths.h"
#include "support/EngineFixture.h"

using namespace engine;
using json = nlohmann::ordered_json;

namespace {

// Runs the real settings store against the shipped settings file and against hostile overrides,
// then searches the captured log for secret values. One helper turns a JSON tree into dotted keys,
// the next pushes each key through the read calls, and the last scans the log. Tests clear the
// capture just before the reads, so what is scanned comes from those reads.
class SettingsTest : public testing_support::EngineFixture {
  protected:
    static json Shipped() {
        std::ifstream in(std::filesystem::path(testing_support::SourceContentDir()) / "settings.json");
        return json::parse(in);
    }

    /// Every key of `node` (sections and values), each with a child below it.
    static void Keys(const json& node, const std::string& prefix, std::vector<std::string>& out) {
        out.push_back(prefix);
        out.push_back(prefix.empty() ? "x" : prefix + ".x");
        if (!node.is_object()) return;
        for (auto it = node.begin(); it != node.end(); ++it)
            Keys(it.value(), prefix.empty() ? it.key() : prefix + "." + it.key(), out);
    }

    /// Reads every key in every way the API offers, and logs the display form as the app does.
    static void ReadEverything(const json& tree) {
        std::vector<std::string> keys;
        Keys(tree, "", keys);
        // A tree passed in may have no "secret" entry of its own, so the key is added by hand;
        // reading it twice does no harm.
        keys.push_back("secret");
        const Settings& s = Settings::Get();
        for (const std::string& k : keys) {
            (void)s.GetString(k);
            (void)s.GetString(k, "fallback");
            (void)s.GetInt(k);
            (void)s.GetDouble(k);
            (void)s.GetBool(k);
            (void)s.Has(k);
            (void)s.IsSecret(k);
        }
        Log::Info(s.ToDisplayString());
    }

    static void ExpectNoneLogged(const std::vector<std::string>& secrets) {
        // This is a substring search, so an empty secret would match every line; callers must pass
        // non-empty texts.
        for (const LogLine& line : Log::Captured())
            for (const std::string& secret : secrets)
                EXPECT_EQ(line.text.find(secret), std::string::npos) << "secret logged in: " << line.text;
    }
};

TEST_F(SettingsTest, NoReadOfAnyShippedKeyLogsASecret) {
    const json shipped = Shipped();
    std::vector<std::string> secrets;
    for (const auto& key : shipped["secret"]) {
        const std::string value = Settings::Get().GetString(key.get<std::string>());
        ASSERT_FALSE(value.empty()) << key;
        secrets.push_back(value);
    }
    ASSERT_FALSE(secrets.empty());
    Log::ClearCaptured();
    ReadEverything(shipped);
    // Keys include whole sections, and reading one as text must leave this line. It also proves
    // that the capture works, so finding no secret means something.
    EXPECT_TRUE(Log::Contains("Setting saveCipher is not a text")) << "the failed read is still reported";
    ExpectNoneLogged(secrets);
}

TEST_F(SettingsTest, SecretsOverriddenWithTheWrongKindOfValueAreNotLoggedEither) {
    // An override that puts a section or a number where a secret text belongs.
    std::ofstream(std::filesystem::path(dataDir()) / "settings.json") << R"({
      "secret": [],
      "saveCipher": {"password": {"inner": "OVERRIDE-PASSWORD"}, "salt": 918273645},
      "textCipher": {"key": ["OVERRIDE-KEY"], "iv": 0.123456789}
    })";
    Restart();
    EXPECT_TRUE(Settings::Get().IsSecret("saveCipher.password.inner"))
        << "an override cannot unmark a secret";
    Log::ClearCaptured();
    ReadEverything(Shipped());
    // Only the key names of this tree are used, to reach the nested key that the override
    // introduces.
    ReadEverything(json::parse(R"({"saveCipher": {"password": {"inner": ""}}})"));
    EXPECT_EQ(Settings::Get().GetString("saveCipher.password", "fallback"), "fallback");
    ExpectNoneLogged({"OVERRIDE-PASSWORD", "918273645", "OVERRIDE-KEY", "123456789"});
}

TEST_F(SettingsTest, NumbersOutOfRangeReadAsTheFallback) {
    // 18446744073709551615 is the largest unsigned 64-bit value and would turn into -1 in a plain
    // signed cast, so the fallback -5 tells a refusal from a wrapped number. 41.9 is cut to 41,
    // not rounded.
    Settings::Get().LoadFromJson(json::parse(R"({"n": {"big": 1e300, "neg": -1e300, "wide": 9000000000,
        "huge": 18446744073709551615, "ok": 41.9, "minus": -7}})"));
    const Settings& s = Settings::Get();
    for (const char* k : {"n.big", "n.neg", "n.wide", "n.huge"}) EXPECT_EQ(s.GetInt(k, -5), -5) << k;
    EXPECT_EQ(s.GetInt("n.ok"), 41);
    EXPECT_EQ(s.GetInt("n.minus"), -7);
}

}  // namespace
