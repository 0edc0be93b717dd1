// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "route_csv.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include "support/cp932.h"
#include "support/utf8.h"

namespace tenlio {
namespace {

// Converts between CSV text and stop records in both directions. For reading, ReadRouteCsv pulls
// one record at a time from a CsvCursor, checks its shape, and turns the fields into a code page
// 932 name and 16-bit numbers. The first fault ends the reading and is returned with its line and
// column, so no partial result gets out. For writing, WriteRouteCsv decodes each name strictly and
// quotes it where needed, so that the cursor can split the line again. Both directions take the
// column labels from RouteCsvColumnName, which keeps header and reader in step.
constexpr int kNameColumn = 1;
// Columns are counted from 1, as in the messages, and the indexes from 0. Column 3 is "c1", found
// in Fields[2] and stored in Cols[0].
constexpr int kTicketColumn = 2;
// Measured after conversion to code page 932, not in the UTF-8 of the CSV.
constexpr size_t kMaxNameBytes = std::numeric_limits<uint16_t>::max();
constexpr size_t kMaxRecords = std::numeric_limits<int16_t>::max();

struct CsvField {
    std::string Text;
    // Tells an empty quoted field from nothing at all, which IsBlank needs.
    bool Quoted = false;
    // Can be greater than the record's own line when an earlier quoted field holds line ends.
    int Line = 0;  // where the field starts
};

struct CsvLine {
    int Line = 0;  // where the record starts
    std::vector<CsvField> Fields;
};

// Splits CSV text into records one at a time. A quoted field may hold commas, quotes written
// twice and line ends; a record ends at LF, CRLF or a lone CR.
class CsvCursor {
public:
    // Keeps a view and copies nothing, so the text must outlive the cursor.
    explicit CsvCursor(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    }

    // Callers test this before Next; a line end that closes the text then adds no empty record.
    bool AtEnd() const { return at_ >= text_.size(); }

    // Reads the next record into `line`; an error names where the quoting goes wrong.
    std::optional<RouteCsvError> Next(CsvLine& line) {
        // `line` is reused from call to call, so its old fields are dropped first.
        line.Line = line_;
        line.Fields.clear();
        for (;;) {
            CsvField field;
            field.Line = line_;
            const int column = static_cast<int>(line.Fields.size()) + 1;
            // A quote opens a quoted field only as its very first character; after a space it
            // falls into the unquoted branch and is an error.
            if (Peek() == '"') {
                field.Quoted = true;
                ++at_;
                for (;;) {
                    // Reports the line where the field was opened, since the missing quote may
                    // have swallowed the rest of the file.
                    if (AtEnd()) return RouteCsvError{field.Line, column, "the quoted field has no closing quote"};
                    char c = text_[at_++];
                    if (c == '"') {
                        // The character after a quote decides: another quote stands for one
                        // literal quote, anything else ends the field. "a""b" becomes a"b.
                        if (Peek() != '"') break;
                        ++at_;
                    } else if (c == '\n' || (c == '\r' && Peek() != '\n')) {
                        ++line_;
                    }
                    field.Text += c;
                }
                if (!AtEnd() && Peek() != ',' && !AtLineEnd())
                    return RouteCsvError{line_, column, "text after the closing quote; quote the whole field"};
            } else {
                while (!AtEnd() && Peek() != ',' && !AtLineEnd()) {
                    if (Peek() == '"')
                        return RouteCsvError{
                            line_, column,
                            "a quote inside an unquoted field; quote the whole field and write the quote twice"};
                    field.Text += text_[at_++];
                }
            }
            // Also stores empty fields: "a,,b" has three, and a comma at the very end of the text
            // still yields a last, empty one.
            line.Fields.push_back(std::move(field));
            // The last record may end without a line end.
            if (AtEnd()) return std::nullopt;
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            SkipLineEnd();
            return std::nullopt;
        }
    }

private:
    // The '\0' at the end matches no comma, quote or line end, so comparisons need no bounds test.
    // A real NUL byte looks the same, which is why loops ask AtEnd as well.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    bool AtLineEnd() const { return Peek() == '\n' || Peek() == '\r'; }
    // Takes CR and LF together as one line end; either alone works too.
    void SkipLineEnd() {
        if (Peek() == '\r') ++at_;
        if (Peek() == '\n') ++at_;
        ++line_;
    }

