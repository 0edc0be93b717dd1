// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticket/ticket_plugin.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "ticket/plugin_words.h"

namespace tenlio {
namespace {

// ---- reading one statement's values ---------------------------------------------------------

class Reader {
public:
    // Sorts the arguments into values by place and settings by name. It keeps pointers into the
    // statement instead of copies, so the statement must outlive the reader and its Args must not
    // change meanwhile.
    explicit Reader(const Statement& s) : s_(s) {
        for (const Arg& arg : s.Args) {
            if (arg.Key.empty()) {
                positional_.push_back(&arg.Val);
            } else if (!named_.emplace(arg.Key, &arg.Val).second) {
                FailAt(s.Line, "the setting " + arg.Key + "= is given twice");
            }
        }
    }

    size_t Count() const { return positional_.size(); }
    // The values in their places must be exactly `count`; named settings only those allowed.
    void Expect(size_t count, const char* form, std::initializer_list<std::string_view> settings = {}) const {
        // Call Expect before reading values by place. Past the end, at() throws std::out_of_range,
        // which ParseTicketPlugin does not catch as a plug-in fault.
        if (positional_.size() != count) FailAt(s_.Line, std::string(s_.Keyword) + " is written \"" + form + "\"");
        // A setting not in the list is a fault, so a misspelt name is reported instead of quietly
        // leaving the default in force.
        for (const auto& [key, value] : named_)
            if (std::find(settings.begin(), settings.end(), key) == settings.end())
                FailAt(s_.Line, "unknown setting " + key + "= for " + s_.Keyword);
    }

    int Number(size_t index, const char* what, long long low, long long high) const {
        return Check(*positional_.at(index), what, low, high);
    }
    std::string Text(size_t index, const char* what) const {
        const Value& v = *positional_.at(index);
        // The quotes are required: a bare word or number in this place fails even though it has a
        // text too.
        if (v.Kind != ValueKind::Text) FailAt(s_.Line, std::string(what) + " must be a text in double quotes");
        return v.Text;
    }
    // Gives the value as written, whatever its kind; the caller compares it with the words it
    // knows or quotes it in a message.
    std::string Word(size_t index) const { return positional_.at(index)->Text; }

    // A missing setting gives nullopt and the caller picks the default; one that is present but
    // wrong fails.
    std::optional<int> Named(const char* key, long long low, long long high) const {
        const Value* v = Find(key);
        if (!v) return std::nullopt;
        return Check(*v, key, low, high);
    }
    std::optional<Rgb> Color(const char* key) const {
        const Value* v = Find(key);
        if (!v) return std::nullopt;
        if (v->Kind != ValueKind::Color) FailAt(s_.Line, std::string(key) + "= takes a colour #RRGGBB");
        // Classify read exactly six hex digits, so the number lies between 0 and 0xFFFFFF.
        return static_cast<Rgb>(v->Number);
    }
    // A named word out of a table of choices.
    template <typename T, size_t N>
    std::optional<T> Choice(const char* key, const std::array<std::pair<std::string_view, T>, N>& choices) const {
        // Only a bare word can match: weight=bold gives 700, while weight=700 is a number and
        // fails with the list of names.
        const Value* v = Find(key);
        if (!v) return std::nullopt;
        for (const auto& [name, value] : choices)
            if (v->Kind == ValueKind::Word && v->Text == name) return value;
        std::string names;
        for (const auto& [name, value] : choices)
            names += (names.empty() ? "" : ", ") + std::string(name);
        FailAt(s_.Line, std::string(key) + "= takes one of " + names);
    }

