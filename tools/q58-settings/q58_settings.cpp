// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "q58_settings.h"

#include <cstring>
#include <filesystem>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>

#include "settings/ini_format.h"
#include "settings_text.h"
#include "support/file_io.h"
#include "support/version.h"

namespace tenlio {
namespace {

// Runs the settings tool: one command turns a settings file into text, the other builds a settings
// file from text. RunQ58Settings picks the command and passes on the whole argument list, with the
// command at index 0. Show and Build both read through ReadInput, which limits the size and takes
// "-" for standard input, and leave the conversion to ShowSettings and BuildSettings. Messages go
// to the error stream, and each path returns one of the three statuses below.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText = R"(Usage: q58-settings COMMAND ARGUMENTS
The settings tool: shows a settings file (Q58.in4) as text and builds one from text.

  q58-settings show FILE
      Print every field of FILE as one "Name = value" line in the file's order, with a
      comment before each record. A file that ends early gets an "End" line there.
  q58-settings build TEXT -o FILE
      Write the settings file FILE from TEXT ("-" reads standard input). Fields that TEXT
      leaves out take their defaults. A faulty line writes nothing.
  q58-settings --help
      Show this help.
  q58-settings --version
      Show the version.

Exit status: 0 on success, 1 when a file is refused or cannot be read or written, 2 when the
command line is wrong. The file and its text: docs/settings-file.md, man q58-settings.
)";

// Returns the status for a wrong command line, so that callers can report and leave in one
// statement.
int Usage(std::ostream& err, const std::string& message) {
    err << "q58-settings: " << message << "; see q58-settings --help\n";
    return kUsage;
}

// A settings file, or its text (at most four bytes a byte of the file, and a line per field).
size_t FileLimit() { return MaxIniSize(); }
size_t TextLimit() { return 4 * MaxIniSize() + (size_t{1} << 20); }

// The bytes of an ordinary file of at most `limit` bytes, or of standard input for "-".
std::optional<std::string> ReadInput(const std::string& path, size_t limit, std::istream& in, std::ostream& err) {
    if (path == "-") {
        // Asks for one byte more than allowed, which tells too much input from input that just
        // fits: with a limit of 10, reading 11 bytes means refusal and 10 are accepted.
        std::string bytes(limit + 1, '\0');
        in.read(bytes.data(), std::streamsize(bytes.size()));
        // Input shorter than the buffer puts the stream in a failed state, so the count, not the
        // state, says how much arrived.
        bytes.resize(size_t(in.gcount()));
        if (bytes.size() <= limit) return bytes;
        err << "q58-settings: standard input holds more than " << limit << " bytes\n";
        return std::nullopt;
    }
    FileReadError why;
    auto bytes = ReadWholeFile(path, limit, &why);
    if (!bytes) {
        // The reason tells a file that could not be opened from one that failed later, and the
        // message follows it.
        err << "q58-settings: cannot " << (why.Opened ? "read " : "open ") << path << ": " << FileErrorText(why.Errno);
        if (why.Errno == EFBIG) err << " (more than " << limit << " bytes)";
        err << "\n";
    }
    return bytes;
}

int Show(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return Usage(err, "show takes one settings file");
    const auto bytes = ReadInput(args[1], FileLimit(), in, err);
    if (!bytes) return kFailed;
    // Flushed here so that a failed write, such as to a full disk, shows in the stream's state
    // before the status is chosen.
    out << ShowSettings(*bytes) << std::flush;
    return out ? kOk : kFailed;
}

// Settles the arguments, reads the text and builds the whole file in memory before it touches the
// disk, so a mistake in any of these leaves an existing output as it was.
int Build(const std::vector<std::string>& args, std::istream& in, std::ostream& err) {
    std::optional<std::string> source, output;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--output") {
            if (i + 1 == args.size()) return Usage(err, "build: " + args[i] + " needs the file to write");
            // May stand before or after the text; when given twice, the last one wins.
            output = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            // A lone "-" does not come here: the length test lets it through as the name of the
            // text, meaning standard input.
            return Usage(err, "build: unknown option " + args[i]);
        } else if (source) {
            return Usage(err, "build takes one text");
        } else {
            source = args[i];
        }
    }
    if (!source) return Usage(err, "build: name the text to build from");
    if (!output) return Usage(err, "build: name the settings file to write with -o FILE");
    const auto text = ReadInput(*source, TextLimit(), in, err);
    if (!text) return kFailed;
    auto built = BuildSettings(*text);
    // The result holds either an error with its line number or the finished bytes, so the bytes
    // may be taken only after this test.
    if (auto* error = std::get_if<SettingsTextError>(&built)) {
        err << "q58-settings: " << (*source == "-" ? "standard input" : *source) << ": line " << error->Line << ": "
            << error->Message << "\n";
        return kFailed;
    }
    // The folder of a new account's settings (~/.config/tenlio) may not be there yet.
    if (const std::filesystem::path folder = std::filesystem::path(*output).parent_path(); !folder.empty()) {
        std::error_code why;
        // A folder that is already there is no error. A bare file name has no parent folder and
        // skips this step.
        std::filesystem::create_directories(folder, why);
        if (why) {
            err << "q58-settings: cannot make the folder " << folder.string() << ": " << why.message() << "\n";
            return kFailed;
        }
    }
    // A returned value is the error number of a failed write; none means success.
    if (const auto failed = ReplaceFileAtomically(*output, std::get<std::string>(built))) {
        err << "q58-settings: cannot write " << *output << ": " << FileErrorText(*failed) << "\n";
        return kFailed;
    }
    return kOk;
}

}  // namespace

// Takes the arguments without the program's name, and its streams from the caller, so it can run
// on streams other than the process's own.
int RunQ58Settings(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "name a command");
    const std::string& command = args[0];
    // Whatever follows --help or --version is ignored.
    if (command == "--help" || command == "-h") {
        out << kUsageText;
        return kOk;
    }
    if (command == "--version") {
        out << "q58-settings " << TenlioVersionNumber() << "\n";
        return kOk;
    }
    if (command == "show") return Show(args, in, out, err);
    if (command == "build") return Build(args, in, err);
    return Usage(err, "unknown command " + command);
}

}  // namespace tenlio
