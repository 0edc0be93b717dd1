// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/route_table_models.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QMimeData>

#include "components/chimei_layout.h"
#include "support/cp932.h"

namespace tenlio {
namespace {

// Shows the open document as Qt tables and turns edits in them into document changes. The models
// read their values from the document when a view asks, so there is no second copy to keep in
// step; the readings table alone holds a map from its rows to dictionary lines. An edit is checked
// first, then either refused with a reason through Refused or handed to Change or SetCells. The
// setters do not signal the views themselves: EditorDocument::Changed comes back to the handlers
// connected here, and these announce new data or reset the table.
constexpr char kStopMime[] = "application/x-tenlio-stop";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Parsed as int before the range test, so 40000 is turned down instead of wrapping to a negative
// number. Empty text and "1.5" give nothing too.
std::optional<int16_t> Int16(const QVariant& value) {
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    if (!ok || number < INT16_MIN || number > INT16_MAX) return std::nullopt;
    return int16_t(number);
}

}  // namespace

// `parts` is the mask of document parts that refresh the whole table; `cells` says whether the
// table also follows changes to single cells. The handler calls virtual methods such as rowCount,
// which is sound because it runs on a signal, after the derived model has been built.
DocumentTableModel::DocumentTableModel(EditorDocument& document, int parts, bool cells, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    connect(&document_, &EditorDocument::Changed, this, [this, parts, cells](int changed) {
        if (changed & parts) {
            // Rows that stay keep the views' current cell and open editors; others reset.
            if (rowCount() == shownRows_) {
                // An empty table has no valid corner indexes to announce, hence the test.
                if (shownRows_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
                // The row headers may hold document text, as the fare chart's stop names do, so
                // they are refreshed with the cells.
                emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount() - 1, 0));
            } else {
                // With another number of rows the views' indexes no longer fit, so they have to
                // start afresh.
                beginResetModel();
                endResetModel();
            }
        } else if (cells && (changed & EditorDocument::Cells) && rowCount() > 0) {
            // The range counts columns as the document does, so it is shifted by the table's first
            // column and cut to its width. In a table of 90 columns from 61, a change to columns
            // 50 to 70 gives left 0 and right 9. A range wholly outside the table ends with left
            // above right, and nothing is sent.
            const CellRange& range = document_.ChangedCells();
            const int first = FirstColumn();
            const int left = std::max(range.FirstColumn - first, 0);
            const int right = int(std::min<int64_t>(int64_t(range.LastColumn) - first, columnCount() - 1));
            if (left <= right)
                emit dataChanged(index(std::max(range.FirstStop, 0), left),
                                 index(std::min(range.LastStop, rowCount() - 1), right));
        }
        // Done on every change, even one that is not for this table, so the next comparison starts
        // from the current count.
        shownRows_ = rowCount();
    });
}

QString MissingCp932(const QString& text) {
    for (const QChar c : text) {
        // Characters outside the 16-bit range come as two surrogates. A half cannot be converted
        // alone, and code page 932 has no such characters, so the first half is refused and shown
        // as "?" with its own code.
        if (c.isSurrogate() || !EncodeCp932(QString(c).toStdString()))
            return QString("「%1」 (U+%2) has no code page 932 form, so the board and its files cannot hold it")
                .arg(c.isSurrogate() ? QString("?") : QString(c))
                .arg(c.unicode(), 4, 16, QChar('0'));
    }
    return {};
}

int ChildFare(int fare) {
    if (fare <= 0) return fare;
    // Halves with an odd yen rounded up, then rounds up to the next ten. 250 gives 125 and then
    // 130; 180 gives 90 and stays 90; 201 gives 101 and then 110.
    return (fare / 2 + fare % 2 + 9) / 10 * 10;
}

// --- Stops ---

StopsModel::StopsModel(EditorDocument& document, QObject* parent)
    : DocumentTableModel(document, EditorDocument::Stops | EditorDocument::Readings | EditorDocument::Rule, false,
                         parent) {}