    // Reads four values in a row starting at `first`. The bounds here are those of any ticket;
    // whether the place fits this one is left to Inside.
    Place Box(size_t first) const {
        Place p;
        p.X = Number(first, "x", 0, kMaxTicketSide);
        p.Y = Number(first + 1, "y", 0, kMaxTicketSide);
        p.W = Number(first + 2, "the width", 1, kMaxTicketSide);
        p.H = Number(first + 3, "the height", 1, kMaxTicketSide);
        return p;
    }

private:
    const Value* Find(const char* key) const {
        auto it = named_.find(key);
        return it == named_.end() ? nullptr : it->second;
    }
    // The kind is tested before the range, since Number stays 0 for a word or a text and could
    // pass as a real value.
    int Check(const Value& v, const std::string& what, long long low, long long high) const {
        if (v.Kind != ValueKind::Number) FailAt(s_.Line, what + " must be a number, not \"" + v.Text + "\"");
        if (v.Number < low || v.Number > high)
            FailAt(s_.Line, what + " " + std::to_string(v.Number) + " is out of bounds (" + std::to_string(low) +
                                " to " + std::to_string(high) + ")");
        return static_cast<int>(v.Number);
    }

    // A reference, not a copy, used for the line number and keyword in messages.
    const Statement& s_;
    std::vector<const Value*> positional_;
    std::map<std::string, const Value*> named_;
};

// The tables pair the word a plug-in writes with the value it stands for; Choice also builds its
// message from them, so a new entry needs no other change in the reading.
constexpr std::array<std::pair<std::string_view, TextAlign>, 3> kAligns{
    {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}};
constexpr std::array<std::pair<std::string_view, TextVAlign>, 3> kVAligns{
    {{"top", TextVAlign::Top}, {"middle", TextVAlign::Middle}, {"bottom", TextVAlign::Bottom}}};
constexpr std::array<std::pair<std::string_view, TicketFace>, 3> kFaces{
    {{"gothic", TicketFace::Gothic}, {"mincho", TicketFace::Mincho}, {"pgothic", TicketFace::PGothic}}};
constexpr std::array<std::pair<std::string_view, int>, 2> kWeights{{{"normal", 400}, {"bold", 700}}};

// The fields each symbology can carry: digits always; dates and times where "-", "/" and ":"
// are characters of the symbology; any text only in QR.
bool CanCarry(Symbology kind, TicketField field) {
    if (kind == Symbology::Qr) return true;
    if (IsNumberField(field)) return true;
    // ITF encodes digits only, so the separators of a date or time rule it out.
    if (field == TicketField::Date || field == TicketField::Time) return kind != Symbology::Itf;
    // What remains is the stop and the company, whose free text is left to QR.
    return false;
}

// ---- the whole file -------------------------------------------------------------------------

class PluginReader {
public:
    // The folder is kept as a view, so the caller's string must live as long as this reader.
    explicit PluginReader(std::string_view folder) : folder_(folder) {}

