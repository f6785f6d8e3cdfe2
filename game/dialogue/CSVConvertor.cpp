/*
 * Turns the dialogue sheet's text into rows in two passes: ParseRecords splits the characters into
 * raw fields, then AnalyseFile trims them and keys each cell by the header's names. The result
 * stays in the singleton's members, so Data reads the stored file only while no rows are held, and
 * a new AnalyseFile call changes the contents behind references returned earlier.
 */
#include "game/dialogue/CSVConvertor.h"

#include "game/dialogue/DialogueText.h"
#include "game/dialogue/GoogleSheetsDownloader.h"

using dialogue_text::Trim;

std::vector<std::vector<std::string>> CSVConvertor::ParseRecords(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool inQuotes = false;
    bool any = false;  // the current record has begun
    auto endField = [&] {
        record.push_back(std::move(field));
        // A moved-from string has no guaranteed content, so this clear is what makes the next
        // field start empty.
        field.clear();
    };
    auto endRecord = [&] {
        endField();
        records.push_back(std::move(record));
        record.clear();
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        any = true;
        // A quote opens quoting only while the field is empty: "a,b" gives the single field a,b,
        // but x"y keeps its quote as text.
        if (c == '"' && field.empty()) {
            inQuotes = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\r' || c == '\n') {
            // CRLF must count as one line end, or its LF would add an empty record.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRecord();
        } else {
            field += c;  // text after a closing quote is kept: a sheet export never has it
        }
    }
    // An unclosed quote runs to the end of the text and still makes its field.
    if (any || inQuotes || !field.empty() || !record.empty()) endRecord();
    return records;
}

const std::vector<CSVConvertor::Row>& CSVConvertor::AnalyseFile(std::string_view text) {
    headerData.clear();
    textData.clear();
    bool header = true;
    for (const std::vector<std::string>& fields : ParseRecords(text)) {
        if (fields.empty() || Trim(fields[0]).empty()) continue;
        Row row;
        for (std::size_t j = 0; j < fields.size(); ++j) {
            const std::string value(Trim(fields[j]));
            if (header) {
                headerData.push_back(value);
                row[value] = value;
            } else if (j < headerData.size()) {
                // When two columns share a name, the later cell wins.
                row[headerData[j]] = value;
            }
        }
        header = false;
        textData.push_back(std::move(row));
    }
    return textData;
}

const std::vector<CSVConvertor::Row>& CSVConvertor::Data() {
    if (textData.empty()) {
        GoogleSheetsDownloader* downloader = GoogleSheetsDownloader::Instance();
        std::optional<std::string> text =
            downloader ? downloader->ReadFile()
                       : GoogleSheetsDownloader::ReadFile(GoogleSheetsDownloader::DefaultPath());
        if (text) AnalyseFile(*text);
    }
    return textData;
}
