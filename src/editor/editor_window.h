// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The route editor's window: the stops, the fare chart with its child fares and the columns past
// it, the announcements, the reading dictionary, the problems and a preview of the board, over one
// open route of a fare-data folder.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QTableView>
#include <QTimer>
#include <memory>
#include <optional>

#include "editor/board_preview.h"
#include "editor/editor_document.h"
#include "editor/fare_chart_view.h"
#include "editor/route_table_models.h"
#include "editor/settings_columns.h"

class QTabWidget;

namespace tenlio {

class AudioEngine;
class SpeechEngine;

class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    // `settings`: the simulator's settings, for what the columns are for and where it reads.
    explicit EditorWindow(std::optional<RouteSettings> settings = std::nullopt, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Opens the folder: the list of its routes, or the route straight away. False with the reason
    // shown when it cannot.
    bool OpenFolder(const QString& folder, std::optional<int> route = std::nullopt);
    bool OpenRoute(int route);
    void NewRoute(int route);
    bool Save();

    EditorDocument& Document() { return document_; }
    FareChartView& FareChart() { return *fares_; }
    QTableView& StopsTable() { return *stops_; }
    BoardPreview& Preview() { return *preview_; }
    QListWidget& ProblemList() { return *problems_; }
    // The stop the preview shows (from 0), the selected one.
    int SelectedStop() const;

    // The message boxes the window shows; tests answer them.
    using Question = std::function<int(const QString& title, const QString& text, int buttons)>;
    void SetQuestion(Question question) { question_ = std::move(question); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildViews();
    QWidget* TapePage();
    QWidget* ReadingsPage();
    // Asks before unsaved changes are lost; false when the user keeps them.
    bool ConfirmDiscard();
    bool SaveAs();
    void Revert();
    void ChooseFolder();
    void ChooseBroadcastFolder();
    void ShowRouteList();
    void ImportCsv();
    void ExportCsv();
    void ImportGtfs();
    void FillFromRule();
    void ShowInSimulator();
    void Speak(int entry);
    // The voice of ▶, started at its first use; null when it cannot start.
    SpeechEngine* Voice();
    void AnnounceEveryStop();
    void InsertStop(bool newTicket);
    void DeleteStop();
    void DuplicateStop();
    void MoveStop(int by);
    void AddAnnouncement();
    void RemoveAnnouncement();
    void AddReading();
    void RemoveReading();
    void GoToProblem(int row);
    void Refresh(int parts);
    void UpdateTitle();
    void UpdatePreview();
    void RememberFolder(const QString& folder);
    void UpdateRecentMenu();
    void Message(const QString& text) const;
    void Fault(const QString& title, const QString& text);

    EditorDocument document_;
    std::optional<RouteSettings> settings_;
    RouteFolders folders_;
    StopsModel stopsModel_;
    FareChartModel faresModel_, childModel_, columnsModel_;
    TapeModel tapeModel_;
    ReadingsModel readingsModel_;

    QTableView* stops_ = nullptr;
    FareChartView* fares_ = nullptr;
    FareChartView* child_ = nullptr;
    FareChartView* columns_ = nullptr;
    QTableView* tape_ = nullptr;
    QTableView* readings_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    BoardPreview* preview_ = nullptr;
    QListWidget* problems_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QTimer problemTimer_;
    Question question_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<SpeechEngine> speech_;
    int previewStop_ = -1;
};

}  // namespace tenlio