    std::string_view text_;
    size_t at_ = 0;
    int line_ = 1;
};

// A line holding only "" or a space is not blank and goes on to fail the column count.
bool IsBlank(const CsvLine& line) {
    return line.Fields.size() == 1 && line.Fields[0].Text.empty() && !line.Fields[0].Quoted;
}

// Why a field has no value.
struct Fault {
    std::string Message;
};

// The stop name in code page 932, or why it has none.
std::variant<std::string, Fault> NameBytes(std::string_view utf8) {
    // Validity is checked first, so that bad UTF-8 gets its own message instead of being reported
    // as a character without a code page 932 form.
    for (size_t at = 0; at < utf8.size();) {
        const Utf8Character c = NextUtf8(utf8.substr(at));
        if (!c.Valid) return Fault{"not valid UTF-8 text; save the CSV as UTF-8"};
        at += c.Length;
    }
    if (auto bytes = EncodeCp932(utf8)) {
        if (bytes->size() > kMaxNameBytes)
            return Fault{std::to_string(bytes->size()) + " bytes in code page 932, at most " +
                         std::to_string(kMaxNameBytes)};
        return *bytes;
    }
    // The whole name failed, so the characters are tried one by one to name the first that cannot
    // be converted.
    for (size_t at = 0; at < utf8.size();) {
        const Utf8Character c = NextUtf8(utf8.substr(at));
        const std::string_view ch = utf8.substr(at, c.Length);
        if (!EncodeCp932(ch)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.CodePoint));
            return Fault{"the character " + std::string(code) + " \"" + std::string(ch) +
                         "\" has no code page 932 form"};
        }
        at += ch.size();
    }
    return Fault{"has no code page 932 form"};
}

std::variant<int16_t, Fault> Number(std::string_view text) {
    if (text.empty()) return Fault{"empty; write a number (0 for none)"};
    // An optional sign, then digits only.
    const size_t sign = text.front() == '+' || text.front() == '-' ? 1 : 0;
    // The sign is split off because std::from_chars does not accept a plus. The digit test then
    // refuses "+-5", "1.5" and padded text such as " 7".
    const std::string_view digits = text.substr(sign);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return Fault{std::string("\"").append(text).append("\" is not a whole number")};
    long long value = 0;
    const std::errc ec = std::from_chars(digits.data(), digits.data() + digits.size(), value).ec;
    if (text.front() == '-') value = -value;
    // On overflow from_chars leaves value at 0, which would pass the range test, so the error code
    // is needed too. The wider type lets "-32768" be read as 32768 and then negated.
    if (ec == std::errc::result_out_of_range || value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<int16_t>::max())
        return Fault{std::string("\"").append(text).append("\" is outside -32768 to 32767")};
    return static_cast<int16_t>(value);
}

// Where a name's bytes stop being code page 932: "... at byte 5 (FF)".
std::string InvalidNameBytes(std::string_view bytes) {
    size_t at = 0;
    size_t unit = 1;
    for (; at < bytes.size(); at += unit) {
        // A lead byte takes the next byte with it, except at the end of the name, where it stands
        // alone. After the break, `unit` still tells how many bytes the hex text must show.
        unit = IsCp932LeadByte(static_cast<unsigned char>(bytes[at])) && at + 1 < bytes.size() ? 2 : 1;
        if (!DecodeCp932(bytes.substr(at, unit))) break;
    }
    std::string hex;
    for (size_t i = at; i < at + unit && i < bytes.size(); ++i) {
        char two[4];
        std::snprintf(two, sizeof two, "%s%02X", i > at ? " " : "", static_cast<unsigned char>(bytes[i]));
        hex += two;
    }
    return "the stop name is not valid code page 932 at byte " + std::to_string(at + 1) + " (" + hex + ")";
}

// Quotes exactly those texts that hold a comma, a quote or a line end, and doubles inner quotes:
// a"b is written as "a""b".
std::string Quoted(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

const std::string& RouteCsvHeader() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::string header = [] {
        std::string h;
        for (int column = 1; column <= kRouteCsvColumns; ++column) {
            if (column > 1) h += ',';
            h += RouteCsvColumnName(column);
        }
        return h;
    }();
    return header;
}

std::string RouteCsvColumnName(int column) {
    if (column == kNameColumn) return "name";
    if (column == kTicketColumn) return "ticket";
    return std::string("c").append(std::to_string(column - kTicketColumn));
}

