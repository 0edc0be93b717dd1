// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Why a feed could not be read: the file, the line and what is wrong there.
#pragma once

#include <stdexcept>
#include <string>

namespace tenlio::gtfs {

struct FeedProblem {
    std::string File;  // "stops.txt"; empty for the feed as a whole
    long Line = 0;     // counted from 1; 0 when the problem is not on one line
    std::string Message;

    // "stops.txt: line 12: MESSAGE", "stops.txt: MESSAGE" or "MESSAGE".
    std::string Describe() const {
        std::string text;
        if (!File.empty()) text = File + ": ";
        if (Line > 0) text += "line " + std::to_string(Line) + ": ";
        return text + Message;
    }
};

// Thrown inside the reader; the public calls catch it and return the problem.
class FeedError : public std::runtime_error {
public:
    explicit FeedError(FeedProblem problem) : std::runtime_error(problem.Describe()), problem_(std::move(problem)) {}
    const FeedProblem& Problem() const { return problem_; }

private:
    FeedProblem problem_;
};

}  // namespace tenlio::gtfs
