// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "q58_speak.h"

#include <algorithm>
#include <optional>

#include "sound/broadcast_file.h"
#include "sound/reading.h"
#include "sound/speech_engine.h"
#include "sound_making.h"
#include "support/file_io.h"
#include "support/file_names.h"
#include "support/utf8.h"
#include "support/version.h"

namespace tenlio {
namespace {

constexpr const char* kUsage =
    "Usage: q58-speak --reading TEXT       print the reading the voice speaks\n"
    "       q58-speak --accents TEXT       the same, with ' after the mora the pitch falls after\n"
    "       q58-speak TEXT -o FILE.wav     write the announcement as a WAV file\n"
    "       q58-speak --check FILE         print number, text and reading of each entry of a\n"
    "                                      broadcast data file, tab-separated\n"
    "Options: --dictionary FILE            the reading dictionary (default: yomi.csv beside the\n"
    "                                      broadcast data file with --check, none otherwise)\n"
    "       q58-speak --version\n";

struct Request {
    std::optional<std::string> Reading, Accents, Check, Text, Output, Dictionary;
    bool Help = false, Version = false;
};

// The request, or nullopt with the problem in `problem`.
std::optional<Request> Parse(const std::vector<std::string>& args, std::string& problem) {
    Request r;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) return problem = a + " needs a value", false;
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            r.Help = true;
        } else if (a == "--version") {
            r.Version = true;
        } else if (a == "--reading") {
            if (!value(r.Reading)) return std::nullopt;
        } else if (a == "--accents") {
            if (!value(r.Accents)) return std::nullopt;
        } else if (a == "--check") {
            if (!value(r.Check)) return std::nullopt;
        } else if (a == "-o" || a == "--output") {
            if (!value(r.Output)) return std::nullopt;
        } else if (a == "--dictionary") {
            if (!value(r.Dictionary)) return std::nullopt;
        } else if (a.starts_with("-") && a.size() > 1) {
            return problem = "unknown option " + a, std::nullopt;
        } else if (!r.Text) {
            r.Text = a;
        } else {
            return problem = "more than one text", std::nullopt;
        }
    }
    if (r.Help || r.Version) return r;
    const int modes = r.Reading.has_value() + r.Accents.has_value() + r.Check.has_value() + (r.Text || r.Output);
    if (modes != 1)
        return problem = "give one of --reading TEXT, --accents TEXT, --check FILE or TEXT -o FILE.wav", std::nullopt;
    if (r.Text.has_value() != r.Output.has_value())
        return problem = r.Text ? "TEXT needs -o FILE.wav" : "-o needs a TEXT", std::nullopt;
    return r;
}

// Reports on stderr, with the file's line, every word of an entry the voice would not say in
// Japanese: words left unread (a kanji no dictionary knows, a sign it leaves out) and characters of
// the reading it spells in another language.
void ReportUnsaid(const std::string& path, size_t line, const SpokenReading& spoken, std::ostream& err) {
    const std::string where = "q58-speak: " + path + ":" + std::to_string(line) + ": ";
    for (const std::string& word : spoken.Unread)
        err << where << "no reading for " << word << "; add it to " << kReadingDictionaryName << "\n";
    for (const SpokenPhrase& phrase : spoken.Phrases) {
        const auto spelled = SpelledInAnotherLanguage(phrase.Kana);
        if (!spelled) return;
        for (const std::string& c : *spelled)
            if (std::find(spoken.Unread.begin(), spoken.Unread.end(), c) == spoken.Unread.end())
                err << where << c << " in " << phrase.Kana << " is spelled in another language, not read as Japanese; "
                    << "add the word to " << kReadingDictionaryName << "\n";
    }
}

int Check(const std::string& path, ReadingConverter& reading, std::ostream& out, std::ostream& err) {
    const auto bytes = FileExists(path) ? ReadWholeFile(path, kMaxBroadcastFileBytes) : std::nullopt;
    if (!bytes) {
        err << "q58-speak: " << path << ": cannot be read\n";
        return 1;
    }
    const auto parsed = ParseBroadcastData(*bytes);
    if (const auto* fault = std::get_if<BroadcastFault>(&parsed)) {
        err << "q58-speak: " << path << ": " << Describe(*fault) << "\n";
        return 1;
    }
    const auto* entries = &std::get<std::vector<TapeEntry>>(parsed);
    for (size_t i = 0; i < entries->size(); ++i) {
        const SpokenReading said = reading.Read((*entries)[i].Text);
        out << i + 1 << '\t' << (*entries)[i].Text << '\t' << said.Text() << '\n';
        ReportUnsaid(path, i + 1, said, err);
    }
    return 0;
}

int Speak(const std::string& text, const std::string& output, ReadingConverter& reading, std::ostream& err) {
    const auto spoken = SpeakToSamples(reading.Read(text).AccentedText(), VoiceSettings{});
    if (!spoken) {
        err << "q58-speak: the Japanese voice of espeak-ng cannot start\n";
        return 1;
    }
    if (!sounds::WriteFile(output, sounds::WaveFile(spoken->Samples, spoken->Rate))) {
        err << "q58-speak: " << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunQ58Speak(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto request = Parse(args, problem);
    if (!request) {
        err << "q58-speak: " << problem << "\n" << kUsage;
        return 1;
    }
    if (request->Help) {
        out << kUsage;
        return 0;
    }
    if (request->Version) {
        out << "q58-speak " << TenlioVersionNumber() << "\n";
        return 0;
    }
    ReadingConverter reading;
    if (!reading.Available()) {
        err << "q58-speak: MeCab's IPA dictionary (mecab-ipadic-utf8) cannot be loaded\n";
        return 1;
    }
    if (!reading.HasCorrections())
        err << "q58-speak: warning: " << CorrectionsDictionaryPath() << " is missing; some words read wrong\n";
    if (request->Dictionary && !FileExists(*request->Dictionary)) {
        err << "q58-speak: " << *request->Dictionary << ": no such file\n";
        return 1;
    }
    const std::optional<std::string> dictionary =
        request->Dictionary ? request->Dictionary
                            : (request->Check ? std::optional(ReadingDictionaryBeside(*request->Check)) : std::nullopt);
    if (dictionary) reading.SetDictionary(LoadReadingDictionary(*dictionary, err));

    if (request->Reading) {
        out << reading.Reading(*request->Reading) << '\n';
        return 0;
    }
    if (request->Accents) {
        if (!reading.HasAccents())
            err << "q58-speak: warning: " << AccentDictionaryPath() << " is missing; every phrase is flat\n";
        out << reading.Read(*request->Accents).AccentedText() << '\n';
        return 0;
    }
    if (request->Check) return Check(*request->Check, reading, out, err);
    return Speak(*request->Text, *request->Output, reading, err);
}

}  // namespace tenlio
