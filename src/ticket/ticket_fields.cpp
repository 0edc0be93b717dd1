// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticket/ticket_fields.h"

#include <algorithm>
#include <cctype>

namespace tenlio {
namespace {

// One row per field: the name a plug-in writes, and whether the field gives a number and so may
// take a width.
struct FieldEntry {
    TicketField Field;
    std::string_view Name;
    bool Number;
};
// Every TicketField needs its row here, because Entry uses the search result without testing it
// for the end. A new field also needs a case in ExpandFields, and one in Sample unless "12" suits
// it.
constexpr FieldEntry kFields[] = {
    {TicketField::Stop, "stop", false},       {TicketField::Date, "date", false},
    {TicketField::Time, "time", false},       {TicketField::Route, "route", true},
    {TicketField::Ticket, "ticket", true},    {TicketField::Row, "row", true},
    {TicketField::Company, "company", false}, {TicketField::Year, "year", true},
    {TicketField::Month, "month", true},      {TicketField::Day, "day", true},
    {TicketField::Hour, "hour", true},        {TicketField::Minute, "minute", true},
    {TicketField::Second, "second", true},
};

const FieldEntry& Entry(TicketField field) {
    return *std::find_if(std::begin(kFields), std::end(kFields),
                         [field](const FieldEntry& e) { return e.Field == field; });
}

// An empty text is not a number, so "{ticket:}" is refused and std::stoll is not handed an empty
// string.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits of a part of a date or time text, as a number; none when they are not digits.
std::optional<long long> PartOf(std::string_view text, size_t at, size_t length) {
    // The length is tested before substr, which would throw for a start past the end.
    if (text.size() < at + length) return std::nullopt;
    const std::string_view part = text.substr(at, length);
    if (!AllDigits(part)) return std::nullopt;
    return std::stoll(std::string(part));
}

// Year, month and day from "mm-dd-yyyy" or "yyyy/mm/dd".
std::optional<long long> DatePart(std::string_view date, TicketField field) {
    // Both forms are ten characters long, so the separators can be read at fixed places once the
    // length is right.
    if (date.size() != 10) return std::nullopt;
    const bool american = date[2] == '-' && date[5] == '-';
    const bool fixed = date[4] == '/' && date[7] == '/';
    if (!american && !fixed) return std::nullopt;
    switch (field) {
        // "12-31-2026" has its year at 6, its month at 0 and its day at 3; "2026/12/31" has them
        // at 0, 5 and 8. Only the digits are checked, not whether the month or day exists.
        case TicketField::Year: return american ? PartOf(date, 6, 4) : PartOf(date, 0, 4);
        case TicketField::Month: return american ? PartOf(date, 0, 2) : PartOf(date, 5, 2);
        default: return american ? PartOf(date, 3, 2) : PartOf(date, 8, 2);
    }
}

std::optional<long long> TimePart(std::string_view time, TicketField field) {
    if (time.size() != 8 || time[2] != ':' || time[5] != ':') return std::nullopt;
    // In "23:59:07" the hour starts at 0, the minute at 3 and the second at 6.
    const size_t at = field == TicketField::Hour ? 0 : field == TicketField::Minute ? 3 : 6;
    return PartOf(time, at, 2);
}

// The width is a minimum and does not count the sign: 7 at width 3 gives "007", -7 gives "-007",
// and 1234 stays "1234".
std::string Padded(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string_view FieldName(TicketField field) { return Entry(field).Name; }

std::optional<TicketField> FieldByName(std::string_view name) {
    for (const FieldEntry& e : kFields)
        if (e.Name == name) return e.Field;
    return std::nullopt;
}

bool IsNumberField(TicketField field) { return Entry(field).Number; }

bool FieldTemplate::Uses(TicketField field) const {
    // A piece that is only a literal holds no field and so matches none.
    return std::any_of(Pieces.begin(), Pieces.end(), [field](const FieldPiece& p) { return p.Field == field; });
}

bool FieldTemplate::UsesAnyOf(std::initializer_list<TicketField> fields) const {
    return std::any_of(fields.begin(), fields.end(), [this](TicketField f) { return Uses(f); });
}

// Each piece gathers literal text until a field closes it. "No {ticket:3}!" gives two pieces: "No
// " with Ticket at width 3, then "!" without a field. `error` is written only on a fault.
std::optional<FieldTemplate> ParseFieldTemplate(std::string_view text, std::string& error) {
    FieldTemplate result;
    FieldPiece piece;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            // Outside a field, "}" counts only when doubled. The "}" that closes a field is
            // skipped with the field and does not come here.
            if (i + 1 < text.size() && text[i + 1] == '}') {
                piece.Literal += '}';
                ++i;
                continue;
            }
            error = "a lone \"}\" (write \"}}\" for the character)";
            return std::nullopt;
        }
        if (c != '{') {
            piece.Literal += c;
            continue;
        }
        // Tested before looking for a field, so "{{ticket}}" gives the literal "{ticket}".
        if (i + 1 < text.size() && text[i + 1] == '{') {
            piece.Literal += '{';
            ++i;
            continue;
        }
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos) {
            error = "a field \"{\" without its \"}\"";
            return std::nullopt;
        }
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        const size_t colon = inside.find(':');
        // Without a colon the position is npos, and substr then takes all of `inside` as the name.
        const std::string_view name = inside.substr(0, colon);
        const auto field = FieldByName(name);
        if (!field) {
            error = "unknown field {" + std::string(name) + "}";
            return std::nullopt;
        }
        piece.Field = field;
        if (colon != std::string_view::npos) {
            const std::string_view width = inside.substr(colon + 1);
            if (!IsNumberField(*field)) {
                error = "the field {" + std::string(name) + "} is text and takes no width";
                return std::nullopt;
            }
            // The digit and length tests come first, so std::stoi sees one or two digits and
            // cannot throw.
            if (!AllDigits(width) || width.size() > 2 || std::stoi(std::string(width)) < 1 ||
                std::stoi(std::string(width)) > kMaxFieldWidth) {
                error = "the width of {" + std::string(inside) + "} must be 1 to " + std::to_string(kMaxFieldWidth);
                return std::nullopt;
            }
            piece.Width = std::stoi(std::string(width));
        }
        result.Pieces.push_back(std::move(piece));
        // Starts a fresh piece, or the next one would keep this field and its width.
        piece = {};
        // The loop's ++i then steps past the closing brace.
        i = close;
    }
    // Text after the last field becomes a piece of its own; an empty template gives no pieces.
    if (!piece.Literal.empty()) result.Pieces.push_back(std::move(piece));
    return result;
}