// Qt asks for the children of a cell through the same method. A table has none, so a valid parent
// gets 0 here and in the other models.
int StopsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : document_.Route().Count(); }
int StopsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant StopsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    // Indexed by section, so the titles must stay in the order of the Column enum.
    static const char* const kTitles[] = {"Name", "Ticket", "Reading", "Zone / km", "Bytes", "Scrolls"};
    return kTitles[section];
}

Qt::ItemFlags StopsModel::flags(const QModelIndex& index) const {
    // The drop flag is set for an invalid index as well, which lets a stop be dropped on the empty
    // area below the rows.
    Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // Relies on the enum order: the columns up to Position can be edited, and those after it are
    // computed from the name.
    if (index.isValid() && index.column() <= Position) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant StopsModel::data(const QModelIndex& index, int role) const {
    const RouteStop& stop = document_.Route().Stop(index.row());
    auto& document = const_cast<EditorDocument&>(document_);
    // Zero or more when the dictionary has an entry for this name. That one result picks the
    // reading shown, its bold font and its tooltip, so the three agree.
    const int entry = document_.Document().Readings.Find(stop.Name);
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
            case Name: return Q(stop.Name);
            case Ticket: return stop.TicketNo;
            case Reading:
                return entry >= 0 ? Q(document_.Document().Readings.Lines()[size_t(entry)].Entry->Reading)
                                  : Q(document.Reading(stop.Name));
            case Position: return stop.Position ? QVariant(*stop.Position) : QVariant(QString());
            case Bytes: return LenB_ASCII(stop.Name);
            case Scrolls: return LayoutChimei(LenB_ASCII(stop.Name), true).Scrolls ? "scrolls" : "";
        }
    }
    if (role == Qt::FontRole && index.column() == Reading && entry >= 0) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ToolTipRole && index.column() == Reading)
        return entry >= 0 ? "From the reading dictionary (yomi.csv)" : "The voice's own reading; edit it to correct it";
    if (role == Qt::TextAlignmentRole && index.column() != Name && index.column() != Reading)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Returns true once a change has been handed to the document. A refused or needless edit returns
// false before the document is touched, so it leaves no undo step.
bool StopsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const int row = index.row();
    const QString text = value.toString();
    switch (index.column()) {
        case Name: {
            if (const QString why = MissingCp932(text); !why.isEmpty()) {
                emit Refused(why);
                return false;
            }
            document_.Change("Rename stop", EditorDocument::Stops,
                             [&](RouteDocument& d) { d.Route.SetName(row, text.toStdString()); });
            return true;
        }
        case Ticket: {
            // Any 16-bit number is accepted. A negative ticket, or one that falls from the stop
            // before, can be entered and is then reported by FindProblems.
            const auto ticket = Int16(value);
            if (!ticket) {
                emit Refused("A ticket number is a whole number from -32768 to 32767");
                return false;
            }
            document_.Change("Change ticket number", EditorDocument::Stops,
                             [&](RouteDocument& d) { d.Route.SetTicket(row, *ticket); });
            return true;
        }
        case Reading: {
            const std::string name = document_.Route().Stop(row).Name;
            std::optional<std::string> problem;
            // Set can fail, so it is tried on a copy, and the document receives the readings only
            // if it succeeds. Entries are found by name, so stops with the same name share the
            // correction.
            RouteDocument changed = document_.Document();
            // The voice's own reading typed back is no correction.
            const std::string reading = text.trimmed().toStdString();
            // This holds only while the name has no entry. Once it has one, typing the voice's
            // reading still goes to Set.
            const bool own = document_.Document().Readings.Find(name) < 0 && reading == document_.Reading(name);
            if (own) return false;
            problem = changed.Readings.Set(name, reading);
            if (problem) {
                emit Refused(Q("The reading cannot be kept: " + *problem));
                return false;
            }
            document_.Change("Change reading", EditorDocument::Readings,
                             [&](RouteDocument& d) { d.Readings = changed.Readings; });
            return true;
        }
        case Position: {
            // Stays without a value for empty text, which clears the position. That differs from
            // 0, which is kept as a number.
            std::optional<double> position;
            if (!text.trimmed().isEmpty()) {
                bool ok = false;
                position = text.trimmed().toDouble(&ok);
                if (!ok || *position < 0) {
                    emit Refused("A zone or distance is a number of 0 or more, or empty");
                    return false;
                }
            }
            document_.Change("Change zone", EditorDocument::Stops,
                             [&](RouteDocument& d) { d.Route.SetPosition(row, position); });
            return true;
        }
    }
    return false;
}