    // Takes the statements in file order: the format line first, the others next, and "end" last.
    // What can be judged from one statement is checked here; what depends on the rest of the file
    // waits for Finish.
    void Take(const Statement& s) {
        // Until the format line has been accepted, every statement goes to Version, so a file of
        // another kind fails on its first statement.
        if (!versionSeen_) {
            Version(s);
            return;
        }
        if (ended_) FailAt(s.Line, "nothing may follow \"end\"");
        // Building the reader already refuses a setting given twice, before the keyword is looked
        // at.
        const Reader r(s);
        const std::string& k = s.Keyword;
        if (k == "size") {
            Once(s, "size");
            r.Expect(2, "size WIDTH HEIGHT");
            const auto side = [&](size_t i, const char* what) {
                // These wide bounds admit any number of nine digits, so a bad size reaches the
                // message below, which quotes both sides as written.
                const int n = r.Number(i, what, -1'000'000'000, 1'000'000'000);
                if (n < kMinTicketSide || n > kMaxTicketSide)
                    FailAt(s.Line, "the ticket size " + r.Word(0) + " x " + r.Word(1) + " is out of bounds (" +
                                       std::to_string(kMinTicketSide) + " to " + std::to_string(kMaxTicketSide) +
                                       " pixels a side)");
                return n;
            };
            p_.Width = side(0, "the width");
            p_.Height = side(1, "the height");
        } else if (k == "paper") {
            Once(s, "paper");
            r.Expect(0, "paper color=#RRGGBB", {"color"});
            // A "paper" line without a colour is allowed and means white.
            p_.Paper = r.Color("color").value_or(0xFFFFFF);
        } else if (k == "prints") {
            Once(s, "prints");
            Prints(s, r);
        } else if (k == "barcode-scheme") {
            Once(s, "barcode-scheme");
            r.Expect(1, "barcode-scheme serial|route-and-return");
            const std::string scheme = r.Word(0);
            if (scheme == "serial")
                p_.Scheme = BarcodeScheme::Serial;
            else if (scheme == "route-and-return")
                p_.Scheme = BarcodeScheme::RouteAndReturn;
            else
                FailAt(s.Line, "barcode-scheme is serial or route-and-return, not \"" + scheme + "\"");
        } else if (k == "highest-route") {
            Once(s, "highest-route");
            r.Expect(1, "highest-route NUMBER");
            p_.HighestRoute = r.Number(0, "the highest route", 1, 999'999'999);
        } else if (k == "stops") {
            Once(s, "stops");
            r.Expect(2, "stops FIRST LAST");
            p_.FirstStop = r.Number(0, "the first stop", 0, 32767);
            // The first stop is the lower bound of the last, so it has to be read before it. Equal
            // values are allowed: "stops 5 5" is a range of one stop.
            p_.LastStop = r.Number(1, "the last stop", p_.FirstStop, 32767);
        } else if (k == "company") {
            r.Expect(1, "company \"NAME\"");
            // Tested before the push, so exactly kMaxCompanies names are accepted and the next one
            // fails.
            if (static_cast<int>(p_.Companies.size()) == kMaxCompanies)
                FailAt(s.Line, "more than " + std::to_string(kMaxCompanies) + " companies");
            p_.Companies.push_back(NonEmpty(s, r.Text(0, "the company name")));
        } else if (k == "remark") {
            r.Expect(1, "remark \"TEXT\"");
            // Compares the count before raising it; empty remarks count towards the limit as well.
            if (remarkLines_++ == kMaxRemarkLines)
                FailAt(s.Line, "more than " + std::to_string(kMaxRemarkLines) + " remark lines");
            // The counter is what keeps an empty first line: remarks "" and "a" give "\na", though
            // Remarks is still empty when the second one arrives.
            if (!p_.Remarks.empty() || remarkLines_ > 1) p_.Remarks += '\n';
            p_.Remarks += r.Text(0, "a remark");
        } else if (k == "text" || k == "line" || k == "box" || k == "barcode" || k == "picture") {
            // A width of zero stands for a size not yet given.
            if (p_.Width == 0) FailAt(s.Line, "the drawing must come after \"size\"");
            if (static_cast<int>(p_.Items.size()) == kMaxItems)
                FailAt(s.Line, "more than " + std::to_string(kMaxItems) + " drawing items");
            p_.Items.push_back(Item(s, r));
            // itemLines_ runs in step with Items, one line for each item, and Finish pairs them by
            // index. If Item fails, it throws before either list has grown.
            itemLines_.push_back(s.Line);
        } else if (k == "end") {
            // Only notes that the end was seen; Finish reports a file that stops without it.
            r.Expect(0, "end");
            ended_ = true;
        } else if (k == kTicketFormatName) {
            FailAt(s.Line, "the format line is given twice");
        } else {
            FailAt(s.Line, "unknown statement \"" + k + "\"");
        }
    }

