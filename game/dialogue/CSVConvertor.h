#pragma once
// The development sheet's parser: comma-separated text (RFC 4180: quoted fields may hold commas
// and line breaks, "" stands for a quote, lines end in CRLF, LF or CR) into rows that map each
// column name to its trimmed cell. The first kept line is the header and is kept as a row too;
// a line whose first cell is blank is skipped; cells past the header's columns have no name and
// are dropped.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/Singleton.h"

class CSVConvertor : public Singleton<CSVConvertor> {
  public:
    using Row = std::map<std::string, std::string>;

    std::vector<std::string> headerData;
    std::vector<Row> textData;

    std::string_view typeName() const override { return "CSVConvertor"; }

    /// Parses the text anew; the rows, header line first.
    const std::vector<Row>& AnalyseFile(std::string_view text);
    /// The last parse; when nothing was parsed yet, the stored sheet file is parsed first.
    const std::vector<Row>& Data();
    const std::vector<std::string>& Header() const { return headerData; }

    /// The records of a comma-separated text, each a list of raw (untrimmed) fields.
    static std::vector<std::vector<std::string>> ParseRecords(std::string_view text);
};
