// q58-render: writes a PNG of exactly one display component's pixels, for tests and pictures.
//   q58-render degit --value V [--keta N] [--size N] [--style N] [--zero-mode N] [--shift N]
//       [--fill-zero N] [--reset-all] [--back C] [--base C] [--fore C] -o FILE
//   q58-render chimei --text TEXT [--tsugiwa-mode N] [--font-mode N] [--bold] [--tsugiwa-font-mode N]
//       [--tsugiwa-bold] [--back C] [--fore C] [--tsugiwa-color C] -o FILE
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

int Usage(const char* message) {
    std::fprintf(stderr,
                 "q58-render: %s\n"
                 "usage: q58-render degit --value V [--keta N] [--size N] [--style N] [--zero-mode N]\n"
                 "           [--shift N] [--fill-zero N] [--reset-all] [--back C] [--base C] [--fore C] -o FILE\n"
                 "       q58-render chimei --text TEXT [--tsugiwa-mode N] [--font-mode N] [--bold]\n"
                 "           [--tsugiwa-font-mode N] [--tsugiwa-bold] [--back C] [--fore C]\n"
                 "           [--tsugiwa-color C] -o FILE\n"
                 "       q58-render ticket PLUGIN [--stop TEXT] [--date TEXT] [--time TEXT] [--route N]\n"
                 "           [--ticket N] [--row N] [--company N] -o FILE\n"
                 "       q58-render ticket PLUGIN --check\n",
                 message);
    return 2;
}

std::optional<long long> Integer(const std::string& text, int base) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return value;
}

// Options given as numbers and colours; std::nullopt when absent, exit on a bad one.
struct Reader {
    explicit Reader(const Options& given) : options(given) {}
    const Options& options;
    bool failed = false;
    std::string bad;

    std::optional<long long> Number(const std::string& key, long long low, long long high, int base = 10) {
        auto it = options.find(key);
        if (it == options.end()) return std::nullopt;
        auto value = Integer(it->second, base);
        if (!value || *value < low || *value > high) {
            failed = true;
            bad = key;
            return std::nullopt;
        }
        return value;
    }
    std::optional<long long> Colour(const std::string& key) { return Number(key, 0, 0xFFFFFFFFLL, 16); }
};