    // Makes the checks that need the whole file, then hands the plug-in over. `lastLine` is where
    // a missing "end" is reported.
    TicketPlugin Finish(int lastLine) {
        if (!versionSeen_) FailAt(0, "not a ticket plug-in: the file is empty");
        if (!ended_) FailAt(lastLine, "the file ends without its \"end\" line (is it cut short?)");
        if (p_.Width == 0) FailAt(0, "the ticket size is missing (a line \"size WIDTH HEIGHT\")");
        // The items wait until now because "prints", "company", "stops" and "highest-route" may
        // stand after the drawing that depends on them.
        for (size_t i = 0; i < p_.Items.size(); ++i)
            CheckItem(p_.Items[i], itemLines_[i]);
        if (p_.BarcodeCount() > 0) {
            // Asks whether the statement was given instead of looking at its value, because "stops
            // 0 0" is valid and its zeros would look like nothing set.
            if (!seen_.count("barcode-scheme")) FailAt(0, "a ticket with barcodes needs \"barcode-scheme\"");
            if (!seen_.count("highest-route")) FailAt(0, "a ticket with barcodes needs \"highest-route\"");
            if (!seen_.count("stops")) FailAt(0, "a ticket with barcodes needs \"stops FIRST LAST\"");
        }
        // Moves the plug-in out, which leaves the reader spent, so Finish is called once and last.
        return std::move(p_);
    }

private:
    void Version(const Statement& s) {
        if (s.Keyword != kTicketFormatName)
            FailAt(s.Line, "not a ticket plug-in: the first line must be \"" + std::string(kTicketFormatName) + " " +
                               std::to_string(kTicketFormatVersion) + "\"");
        // The count is tested first, so Args[0] is read only when it exists. A quoted version or a
        // setting does not pass as the number.
        if (s.Args.size() != 1 || !s.Args[0].Key.empty() || s.Args[0].Val.Kind != ValueKind::Number)
            FailAt(s.Line, "the format line is \"" + std::string(kTicketFormatName) + " VERSION\"");
        if (s.Args[0].Val.Number != kTicketFormatVersion)
            FailAt(s.Line, "format version " + s.Args[0].Val.Text + " is not supported (this program reads version " +
                               std::to_string(kTicketFormatVersion) + ")");
        // From here on Take treats the format line as a repeated statement.
        versionSeen_ = true;
    }

    void Once(const Statement& s, const char* what) {
        // The names gathered here also tell Finish which statements the file gave.
        if (!seen_.insert(what).second) FailAt(s.Line, std::string("\"") + what + "\" is given twice");
    }

    static std::string NonEmpty(const Statement& s, std::string text) {
        if (text.empty()) FailAt(s.Line, "an empty name");
        return text;
    }

    void Prints(const Statement& s, const Reader& r) {
        // Passing the reader's own count lets any number of words through, so this call only
        // refuses settings. "prints" alone is accepted and names nothing.
        r.Expect(r.Count(), "prints date time route stop");
        for (size_t i = 0; i < r.Count(); ++i) {
            const std::string what = r.Word(i);
            // Points at the flag of the word, so the unknown word, the repeated word and the
            // setting are each handled once for all four.
            bool* flag = what == "date"    ? &p_.PrintsDate
                         : what == "time"  ? &p_.PrintsTime
                         : what == "route" ? &p_.PrintsRoute
                         : what == "stop"  ? &p_.PrintsStop
                                           : nullptr;
            if (!flag) FailAt(s.Line, "prints takes date, time, route and stop, not \"" + what + "\"");
            if (*flag) FailAt(s.Line, "prints names " + what + " twice");
            *flag = true;
        }
    }

    // Turns a fault in the braces into a fault of this statement's line.
    static FieldTemplate Fields(const Statement& s, const std::string& text) {
        std::string error;
        auto fields = ParseFieldTemplate(text, error);
        if (!fields) FailAt(s.Line, error);
        return *fields;
    }

