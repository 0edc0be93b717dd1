// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fields a ticket plug-in fills from the drawing call's values: "{ticket}", "{route:3}" and the
// like inside a text or a barcode's data. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tenlio {

enum class TicketField { Stop, Date, Time, Route, Ticket, Row, Company, Year, Month, Day, Hour, Minute, Second };

// The field's name as a plug-in writes it ("stop", "ticket" ...), and the field of a name.
std::string_view FieldName(TicketField field);
std::optional<TicketField> FieldByName(std::string_view name);
// Fields that give a number, and so take a width ("{ticket:3}" gives 007).
bool IsNumberField(TicketField field);

struct FieldPiece {
    std::string Literal;               // text before the field, or the whole piece
    std::optional<TicketField> Field;  // none: the piece is only its literal
    int Width = 0;                     // numbers: padded with zeros to this many digits
    bool operator==(const FieldPiece&) const = default;
};

struct FieldTemplate {
    std::vector<FieldPiece> Pieces;
    bool Uses(TicketField field) const;
    bool UsesAnyOf(std::initializer_list<TicketField> fields) const;
    bool operator==(const FieldTemplate&) const = default;
};

constexpr int kMaxFieldWidth = 10;

// Reads "{name}", "{name:width}", "{{" and "}}"; on a fault, nullopt and what is wrong in `error`.
std::optional<FieldTemplate> ParseFieldTemplate(std::string_view text, std::string& error);

// The values of one drawing, as the preview passes them.
struct TicketValues {
    std::string Stop;
    std::string Date;  // "mm-dd-yyyy" or "yyyy/mm/dd"
    std::string Time;  // "hh:mm:ss"
    int32_t Route = 0;
    int16_t Ticket = 0;
    int16_t Row = 0;
    int32_t Company = -1;  // item of the company list, -1 for none
};

// The template with every field filled. The company is the chosen one, the first when none is
// chosen or the choice is past the list; year to second come from the date and time texts and
// are empty when those have another form.
std::string ExpandFields(const FieldTemplate& text, const TicketValues& values,
                         const std::vector<std::string>& companies);

}  // namespace tenlio
