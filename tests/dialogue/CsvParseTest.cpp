// The development sheet's comma-separated text: quoting, line ends and the row rules.
#include <gtest/gtest.h>

#include "dialogue/DialogueFixture.h"
#include "game/dialogue/CSVConvertor.h"

namespace {
using Records = std::vector<std::vector<std::string>>;

// Checks the sheet reader at two levels: ParseRecords splits text into records of plain fields,
// and AnalyseFile gives rows keyed by column name. Each case pairs an input with the records
// expected from it and a reason that is printed on failure.
struct CsvCase {
    const char* why;
    const char* text;
    Records records;
};

TEST(CsvParse, RecordsFollowTheStandardQuotingAndLineEnds) {
    // Nothing and emptiness differ: empty text gives no record, while a blank line between two
    // others gives a record with one empty field.
    const CsvCase cases[] = {
        {"plain", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"CRLF and CR", "a,b\r\nc\rd\r\n", {{"a", "b"}, {"c"}, {"d"}}},
        {"quoted comma", "\"x, y\",z", {{"x, y", "z"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",1", {{"say \"hi\"", "1"}}},
        {"quoted line breaks", "\"one\r\ntwo\nthree\",x\ny", {{"one\r\ntwo\nthree", "x"}, {"y"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"blank line kept", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"unclosed quote runs to the end", "\"open,\nend", {{"open,\nend"}}},
        {"quote inside a plain field", "ab\"c,d", {{"ab\"c", "d"}}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVConvertor::ParseRecords(c.text), c.records) << c.why;
}

TEST_F(DialogueFixture, SheetRowsMapColumnNamesAndSkipBlankKeys) {
    auto* csv = holder->AddComponent<CSVConvertor>();
    // Four lines go in and three rows come out, because the second has a blank key. Names and
    // unquoted cells lose their outer spaces, so " Hi there " becomes "Hi there".
    const auto& rows =
        csv->AnalyseFile(" id , _body ,_cond\n  ,skipped\nHELLO, Hi there ,x=1,extra\r\nBYE,\"Bye, now\"\n");
    EXPECT_EQ(csv->Header(), (std::vector<std::string>{"id", "_body", "_cond"}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("_body"), "_body") << "the header is a row too, naming itself";
    EXPECT_EQ(rows[1].at("_body"), "Hi there");
    EXPECT_EQ(rows[1].size(), 3u) << "a cell past the header has no column and is dropped";
    EXPECT_EQ(rows[2].at("_body"), "Bye, now");
    // This line has two cells, so its third column is absent rather than empty.
    EXPECT_EQ(rows[2].count("_cond"), 0u);
    csv->AnalyseFile("");
    EXPECT_TRUE(csv->textData.empty());
    EXPECT_TRUE(csv->Data().empty()) << "no stored sheet: nothing to parse";
    EXPECT_EQ(engine::Log::Count("for reading."), 1);
}

}  // namespace