    // Take has already narrowed the keyword to five, so the last part reads a picture without
    // testing for it. A new kind of item needs its own branch before that part, and one in
    // CheckItem.
    TicketItem Item(const Statement& s, const Reader& r) {
        const std::string& k = s.Keyword;
        if (k == "text") {
            r.Expect(5, "text X Y WIDTH HEIGHT \"TEXT\"",
                     {"size", "weight", "align", "valign", "face", "color", "stretch", "spacing"});
            TextItem t;
            t.At = r.Box(0);
            t.Content = Fields(s, r.Text(4, "the text"));
            t.SizePx = r.Named("size", 4, kMaxTextPixels).value_or(16);
            // Unlike the settings around it, a missing weight leaves the value that TextItem
            // starts with.
            if (auto w = r.Choice("weight", kWeights)) t.Weight = *w;
            t.Align = r.Choice("align", kAligns).value_or(TextAlign::Left);
            t.VAlign = r.Choice("valign", kVAligns).value_or(TextVAlign::Middle);
            t.Face = r.Choice("face", kFaces).value_or(TicketFace::Gothic);
            t.Color = r.Color("color").value_or(0);
            t.Stretch = r.Named("stretch", 25, 400).value_or(100);
            t.Spacing = r.Named("spacing", -16, 64).value_or(0);
            return t;
        }
        if (k == "line") {
            r.Expect(4, "line X1 Y1 X2 Y2", {"width", "color"});
            LineItem l;
            // The ends may come in either order; CheckItem sorts them out before testing the
            // place.
            l.X1 = r.Number(0, "x1", 0, kMaxTicketSide);
            l.Y1 = r.Number(1, "y1", 0, kMaxTicketSide);
            l.X2 = r.Number(2, "x2", 0, kMaxTicketSide);
            l.Y2 = r.Number(3, "y2", 0, kMaxTicketSide);
            l.Width = r.Named("width", 1, kMaxLineWidth).value_or(1);
            l.Color = r.Color("color").value_or(0);
            return l;
        }
        if (k == "box") {
            r.Expect(4, "box X Y WIDTH HEIGHT", {"width", "color", "fill"});
            BoxItem b;
            b.At = r.Box(0);
            // A box may have a width of 0, where a line needs at least 1.
            b.Width = r.Named("width", 0, kMaxLineWidth).value_or(1);
            b.Color = r.Color("color").value_or(0);
            // Stays empty without "fill=", which keeps "no fill" apart from black, the colour 0.
            b.Fill = r.Color("fill");
            return b;
        }
        if (k == "barcode") {
            r.Expect(6, "barcode SYMBOLOGY X Y WIDTH HEIGHT \"DATA\"", {"module", "color"});
            BarcodeItem b;
            const std::string name = r.Word(0);
            const auto kind = SymbologyByName(name);
            if (!kind) FailAt(s.Line, "unknown symbology \"" + name + "\" (nw-7, code128, itf or qr)");
            b.Kind = *kind;
            // The symbology takes the first place, so the box starts at 1 and the data comes at 5.
            b.At = r.Box(1);
            b.Data = Fields(s, r.Text(5, "the barcode's data"));
            // 0 means that no module size was given; CheckBarcode then tests the fit at one pixel
            // a module.
            b.Module = r.Named("module", 1, kMaxModulePixels).value_or(0);
            b.Color = r.Color("color").value_or(0);
            return b;
        }
        r.Expect(5, "picture X Y WIDTH HEIGHT \"FILE\"");
        PictureItem p;
        p.At = r.Box(0);
        p.File = PictureFile(s, r.Text(4, "the picture's file name"));
        // Kept so that LoadTicketPlugin can name this line when the picture file itself is at
        // fault.
        p.Line = s.Line;
        return p;
    }

    // A picture is named by its plain name in the plug-in's own folder.
    std::string PictureFile(const Statement& s, const std::string& name) const {
        // Separators, a colon, a leading "~" and the two dot names are refused, so the joined path
        // names something directly in the folder. Whether the file exists, and where a link leads,
        // is checked by LoadTicketPlugin.
        const bool plain = !name.empty() && name != "." && name != ".." &&
                           name.find_first_of("/\\:") == std::string::npos && name[0] != '~';
        if (!plain) FailAt(s.Line, "the picture \"" + name + "\" is not a plain file name in the plug-in's folder");
        std::string path(folder_);
        // An empty folder gets no slash, since "/" before the name would point to the root.
        if (!path.empty() && path.back() != '/') path += '/';
        return path + name;
    }

