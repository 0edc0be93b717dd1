// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A table of the stops' columns edited as in a spreadsheet: typing replaces a cell, Delete empties
// the selection, copy and paste carry ranges as tab-separated text (to and from a spreadsheet),
// and fill down / fill right copy the first row or column of the selection over the rest. Every
// edit is one undoable step.
#pragma once

#include <QString>
#include <QTableView>
#include <vector>

#include "editor/editor_document.h"
#include "editor/route_table_models.h"

namespace tenlio {

// The cells of tab-separated text: rows by line, cells by tab; a trailing line end is no row.
std::vector<std::vector<QString>> TabSeparatedCells(const QString& text);

class FareChartView : public QTableView {
    Q_OBJECT

public:
    FareChartView(EditorDocument& document, FareChartModel& model, QWidget* parent = nullptr);

    QString SelectionText() const;
    // Pastes the text at the current cell (a single cell pasted over a selection fills it);
    // the reason when a cell of the text is not a number.
    std::optional<QString> Paste(const QString& text);
    void Copy() const;
    void PasteClipboard();
    void Clear();
    void FillDown();
    void FillRight();

signals:
    void Refused(const QString& why);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The selection's bounds in model rows and columns; false when nothing is selected.
    bool SelectionBounds(int& top, int& left, int& bottom, int& right) const;
    void Fill(bool down);

    EditorDocument& document_;
    FareChartModel& model_;
};

}  // namespace tenlio
