// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor's tables over the open route: the stops, the fare chart (and its child fares and the
// columns past the chart), the announcements and the reading dictionary. Each edit goes to the
// document as an undoable step.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "editor/editor_document.h"

namespace tenlio {

// Why a name or text cannot be written in code page 932: the first character without a form in
// it; empty when every character has one.
QString MissingCp932(const QString& text);

// A table over the document: reset when a change touches its parts, told of its cells when
// only cells changed.
class DocumentTableModel : public QAbstractTableModel {
    Q_OBJECT

signals:
    // A refused edit, with the reason.
    void Refused(const QString& why);

protected:
    DocumentTableModel(EditorDocument& document, int parts, bool cells, QObject* parent);
    // The first of the stops' columns the table shows (its tables of cells start elsewhere).
    virtual int FirstColumn() const { return 1; }
    int shownRows_ = 0;  // the rows the views know of
    EditorDocument& document_;
};

class StopsModel : public DocumentTableModel {
    Q_OBJECT

public:
    enum Column { Name, Ticket, Reading, Position, Bytes, Scrolls, ColumnCount };
    explicit StopsModel(EditorDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The drag of a row onto another moves the stop.
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
};

class FareChartModel : public DocumentTableModel {
    Q_OBJECT

public:
    // Columns `first` to `first + count - 1` of each stop; `child` shows the child fares, read only.
    FareChartModel(EditorDocument& document, int first, int count, bool child, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    int FirstColumn() const override { return first_; }
    bool ReadOnly() const { return child_; }
    // What each column is for, shown under its number (from the settings in use).
    void SetColumnPurposes(std::vector<QString> purposes);

private:
    int first_, count_;
    bool child_;
    std::vector<QString> purposes_;  // by column from 1
};

// A child fare as the board's note gives it: half, rounded up to 10 yen; 0 and -1 as they are.
int ChildFare(int fare);

class TapeModel : public DocumentTableModel {
    Q_OBJECT

public:
    enum Column { Text, StepFlag, SoundFlag, Reaches, Reading, Speak, ColumnCount };
    explicit TapeModel(EditorDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
};

// The stop each announcement's step reaches (from 0), from the first stop on; -1 for an entry
// that does not step.
std::vector<int> StepsReached(const std::vector<TapeEntry>& tape, int stops);

class ReadingsModel : public DocumentTableModel {
    Q_OBJECT

public:
    enum Column { Written, Reading, Note, ColumnCount };
    explicit ReadingsModel(EditorDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The dictionary line of a row of the table.
    int LineOf(int row) const { return lines_.at(size_t(row)); }
    int RowOf(int line) const;

private:
    void Rebuild();
    std::vector<int> lines_;  // the lines shown: entries and the lines the voice skips
};

}  // namespace tenlio