QStringList StopsModel::mimeTypes() const { return {kStopMime}; }

QMimeData* StopsModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    // Carries just the row of the first index, so one stop is moved per drag. The caller owns the
    // returned object.
    data->setData(kStopMime, QByteArray::number(indexes.front().row()));
    return data;
}

bool StopsModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent) {
    if (!data->hasFormat(kStopMime)) return false;
    const int from = data->data(kStopMime).toInt();
    // Qt gives a row for a drop between rows, a parent for a drop on a row, and neither for the
    // empty area, which means the end.
    int to = row >= 0 ? row : (parent.isValid() ? parent.row() : rowCount());
    // The target was counted with the dragged stop still in place. Moving stop 1 into the gap
    // before row 4 closes its old gap first, so it must land at 3.
    if (to > from) --to;
    if (from < 0 || from >= rowCount() || to == from) return false;
    // The Stops flag also refreshes the fare chart, whose rows follow the same stops.
    document_.Change("Move stop", EditorDocument::Stops | EditorDocument::Cells,
                     [&](RouteDocument& d) { d.Route.MoveStop(from, to); });
    return false;  // the model has moved the row itself; the view removes nothing
}

// --- The fare chart ---

FareChartModel::FareChartModel(EditorDocument& document, int first, int count, bool child, QObject* parent)
    : DocumentTableModel(document, EditorDocument::Stops, true, parent), first_(first), count_(count), child_(child) {}

int FareChartModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : document_.Route().Count();
}
int FareChartModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

void FareChartModel::SetColumnPurposes(std::vector<QString> purposes) {
    purposes_ = std::move(purposes);
    emit headerDataChanged(Qt::Horizontal, 0, count_ - 1);
}

QVariant FareChartModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) {
            const RouteStop& stop = document_.Route().Stop(section);
            return QString("%1 %2").arg(section + 1).arg(Q(stop.Name));
        }
        return {};
    }
    const int column = first_ + section;
    // Purposes are indexed by the document's column number, not by section. A list that is too
    // short just leaves the later columns without a purpose.
    const QString purpose = size_t(column) < purposes_.size() ? purposes_[size_t(column)] : QString();
    if (role == Qt::DisplayRole)
        return purpose.isEmpty() ? QString::number(column) : QString("%1\n%2").arg(column).arg(purpose);
    if (role == Qt::ToolTipRole)
        return column <= kFareCells ? QString("Ticket %1: the fare in fare cell %1").arg(column)
                                    : QString("Column %1%2").arg(column).arg(purpose.isEmpty() ? "" : ": " + purpose);
    return {};
}

Qt::ItemFlags FareChartModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!child_) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant FareChartModel::data(const QModelIndex& index, int role) const {
    const int column = first_ + index.column();
    const int value = document_.Route().Stop(index.row()).Column(column);
    const bool chart = column <= kFareCells;
    // Columns past the fare cells belong to no ticket, so they count as issued and are not greyed.
    const bool issued = !chart || document_.Route().Issued(index.row(), column);
    switch (role) {
        case Qt::DisplayRole: {
            // The child fare is worked out for display alone; the colours and the edit role go by
            // the stored value.
            const int shown = child_ ? ChildFare(value) : value;
            // The dot replaces only a zero. A fare entered for a ticket not yet issued stays
            // visible, and CheckFares warns of it.
            if (chart && !issued && value == 0) return QString("·");
            return shown == -1 ? QString("−1") : QString::number(shown);
        }
        case Qt::EditRole: return value;
        case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (!issued) return QBrush(QColor(0xE4, 0xE4, 0xE4));
            return {};
        case Qt::ForegroundRole:
            if (value == -1) return QBrush(QColor(0x20, 0x50, 0xC0));
            if (value == 0) return QBrush(QColor(0x90, 0x90, 0x90));
            // These are the limits CheckFares reports as errors. Columns past the chart may hold
            // any value without turning red.
            if (chart && (value > 9999 || value < -1)) return QBrush(QColor(0xC0, 0x00, 0x00));
            return {};
        case Qt::ToolTipRole:
            if (chart && !issued) return QString("Ticket %1 is not issued yet at this stop").arg(column);
            if (value == -1) return QString("-1: shown as the cell's zero mode says");
            return {};
    }
    return {};
}

