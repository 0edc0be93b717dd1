// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hy3tool.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ostream>

#include "core/fare_cells.h"
#include "core/route_file.h"
#include "core/route_setting.h"
#include "gtfs_commands.h"
#include "route_csv.h"
#include "support/cp932.h"
#include "support/file_io.h"
#include "support/file_names.h"
#include "support/version.h"

namespace tenlio {
namespace {

// Runs one command per call: RunHy3Tool picks a handler by the first word and returns the
// handler's exit status. The route file handlers first pass their words through Split, so a wrong
// command line ends with status 2 before any file is touched. Show and Export then take their
// records from ParseFile, which reads, parses and reports its own errors. Check goes through
// LoadRoute instead, and Build turns CSV text into records, warns about them and writes the route
// file as its last step. Results go to `out`, while errors and warnings go to `err`.
constexpr const char* kUsage = R"(Usage: hy3tool COMMAND ARGUMENTS
The route data tool: checks, shows, exports and builds route files (*.hy3).

  hy3tool check FILE [--section N]
      Load FILE the way a reset at section N (1 to 300, default 1) loads it and print
      "Loaded N records", "Missing", "NoRecords", "SectionTooLarge" or "Failed: DESCRIPTION".
      A CSV source is refused: build makes a route file of it.
  hy3tool show FILE
      Print one line per stop record: row, ticket number, stop name and the 150 columns,
      tab-separated, in UTF-8.
  hy3tool export FILE
      Write FILE as CSV (UTF-8, one header line) to standard output.
  hy3tool build CSV -o FILE
      Write the route file FILE from CSV. A faulty CSV writes nothing. Values the board
      shows otherwise than written (fares outside -1 to 9999, ticket numbers over 60 or
      falling, empty names) are warned of.
  hy3tool gtfs list FEED | gtfs import FEED --trip TRIP_ID --route N -o FOLDER
      List a GTFS-JP feed's stop patterns, or import one trip as a route; hy3tool gtfs --help.
  hy3tool --help
      Show this help.
  hy3tool --version
      Show the version.

Exit status: 0 on success (for check: Loaded only), 1 when a file is refused or cannot be
read or written, 2 when the command line is wrong. The formats: docs/route-data.md.
)";

// The words of one command: its file arguments and the values of its options.
struct CommandLine {
    // Split has checked the count, so a handler that asked for one file may use Files[0] without a
    // test.
    std::vector<std::string> Files;
    // An option that was not given has no entry; one given twice keeps its last value.
    std::map<std::string, std::string> Options;  // by the option's long name
};

// Splits `args` after the command word. `names` maps every accepted spelling to its long name.
std::optional<CommandLine> Split(const std::vector<std::string>& args, const std::map<std::string, std::string>& names,
                                 size_t files, std::ostream& err) {
    // With "build a.csv -o r.hy3" the loop leaves Files = {a.csv} and Options = {--output: r.hy3},
    // because both spellings of the option map to one long name.
    CommandLine line;
    // args[0] is the command word and serves only as a prefix for messages, so `args` must not be
    // empty.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is one character long and counts as a file name, not as an option.
        if (arg.size() > 1 && arg[0] == '-') {
            auto name = names.find(arg);
            if (name == names.end()) {
                err << "hy3tool: " << args[0] << ": unknown option " << arg << "; see hy3tool --help\n";
                return std::nullopt;
            }
            if (i + 1 == args.size()) {
                err << "hy3tool: " << args[0] << ": " << arg << " needs a value\n";
                return std::nullopt;
            }
            // The next word is taken as the value whatever it looks like, so "--section -5" stores
            // "-5" and leaves it to the handler to refuse. The increment keeps the loop from
            // reading that word again as a file or an option.
            line.Options[name->second] = args[++i];
        } else {
            line.Files.push_back(arg);
        }
    }
    // Tested after the loop because files and options may come in any order.
    if (line.Files.size() != files) {
        err << "hy3tool: " << args[0] << ": expected " << files << (files == 1 ? " file" : " files")
            << "; see hy3tool --help\n";
        return std::nullopt;
    }
    return line;
}

