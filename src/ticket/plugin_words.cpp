// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket/plugin_words.h"

#include <algorithm>
#include <optional>

#include "support/utf8.h"

namespace tenlio {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Decides a bare word's kind from its form: "#" makes a colour, an optional "-" with digits a
// number, and the rest stays a word. The text is kept as written in each case, so messages and
// Reader::Word can quote it.
Value Classify(int line, std::string text) {
    Value v;
    if (!text.empty() && text[0] == '#') {
        // Seven characters are the "#" and six hex digits; "#FF8000" gives the number 0xFF8000.
        if (text.size() != 7 || !std::all_of(text.begin() + 1, text.end(), IsHex))
            FailAt(line, "\"" + text + "\" is not a colour (write #RRGGBB)");
        v.Kind = ValueKind::Color;
        v.Number = std::stoll(text.substr(1), nullptr, 16);
    } else {
        // The sign is left out of the count: "-16" has two digits, while "-" alone has none and
        // stays a word.
        const size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
        const bool number = digits > 0 && std::all_of(text.end() - digits, text.end(), IsDigit);
        if (number) {
            // Nine digits at most keep the value within 32 bits, so Reader::Check can narrow it to
            // int without loss.
            if (digits > 9) FailAt(line, "the number " + text + " is too large");
            v.Kind = ValueKind::Number;
            v.Number = std::stoll(text);
        }
    }
    v.Text = std::move(text);
    return v;
}

// A text in double quotes starting at `at`; \" and \\ stand for " and \.
std::string QuotedText(int line, std::string_view s, size_t& at, size_t most) {
    std::string out;
    // Starts past the opening quote. On return `at` stands just after the closing quote, where
    // SplitLine goes on.
    for (++at; at < s.size(); ++at) {
        const char c = s[at];
        if (c == '"') {
            ++at;
            if (out.size() > most) FailAt(line, "a text longer than " + std::to_string(most) + " bytes");
            return out;
        }
        // The bounds test comes first, so a backslash as the last character fails instead of
        // reading past the line.
        if (c == '\\') {
            if (at + 1 >= s.size() || (s[at + 1] != '"' && s[at + 1] != '\\'))
                FailAt(line, "a backslash in a text must be followed by \" or \\");
            out += s[++at];
            continue;
        }
        out += c;
    }
    FailAt(line, "a text without its closing quote");
}

// Gives nullopt for a line that is blank or only a comment. The first word becomes the keyword,
// and the others become arguments in the order written.
std::optional<Statement> SplitLine(int line, std::string_view s, size_t textBytes) {
    Statement statement;
    statement.Line = line;
    size_t at = 0;
    bool first = true;
    while (true) {
        while (at < s.size() && IsSpace(s[at]))
            ++at;
        // A "#" where a word would start begins a comment. A colour can therefore be given only
        // after "=", where the value is read without stopping at "#".
        if (at >= s.size() || s[at] == '#') break;
        // Catches words that touch, such as a text followed at once by another word: "a"b fails,
        // "a" b does not. `first` is false by now, so at least one character lies before `at`.
        if (!first && !IsSpace(s[at - 1])) FailAt(line, "words must be separated by spaces");
        Arg arg;
        if (s[at] == '"') {
            if (first) FailAt(line, "a line must begin with a word, not a text");
            arg.Val.Kind = ValueKind::Text;
            arg.Val.Text = QuotedText(line, s, at, textBytes);
        } else {
            size_t end = at;
            while (end < s.size() && !IsSpace(s[end]) && s[end] != '=' && s[end] != '"' && s[end] != '#')
                ++end;
            std::string word(s.substr(at, end - at));
            if (end < s.size() && s[end] == '=') {
                // An empty word here means that the "=" stood alone or had a space before it.
                if (first || word.empty()) FailAt(line, "a setting needs a name before its \"=\"");
                arg.Key = word;
                at = end + 1;
                if (at < s.size() && s[at] == '"') {
                    arg.Val.Kind = ValueKind::Text;
                    arg.Val.Text = QuotedText(line, s, at, textBytes);
                } else {
                    size_t valueEnd = at;
                    while (valueEnd < s.size() && !IsSpace(s[valueEnd]) && s[valueEnd] != '"')
                        ++valueEnd;
                    if (valueEnd == at) FailAt(line, "the setting " + word + "= has no value");
                    arg.Val = Classify(line, std::string(s.substr(at, valueEnd - at)));
                    at = valueEnd;
                }
            } else {
                if (end < s.size() && s[end] == '"') FailAt(line, "words must be separated by spaces");
                at = end;
                if (first) {
                    statement.Keyword = word;
                    first = false;
                    continue;
                }
                arg.Val = Classify(line, std::move(word));
            }
        }
        first = false;
        statement.Args.push_back(std::move(arg));
    }
    if (statement.Keyword.empty()) return std::nullopt;
    return statement;
}

// Every character of the line is well-formed UTF-8 and none is a control character.
void CheckCharacters(int line, std::string_view text) {
    // Moves on by whole characters, so the bytes of a multi-byte character are not taken for
    // control characters. Tab is the one control character let through.
    for (size_t at = 0; at < text.size();) {
        const Utf8Character c = NextUtf8(text.substr(at));
        if (!c.Valid) FailAt(line, "the line is not UTF-8 text");
        if ((c.CodePoint < 0x20 && c.CodePoint != '\t') || c.CodePoint == 0x7F)
            FailAt(line, "the line holds a control character");
        at += c.Length;
    }
}

}  // namespace

// Ends the reading at once; ParseTicketPlugin catches the fault and turns it into a PluginError.
void FailAt(int line, std::string message) { throw PluginFault{line, std::move(message)}; }

int SplitPluginText(std::string_view bytes, const WordLimits& limits,
                    const std::function<void(const Statement&)>& take) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    int line = 0;
    while (!bytes.empty()) {
        // Blank and comment lines are counted too, so the numbers in messages match the file as an
        // editor shows it.
        ++line;
        const size_t end = bytes.find('\n');
        std::string_view text = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // Must come before CheckCharacters, which would refuse the carriage return of a CR LF
        // ending as a control character.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.size() > limits.LineBytes)
            FailAt(line, "the line is longer than " + std::to_string(limits.LineBytes) + " bytes");
        CheckCharacters(line, text);
        // The statement lives only for this call, so `take` must copy whatever it wants to keep.
        if (auto statement = SplitLine(line, text, limits.TextBytes)) take(*statement);
    }
    return line;
}

}  // namespace tenlio