std::string ExpandFields(const FieldTemplate& text, const TicketValues& values,
                         const std::vector<std::string>& companies) {
    std::string out;
    for (const FieldPiece& piece : text.Pieces) {
        // The literal stands before the field and is written even when the field itself gives
        // nothing.
        out += piece.Literal;
        if (!piece.Field) continue;
        // Text fields append directly and leave this empty. A date or time part that cannot be
        // read also leaves it empty, so nothing is padded in its place.
        std::optional<long long> number;
        switch (*piece.Field) {
            case TicketField::Stop: out += values.Stop; break;
            case TicketField::Date: out += values.Date; break;
            case TicketField::Time: out += values.Time; break;
            case TicketField::Company:
                if (!companies.empty()) {
                    // With two companies, 1 gives the second, while -1 and 2 both fall back to the
                    // first.
                    const bool chosen = values.Company >= 0 && values.Company < static_cast<int32_t>(companies.size());
                    out += companies[chosen ? values.Company : 0];
                }
                break;
            case TicketField::Route: number = values.Route; break;
            case TicketField::Ticket: number = values.Ticket; break;
            case TicketField::Row: number = values.Row; break;
            case TicketField::Year:
            case TicketField::Month:
            case TicketField::Day: number = DatePart(values.Date, *piece.Field); break;
            case TicketField::Hour:
            case TicketField::Minute:
            case TicketField::Second: number = TimePart(values.Time, *piece.Field); break;
        }
        if (number) out += Padded(*number, piece.Width);
    }
    return out;
}

}  // namespace tenlio