// The bytes of an ordinary file of at most `limit` bytes.
std::optional<std::string> ReadBytes(const std::string& path, size_t limit, std::ostream& err) {
    FileReadError why;
    auto bytes = ReadWholeFile(path, limit, &why);
    if (!bytes) {
        // `why` is read only on failure. Its Opened flag separates a file that could not be opened
        // from one that broke off while being read.
        const char* step = why.Opened ? "read" : "open";
        err << "hy3tool: cannot " << step << " " << path << ": " << FileErrorText(why.Errno);
        // The limit is added for this error alone, since the system's text for it does not say how
        // many bytes are allowed.
        if (why.Errno == EFBIG) err << " (more than " << limit << " bytes)";
        err << "\n";
    }
    return bytes;
}

// A route file as read: its records and how many bytes it has.
struct ParsedFile {
    RouteFileContents Contents;
    // The size of the whole file, which Export compares with the size its records need in order to
    // find trailing bytes.
    size_t Size = 0;
};

// A failure of reading a route file, said in the tool's language, with the program's error code.
std::string FailureText(const Failure& failure) {
    std::string text;
    switch (failure.Code) {
        case kErrPastEndOfFile: text = "the file ends before its last record (cut off, or not a route file)"; break;
        case kErrOutOfRange: text = "the record count is out of range"; break;
        case kErrDeviceIo: text = "the file cannot be read"; break;
        case kErrPermissionDenied: text = "permission denied"; break;
        default: text = "the file cannot be loaded"; break;
    }
    // The number is added in every case, so codes that share the default text can still be told
    // apart.
    return text + " (error " + std::to_string(failure.Code) + ")";
}

// A route source in CSV where a route file is wanted: by its name or by its header line.
bool LooksLikeRouteCsv(const std::string& path) {
    std::string lower = path;
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes of a non-ASCII path can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The name alone decides here: a path ending in ".CSV" counts as CSV even when no such file
    // exists.
    if (lower.ends_with(".csv")) return true;
    // A file that is absent, unreadable or over the limit gives false, not an error. Check then
    // goes on to LoadRoute, whose outcome tells the user what is wrong.
    const auto bytes = FileExists(path) ? ReadWholeFile(path, kMaxRouteCsvBytes) : std::nullopt;
    // The second form is the same header after a UTF-8 byte order mark. A file with a quoted first
    // label is not recognized by this test.
    return bytes && (bytes->starts_with("name,ticket,") || bytes->starts_with("\xEF\xBB\xBFname,ticket,"));
}

// The records of a route file, or nullopt after saying why there are none to use.
std::optional<ParsedFile> ParseFile(const std::string& path, std::ostream& err) {
    auto bytes = ReadBytes(path, kMaxRouteFileBytes, err);
    if (!bytes) return std::nullopt;
    auto parsed = ParseRouteFile(*bytes);
    if (auto* failure = std::get_if<Failure>(&parsed)) {
        err << "hy3tool: " << path << ": " << FailureText(*failure) << "\n";
        return std::nullopt;
    }
    // The records are moved out of the variant, while the size comes from `bytes`, which still
    // holds the file's text.
    return ParsedFile{std::get<RouteFileContents>(std::move(parsed)), bytes->size()};
}

