// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// File ▸ Import from GTFS-JP: a feed (a zip archive or a folder), one of its routes, one of the
// route's stop patterns, a preview of its stops and what the import makes of its fares, and the
// route number of the new route. The feed is read, and a trip's stops streamed, on a thread of
// the dialog's own, one job at a time, so the window stays responsive on a large feed.
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editor/gtfs_import.h"
#include "editor/route_document.h"
#include "gtfs/gtfs_feed.h"
#include "gtfs/route_import.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;

namespace tenlio {

class GtfsImportDialog : public QDialog {
    Q_OBJECT

public:
    // The message boxes the dialog shows (as QMessageBox::question takes them); tests answer them.
    using Question = std::function<int(const QString& title, const QString& text, int buttons)>;

    // The new route goes into these folders.
    explicit GtfsImportDialog(RouteFolders folders, QWidget* parent = nullptr);
    ~GtfsImportDialog() override;

    void SetQuestion(Question question) { question_ = std::move(question); }
    // Reads the feed at `path` in the background; the routes appear when it is read.
    void ReadFeed(const QString& path);

    // After the dialog is accepted: the new route's files (nothing written yet) and its contents.
    RouteFiles TakeFiles() { return std::move(*files_); }
    RouteDocument TakeDocument() { return std::move(document_); }
    int Route() const;
    // What the import says of the pattern shown.
    QString Notes() const;

    void accept() override;

private:
    struct FeedResult {
        int Generation = 0;
        std::shared_ptr<gtfs::Feed> Feed;
        std::vector<gtfs::StopPattern> Patterns;
        QString Problem;
    };
    struct TripResult {
        int Generation = 0;
        std::optional<gtfs::ImportedRoute> Route;
        QString Problem;
    };

    void ChooseZip();
    void ChooseFolder();
    void FeedRead();
    void ShowPatterns();
    void PreviewPattern();
    void TripRead();
    void ShowStatus(const QString& text, bool problem = false);
    QString StopName(uint32_t index) const;

    RouteFolders folders_;
    ReadingFile readings_;     // the folder's reading dictionary
    QString readingsProblem_;  // why it cannot be read; the import is refused then
    Question question_;

    QLineEdit* path_ = nullptr;
    QLabel* status_ = nullptr;
    QComboBox* routes_ = nullptr;
    QTableWidget* patterns_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QSpinBox* number_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;

    std::shared_ptr<gtfs::Feed> feed_;
    std::vector<std::string> feedWarnings_;
    std::vector<gtfs::StopPattern> stopPatterns_;
    std::optional<gtfs::ImportedRoute> imported_;
    std::optional<GtfsRouteImport> previewImport_;
    std::optional<RouteFiles> files_;
    RouteDocument document_;
    int feedGeneration_ = 0, tripGeneration_ = 0;

    QFutureWatcher<FeedResult> feedWatcher_;
    QFutureWatcher<TripResult> tripWatcher_;
    // Last, so that it is the first to go: it waits for a job still running.
    QThreadPool pool_;
};

}  // namespace tenlio
