// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The open route of the editor's window: the route document, its files, and every change to it
// as a step of one QUndoStack. The tables and the preview read it and are told what changed.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/route_document.h"
#include "editor/route_problems.h"

namespace tenlio {

class ReadingConverter;

// Stops and columns (1 to 150) that a change of cells touched, bounds included.
struct CellRange {
    int FirstStop = 0, LastStop = INT_MAX;
    int FirstColumn = 1, LastColumn = INT_MAX;
};

// One cell of the stops' columns: column 1 to 150.
struct CellEdit {
    int Stop = 0;
    int Column = 1;
    int16_t Value = 0;
};

class EditorDocument : public QObject {
    Q_OBJECT

public:
    // What a change touched, for the views to redraw no more than they must.
    enum Part { Stops = 1, Cells = 2, Tape = 4, Readings = 8, Rule = 16, All = 31 };

    explicit EditorDocument(QObject* parent = nullptr);
    ~EditorDocument() override;

    const RouteDocument& Document() const { return document_; }
    const RouteModel& Route() const { return document_.Route; }
    QUndoStack& UndoStack() { return undo_; }

    // The route opened from its files, or a new one for them; the undo history starts anew.
    void Open(RouteFiles files, RouteDocument document);
    bool HasFiles() const { return files_.has_value(); }
    const RouteFiles& Files() const { return *files_; }
    // Saves what changed; the fault when a file could not be written (the route stays unsaved).
    std::optional<FileFault> Save();
    // Saves under another route number of the same folders.
    std::optional<FileFault> SaveAs(int route);
    // True when a save would write something.
    bool Modified() const;

    // Sets cells as one undoable step. Cells whose value does not change are left out; nothing
    // at all changes no step.
    void SetCells(const QString& text, std::vector<CellEdit> cells);
    // Any other change as one undoable step: `edit` changes the document.
    void Change(const QString& text, int parts, const std::function<void(RouteDocument&)>& edit);

    // While Changed is sent for cells: the cells changed (every cell after any other change).
    const CellRange& ChangedCells() const { return changedCells_; }

    // The reading the voice gives the text, with the reading dictionary's entries.
    std::string Reading(const std::string& text);
    // The problems as they stand.
    const std::vector<RouteProblem>& Problems();

signals:
    void Changed(int parts);
    void ModifiedChanged(bool modified);

private:
    friend class DocumentCommand;
    friend class CellsCommand;
    void Replace(const RouteDocument& document, int parts);
    void Notify(int parts);

    RouteDocument document_;
    std::optional<RouteFiles> files_;
    QUndoStack undo_;
    std::unique_ptr<ReadingConverter> reading_;
    // What the voice makes of a text with the current dictionary: its reading, and the words it
    // cannot say.
    struct Said {
        std::string Reading, Unread;
    };
    const Said& Spoken(const std::string& text);
    std::map<std::string, Said> readings_;
    std::optional<std::vector<RouteProblem>> problems_;
    bool modified_ = false;
    CellRange changedCells_;
};

}  // namespace tenlio