// Prints the load outcome as a result on `out`, even a failed one; `err` gets only wrong options
// and CSV sources. A script can therefore read the outcome from standard output and the verdict
// from the status.
int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto line = Split(args, {{"--section", "--section"}}, 1, err);
    if (!line) return kToolUsage;
    int section = 1;
    if (auto value = line->Options.find("--section"); value != line->Options.end()) {
        // std::stoi stops at the first character that is not part of the number, so `used` must
        // equal the length of the value. "12x" gives used = 2 against a length of 3 and is
        // refused; text without a number, or one too large for int, throws and leaves 0.
        size_t used = 0;
        try {
            section = std::stoi(value->second, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // A section that the reset would clamp is refused.
        if (used == 0 || used != value->second.size() || ClampSection(section) != section) {
            err << "hy3tool: check: --section takes a section from 1 to " << kRouteSections << ", not " << value->second
                << "\n";
            return kToolUsage;
        }
    }

    // This has to come before LoadRoute, which would otherwise be handed CSV text as a route file.
    if (LooksLikeRouteCsv(line->Files[0])) {
        err << "hy3tool: " << line->Files[0] << ": a CSV route source, not a route file; make one with hy3tool build "
            << line->Files[0] << " -o FILE.hy3\n";
        return kToolFailed;
    }
    RouteState state;
    // The cast loses nothing, because the value is either the default 1 or has passed the range
    // test above.
    state.SectionNo = static_cast<int16_t>(section);
    auto table = std::make_unique<RouteTable>();
    const RouteLoad load = LoadRoute(line->Files[0], state, *table);
    switch (load.Outcome) {
        // The record count is taken from `state`, which LoadRoute receives along with the table.
        case RouteLoadOutcome::Loaded: out << "Loaded " << state.DataCount << " records\n"; break;
        case RouteLoadOutcome::Failed: out << "Failed: " << FailureText(load.Error) << "\n"; break;
        default: out << OutcomeName(load.Outcome) << "\n"; break;
    }
    // Every outcome but Loaded gives status 1, including those that are printed by name only.
    return load.Outcome == RouteLoadOutcome::Loaded ? kToolOk : kToolFailed;
}

// Prints the records through the lenient name decoder, where Export uses the strict one and
// refuses the file. This makes it the command for looking at a file whose names Export rejects.
int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto line = Split(args, {}, 1, err);
    if (!line) return kToolUsage;
    auto file = ParseFile(line->Files[0], err);
    if (!file) return kToolFailed;
    int row = 0;
    for (const RouteRecord& r : file->Contents.Records) {
        // Rows count from 1, as the record numbers in Export's messages do.
        out << ++row << '\t' << r.TicketNo << '\t' << DecodeCp932Lenient(r.NameBytes);
        for (int16_t c : r.Cols)
            out << '\t' << c;
        out << '\n';
    }
    return kToolOk;
}

// Converts all records before writing any, so a refused file leaves `out` empty. Warnings go to
// `err` and never mix with the CSV when `out` is redirected to a file.
int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto line = Split(args, {}, 1, err);
    if (!line) return kToolUsage;
    const std::string& path = line->Files[0];
    auto file = ParseFile(path, err);
    if (!file) return kToolFailed;
    const RouteFileContents& contents = file->Contents;
    // Without this test such a file would go on to the CSV writer instead of being refused.
    if (contents.Count < 0) {
        err << "hy3tool: " << path << ": the record count is " << contents.Count
            << "; a file with a negative count holds no records to export\n";
        return kToolFailed;
    }
    auto csv = WriteRouteCsv(contents.Records);
    if (auto* error = std::get_if<RouteRecordError>(&csv)) {
        err << "hy3tool: " << path << ": record " << error->Record << ": " << error->Message << "\n";
        return kToolFailed;
    }
    const RouteCsvText& text = std::get<RouteCsvText>(csv);
    for (int record : text.ChangedNames)
        err << "hy3tool: warning: " << path << ": record " << record
            << ": the stop name uses duplicate NEC or IBM codes; build writes the preferred codes\n";
    // Writing the same records again gives the number of bytes they need. If the file has 1000
    // bytes and the records need 990, the warning names 10 bytes.
    const size_t used = SerializeRouteFile(contents.Records).size();
    // The comparison also guards the subtraction below, which is unsigned and would wrap around if
    // the file were the smaller one.
    if (file->Size > used)
        err << "hy3tool: warning: " << path << ": " << file->Size - used
            << " bytes after the last record are not exported\n";
    out << text.Csv << std::flush;
    // The flush above pushes buffered text out first, so that a full disk or a closed pipe shows
    // up in the stream state here rather than after status 0 has been returned.
    if (!out) {
        err << "hy3tool: export: cannot write the CSV\n";
        return kToolFailed;
    }
    return kToolOk;
}

