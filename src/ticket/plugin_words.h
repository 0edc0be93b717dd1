// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a ticket plug-in's text: its lines split into statements (a keyword, then values
// in their places and name=value settings), before any statement is checked for what it says.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tenlio {

enum class ValueKind { Word, Number, Text, Color };

struct Value {
    ValueKind Kind = ValueKind::Word;
    std::string Text;
    long long Number = 0;
};

struct Arg {
    std::string Key;  // empty for a value in its place
    Value Val;
};

struct Statement {
    int Line = 0;
    std::string Keyword;
    std::vector<Arg> Args;
};

// A fault found while reading; carried out of the reader as the first fault of the file.
struct PluginFault {
    int Line = 0;  // 0 for the file as a whole
    std::string Message;
};

[[noreturn]] void FailAt(int line, std::string message);

// The longest line, and the longest text in quotes, in bytes.
struct WordLimits {
    size_t LineBytes = 0;
    size_t TextBytes = 0;
};

// Splits the plug-in's text into its lines (a leading byte order mark skipped, CR LF or LF) and
// each line into its words, handing every line that holds a statement to `take` in order. A line
// or text longer than its limit, a line that is not UTF-8 or holds a control character, and words
// that do not form a statement fail. Returns the number of lines.
int SplitPluginText(std::string_view bytes, const WordLimits& limits,
                    const std::function<void(const Statement&)>& take);

}  // namespace tenlio