tenlio::DegitValue ParseValue(const std::string& text, bool& ok) {
    ok = true;
    if (text.rfind("t:", 0) == 0) return text.substr(2);
    if (auto n = Integer(text, 10)) {
        if (*n >= INT16_MIN && *n <= INT16_MAX) return int16_t(*n);
        if (*n >= INT32_MIN && *n <= INT32_MAX) return int32_t(*n);
    }
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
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
    if (auto n = read.Number("--keta", INT16_MIN, INT16_MAX)) degit.SetKeta(int16_t(*n));
    if (auto n = read.Number("--size", INT16_MIN, INT16_MAX)) degit.SetDegitSize(int16_t(*n));
    if (auto n = read.Number("--style", INT16_MIN, INT16_MAX)) degit.SetDegitStyle(int16_t(*n));
    if (auto n = read.Number("--zero-mode", INT16_MIN, INT16_MAX)) degit.SetZeroMode(int16_t(*n));
    if (auto n = read.Number("--shift", INT16_MIN, INT16_MAX)) degit.SetShift(int16_t(*n));
    if (auto n = read.Number("--fill-zero", INT16_MIN, INT16_MAX)) degit.SetFillZero(int16_t(*n));
    if (read.failed) return Usage(("bad value for " + read.bad).c_str());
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

int RenderChimei(const Options& options, QImage& out) {
    Reader read{options};
    tenlio::ChimeiCtl_DX line;
    // The board's own colours for its line.
    line.SetBackColor(4210752);
    line.SetForeColor(8438015);
    if (auto c = read.Colour("--back")) line.SetBackColor(uint32_t(*c));
    if (auto c = read.Colour("--fore")) line.SetForeColor(uint32_t(*c));
    if (auto c = read.Colour("--tsugiwa-color")) line.SetTsugiwaColor(uint32_t(*c));
    if (auto n = read.Number("--tsugiwa-mode", INT16_MIN, INT16_MAX)) line.SetTsugiwaMode(int16_t(*n));
    if (auto n = read.Number("--font-mode", INT16_MIN, INT16_MAX)) line.SetFontMode(int16_t(*n));
    if (auto n = read.Number("--tsugiwa-font-mode", INT16_MIN, INT16_MAX)) line.SetTsugiwaFontMode(int16_t(*n));
    if (read.failed) return Usage(("bad value for " + read.bad).c_str());
    line.SetFontBold(options.count("--bold") > 0);
    line.SetTsugiwaBold(options.count("--tsugiwa-bold") > 0);
    auto text = options.find("--text");
    if (text == options.end()) return Usage("chimei needs --text");
    line.SetChimei(QString::fromStdString(text->second));
    out = line.FrameImage();
    return 0;
}

// Checks a plug-in, or draws one ticket as the preview draws it: on a white picture of the
// plug-in's size.
int Ticket(const std::string& plugin, const Options& options, QImage& out, bool& written) {
    written = false;
    const tenlio::ReadPlugin read = tenlio::LoadTicketPlugin(plugin);
    if (!read.Plugin) {
        std::fprintf(stderr, "%s: %s\n", plugin.c_str(), read.Error.Describe().c_str());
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
    if (number.failed) return Usage(("bad value for " + number.bad).c_str());
    const auto text = [&](const char* key, QString otherwise) {
        auto it = options.find(key);
        return it == options.end() ? otherwise.toStdString() : it->second;
    };
    const QDateTime now = QDateTime::currentDateTime();
    out = QImage(read.Plugin->Width, read.Plugin->Height, QImage::Format_RGB32);
    out.fill(Qt::white);
    tenlio::Kest4_DrawSeiriken(plugin, out, text("--stop", ""), text("--date", now.toString("MM-dd-yyyy")),
                               text("--time", now.toString("HH:mm:ss")), int32_t(route.value_or(0)),
                               int16_t(ticket.value_or(1)), int16_t(row.value_or(1)), int32_t(company.value_or(-1)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("q58-render %s\n", tenlio::TenlioVersionNumber().c_str());
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads options such as --style itself; it gets none of ours.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (argc < 2) return Usage("name a component: degit, chimei or ticket");
    const std::string component = argv[1];
    const bool ticket = component == "ticket";
    if (ticket && (argc < 3 || argv[2][0] == '-')) return Usage("ticket needs the plug-in file");
    const std::set<std::string> flags = {"--reset-all", "--bold", "--tsugiwa-bold", "--check"};
    const std::set<std::string> valued = {
        "--value",         "--keta", "--size", "--style", "--zero-mode",    "--shift",     "--fill-zero",
        "--back",          "--base", "--fore", "--text",  "--tsugiwa-mode", "--font-mode", "--tsugiwa-font-mode",
        "--tsugiwa-color", "--stop", "--date", "--time",  "--route",        "--ticket",    "--row",
        "--company",       "-o"};
    Options options;
    for (int i = ticket ? 3 : 2; i < argc; ++i) {
        const std::string key = argv[i];
        if (flags.count(key)) {
            options[key] = "";
        } else if (valued.count(key) && i + 1 < argc) {
            options[key] = argv[++i];
        } else {
            return Usage(("unexpected argument " + key).c_str());
        }
    }
    auto file = options.find("-o");
    if (file == options.end() && !(ticket && options.count("--check"))) return Usage("-o FILE is needed");
    QImage image;
    int status = 0;
    if (ticket) {
        bool written = false;
        status = Ticket(argv[2], options, image, written);
        if (status != 0 || written) return status;
    } else if (component == "degit") {
        status = RenderDegit(options, image);
    } else if (component == "chimei") {
        status = RenderChimei(options, image);
    } else {
        return Usage("name a component: degit, chimei or ticket");
    }
    if (status != 0) return status;
    if (!image.save(QString::fromStdString(file->second), "PNG")) {
        std::fprintf(stderr, "q58-render: cannot write %s\n", file->second.c_str());
        return 1;
    }
    return 0;
}