// What the board would show otherwise than the CSV says: a fare cell shows four digits (and -1 as
// its marker), a ticket-number label goes up to 60 and the numbers do not fall along the route,
// and a stop without a name shows nothing. Warnings only: the file is still written.
void WarnAboutShownValues(const std::string& source, const std::vector<RouteRecord>& records, std::ostream& err) {
    constexpr int kMostFareWarnings = 10;
    // With 13 fares out of range, the first 10 get a line each and moreFares ends at 3 for the
    // closing summary. The limit covers the whole file, not each record.
    int fareWarnings = 0, moreFares = 0;
    // Writes the common start of a warning and returns the stream, so the caller appends the rest.
    // `record` is an index from 0 and is printed from 1.
    const auto warn = [&](size_t record) -> std::ostream& {
        return err << "hy3tool: warning: " << source << ": record " << record + 1 << ": ";
    };
    for (size_t r = 0; r < records.size(); ++r) {
        const RouteRecord& record = records[r];
        if (record.NameBytes.empty()) warn(r) << "the stop name is empty\n";
        if (record.TicketNo > kFareCells)
            warn(r) << "ticket " << record.TicketNo << " is over " << kFareCells << ", the last numbered cell\n";
        // The first record has no predecessor, hence the test of r. Equal numbers pass, so 3, 3, 5
        // is quiet while 3, 5, 4 warns at the third record.
        if (r > 0 && record.TicketNo < records[r - 1].TicketNo)
            warn(r) << "ticket " << record.TicketNo << " falls below the " << records[r - 1].TicketNo
                    << " of the stop before\n";
        // Only the columns with a fare cell are looked at; values in later columns are not judged.
        for (int column = 1; column <= kFareCells; ++column) {
            const int fare = record.Cols[static_cast<size_t>(column - 1)];
            if (fare >= -1 && fare <= 9999) continue;
            if (fareWarnings++ < kMostFareWarnings)
                warn(r) << "c" << column << " is " << fare << "; a fare cell shows four digits (-1 to 9999)\n";
            else
                ++moreFares;
        }
    }
    if (moreFares > 0) err << "hy3tool: warning: " << source << ": " << moreFares << " more fares outside -1 to 9999\n";
}

// Takes no `out`, since its only result is the file. The write comes after all reading and
// checking, so a faulty CSV leaves an existing output file as it was.
int Build(const std::vector<std::string>& args, std::ostream& err) {
    auto line = Split(args, {{"-o", "--output"}, {"--output", "--output"}}, 1, err);
    if (!line) return kToolUsage;
    auto output = line->Options.find("--output");
    if (output == line->Options.end()) {
        err << "hy3tool: build: name the route file to write with -o FILE\n";
        return kToolUsage;
    }
    const std::string& source = line->Files[0];
    auto csv = ReadBytes(source, kMaxRouteCsvBytes, err);
    if (!csv) return kToolFailed;
    auto read = ReadRouteCsv(*csv);
    if (auto* error = std::get_if<RouteCsvError>(&read)) {
        err << "hy3tool: " << source << ": " << Describe(*error) << "\n";
        return kToolFailed;
    }
    // A reference into `read`, which must stay alive until the records are written.
    const auto& records = std::get<std::vector<RouteRecord>>(read);
    // Too many or too few records are only warned of, and the file is written with all of them.
    if (records.size() > kRouteRows)
        err << "hy3tool: warning: " << source << ": " << records.size() << " records; the board loads at most "
            << kRouteRows << "\n";
    // Even section 1 needs two records, so a file with none or one cannot serve a reset at any
    // section.
    if (records.size() < 2)
        err << "hy3tool: warning: " << source << ": " << records.size()
            << (records.size() == 1 ? " record" : " records")
            << "; a reset at section N needs at least N + 1 records\n";
    WarnAboutShownValues(source, records, err);
    if (auto error = ReplaceFileAtomically(output->second, SerializeRouteFile(records))) {
        err << "hy3tool: cannot write " << output->second << ": " << FileErrorText(*error) << "\n";
        return kToolFailed;
    }
    return kToolOk;
}

}  // namespace

int RunHy3Tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Usage goes to `err` with status 2 here, but to `out` with status 0 when help was asked for.
    if (args.empty()) {
        err << kUsage;
        return kToolUsage;
    }
    const std::string& command = args[0];
    // Help is recognized only as the first word; after "check", for example, --help is an unknown
    // option.
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return kToolOk;
    }
    if (command == "--version") {
        out << "hy3tool " << TenlioVersionNumber() << "\n";
        return kToolOk;
    }
    // `args` is passed on whole, command word included, because Split starts at index 1 and uses
    // index 0 in its messages.
    if (command == "check") return Check(args, out, err);
    if (command == "show") return Show(args, out, err);
    if (command == "export") return Export(args, out, err);
    if (command == "build") return Build(args, err);
    if (command == "gtfs") return RunGtfsCommand(args, out, err);
    err << "hy3tool: unknown command " << command << "; see hy3tool --help\n";
    return kToolUsage;
}

}  // namespace tenlio