bool FareChartModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || child_ || !index.isValid()) return false;
    // Clearing a cell stores 0, while other text that is no number is refused. The child table is
    // turned away above as well as in flags, since setData can be called without an editor.
    const auto number = value.toString().trimmed().isEmpty() ? std::optional<int16_t>(0) : Int16(value);
    if (!number) {
        emit Refused(QString("「%1」 is not a whole number from -32768 to 32767").arg(value.toString()));
        return false;
    }
    // The table's column becomes the document's: the third column of a table that starts at 61 is
    // column 63.
    document_.SetCells("Edit fare", {{index.row(), first_ + index.column(), *number}});
    return true;
}

// --- Announcements ---

std::vector<int> StepsReached(const std::vector<TapeEntry>& tape, int stops) {
    std::vector<int> reached;
    int at = 0;
    for (const TapeEntry& entry : tape) {
        // The route begins at stop 0, so the first step reaches 1, and steps past the last stop
        // reach nothing. With 3 stops, flags 1, 0, 1, 1 give 1, -1, 2, -1.
        if (entry.StepFlag == 1 && at + 1 < stops) {
            reached.push_back(++at);
        } else {
            reached.push_back(-1);
        }
    }
    return reached;
}

// Stops are in the mask because the Reaches column shows their names and depends on their number;
// Readings, because the Reading column shows how the text is read.
TapeModel::TapeModel(EditorDocument& document, QObject* parent)
    : DocumentTableModel(document, EditorDocument::Tape | EditorDocument::Stops | EditorDocument::Readings, false,
                         parent) {}

int TapeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(document_.Document().Tape.size());
}
int TapeModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TapeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    static const char* const kTitles[] = {"Text", "Step", "Sound", "Reaches", "Reading", ""};
    return kTitles[section];
}

Qt::ItemFlags TapeModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() <= SoundFlag) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TapeModel::data(const QModelIndex& index, int role) const {
    const TapeEntry& entry = document_.Document().Tape.at(size_t(index.row()));
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
            case Text: return Q(entry.Text);
            case StepFlag: return entry.StepFlag;
            case SoundFlag: return entry.SoundFlag;
            case Reaches: {
                // Where a step leads depends on all the entries before it, so the whole tape is
                // walked for each cell of this column.
                const int stop =
                    StepsReached(document_.Document().Tape, document_.Route().Count())[size_t(index.row())];
                if (stop < 0) return QString();
                return QString("%1 %2").arg(stop + 1).arg(Q(document_.Route().Stop(stop).Name));
            }
            case Reading: return Q(const_cast<EditorDocument&>(document_).Reading(entry.Text));
            case Speak: return QString("▶");
        }
    }
    if (role == Qt::ToolTipRole) {
        if (index.column() == StepFlag) return "1: the fares step one stop along with this announcement";
        if (index.column() == SoundFlag) return "1, 2, 3: the pre-broadcast sound of that flag plays first";
        if (index.column() == Speak) return "Speak it with the project's voice";
    }
    if (role == Qt::TextAlignmentRole && index.column() == Speak) return int(Qt::AlignCenter);
    return {};
}

