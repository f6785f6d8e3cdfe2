// Number, text and colour formatting of Misc, compared as texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "game/frame/Misc.h"
#include "support/EngineFixture.h"

namespace {

// Compares the texts, numbers and colours that Misc returns with fixed expectations, mostly at the
// borders where a rule changes. The tests share no data of their own, so they can be read in any
// order. Where a helper answers bad input with a plain fallback such as zero, white or an empty
// text, the test may also read the engine log, because the returned value alone does not show that
// something failed. Random helpers are checked by range and content, since their results differ
// from run to run.
class MiscFormatting : public testing_support::EngineFixture {};

// The value is a decimal text, and its suffix follows from the number of whole digits in groups of
// three. "1234567" has two groups behind the leading 1, so it becomes 1M, or 1.23M with decimals.
// "999" has none and stays bare even with decimals on.
TEST_F(MiscFormatting, ShortNumberForms) {
    struct Case {
        std::string value;
        bool decimals;
        std::string expected;
    } cases[] = {
        {"999", true, "999"},           {"1000", true, "1.00K"},
        {"1234", false, "1K"},          {"1234", true, "1.23K"},
        {"123456", false, "123K"},      {"1234567", false, "1M"},
        {"1234567", true, "1.23M"},     {"12345.67", false, "12K"},
        {"1000000000000", false, "1T"}, {"1000000000000000", false, "1aa"},
    };
    for (const auto& c : cases) EXPECT_EQ(Misc::FormatValue(c.value, c.decimals), c.expected) << c.value;
}

TEST_F(MiscFormatting, ATextLongerThanTheSuffixTableStaysUnchanged) {
    // 93 digits make 31 groups of three: the leading 999 and 30 more, which zz stands for. The
    // result is 999 and not 1000, so the dropped nines do not round the number up.
    EXPECT_EQ(Misc::FormatValue(std::string(93, '9'), false), "999zz") << "the longest with a suffix";
    // One digit more would need a suffix beyond zz. The text then comes back as it was given, with
    // its fraction, whatever the decimals flag says.
    for (std::size_t digits : {94u, 200u}) {
        const std::string value(digits, '9');
        EXPECT_EQ(Misc::FormatValue(value, true), value) << digits;
        EXPECT_EQ(Misc::FormatValue(value + ".5", false), value + ".5") << digits;
    }
}

TEST_F(MiscFormatting, NumeralsAndPlurals) {
    // 1994 is put together as M, CM, XC and IV, so the subtractive pairs count as units of their
    // own.
    EXPECT_EQ(Misc::IntegerToRoman(1994), "MCMXCIV");
    EXPECT_EQ(Misc::IntegerToRoman(3999), "MMMCMXCIX");
    // Zero and negative numbers have no numeral and give an empty text.
    EXPECT_EQ(Misc::IntegerToRoman(0), "");
    EXPECT_EQ(Misc::IntegerToRoman(-4), "");
    // 11, 12, 13 and 111 take th although they end in 1, 2 or 3, so the last two digits have to be
    // judged before the last one. The flag changes the case of the ending.
    struct Ord {
        int n;
        bool caps;
        const char* text;
    } ords[] = {{1, false, "1st"},     {2, false, "2nd"},     {3, false, "3rd"},   {4, false, "4th"},
                {11, false, "11th"},   {12, false, "12th"},   {13, false, "13th"}, {22, false, "22nd"},
                {101, false, "101st"}, {111, false, "111th"}, {23, true, "23RD"}};
    for (const auto& o : ords) EXPECT_EQ(Misc::OrdinalNumber(o.n, o.caps), o.text);
    // The ending is added for amounts above one, not for amounts other than one: 1.5 is plural
    // while 0.1 further down stays singular. The flag picks a capital S.
    EXPECT_EQ(Misc::PluralChecker(1.0f, "gem", false), "gem");
    EXPECT_EQ(Misc::PluralChecker(1.5f, "gem", true), "gemS");
    EXPECT_EQ(Misc::PluralCheckerAmt(2.5f, "gem", false), "2.5 gems");
    EXPECT_EQ(Misc::PluralCheckerAmt(1.0f, "gem", false), "1 gem");
    EXPECT_EQ(Misc::PluralCheckerAmt(0.1f, "gem", false), "0.1 gem");
    // Eight significant digits are cut to seven; large amounts go scientific.
    EXPECT_EQ(Misc::PluralCheckerAmt(1234567.8f, "gem", false), "1234568 gems");
    EXPECT_EQ(Misc::PluralCheckerAmt(1e7f, "gem", false), "1E+07 gems");
    EXPECT_EQ(Misc::PluralCheckerAmt(0.00001f, "gem", false), "1E-05 gem");
}

TEST_F(MiscFormatting, CaseAndParsing) {
    // Outer blanks go, inner runs shrink to one blank, and each word gets a capital first letter
    // with the rest in lower case.
    EXPECT_EQ(Misc::UppercaseFirst("  hello   WORLD "), "Hello World");
    EXPECT_EQ(Misc::UppercaseFirst(""), "");
    // The first letter takes two bytes in UTF-8, so the case change must work on whole characters
    // and not on bytes.
    EXPECT_EQ(Misc::UppercaseFirst("\xC3\xA9LAN vital"), "\xC3\x89lan Vital");  // élan -> Élan
    // With the flag set just the first letter is lowered; without it the whole text is.
    EXPECT_EQ(Misc::LowercaseFirst("HELLO", true), "hELLO");
    EXPECT_EQ(Misc::LowercaseFirst("HELLO", false), "hello");
    EXPECT_EQ(Misc::LowercaseFirst("", false), "");
    EXPECT_TRUE(Misc::ParseBoolean("True"));
    EXPECT_TRUE(Misc::ParseBoolean("true"));
    for (const char* no : {"TRUE", "1", "", "yes"}) EXPECT_FALSE(Misc::ParseBoolean(no)) << no;
    // The limit is a signed 32-bit integer: 2147483647 passes and 2147483648 does not. One sign
    // and surrounding blanks are accepted, a fraction or a second sign is not.
    for (const char* yes : {"123", "-5", " 7 ", "+8", "2147483647"}) EXPECT_TRUE(Misc::IsNumber(yes)) << yes;
    for (const char* no : {"2147483648", "abc", "", "1.5", "+-1"}) EXPECT_FALSE(Misc::IsNumber(no)) << no;
    EXPECT_EQ(Misc::DoubleDigit(5), "05");
    EXPECT_EQ(Misc::DoubleDigit(9), "09");
    EXPECT_EQ(Misc::DoubleDigit(10), "10");
    EXPECT_EQ(Misc::DoubleDigit(-3), "0-3");
    EXPECT_EQ(Misc::DoubleDigitToInt("07"), 7);
    EXPECT_EQ(Misc::DoubleDigitToInt("12"), 12);
    EXPECT_EQ(Misc::DoubleDigitToInt("0"), 0);
    // Unreadable text gives 0, the same as a real "0", so the log line is what tells them apart.
    EXPECT_EQ(Misc::DoubleDigitToInt("x1"), 0);
    EXPECT_TRUE(engine::Log::Contains("Not a two-digit number"));
}

TEST_F(MiscFormatting, NumericFormats) {
    // The formats follow the .NET numeric format strings. Exact halves round away from zero, so
    // 0.5 gives 1 and 1.25 gives 1.3. 2.675f gives 2.67 because the nearest float lies just below
    // the half. A negative value that rounds to zero loses its sign.
    struct Case {
        float v;
        const char* format;
        const char* expected;
    } cases[] = {
        {3.14159f, "F2", "3.14"},      {2.675f, "F2", "2.67"},     {0.5f, "F0", "1"},
        {-0.001f, "F2", "0.00"},       {1234.5f, "N1", "1,234.5"}, {1234567.0f, "N0", "1,234,567"},
        {0.256f, "P1", "25.6 %"},      {5.0f, "0.00", "5.00"},     {1234.5f, "#,##0.#", "1,234.5"},
        {1234.0f, "#,##0.#", "1,234"}, {12.0f, "", "12"},          {1234.5f, "E2", "1.23E+003"},
        {1.25f, "G2", "1.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Misc::FormatString(c.v, c.format), c.expected) << c.format;
}

TEST_F(MiscFormatting, Pow) {
    // With three arguments the first is a starting value that gets multiplied by the second: a
    // power of 0 leaves 2, a power of 1 gives 2 * 3 = 6.
    EXPECT_FLOAT_EQ(Misc::Pow(2.0f, 3.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(Misc::Pow(2.0f, 3.0f, 1.0f), 6.0f);
    EXPECT_FLOAT_EQ(Misc::Pow(2.0f, 3.0f, -2.0f), 6.0f);
    EXPECT_DOUBLE_EQ(Misc::Pow(2.0, 3.0), 8.0);
    EXPECT_DOUBLE_EQ(Misc::Pow(2.0, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(Misc::Pow(3.0, std::uint32_t{5}), 243.0);
    EXPECT_DOUBLE_EQ(Misc::Pow(3.0, std::uint32_t{0}), 1.0);
}

TEST_F(MiscFormatting, Colours) {
    EXPECT_EQ(Misc::ColorToHex(Color32(255, 195, 0, 255)), "FFC300");
    engine::Color opaque = Misc::HexToColor("FFC300");
    EXPECT_FLOAT_EQ(opaque.r, 1.0f);
    EXPECT_FLOAT_EQ(opaque.g, 195.0f / 255.0f);
    EXPECT_FLOAT_EQ(opaque.b, 0.0f);
    EXPECT_FLOAT_EQ(opaque.a, 1.0f);
    // Two further digits carry the alpha: 80 in hex is 128 of 255. Lower-case digits are read as
    // well.
    EXPECT_FLOAT_EQ(Misc::HexToColor("ffc30080").a, 128.0f / 255.0f);
    EXPECT_EQ(Misc::HexToColor("FFC3"), engine::Color::white());
    EXPECT_EQ(Misc::HexToColor("GGC300"), engine::Color::white());
    // One message for the wrong length and one for the letters that are not hex digits.
    EXPECT_EQ(engine::Log::Count("Not a colour code"), 2);
    EXPECT_EQ(Misc::GetColorCustomAlpha(engine::Color::black(), 0.25f), engine::Color(0, 0, 0, 0.25f));
    EXPECT_EQ(Misc::ClickableColor, engine::Color(1, 1, 1, 0.004f));
}

TEST_F(MiscFormatting, RandomRollsStayInTheirRanges) {
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 2000; ++i) {
        // The bounds are passed the wrong way round on purpose; the roll must still cover 1 to 5
        // with both ends included.
        int v = Misc::GetRandomNumberInt(5, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        ++seen[static_cast<std::size_t>(v)];
    }
    // With 2000 even rolls over five values, missing one by chance is practically impossible, so a
    // zero here means a bound was left out.
    for (int v = 1; v <= 5; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << v;
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(Misc::GetChanceByPercentage(100));
        EXPECT_FALSE(Misc::GetChanceByPercentage(0));
        // The float form takes a fraction where 1.0 is certain, while the whole-number form above
        // takes 100 for the same.
        EXPECT_TRUE(Misc::GetChanceByPercentage(1.0f));
        EXPECT_FALSE(Misc::CalculateProbability(0));
        EXPECT_TRUE(Misc::CalculateProbability(100));
        float f = Misc::GetRandomNumberFloat(2.0f, 1.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    Misc::Shuffle(list);
    std::vector<int> other{1, 2, 3, 4, 5, 6, 7, 8};
    Misc::ShuffleRandom(other);
    // Sorting after the shuffle proves that no element was lost or doubled. The shuffled order
    // itself is not checked, because a shuffle may happen to return the starting order.
    std::sort(list.begin(), list.end());
    std::sort(other.begin(), other.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(other, list);
}

TEST_F(MiscFormatting, Md5AndTextCipher) {
    EXPECT_EQ(Misc::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    std::string cipher = Misc::EncryptRJ256("hello");
    ASSERT_FALSE(cipher.empty());
    std::string plain = Misc::DecryptRJ256(cipher);
    // The zero fill of the 32-byte block stays on the text.
    EXPECT_EQ(plain, std::string("hello") + std::string(27, '\0'));
    // A character outside ASCII is replaced by a single question mark before encryption, so the
    // two bytes of the last letter come back as one.
    EXPECT_EQ(Misc::DecryptRJ256(Misc::EncryptRJ256("caf\xC3\xA9")).substr(0, 4), "caf?");
    EXPECT_EQ(Misc::DecryptRJ256("not base64!"), "");
    // Four base64 characters decode to three bytes, far less than the 32-byte block.
    EXPECT_EQ(Misc::DecryptRJ256("AAAA"), "");  // not a whole block
    // This search must stay behind the failing calls above, so that whatever they logged is
    // searched for the key and the vector too.
    for (const auto& line : engine::Log::Captured()) {
        EXPECT_EQ(line.text.find(Misc::sKy()), std::string::npos);
        EXPECT_EQ(line.text.find(Misc::sIV()), std::string::npos);
    }
    EXPECT_TRUE(engine::Settings::Get().IsSecret("textCipher.key"));
    EXPECT_TRUE(engine::Settings::Get().IsSecret("textCipher.iv"));
    EXPECT_EQ(Misc::sKy().size(), 32u);
}

TEST_F(MiscFormatting, TextCipherWithoutAKeyFailsSoftly) {
    // Five characters cannot serve as the 32-character key, so encryption returns an empty text
    // and logs the reason without the key's value.
    engine::Settings::Get().Set("textCipher.key", "short");
    EXPECT_EQ(Misc::EncryptRJ256("hello"), "");
    EXPECT_TRUE(engine::Log::Contains("Text cipher unavailable"));
    EXPECT_FALSE(engine::Log::Contains("short"));
}

}  // namespace