std::string Describe(const RouteCsvError& error) {
    std::string where = "line " + std::to_string(error.Line);
    if (error.Column > 0) {
        where += ", column " + std::to_string(error.Column);
        // A surplus column such as 153 has no label and is given by number alone.
        if (error.Column <= kRouteCsvColumns) where += " (" + RouteCsvColumnName(error.Column) + ")";
    }
    return where + ": " + error.Message;
}

std::variant<std::vector<RouteRecord>, RouteCsvError> ReadRouteCsv(std::string_view csv) {
    CsvCursor cursor(csv);
    CsvLine line;
    bool headerSeen = false;
    std::vector<RouteRecord> records;
    while (!cursor.AtEnd()) {
        // Next counts lines itself, so blank lines and multi-line fields do not shift later
        // messages.
        if (auto error = cursor.Next(line)) return *error;
        if (IsBlank(line)) continue;

        const int count = static_cast<int>(line.Fields.size());
        // Points at the first absent column: a line with 150 fields is reported at column 151,
        // "c149". Passing both count tests is what makes the indexing of Fields below valid.
        if (count < kRouteCsvColumns)
            return RouteCsvError{line.Line, count + 1,
                                 "missing; a line has " + std::to_string(kRouteCsvColumns) +
                                     " columns but this one has " + std::to_string(count)};
        if (count > kRouteCsvColumns)
            return RouteCsvError{line.Line, kRouteCsvColumns + 1,
                                 "too many columns; a line has " + std::to_string(kRouteCsvColumns) +
                                     " but this one has " + std::to_string(count)};
        if (!headerSeen) {
            // Labels must match exactly, including case. Quoted labels pass, because Text holds no
            // enclosing quotes.
            for (int column = 1; column <= kRouteCsvColumns; ++column)
                if (line.Fields[static_cast<size_t>(column - 1)].Text != RouteCsvColumnName(column))
                    return RouteCsvError{line.Line, column,
                                         "the first line must be the header name,ticket,c1,...,c150"};
            headerSeen = true;
            continue;
        }
        // Tested before the row is converted, so exactly 32767 records are accepted and the next
        // nonblank row is refused.
        if (records.size() == kMaxRecords)
            return RouteCsvError{line.Line, 0, "more than " + std::to_string(kMaxRecords) + " stop records"};

        RouteRecord record;
        auto name = NameBytes(line.Fields[0].Text);
        if (auto* fault = std::get_if<Fault>(&name))
            return RouteCsvError{line.Fields[0].Line, kNameColumn, fault->Message};
        record.NameBytes = std::move(std::get<std::string>(name));
        for (int column = kTicketColumn; column <= kRouteCsvColumns; ++column) {
            const CsvField& field = line.Fields[static_cast<size_t>(column - 1)];
            auto number = Number(field.Text);
            if (auto* fault = std::get_if<Fault>(&number)) return RouteCsvError{field.Line, column, fault->Message};
            const int16_t value = std::get<int16_t>(number);
            if (column == kTicketColumn)
                record.TicketNo = value;
            else
                record.Cols[static_cast<size_t>(column - kTicketColumn - 1)] = value;
        }
        records.push_back(std::move(record));
    }
    // Reached when the text is empty or has only blank lines.
    if (!headerSeen)
        return RouteCsvError{1, 0, "the file is empty; the first line must be the header name,ticket,c1,...,c150"};
    return records;
}

std::variant<RouteCsvText, RouteRecordError> WriteRouteCsv(const std::vector<RouteRecord>& records) {
    RouteCsvText text;
    text.Csv = RouteCsvHeader() + "\n";
    for (size_t i = 0; i < records.size(); ++i) {
        const RouteRecord& r = records[i];
        const int record = static_cast<int>(i) + 1;
        std::optional<std::string> name = DecodeCp932(r.NameBytes);
        if (!name) return RouteRecordError{record, InvalidNameBytes(r.NameBytes)};
        // Encodes the decoded name again and compares bytes; a difference means that a later build
        // would not restore this name byte for byte. The record is still written.
        if (EncodeCp932(*name) != r.NameBytes) text.ChangedNames.push_back(record);
        text.Csv += Quoted(*name) + "," + std::to_string(r.TicketNo);
        for (int16_t c : r.Cols)
            text.Csv.append(",").append(std::to_string(c));
        text.Csv += '\n';
    }
    return text;
}

}  // namespace tenlio