bool TapeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const size_t row = size_t(index.row());
    if (index.column() == Text) {
        const QString text = value.toString();
        if (const QString why = MissingCp932(text); !why.isEmpty()) {
            emit Refused(why);
            return false;
        }
        document_.Change("Edit announcement", EditorDocument::Tape,
                         [&](RouteDocument& d) { d.Tape[row].Text = text.toStdString(); });
        return true;
    }
    // Any column but Text and StepFlag is taken as SoundFlag here, so callers must keep to the
    // columns that flags marks as editable.
    const auto flag = Int16(value);
    if (!flag) {
        emit Refused("A flag is a whole number from -32768 to 32767");
        return false;
    }
    document_.Change("Edit announcement", EditorDocument::Tape, [&](RouteDocument& d) {
        (index.column() == StepFlag ? d.Tape[row].StepFlag : d.Tape[row].SoundFlag) = *flag;
    });
    return true;
}

// --- The reading dictionary ---

ReadingsModel::ReadingsModel(EditorDocument& document, QObject* parent)
    : DocumentTableModel(document, 0, false, parent) {
    // The base class gets an empty mask, so its handler never refreshes this table. The rows need
    // the line map rebuilt as part of the reset, which the handler below does.
    Rebuild();
    // Rebuilt before the reset ends, so the views ask for the new rows.
    connect(&document_, &EditorDocument::Changed, this, [this](int parts) {
        if (!(parts & EditorDocument::Readings)) return;
        // Resets even when the number of rows is unchanged, because the same row may now stand for
        // another line.
        beginResetModel();
        Rebuild();
        endResetModel();
    });
}

void ReadingsModel::Rebuild() {
    lines_.clear();
    const auto& lines = document_.Document().Readings.Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Entry || !lines[i].Problem.empty()) lines_.push_back(int(i));
}

// The reverse of LineOf, for a line number such as the Row of a reading problem. A line the table
// leaves out gives -1.
int ReadingsModel::RowOf(int line) const {
    const auto found = std::find(lines_.begin(), lines_.end(), line);
    return found == lines_.end() ? -1 : int(found - lines_.begin());
}

int ReadingsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.size()); }
int ReadingsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ReadingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // The header shows the line's number in the dictionary, counted from 1, so it matches the
    // number in the problem texts and may jump between rows.
    if (orientation == Qt::Vertical) return LineOf(section) + 1;
    static const char* const kTitles[] = {"Written", "Reading", "Note"};
    return kTitles[section];
}

Qt::ItemFlags ReadingsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() != Note) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ReadingsModel::data(const QModelIndex& index, int role) const {
    const ReadingFile::Line& line = document_.Document().Readings.Lines().at(size_t(LineOf(index.row())));
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // A skipped line has no entry to show, so its two text cells stay blank and the note gives the
    // reason. They can still be edited.
    if (!line.Entry) return index.column() == Note ? Q("skipped: " + line.Problem) : QVariant();
    switch (index.column()) {
        case Written: return Q(line.Entry->Written);
        case Reading: return Q(line.Entry->Reading);
    }
    return {};
}

bool ReadingsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const int line = LineOf(index.row());
    const ReadingFile::Line& old = document_.Document().Readings.Lines().at(size_t(line));
    // An edit on a skipped line starts from an empty entry, with just the typed field filled in.
    // SetLine then decides whether that can be kept.
    ReadingEntry entry = old.Entry.value_or(ReadingEntry{});
    (index.column() == Written ? entry.Written : entry.Reading) = value.toString().toStdString();
    RouteDocument changed = document_.Document();
    // Emptying both fields removes the line, and the lines after it move up. The row and line
    // numbers held here are stale once Change has run.
    if (entry.Written.empty() && entry.Reading.empty()) {
        changed.Readings.RemoveLine(line);
    } else if (auto problem = changed.Readings.SetLine(line, entry)) {
        emit Refused(Q("The entry cannot be kept: " + *problem));
        return false;
    }
    document_.Change("Edit reading", EditorDocument::Readings,
                     [&](RouteDocument& d) { d.Readings = changed.Readings; });
    return true;
}

}  // namespace tenlio
