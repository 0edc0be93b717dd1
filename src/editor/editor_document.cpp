// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/editor_document.h"

#include <QUndoCommand>

#include "sound/reading.h"

namespace tenlio {

// A change of any kind: the document before and after it.
class DocumentCommand : public QUndoCommand {
public:
    // Both documents are whole copies owned by the command, so undo and redo do not depend on the
    // steps between.
    DocumentCommand(EditorDocument& owner, const QString& text, int parts, RouteDocument before, RouteDocument after)
        : QUndoCommand(text), owner_(owner), parts_(parts), before_(std::move(before)), after_(std::move(after)) {}
    // Pushing a command calls redo at once, so this also makes the change the first time.
    void redo() override { owner_.Replace(after_, parts_); }
    void undo() override { owner_.Replace(before_, parts_); }

private:
    EditorDocument& owner_;
    int parts_;
    RouteDocument before_, after_;
};

// Cells of the stops' columns: only what changed, so a keystroke costs no copy of the route.
class CellsCommand : public QUndoCommand {
public:
    CellsCommand(EditorDocument& owner, const QString& text, std::vector<CellEdit> before, std::vector<CellEdit> after)
        : QUndoCommand(text), owner_(owner), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override { Apply(after_); }
    void undo() override { Apply(before_); }

private:
    void Apply(const std::vector<CellEdit>& cells) {
        // An empty range to grow from: the first cell replaces all four limits. Cells at stop 2,
        // column 5 and stop 4, column 3 give stops 2 to 4 and columns 3 to 5.
        CellRange range{INT_MAX, -1, INT_MAX, -1};
        for (const CellEdit& c : cells) {
            owner_.document_.Route.SetColumn(c.Stop, c.Column, c.Value);
            range = {std::min(range.FirstStop, c.Stop), std::max(range.LastStop, c.Stop),
                     std::min(range.FirstColumn, c.Column), std::max(range.LastColumn, c.Column)};
        }
        // The range is set just for the length of the notification, so a receiver must read it
        // while handling the signal; afterwards it is back to the default.
        owner_.changedCells_ = range;
        owner_.Notify(EditorDocument::Cells);
        owner_.changedCells_ = CellRange{};
    }
    EditorDocument& owner_;
    std::vector<CellEdit> before_, after_;
};

EditorDocument::EditorDocument(QObject* parent) : QObject(parent), reading_(std::make_unique<ReadingConverter>()) {
    reading_->SetDictionary({});
}

// Defined here because unique_ptr needs the complete ReadingConverter to delete it.
EditorDocument::~EditorDocument() = default;

void EditorDocument::Open(RouteFiles files, RouteDocument document) {
    files_ = std::move(files);
    // The old commands hold the previous route's contents; undoing one after the switch would
    // bring those into the new document.
    undo_.clear();
    // files_ is already the new one, so the modified state found in Notify compares the document
    // with its own files.
    Replace(document, All);
}

// A document without files counts as modified, as there is nothing saved to compare it with.
bool EditorDocument::Modified() const { return !files_ || files_->Differs(document_); }

std::optional<FileFault> EditorDocument::Save() {
    // files_ must be set by an earlier Open, since it is dereferenced without a check.
    auto fault = files_->Save(document_);
    // Part 0 sends no Changed signal but still brings the modified state up to date.
    Notify(0);
    return fault;
}

std::optional<FileFault> EditorDocument::SaveAs(int route) {
    // Works on a separate RouteFiles, so files_ keeps naming the old route if the new route file
    // could not be written.
    RouteFiles files = files_->As(route);
    auto fault = files.Save(document_);
    // The route file written, the route is that route from now on.
    if (!fault || files.RouteFileExists()) files_ = std::move(files);
    Notify(0);
    return fault;
}

void EditorDocument::SetCells(const QString& text, std::vector<CellEdit> cells) {
    std::vector<CellEdit> before, after;
    for (const CellEdit& c : cells) {
        if (c.Stop < 0 || c.Stop >= Route().Count() || c.Column < 1 || c.Column > kRouteColumns) continue;
        const int16_t old = Route().Stop(c.Stop).Column(c.Column);
        // Unchanged cells are dropped, so retyping the same value adds no undo step.
        if (old == c.Value) continue;
        before.push_back({c.Stop, c.Column, old});
        after.push_back(c);
    }
    // Pushing would discard the steps that can still be redone, so an edit without effect must not
    // get that far.
    if (after.empty()) return;
    // Undo restores in reverse, so a cell given twice comes back to its first value.
    std::reverse(before.begin(), before.end());
    undo_.push(new CellsCommand(*this, text, std::move(before), std::move(after)));
}

void EditorDocument::Change(const QString& text, int parts, const std::function<void(RouteDocument&)>& edit) {
    // The edit runs on a copy; document_ itself changes when the pushed command calls Replace.
    RouteDocument after = document_;
    edit(after);
    if (after == document_) return;
    undo_.push(new DocumentCommand(*this, text, parts, document_, std::move(after)));
}

void EditorDocument::Replace(const RouteDocument& document, int parts) {
    // Compared before the assignment below, after which both sides would be equal. All forces the
    // reload even for equal readings.
    const bool readings = !(document.Readings == document_.Readings) || parts == All;
    document_ = document;
    if (readings) {
        reading_->SetDictionary(document_.Readings.Entries());
        // Cached results were made with the old dictionary and would be wrong under the new one.
        readings_.clear();
    }
    Notify(parts);
}

void EditorDocument::Notify(int parts) {
    // Dropped before the signals go out, so a receiver that calls Problems gets a fresh list.
    problems_.reset();
    if (parts != 0) emit Changed(parts);
    if (const bool modified = Modified(); modified != modified_) {
        // Stored before the signal, so a nested Notify from a receiver does not report the same
        // change again.
        modified_ = modified;
        emit ModifiedChanged(modified);
    }
}

// Reads each text once and keeps the result. The reference must not be held across a Replace that
// clears readings_.
const EditorDocument::Said& EditorDocument::Spoken(const std::string& text) {
    auto found = readings_.find(text);
    if (found == readings_.end()) {
        Said said;
        // Without an available converter both parts stay empty, and that empty result is cached as
        // well.
        if (reading_->Available()) {
            const SpokenReading spoken = reading_->Read(text);
            said.Reading = spoken.Text();
            for (const std::string& word : spoken.Unread)
                said.Unread += (said.Unread.empty() ? "" : "、") + word;
        }
        found = readings_.emplace(text, std::move(said)).first;
    }
    return found->second;
}

std::string EditorDocument::Reading(const std::string& text) { return Spoken(text).Reading; }

const std::vector<RouteProblem>& EditorDocument::Problems() {
    if (!problems_) {
        UnreadPart unread;
        // With no converter, unread stays an empty function and FindProblems receives it as such.
        if (reading_->Available()) unread = [this](const std::string& text) { return Spoken(text).Unread; };
        problems_ = FindProblems(document_, unread);
    }
    // The list is kept until the next Notify resets it, so the reference must not be held past a
    // change or a save.
    return *problems_;
}

}  // namespace tenlio
