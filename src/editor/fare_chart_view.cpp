// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/fare_chart_view.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace tenlio {
namespace {

// A cell's editor: a line that takes a whole number of 16 bits; an empty one is 0.
class FareDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* edit = new QLineEdit(parent);
        // The line edit is the validator's parent, so the validator goes when the editor does. The
        // range is that of the int16_t a fare cell is stored in.
        edit->setValidator(new QIntValidator(INT16_MIN, INT16_MAX, edit));
        edit->setAlignment(Qt::AlignRight);
        edit->setFrame(false);
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The text goes over as it was typed; turning it into a number is left to the model's
        // setData.
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }
};

}  // namespace

// Just one trailing line end is dropped, so "1\t2\n\n" gives two rows: the cells 1 and 2, then a
// row with one empty cell.
std::vector<std::vector<QString>> TabSeparatedCells(const QString& text) {
    QString body = text;
    body.replace("\r\n", "\n");
    if (body.endsWith('\n')) body.chop(1);
    std::vector<std::vector<QString>> cells;
    // Splitting an empty text would still give one empty cell, which Paste would read as a 0 to
    // write.
    if (body.isEmpty()) return cells;
    for (const QString& line : body.split('\n')) {
        auto& row = cells.emplace_back();
        // Splitting comes before trimming, so a tab at the end of a line still counts as a
        // further, empty cell.
        for (const QString& cell : line.split('\t'))
            row.push_back(cell.trimmed());
    }
    return cells;
}

// The view keeps references to the document and the model and owns neither, so both must outlive
// it.
FareChartView::FareChartView(EditorDocument& document, FareChartModel& model, QWidget* parent)
    : QTableView(parent), document_(document), model_(model) {
    setModel(&model_);
    // setItemDelegate does not take ownership; the parent given here is what deletes the delegate.
    setItemDelegate(new FareDelegate(this));
    // A contiguous selection is a full rectangle, so the four edges from SelectionBounds describe
    // it exactly and the edits can run over everything between them.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    horizontalHeader()->setDefaultSectionSize(52);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(model.ReadOnly() ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                           QAbstractItemView::EditKeyPressed);
}

// Without a selection the current cell stands in as a range of one. On false the four outputs are
// left unset and must not be read.
bool FareChartView::SelectionBounds(int& top, int& left, int& bottom, int& right) const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) return false;
        top = bottom = current.row();
        left = right = current.column();
        return true;
    }
    // These start values lie outside the table, so the first index replaces all four.
    top = left = INT_MAX;
    bottom = right = -1;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    return true;
}

// Each row ends in a line feed, which TabSeparatedCells drops again, so a copied range pastes back
// in the same shape.
QString FareChartView::SelectionText() const {
    int top, left, bottom, right;
    if (!SelectionBounds(top, left, bottom, right)) return {};
    QString text;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (c > left) text += '\t';
            text += QString::number(model_.data(model_.index(r, c), Qt::EditRole).toInt());
        }
        text += '\n';
    }
    return text;
}

void FareChartView::Copy() const { QApplication::clipboard()->setText(SelectionText()); }

// A null result means either pasted or nothing to paste. The edits are gathered first and reach
// the document in one call at the end, so a refused cell leaves the chart as it was.
std::optional<QString> FareChartView::Paste(const QString& text) {
    if (model_.ReadOnly()) return QString("The child fares are read only");
    const auto cells = TabSeparatedCells(text);
    int top, left, bottom, right;
    if (cells.empty() || !SelectionBounds(top, left, bottom, right)) return std::nullopt;
    // One cell takes its extent from the selection: over 3 rows and 2 columns it makes 6 edits. A
    // larger text takes its extent from its own lines and uses just the top left corner of the
    // selection.
    const bool single = cells.size() == 1 && cells[0].size() == 1;
    std::vector<CellEdit> edits;
    const int first = model_.FirstColumn();
    const int rows = single ? bottom - top + 1 : int(cells.size());
    // What would fall past the last row or column is dropped unread: 5 lines pasted at row 8 of a
    // 10-row table write rows 8 and 9.
    for (int r = 0; r < rows && top + r < model_.rowCount(); ++r) {
        const auto& line = cells[single ? 0 : size_t(r)];
        const int columns = single ? right - left + 1 : int(line.size());
        for (int c = 0; c < columns && left + c < model_.columnCount(); ++c) {
            const QString& cell = line[single ? 0 : size_t(c)];
            // An empty cell counts as valid and skips toInt, which would report failure for it.
            bool ok = cell.isEmpty();
            const int value = ok ? 0 : cell.toInt(&ok);
            if (!ok || value < INT16_MIN || value > INT16_MAX)
                return QString("Nothing pasted: 「%1」 on line %2 is not a whole number from -32768 to 32767")
                    .arg(cell)
                    .arg(r + 1);
            // The model counts columns from its own first one and the document from the route's,
            // hence the added FirstColumn.
            edits.push_back({top + r, first + left + c, int16_t(value)});
        }
    }
    document_.SetCells("Paste", std::move(edits));
    return std::nullopt;
}

void FareChartView::PasteClipboard() {
    if (auto why = Paste(QApplication::clipboard()->text())) emit Refused(*why);
}

void FareChartView::Clear() {
    if (model_.ReadOnly()) return;
    int top, left, bottom, right;
    if (!SelectionBounds(top, left, bottom, right)) return;
    std::vector<CellEdit> edits;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            edits.push_back({r, model_.FirstColumn() + c, 0});
    document_.SetCells("Clear", std::move(edits));
}

void FareChartView::Fill(bool down) {
    if (model_.ReadOnly()) return;
    int top, left, bottom, right;
    if (!SelectionBounds(top, left, bottom, right)) return;
    std::vector<CellEdit> edits;
    const RouteModel& route = document_.Route();
    const int first = model_.FirstColumn();
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            // The route does not change until SetCells below, so each read sees the old values.
            // Filling down over rows 2 to 4 gives all three the values of row 2; the source row is
            // written back unchanged.
            const int16_t value = route.Stop(down ? top : r).Column(first + (down ? c : left));
            edits.push_back({r, first + c, value});
        }
    document_.SetCells(down ? "Fill down" : "Fill right", std::move(edits));
}

void FareChartView::FillDown() { Fill(true); }
void FareChartView::FillRight() { Fill(false); }

void FareChartView::keyPressEvent(QKeyEvent* event) {
    // While a cell is being edited these keys are not taken for the whole selection.
    if (state() != QAbstractItemView::EditingState) {
        if (event->matches(QKeySequence::Copy)) return Copy();
        if (event->matches(QKeySequence::Paste)) return PasteClipboard();
        if (event->matches(QKeySequence::Cut)) {
            // The copy must come first, or the clipboard would receive the zeros Clear writes. In
            // a read-only chart Clear does nothing, so cutting there just copies.
            Copy();
            return Clear();
        }
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) return Clear();
    }
    QTableView::keyPressEvent(event);
}

}  // namespace tenlio