    void Inside(int line, int x, int y, int w, int h) const {
        // Only the far edges need a test, as the values read are not negative. On a ticket 200
        // wide, x 150 with width 50 reaches 200 and fits; width 51 does not.
        if (x + w > p_.Width || y + h > p_.Height)
            FailAt(line, "the place " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + " x " +
                             std::to_string(h) + " lies outside the " + std::to_string(p_.Width) + " x " +
                             std::to_string(p_.Height) + " ticket");
    }

    // A sample of what a field can give, for checking a barcode when the plug-in is read.
    std::string Sample(TicketField field, int width) const {
        std::string digits;
        switch (field) {
            case TicketField::Date: return "12-31-2026";
            case TicketField::Time: return "23:59:59";
            // Only a QR code gets this far with a stop, so the sample tries Japanese text instead
            // of plain letters.
            case TicketField::Stop: return "停留所";
            // A barcode with {company} and no company in the file has already failed in `needs`,
            // which runs before CheckBarcode.
            case TicketField::Company: return p_.Companies.empty() ? "" : p_.Companies[0];
            // The highest number has the most digits and so stands for the widest data. It is
            // raised to at least 1 because this runs before Finish has asked for "highest-route".
            case TicketField::Route: digits = std::to_string(std::max(p_.HighestRoute, 1)); break;
            case TicketField::Ticket:
            // Ticket and row numbers are taken to run up to the last stop, so with "stops 1 120"
            // the sample is "120".
            case TicketField::Row: digits = std::to_string(std::max(p_.LastStop, 1)); break;
            case TicketField::Year: digits = "2026"; break;
            default: digits = "12"; break;
        }
        // Pads as the drawing does: a highest route of 45 in {route:4} gives "0045".
        if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
        return digits;
    }

    // Fills the data with samples, encodes it and measures the result, so data that does not fit
    // or cannot be encoded is reported when the plug-in is read and not at the first drawing.
    void CheckBarcode(const BarcodeItem& b, int line) const {
        std::string sample;
        for (const FieldPiece& piece : b.Data.Pieces) {
            sample += piece.Literal;
            if (!piece.Field) continue;
            // Tested before the encoding, so the message names the field instead of the character
            // that the symbology refused.
            if (!CanCarry(b.Kind, *piece.Field))
                FailAt(line, "a " + std::string(SymbologyName(b.Kind)) + " barcode cannot carry the field {" +
                                 std::string(FieldName(*piece.Field)) + "}");
            sample += Sample(*piece.Field, piece.Width);
        }
        const EncodedBarcode encoded = EncodeBarcode(b.Kind, sample);
        if (!encoded.Modules)
            FailAt(line, "the data \"" + sample + "\" cannot be written as " + std::string(SymbologyName(b.Kind)) +
                             ": " + encoded.Error);
        // The quiet zone lies on both sides. With 10 quiet modules a side, a code 100 modules wide
        // at 2 pixels a module needs (100 + 20) * 2 = 240 pixels.
        const int quiet = 2 * QuietModules(b.Kind);
        const int module = std::max(b.Module, 1);
        const int across = (encoded.Modules->Width + quiet) * module;
        // Only a matrix code has a height of its own; a bar code's bars take any height, so 0
        // passes in every box.
        const int down = IsMatrix(b.Kind) ? (encoded.Modules->Rows + quiet) * module : 0;
        if (across > b.At.W || down > b.At.H)
            FailAt(line, "the barcode does not fit its box: it needs " + std::to_string(across) + " x " +
                             std::to_string(std::max(down, 1)) + " pixels with its quiet zones at " +
                             std::to_string(module) + " pixel a module");
    }

