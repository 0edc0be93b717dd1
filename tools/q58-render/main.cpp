// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// q58-render: writes a PNG of exactly one display component's pixels, for tests and pictures.
//   q58-render degit --value V [--keta N] [--size N] [--style N] [--zero-mode N] [--shift N]
//       [--fill-zero N] [--reset-all] [--back C] [--base C] [--fore C] -o FILE
//   q58-render chimei --text TEXT [--tsugiwa-mode N] [--font-mode N] [--bold] [--tsugiwa-font-mode N]
//       [--tsugiwa-bold] [--back C] [--fore C] [--tsugiwa-color C] [--speed N] [--wait MS]
//       [--at SECONDS] -o FILE
//   q58-render ticket PLUGIN [--stop TEXT] [--date TEXT] [--time TEXT] [--route N] [--ticket N]
//       [--row N] [--company N] -o FILE
//   q58-render ticket PLUGIN --check
// Colours are 0x00BBGGRR in hexadecimal. --value takes a number, or text after "t:".
#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "components/chimei_ctl.h"
#include "components/vk_degit.h"
#include "support/version.h"
#include "ticket/plugin_calls.h"
#include "ticket/plugin_file.h"

namespace {

using Options = std::map<std::string, std::string>;

// Draws one component without a window and saves its picture as a PNG. main sorts the arguments
// into a map of option to text, then hands it to RenderDegit, RenderChimei or Ticket, which check
// the values they use through Reader, set up the component and fill the image that main saves.
// Each of them returns an exit status: 0 for success, 1 for a plug-in that does not load, 2 for a
// wrong command line. Ticket can also finish without a picture, when it only checks a plug-in.
constexpr const char* kUsage =
    "usage: q58-render degit --value V [--keta N] [--size N] [--style 0-2] [--zero-mode N]\n"
    "           [--shift N] [--fill-zero N] [--reset-all] [--back C] [--base C] [--fore C] -o FILE\n"
    "       q58-render chimei --text TEXT [--tsugiwa-mode 0-2] [--font-mode 0-4] [--bold]\n"
    "           [--tsugiwa-font-mode 0-3] [--tsugiwa-bold] [--back C] [--fore C]\n"
    "           [--tsugiwa-color C] [--speed 1-2000] [--wait 0-3000] [--at SECONDS] -o FILE\n"
    "       q58-render ticket PLUGIN [--stop TEXT] [--date TEXT] [--time TEXT] [--route N]\n"
    "           [--ticket N] [--row N] [--company N] -o FILE\n"
    "       q58-render ticket PLUGIN --check\n"
    "       q58-render --help | --version\n"
    "Colours are 0x00BBGGRR in hexadecimal. A name that scrolls is drawn as the line shows it --at\n"
    "SECONDS after the scroll starts (at --speed and --wait, as the panel's scroll bars set them),\n"
    "or, without --at, with its start at the line's left edge.\n";

// Returns the exit status for a wrong command line, so that callers can report and leave in one
// statement.
int Usage(const std::string& message) {
    std::fprintf(stderr, "q58-render: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Accepts a text only if the whole of it is one number: "12a" stops at the "a" and gives nothing.
// In base 16 a leading 0x is allowed.
std::optional<long long> Integer(const std::string& text, int base) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old value would look like a
    // failure here.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return value;
}

// Options given as numbers and colours; std::nullopt when absent, exit on a bad one.
struct Reader {
    explicit Reader(const Options& given) : options(given) {}
    // Held by reference, so the map must outlive the reader.
    const Options& options;
    // Stays set once a value was bad, which lets a caller read all its options in a row and check
    // once at the end.
    bool failed = false;
    std::string problem;  // what was wrong with the first bad value

    // An absent option and a bad one both give no value; only the failed flag tells them apart, so
    // it must be checked before the results are relied on.
    std::optional<long long> Number(const std::string& key, long long low, long long high, int base = 10) {
        auto it = options.find(key);
        if (it == options.end()) return std::nullopt;
        auto value = Integer(it->second, base);
        if (!value || *value < low || *value > high) {
            // Keeps the first problem, so later bad values do not replace the message.
            if (!failed) problem = "bad value for " + key;
            failed = true;
            return std::nullopt;
        }
        return value;
    }
    // A number of a small range, which the message for a bad value names.
    std::optional<long long> Within(const std::string& key, long long low, long long high) {
        // Remembers whether an earlier option had failed, so that the message is rewritten only
        // when this one is the first to fail. --style 7 then reads "--style takes 0 to 2, not 7".
        const bool before = failed;
        auto value = Number(key, low, high);
        if (failed && !before)
            problem =
                key + " takes " + std::to_string(low) + " to " + std::to_string(high) + ", not " + options.at(key);
        return value;
    }
    std::optional<long long> Colour(const std::string& key) { return Number(key, 0, 0xFFFFFFFFLL, 16); }
};

// Picks the value's type from its text, the narrowest that holds it: 12 becomes a 16-bit integer,
// 40000 a 32-bit one, and 3000000000 or 1.5 a double. "t:12" stays the text "12". The order
// matters, since strtod would take the integers too.
tenlio::DegitValue ParseValue(const std::string& text, bool& ok) {
    ok = true;
    if (text.rfind("t:", 0) == 0) return text.substr(2);
    if (auto n = Integer(text, 10)) {
        if (*n >= INT16_MIN && *n <= INT16_MAX) return int16_t(*n);
        if (*n >= INT32_MIN && *n <= INT32_MAX) return int32_t(*n);
    }
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod reads nothing from it, yet leaves the end pointer on
    // the terminating zero.
    if (!text.empty() && *end == '\0') return d;
    ok = false;
    return {};
}

int RenderDegit(const Options& options, QImage& out) {
    Reader read{options};
    tenlio::Vk_Degit degit;
    if (auto c = read.Colour("--back")) degit.SetBackColor(uint32_t(*c));
    if (auto c = read.Colour("--base")) degit.SetBaseForeColor(uint32_t(*c));
    if (auto c = read.Colour("--fore")) degit.SetDegitForeColor(uint32_t(*c));
    // The limits are those of the 16-bit type, so the cast cannot cut a value that passed; the
    // same holds for the other numbers here.
    if (auto n = read.Number("--keta", INT16_MIN, INT16_MAX)) degit.SetKeta(int16_t(*n));
    if (auto n = read.Number("--size", INT16_MIN, INT16_MAX)) degit.SetDegitSize(int16_t(*n));
    if (auto n = read.Within("--style", 0, 2)) degit.SetDegitStyle(int16_t(*n));
    if (auto n = read.Number("--zero-mode", INT16_MIN, INT16_MAX)) degit.SetZeroMode(int16_t(*n));
    if (auto n = read.Number("--shift", INT16_MIN, INT16_MAX)) degit.SetShift(int16_t(*n));
    if (auto n = read.Number("--fill-zero", INT16_MIN, INT16_MAX)) degit.SetFillZero(int16_t(*n));
    // Checked before the picture is taken, so a bad option never yields a drawing made with a
    // default in its place.
    if (read.failed) return Usage(read.problem);
    auto value = options.find("--value");
    if (value == options.end()) return Usage("degit needs --value");
    bool ok = false;
    tenlio::DegitValue v = ParseValue(value->second, ok);
    if (!ok) return Usage("--value takes a number, or text after t:");
    degit.SetValue(v);
    if (options.count("--reset-all")) degit.ResetDegit(true);
    out = degit.Surface();
    return 0;
}

// Draws the name line at a chosen moment of its scroll by running the scroll on a made-up clock in
// milliseconds. With --at it steps to that time; without it, the clock moves 1 ms at a time until
// the surface's left edge is no longer right of the line's. A name that does not scroll is drawn
// as it is, and --at then changes nothing.
int RenderChimei(const Options& options, QImage& out) {
    Reader read{options};
    tenlio::ChimeiCtl_DX line;
    // The board's own colours for its line.
    line.SetBackColor(4210752);
    // Set before the options are read, so --back and --fore override them. In the options'
    // notation the two colours are 404040 and 80C0FF.
    line.SetForeColor(8438015);
    if (auto c = read.Colour("--back")) line.SetBackColor(uint32_t(*c));
    if (auto c = read.Colour("--fore")) line.SetForeColor(uint32_t(*c));
    if (auto c = read.Colour("--tsugiwa-color")) line.SetTsugiwaColor(uint32_t(*c));
    if (auto n = read.Within("--tsugiwa-mode", 0, 2)) line.SetTsugiwaMode(int16_t(*n));
    if (auto n = read.Within("--font-mode", 0, 4)) line.SetFontMode(int16_t(*n));
    if (auto n = read.Within("--tsugiwa-font-mode", 0, 3)) line.SetTsugiwaFontMode(int16_t(*n));
    if (auto n = read.Within("--speed", 1, 2000)) line.SetSpeed(int16_t(*n));
    if (auto n = read.Within("--wait", 0, 3000)) line.SetScrollStartWait(int32_t(*n));
    if (read.failed) return Usage(read.problem);
    std::optional<double> at;
    if (auto it = options.find("--at"); it != options.end()) {
        char* end = nullptr;
        at = std::strtod(it->second.c_str(), &end);
        // The range test is written as a negation so that "nan", which strtod accepts, is refused
        // as well: every comparison with it is false.
        if (it->second.empty() || *end != '\0' || !(*at >= 0 && *at <= 24 * 3600))
            return Usage("--at takes the seconds since the scroll started, 0 to 86400, not " + it->second);
    }
    line.SetFontBold(options.count("--bold") > 0);
    line.SetTsugiwaBold(options.count("--tsugiwa-bold") > 0);
    auto text = options.find("--text");
    if (text == options.end()) return Usage("chimei needs --text");
    // The scroll runs on a clock of its own, one display frame at a time.
    int64_t now = 0;
    // The clock reads the local variable by reference, so the loops below move time simply by
    // changing it, and the picture does not depend on how fast the program runs. It is set before
    // the name, so a reading taken there gives 0.
    line.SetClock([&now] { return now; });
    line.SetChimei(QString::fromStdString(text->second));
    if (line.Scrolling() && at) {
        // A display frame at a time, then the steps due at the moment asked for.
        const int64_t due = std::llround(*at * 1000);
        // For --at 0.05 the due time is 50 ms: ticks at 0, 16, 32 and 48, then the last step is
        // cut short to 50. For --at 0 the loop does not run.
        for (; now < due; now = std::min<int64_t>(now + 16, due))
            line.ScrollTick();
        // The loop ends on reaching the due time without a tick there, so this one brings the
        // scroll up to it.
        line.ScrollTick();
    } else if (line.Scrolling()) {
        // The first step at which the name's start has reached the line's left edge.
        for (; line.SurfaceLeft() > 0; ++now)
            line.ScrollTick();
    }
    out = line.FrameImage();
    return 0;
}

// Checks a plug-in, or draws one ticket as the preview draws it: on a white picture of the
// plug-in's size.
int Ticket(const std::string& plugin, const Options& options, QImage& out, bool& written) {
    // Tells main whether the work is finished with no picture to save; it turns true only for
    // --check.
    written = false;
    const tenlio::ReadPlugin read = tenlio::LoadTicketPlugin(plugin);
    if (!read.Plugin) {
        std::fprintf(stderr, "%s: %s\n", plugin.c_str(), read.Error.Describe().c_str());
        // Not the usage status, since the command line was right and the plug-in was refused.
        return 1;
    }
    if (options.count("--check")) {
        std::printf("valid\n");
        for (const std::string& line : tenlio::PluginPropertyLines(tenlio::InfoOf(*read.Plugin)))
            std::printf("%s\n", line.c_str());
        written = true;
        return 0;
    }
    Reader number{options};
    const auto route = number.Number("--route", INT32_MIN, INT32_MAX);
    const auto ticket = number.Number("--ticket", INT16_MIN, INT16_MAX);
    const auto row = number.Number("--row", INT16_MIN, INT16_MAX);
    const auto company = number.Number("--company", INT32_MIN, INT32_MAX);
    if (number.failed) return Usage(number.problem);
    // An option given with an empty value counts as given, so --date "" draws an empty date and
    // not today's.
    const auto text = [&](const char* key, QString otherwise) {
        auto it = options.find(key);
        return it == options.end() ? otherwise.toStdString() : it->second;
    };
    // Read once for both date and time, so the two cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    out = QImage(read.Plugin->Width, read.Plugin->Height, QImage::Format_RGB32);
    // A QImage made from a size has undefined pixels, so what the ticket leaves bare would
    // otherwise show chance colours.
    out.fill(Qt::white);
    // The drawing takes the plug-in by its path; the copy loaded above served for the check and
    // the picture's size.
    tenlio::Kest4_DrawSeiriken(plugin, out, text("--stop", ""), text("--date", now.toString("MM-dd-yyyy")),
                               text("--time", now.toString("HH:mm:ss")), int32_t(route.value_or(0)),
                               int16_t(ticket.value_or(1)), int16_t(row.value_or(1)), int32_t(company.value_or(-1)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered only as the sole argument, and before Qt starts.
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("q58-render %s\n", tenlio::TenlioVersionNumber().c_str());
        return 0;
    }
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf("%s", kUsage);
        return 0;
    }
    // Lets the program run without a display, unless the environment names a platform. It must
    // come before QApplication, which chooses the platform when it is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads options such as --style itself; it gets none of ours.
    int qtArgc = 1;
    // QApplication keeps a reference to the count, so the variable has to live as long as the
    // application does.
    QApplication app(qtArgc, argv);
    if (argc < 2) return Usage("name a component: degit, chimei or ticket");
    const std::string component = argv[1];
    const bool ticket = component == "ticket";
    // Catches an option standing where the plug-in belongs, as in "ticket --check". The count is
    // tested first, so argv[2] is there to read.
    if (ticket && (argc < 3 || argv[2][0] == '-')) return Usage("ticket needs the plug-in file");
    // One list serves all components: an option of another component, such as --text with degit,
    // is accepted and has no effect.
    const std::set<std::string> flags = {"--reset-all", "--bold", "--tsugiwa-bold", "--check"};
    const std::set<std::string> valued = {"--value",
                                          "--keta",
                                          "--size",
                                          "--style",
                                          "--zero-mode",
                                          "--shift",
                                          "--fill-zero",
                                          "--back",
                                          "--base",
                                          "--fore",
                                          "--text",
                                          "--tsugiwa-mode",
                                          "--font-mode",
                                          "--tsugiwa-font-mode",
                                          "--tsugiwa-color",
                                          "--stop",
                                          "--date",
                                          "--time",
                                          "--route",
                                          "--ticket",
                                          "--row",
                                          "--company",
                                          "--speed",
                                          "--wait",
                                          "--at",
                                          "-o"};
    Options options;
    for (int i = ticket ? 3 : 2; i < argc; ++i) {
        const std::string key = argv[i];
        if (flags.count(key)) {
            // Only the presence of a flag counts, so its value stays empty.
            options[key] = "";
        } else if (valued.count(key) && i + 1 < argc) {
            // Takes the next argument whatever it looks like, which --value -5 needs. When an
            // option is repeated, the last one wins.
            options[key] = argv[++i];
        } else {
            // An option that lacks its value at the end of the line also ends up here.
            return Usage(("unexpected argument " + key).c_str());
        }
    }
    auto file = options.find("-o");
    // Checked before anything is drawn. Only a plug-in check may go without an output file.
    if (file == options.end() && !(ticket && options.count("--check"))) return Usage("-o FILE is needed");
    QImage image;
    int status = 0;
    if (ticket) {
        bool written = false;
        status = Ticket(argv[2], options, image, written);
        // A check always leaves here, so the save below is not reached with the file option
        // missing.
        if (status != 0 || written) return status;
    } else if (component == "degit") {
        status = RenderDegit(options, image);
    } else if (component == "chimei") {
        status = RenderChimei(options, image);
    } else {
        return Usage("name a component: degit, chimei or ticket");
    }
    if (status != 0) return status;
    // The format is named, so the picture is a PNG whatever the file's extension.
    if (!image.save(QString::fromStdString(file->second), "PNG")) {
        std::fprintf(stderr, "q58-render: cannot write %s\n", file->second.c_str());
        return 1;
    }
    return 0;
}