    void CheckItem(const TicketItem& item, int line) const {
        // A field the drawing fills must be one the plug-in says it prints.
        const auto needs = [&](const FieldTemplate& fields) {
            using F = TicketField;
            const auto require = [&](bool printed, std::initializer_list<F> group, const char* what) {
                // The parts count with their whole: {month} alone needs "date" in "prints", and
                // {hour} needs "time".
                if (!printed && fields.UsesAnyOf(group))
                    FailAt(line, std::string("the drawing prints the ") + what + ", which \"prints\" does not name");
            };
            require(p_.PrintsDate, {F::Date, F::Year, F::Month, F::Day}, "date");
            require(p_.PrintsTime, {F::Time, F::Hour, F::Minute, F::Second}, "time");
            require(p_.PrintsRoute, {F::Route}, "route");
            require(p_.PrintsStop, {F::Stop}, "stop");
            // A company is not a word of "prints"; naming at least one company is what allows the
            // field.
            if (p_.Companies.empty() && fields.Uses(F::Company))
                FailAt(line, "the drawing prints {company}, but the plug-in names no company");
        };
        if (const auto* t = std::get_if<TextItem>(&item)) {
            Inside(line, t->At.X, t->At.Y, t->At.W, t->At.H);
            needs(t->Content);
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            // Makes a corner and a size from ends in either order: 90,10 to 20,10 becomes x 20, y
            // 10, width 70, height 0.
            Inside(line, std::min(l->X1, l->X2), std::min(l->Y1, l->Y2), std::abs(l->X2 - l->X1),
                   std::abs(l->Y2 - l->Y1));
        } else if (const auto* b = std::get_if<BoxItem>(&item)) {
            Inside(line, b->At.X, b->At.Y, b->At.W, b->At.H);
        } else if (const auto* c = std::get_if<BarcodeItem>(&item)) {
            Inside(line, c->At.X, c->At.Y, c->At.W, c->At.H);
            // Must come before CheckBarcode, whose samples take for granted that the fields used
            // are allowed.
            needs(c->Data);
            CheckBarcode(*c, line);
        } else if (const auto* p = std::get_if<PictureItem>(&item)) {
            // Only the place is tested here; the reader does not open the picture file.
            Inside(line, p->At.X, p->At.Y, p->At.W, p->At.H);
        }
    }

    std::string_view folder_;
    TicketPlugin p_;
    std::set<std::string> seen_;
    // The line of each item, at the same index as in p_.Items.
    std::vector<int> itemLines_;
    // Counts every remark, empty ones included, which the joined text could not tell.
    int remarkLines_ = 0;
    bool versionSeen_ = false;
    bool ended_ = false;
};

}  // namespace

int TicketPlugin::BarcodeCount() const {
    // Counted from the items on each call, so there is no stored number to keep in step.
    return static_cast<int>(std::count_if(Items.begin(), Items.end(),
                                          [](const TicketItem& i) { return std::holds_alternative<BarcodeItem>(i); }));
}

std::string PluginError::Describe() const {
    return Line > 0 ? "line " + std::to_string(Line) + ": " + Message : Message;
}

// Gives either a plug-in or the first fault, not both. Only PluginFault is caught, so other
// exceptions, such as running out of memory, pass on to the caller.
ReadPlugin ParseTicketPlugin(std::string_view bytes, std::string_view folder) {
    try {
        if (bytes.size() > kMaxPluginBytes)
            FailAt(0, "the file is larger than " + std::to_string(kMaxPluginBytes / 1024) + " KiB");
        PluginReader reader(folder);
        // Feeds the statements to the reader one by one. The line count it returns lets Finish
        // report a missing "end" at the last line.
        const int lines = SplitPluginText(bytes, WordLimits{kMaxLineBytes, kMaxTextBytes},
                                          [&reader](const Statement& statement) { reader.Take(statement); });
        return {reader.Finish(lines), {}};
    } catch (const PluginFault& fault) {
        return {std::nullopt, PluginError{fault.Line, fault.Message}};
    }
}

}  // namespace tenlio
