// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/editor_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValidator>
#include <filesystem>

#include "editor/gtfs_import_dialog.h"
#include "remote/remote_names.h"
#include "route_csv.h"
#include "sound/audio_engine.h"
#include "sound/speech_engine.h"
#include "sound/tape_adjust_dialog.h"
#include "support/cp932.h"
#include "support/file_io.h"

namespace tenlio {
namespace {

// Builds the main window of the route editor and carries out its commands on the one open
// document. Menu, table and dialog actions end in document_.Change, which makes an undoable step.
// The Changed signal then redraws the preview at once and the problem list after a short pause.
// folders_ is shared by the opening and saving paths, because a RouteFiles made from it and a
// route number says where a route lives. OpenRoute and NewRoute replace the open route without
// asking, so their callers must settle unsaved changes first. Questions and fault messages both
// pass through question_.
constexpr int kRecentFolders = 8;
// Upper limit of the three prompts for a route number: New route, Save as, and New in the route
// list. Their lower limit is 0. Routes picked from the folder's list are not checked against it
// here.
constexpr int kHighestRoute = 99999;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Refuses, as it is typed, a character that code page 932 cannot hold, and says why.
class Cp932Validator : public QValidator {
public:
    Cp932Validator(std::function<void(const QString&)> refused, QObject* parent)
        : QValidator(parent), refused_(std::move(refused)) {}
    // There is no Intermediate answer: a line edit drops input that is Invalid, so a keystroke or
    // a paste is taken whole or not at all. Since the text then simply stays as it was, the
    // callback is what tells the user why.
    State validate(QString& input, int&) const override {
        const QString why = MissingCp932(input);
        if (why.isEmpty()) return Acceptable;
        refused_(why);
        return Invalid;
    }

private:
    std::function<void(const QString&)> refused_;
};

// The editor of a stop name: refuses what code page 932 cannot hold and tells, as the name is
// typed, its byte count, whether it scrolls and the voice's reading.
class NameDelegate : public QStyledItemDelegate {
public:
    NameDelegate(EditorDocument& document, std::function<void(const QString&)> message, QObject* parent)
        : QStyledItemDelegate(parent), document_(document), message_(std::move(message)) {}
    // The stops table and the announcements table each use this delegate, hence the test for
    // either one's text column. The other columns get Qt's standard editor, without the validator
    // or the message.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != StopsModel::Name && index.column() != TapeModel::Text)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = new QLineEdit(parent);
        // The validator is a child of the line edit and goes when the cell editor is closed.
        edit->setValidator(new Cp932Validator(message_, edit));
        // textEdited is sent for the user's own edits and not for setText, so loading the cell's
        // present text into the editor shows no message. The byte count and reading appear from
        // the first keystroke.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
            const std::string utf8 = text.toStdString();
            // A name of 16 bytes gets only its count; from 17 bytes the note about scrolling is
            // added.
            const int bytes = LenB_ASCII(utf8);
            message_(QString("%1 bytes%2 · reading: %3")
                         .arg(bytes)
                         .arg(bytes > 16 ? ", scrolls on the board" : "")
                         .arg(Q(document_.Reading(utf8))));
        });
        return edit;
    }

private:
    EditorDocument& document_;
    std::function<void(const QString&)> message_;
};

// A single click only selects; editing starts with a key press, the edit key or a double click.
// The view does not take ownership of the model, so the model must be kept elsewhere, here as a
// member of the window.
QTableView* MakeTable(QAbstractItemModel& model, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setModel(&model);
    table->verticalHeader()->setDefaultSectionSize(22);
    table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    return table;
}

// Makes a relative path absolute and removes redundant "." and ".." parts, so the same folder
// reached by two spellings, such as "/data/x/../fares" and "/data/fares", is one entry among the
// recent folders. Symbolic links stay unresolved. An empty argument would give the working
// directory, so callers handle a cancelled folder dialog first.
QString DefaultFolderName(const QString& folder) { return QDir(folder).absolutePath(); }

}  // namespace

// The fares and child models cover the same columns, 1 to kFareCells, and differ in their last
// argument; the columns model takes the rest, kFareCells + 1 to kRouteColumns, which is 61 to 150.
// The body builds the views before it connects signals, because the connections and the slots use
// the pointers BuildViews sets.
EditorWindow::EditorWindow(std::optional<RouteSettings> settings, QWidget* parent)
    : QMainWindow(parent),
      settings_(std::move(settings)),
      stopsModel_(document_),
      faresModel_(document_, 1, kFareCells, false),
      childModel_(document_, 1, kFareCells, true),
      columnsModel_(document_, kFareCells + 1, kRouteColumns - kFareCells, false),
      tapeModel_(document_),
      readingsModel_(document_) {
    setObjectName("EditorWindow");
    // Runs a modal box and returns the button pressed. Ok alone means a fault report and gets the
    // warning icon; any other set of buttons is a question. Callers compare the answer with the
    // button that lets them go on, so closing the box counts as a refusal. The GTFS import dialog
    // is handed this same function.
    question_ = [this](const QString& title, const QString& text, int buttons) {
        QMessageBox box(buttons == QMessageBox::Ok ? QMessageBox::Warning : QMessageBox::Question, title, text,
                        QMessageBox::StandardButtons(buttons), this);
        return box.exec();
    };
    if (settings_) {
        // Indexed by the column number itself, so slot 0 stays empty and kRouteColumns + 1 slots
        // are needed. Settings for columns outside 1 to kRouteColumns are dropped, as they would
        // index past the end.
        std::vector<QString> purposes(kRouteColumns + 1);
        for (const auto& [column, purpose] : settings_->ColumnPurposes)
            if (column >= 1 && column <= kRouteColumns) purposes[size_t(column)] = Q(purpose);
        columnsModel_.SetColumnPurposes(purposes);
    }
    BuildViews();
    BuildMenus();
    // Each change restarts this timer, so a burst of changes rebuilds the problem list once, 150
    // ms after the last of them. Changes at 0, 100 and 200 ms give one rebuild at about 350 ms.
    problemTimer_.setSingleShot(true);
    problemTimer_.setInterval(150);
    connect(&problemTimer_, &QTimer::timeout, this, [this] { Refresh(0); });
    // The parts are bit flags. A fill from a fare rule sends Cells | Rule = 18, and 18 & 3 is not
    // zero, so the preview is drawn again; a change of announcements sends 4, and 4 & 3 is 0, so
    // it is left alone. The problem timer starts in both cases.
    connect(&document_, &EditorDocument::Changed, this, [this](int parts) {
        problemTimer_.start();
        if (parts & (EditorDocument::Stops | EditorDocument::Cells)) UpdatePreview();
    });
    connect(&document_, &EditorDocument::ModifiedChanged, this, [this] { UpdateTitle(); });
    // The element type is spelled out because the models are of different classes, and a plain
    // braced list of their addresses would have no common type to deduce. The three charts below
    // share one class and need no such help.
    for (DocumentTableModel* model : std::initializer_list<DocumentTableModel*>{
             &stopsModel_, &faresModel_, &columnsModel_, &tapeModel_, &readingsModel_})
        connect(model, &DocumentTableModel::Refused, this, [this](const QString& why) { Message(why); });
    for (FareChartView* view : {fares_, child_, columns_})
        connect(view, &FareChartView::Refused, this, [this](const QString& why) { Message(why); });
    resize(1280, 860);
    UpdateTitle();
    // The list is first filled directly, without waiting for the timer. Refresh ignores its
    // argument and always rebuilds the whole list.
    Refresh(EditorDocument::All);
}

// Defined here, where AudioEngine and SpeechEngine are complete types, as the deletion of audio_
// and speech_ needs.
EditorWindow::~EditorWindow() = default;

// --- The window's parts ---

void EditorWindow::BuildViews() {
    // The stops table comes first because the charts' selection handlers at the end of this method
    // steer it. Those connections are made to the selection models that setModel created, so
    // giving a view another model later would cut them.
    stops_ = MakeTable(stopsModel_, this);
    stops_->setObjectName("Stops");
    // A view does not own its delegate; the parent argument is what frees it together with the
    // table.
    stops_->setItemDelegate(new NameDelegate(
        document_, [this](const QString& m) { Message(m); }, stops_));
    stops_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The stop commands act on one stop, the current row, so more than one selected row would
    // promise something they do not do.
    stops_->setSelectionMode(QAbstractItemView::SingleSelection);
    // InternalMove keeps dragging within this table. A drop is handed to stopsModel_, which
    // decides how the route changes.
    stops_->setDragDropMode(QAbstractItemView::InternalMove);
    stops_->setDragEnabled(true);
    stops_->setAcceptDrops(true);
    stops_->setDropIndicatorShown(true);
    stops_->horizontalHeader()->setSectionResizeMode(StopsModel::Name, QHeaderView::Stretch);
    stops_->horizontalHeader()->setSectionResizeMode(StopsModel::Reading, QHeaderView::Stretch);
    stops_->setColumnWidth(StopsModel::Ticket, 56);
    stops_->setColumnWidth(StopsModel::Position, 76);
    stops_->setColumnWidth(StopsModel::Bytes, 48);
    stops_->setColumnWidth(StopsModel::Scrolls, 56);

    fares_ = new FareChartView(document_, faresModel_, this);
    fares_->setObjectName("Fares");
    child_ = new FareChartView(document_, childModel_, this);
    child_->setObjectName("ChildFares");
    columns_ = new FareChartView(document_, columnsModel_, this);
    columns_->setObjectName("Columns");
    columns_->horizontalHeader()->setMinimumHeight(36);

    // The order of the tabs matters: AnnounceEveryStop and GoToProblem select Announcements as tab
    // 3 and Readings as tab 4, counted from 0. A tab inserted before them must change those
    // numbers too.
    tabs_ = new QTabWidget(this);
    tabs_->addTab(fares_, "&Fares (tickets 1–60)");
    tabs_->addTab(child_, "C&hild fares");
    tabs_->addTab(columns_, "Col&umns 61–150");
    tabs_->addTab(TapePage(), "&Announcements");
    tabs_->addTab(ReadingsPage(), "&Readings");

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(stops_);
    splitter->addWidget(tabs_);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({500, 780});
    setCentralWidget(splitter);

    // The preview, its scroll area and the problem list are made without a parent because
    // setWidget takes ownership of them.
    preview_ = new BoardPreview;
    auto* previewArea = new QScrollArea;
    previewArea->setWidget(preview_);
    auto* previewDock = new QDockWidget("Board at the selected stop", this);
    previewDock->setObjectName("PreviewDock");
    previewDock->setWidget(previewArea);
    addDockWidget(Qt::BottomDockWidgetArea, previewDock);

    problems_ = new QListWidget;
    problems_->setObjectName("Problems");
    auto* problemDock = new QDockWidget("Problems", this);
    problemDock->setObjectName("ProblemDock");
    problemDock->setWidget(problems_);
    addDockWidget(Qt::BottomDockWidgetArea, problemDock);
    // Activation covers the keyboard and a click covers the mouse. Where one action sends both
    // signals, the second call goes to the same place again and changes nothing.
    connect(problems_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { GoToProblem(problems_->row(item)); });
    connect(problems_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { GoToProblem(problems_->row(item)); });

    // The preview follows the stop selected in the stops table or in a chart.
    connect(stops_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdatePreview(); });
    // Charts do not draw the preview themselves: a new row in a chart selects that stop in the
    // stops table, whose own currentChanged then updates the preview.
    for (FareChartView* view : {fares_, child_, columns_})
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
            // A row in a chart is a stop, so the row number carries over. Comparing first keeps a
            // move along one row from resetting the stops table's current column, and an invalid
            // index, as after a model reset, is passed over.
            if (now.isValid() && now.row() != SelectedStop()) stops_->setCurrentIndex(stopsModel_.index(now.row(), 0));
        });
}

// The toolbar is made before tape_ is set. That works because its actions read tape_ only when
// they are triggered.
QWidget* EditorWindow::TapePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QToolBar(page);
    bar->addAction("Add", this, &EditorWindow::AddAnnouncement);
    bar->addAction("Remove", this, &EditorWindow::RemoveAnnouncement);
    bar->addAction("Move up", this, [this] {
        const int row = tape_->currentIndex().row();
        // Row 0 has nothing above it, and the row is -1 when no announcement is current.
        if (row <= 0) return;
        document_.Change("Move announcement", EditorDocument::Tape,
                         [row](RouteDocument& d) { std::swap(d.Tape[size_t(row)], d.Tape[size_t(row - 1)]); });
        // The current row follows the moved entry, so pressing again moves the same one further:
        // from row 3 to 2, then to 1.
        tape_->setCurrentIndex(tapeModel_.index(row - 1, 0));
    });
    bar->addAction("Move down", this, [this] {
        const int row = tape_->currentIndex().row();
        // With 5 entries the last row is 4, and 4 + 1 >= 5 stops it from swapping past the end. No
        // current row gives -1 and stops here as well.
        if (row < 0 || row + 1 >= tapeModel_.rowCount()) return;
        document_.Change("Move announcement", EditorDocument::Tape,
                         [row](RouteDocument& d) { std::swap(d.Tape[size_t(row)], d.Tape[size_t(row + 1)]); });
        tape_->setCurrentIndex(tapeModel_.index(row + 1, 0));
    });
    bar->addAction("Announce every stop", this, &EditorWindow::AnnounceEveryStop);
    layout->addWidget(bar);
    tape_ = MakeTable(tapeModel_, page);
    tape_->setObjectName("Announcements");
    tape_->setItemDelegate(new NameDelegate(
        document_, [this](const QString& m) { Message(m); }, tape_));
    tape_->horizontalHeader()->setSectionResizeMode(TapeModel::Text, QHeaderView::Stretch);
    tape_->horizontalHeader()->setSectionResizeMode(TapeModel::Reading, QHeaderView::Stretch);
    tape_->setColumnWidth(TapeModel::StepFlag, 44);
    tape_->setColumnWidth(TapeModel::SoundFlag, 48);
    tape_->setColumnWidth(TapeModel::Speak, 32);
    // The cells of the Speak column work as buttons; a row of this table is the index of the entry
    // in the document's tape.
    connect(tape_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == TapeModel::Speak) Speak(index.row());
    });
    layout->addWidget(tape_);
    return page;
}

QWidget* EditorWindow::ReadingsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QToolBar(page);
    bar->addAction("Add", this, &EditorWindow::AddReading);
    bar->addAction("Remove", this, &EditorWindow::RemoveReading);
    layout->addWidget(bar);
    readings_ = MakeTable(readingsModel_, page);
    readings_->setObjectName("Readings");
    readings_->horizontalHeader()->setSectionResizeMode(ReadingsModel::Note, QHeaderView::Stretch);
    readings_->setColumnWidth(ReadingsModel::Written, 200);
    readings_->setColumnWidth(ReadingsModel::Reading, 240);
    layout->addWidget(readings_);
    return page;
}

void EditorWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&New route…", QKeySequence::New, this, [this] {
        // Without a fare folder there is nowhere for a route to live. Choosing one leads through
        // OpenFolder to the route list, which offers a new route itself.
        if (folders_.Fares.empty()) return ChooseFolder();
        bool ok = false;
        const int route = QInputDialog::getInt(this, "New route", "Route number:", 0, 0, kHighestRoute, 1, &ok);
        // Unsaved changes are asked about only after a number was given, so cancelling the prompt
        // leaves the open route untouched.
        if (ok && ConfirmDiscard()) NewRoute(route);
    });
    file->addAction("&Open folder…", QKeySequence::Open, this, &EditorWindow::ChooseFolder);
    file->addAction("Open &route…", QKeySequence("Ctrl+R"), this, &EditorWindow::ShowRouteList);
    recentMenu_ = file->addMenu("Recent &folders");
    UpdateRecentMenu();
    file->addAction("&Broadcast-data folder…", this, &EditorWindow::ChooseBroadcastFolder);
    file->addSeparator();
    file->addAction("&Save", QKeySequence::Save, this, [this] { Save(); });
    file->addAction("Save &as route…", QKeySequence::SaveAs, this, [this] { SaveAs(); });
    file->addAction("Re&vert", this, &EditorWindow::Revert);
    file->addSeparator();
    file->addAction("&Import route CSV…", this, &EditorWindow::ImportCsv);
    file->addAction("&Export route CSV…", this, &EditorWindow::ExportCsv);
    file->addAction("Import from &GTFS-JP…", this, &EditorWindow::ImportGtfs);
    file->addSeparator();
    // Quit closes the window instead of ending the application, so it passes through closeEvent
    // and its question about unsaved changes.
    file->addAction("&Quit", QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    // The undo stack keeps both actions enabled or disabled as steps come and go, and adds to
    // their text the name each step was given in Change or SetCells.
    QAction* undo = document_.UndoStack().createUndoAction(this, "&Undo");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = document_.UndoStack().createRedoAction(this, "&Redo");
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    // The chart a fill command works on: the one in the current tab, or the fares chart when the
    // tab shows announcements or readings. It is looked up on each use, since the tab changes
    // after the menu is built.
    const auto chart = [this]() -> FareChartView* {
        auto* view = qobject_cast<FareChartView*>(tabs_->currentWidget());
        return view ? view : fares_;
    };
    edit->addAction("Fill &down", QKeySequence("Ctrl+D"), this, [chart] { chart()->FillDown(); });
    edit->addAction("Fill r&ight", QKeySequence("Ctrl+Shift+R"), this, [chart] { chart()->FillRight(); });
    edit->addAction("Fill from fare &rule…", QKeySequence("Ctrl+Shift+F"), this, &EditorWindow::FillFromRule);

    QMenu* stops = menuBar()->addMenu("&Stops");
    stops->addAction("&Insert stop with a new ticket", QKeySequence("Ctrl+Shift+I"), this,
                     [this] { InsertStop(true); });
    stops->addAction("Insert stop &sharing the ticket", QKeySequence("Ctrl+Shift+J"), this,
                     [this] { InsertStop(false); });
    stops->addAction("&Duplicate stop", QKeySequence("Ctrl+Shift+D"), this, &EditorWindow::DuplicateStop);
    stops->addAction("De&lete stop", QKeySequence("Ctrl+Shift+Delete"), this, &EditorWindow::DeleteStop);
    stops->addAction("Move stop &up", QKeySequence("Ctrl+Shift+Up"), this, [this] { MoveStop(-1); });
    stops->addAction("Move stop do&wn", QKeySequence("Ctrl+Shift+Down"), this, [this] { MoveStop(+1); });
    stops->addSeparator();
    stops->addAction("Announce &every stop", QKeySequence("Ctrl+Shift+A"), this, &EditorWindow::AnnounceEveryStop);

    QMenu* route = menuBar()->addMenu("&Route");
    route->addAction("Show in the &simulator", QKeySequence("F9"), this, &EditorWindow::ShowInSimulator);
    // The voice's rate, pitch and volume for ▶, as the control panel's 調整 sets them for the tape.
    route->addAction("&Voice…", this, [this] {
        // Voice() has already reported the fault when it returns null, so the dialog is simply not
        // shown.
        if (SpeechEngine* voice = Voice()) TapeAdjustDialog(*voice, "音声の調節", this).exec();
    });
}

// --- Opening and saving ---

bool EditorWindow::ConfirmDiscard() {
    // True means the caller may replace or close the route. A document with neither files nor
    // stops holds nothing worth a question, even if it counts as modified.
    if (!document_.Modified() || (!document_.HasFiles() && document_.Route().Count() == 0)) return true;
    const int answer = question_("q58-editor",
                                 QString("Route %1 has changes that are not saved. Save them?")
                                     .arg(document_.HasFiles() ? document_.Files().Route() : 0),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // A save that fails, or a Save as that is cancelled, returns false here, so the caller stops
    // and the unsaved route stays open.
    if (answer == QMessageBox::Save) return Save();
    return answer == QMessageBox::Discard;
}

bool EditorWindow::OpenFolder(const QString& folder, std::optional<int> route) {
    if (!QFileInfo(folder).isDir()) {
        Fault("Open folder", QString("%1 is not a folder").arg(folder));
        return false;
    }
    // Asked before folders_ changes, because answering Save for a document without files runs
    // SaveAs, which writes into folders_.Fares. With the new folder already set, the old route
    // would land there.
    if (!ConfirmDiscard()) return false;
    folders_.Fares = DefaultFolderName(folder).toStdString();
    RememberFolder(Q(folders_.Fares));
    if (route) {
        // A route given by number is opened if its file exists and started as a new one if not.
        // Without a number the user picks from the list, and the folder counts as opened even if
        // that dialog is cancelled.
        if (std::filesystem::exists(RouteFiles(folders_, *route).RoutePath())) return OpenRoute(*route);
        NewRoute(*route);
        return true;
    }
    ShowRouteList();
    return true;
}

// Asks nothing about unsaved changes; callers have settled that before. The files are loaded
// before the document is touched, so a fault leaves the open route and its undo history as they
// were.
bool EditorWindow::OpenRoute(int route) {
    RouteFiles files(folders_, route);
    auto loaded = files.Load();
    if (auto* fault = std::get_if<FileFault>(&loaded)) {
        Fault("Open route", QString("Route %1 cannot be opened.\n\n%2").arg(route).arg(Q(Describe(*fault))));
        return false;
    }
    document_.Open(std::move(files), std::get<RouteDocument>(std::move(loaded)));
    // On a route without stops this index is invalid, which leaves no current row.
    stops_->setCurrentIndex(stopsModel_.index(0, 0));
    UpdateTitle();
    return true;
}

void EditorWindow::NewRoute(int route) {
    RouteFiles files(folders_, route);
    auto loaded = files.Load();  // the reading dictionary of the folder
    RouteDocument document;
    // Only the dictionary is taken from what was loaded; stops, fares and announcements start
    // empty. If loading fails the route still opens, with an empty dictionary.
    if (auto* read = std::get_if<RouteDocument>(&loaded)) document.Readings = read->Readings;
    document_.Open(std::move(files), std::move(document));
    UpdateTitle();
    Message(QString("New route %1: insert its stops with Ctrl+Shift+I").arg(route));
}

void EditorWindow::ImportGtfs() {
    if (!ConfirmDiscard()) return;
    // Only asks for a folder when none is known yet. Unlike OpenFolder it shows no route list, as
    // the route comes from the import. Cancelling leaves the open document alone.
    if (folders_.Fares.empty()) {
        const QString folder = QFileDialog::getExistingDirectory(this, "Fare-data folder of the imported route");
        if (folder.isEmpty()) return;
        folders_.Fares = DefaultFolderName(folder).toStdString();
        RememberFolder(Q(folders_.Fares));
    }
    GtfsImportDialog dialog(folders_, this);
    dialog.SetQuestion(question_);
    if (dialog.exec() != QDialog::Accepted) return;
    const int route = dialog.Route();
    document_.Open(dialog.TakeFiles(), dialog.TakeDocument());
    stops_->setCurrentIndex(stopsModel_.index(0, 0));
    UpdateTitle();
    Message(QString("Route %1 imported; it is written when you save").arg(route));
}

bool EditorWindow::Save() {
    if (!document_.HasFiles()) return SaveAs();
    // An edit in progress is committed first.
    if (QWidget* focus = QApplication::focusWidget(); focus && qobject_cast<QLineEdit*>(focus)) {
        // Taking the focus away makes the table's delegate commit the cell being typed, and
        // processing events lets whatever that queued run before the document is written. Without
        // this the saved file would miss the last edit.
        focus->clearFocus();
        QCoreApplication::processEvents();
    }
    if (auto fault = document_.Save()) {
        Fault("Save", QString("The route is not saved.\n\n%1").arg(Q(Describe(*fault))));
        return false;
    }
    Message(QString("Route %1 saved").arg(document_.Files().Route()));
    return true;
}

// Returns false when the folder, the number or the replacement is declined, or when writing fails.
// ConfirmDiscard relies on that to keep unsaved work open.
bool EditorWindow::SaveAs() {
    if (folders_.Fares.empty()) {
        const QString folder = QFileDialog::getExistingDirectory(this, "Fare-data folder");
        if (folder.isEmpty()) return false;
        folders_.Fares = folder.toStdString();
    }
    bool ok = false;
    const int route = QInputDialog::getInt(this, "Save as route",
                                           "Route number:", document_.HasFiles() ? document_.Files().Route() : 0, 0,
                                           kHighestRoute, 1, &ok);
    if (!ok) return false;
    const RouteFiles target(folders_, route);
    // Saving under the route's own number asks as well, since its file exists by then.
    if (std::filesystem::exists(target.RoutePath()) &&
        question_("Save as route", QString("Route %1 exists. Replace it?").arg(route),
                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // A document without files is first opened with the target's, so that saving finds files to
    // work from. Open takes the document by value, so passing it its own content hands over a copy
    // and not the object being replaced.
    if (!document_.HasFiles()) document_.Open(target.As(route), document_.Document());
    if (auto fault = document_.SaveAs(route)) {
        Fault("Save", QString("The route is not saved.\n\n%1").arg(Q(Describe(*fault))));
        return false;
    }
    UpdateTitle();
    return true;
}

// Reverting is opening the route again from its files. It asks its own question, because
// ConfirmDiscard would offer to save the very changes that are to go.
void EditorWindow::Revert() {
    if (!document_.HasFiles() || !document_.Modified()) return;
    if (question_("Revert", "Throw away the changes since the last save?", QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes)
        OpenRoute(document_.Files().Route());
}

void EditorWindow::ChooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, "Fare-data folder", Q(folders_.Fares));
    if (!folder.isEmpty()) OpenFolder(folder);
}

void EditorWindow::ChooseBroadcastFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, "Folder of the broadcast data and yomi.csv",
                                                             Q(folders_.BroadcastFolder()));
    if (folder.isEmpty()) return;
    // Picking the fare folder itself clears the separate broadcast folder instead of storing the
    // same path twice.
    folders_.Broadcast = folder.toStdString() == folders_.Fares ? std::string() : folder.toStdString();
    // The open route's RouteFiles was made with the earlier folders, so the route is loaded again
    // to use the new one.
    if (document_.HasFiles() && ConfirmDiscard()) OpenRoute(document_.Files().Route());
}

void EditorWindow::ShowRouteList() {
    // ChooseFolder comes back here through OpenFolder once a folder is set, so the list still
    // appears after the choice.
    if (folders_.Fares.empty()) return ChooseFolder();
    QDialog dialog(this);
    dialog.setWindowTitle("Routes in " + Q(folders_.Fares));
    auto* layout = new QVBoxLayout(&dialog);
    // Table row i shows routes[i], and the chosen row is used as an index into this vector at the
    // end. The table must therefore stay unsorted, or the wrong route would be opened.
    const auto routes = ListRoutes(folders_.Fares);
    auto* table = new QTableWidget(int(routes.size()), 4, &dialog);
    table->setObjectName("RouteList");
    table->setHorizontalHeaderLabels({"Route", "Stops", "From", "To"});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (size_t i = 0; i < routes.size(); ++i) {
        const RouteListing& r = routes[i];
        table->setItem(int(i), 0, new QTableWidgetItem(QString::number(r.Route)));
        table->setItem(int(i), 1, new QTableWidgetItem(r.Problem.empty() ? QString::number(r.Stops) : "—"));
        // A route that could not be listed properly keeps its row: a dash stands for its stop
        // count and the reason takes the place of the first stop's name.
        table->setItem(int(i), 2, new QTableWidgetItem(r.Problem.empty() ? Q(r.First) : Q(r.Problem)));
        table->setItem(int(i), 3, new QTableWidgetItem(Q(r.Last)));
    }
    table->resizeColumnsToContents();
    if (!routes.empty()) table->selectRow(0);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
    QPushButton* create = buttons->addButton("&New route…", QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    // New route and Open both end the dialog as accepted; this flag tells them apart. The button's
    // handler may capture it by reference because exec does not return until the dialog is closed.
    bool wantsNew = false;
    connect(create, &QPushButton::clicked, &dialog, [&] {
        wantsNew = true;
        dialog.accept();
    });
    dialog.resize(560, 420);
    if (dialog.exec() != QDialog::Accepted) return;
    if (wantsNew) {
        bool ok = false;
        const int route = QInputDialog::getInt(this, "New route", "Route number:", 0, 0, kHighestRoute, 1, &ok);
        if (ok && ConfirmDiscard()) NewRoute(route);
        return;
    }
    // The row is -1 when the folder has no routes, and then nothing is opened.
    const int row = table->currentRow();
    if (row >= 0 && ConfirmDiscard()) OpenRoute(routes[size_t(row)].Route);
}

void EditorWindow::ImportCsv() {
    const QString path = QFileDialog::getOpenFileName(this, "Import route CSV", Q(folders_.Fares), "Route CSV (*.csv)");
    if (path.isEmpty()) return;
    const auto bytes = ReadWholeFile(path.toStdString(), kMaxRouteCsvBytes);
    if (!bytes) return Fault("Import", path + " cannot be read");
    // The file is read and parsed in full before the document is touched, so a bad file makes no
    // undo step. A good one replaces the stops and fares only; announcements, readings and fare
    // rule stay. Undo brings the former route back, so there is no question about unsaved changes.
    auto route = ImportRouteCsv(*bytes);
    if (auto* why = std::get_if<std::string>(&route)) return Fault("Import", path + ": " + Q(*why));
    document_.Change("Import CSV", EditorDocument::Stops | EditorDocument::Cells,
                     [&](RouteDocument& d) { d.Route = std::get<RouteModel>(route); });
}

void EditorWindow::ExportCsv() {
    const QString path = QFileDialog::getSaveFileName(this, "Export route CSV", Q(folders_.Fares), "Route CSV (*.csv)");
    if (path.isEmpty()) return;
    std::string problem;
    const auto csv = ExportRouteCsv(document_.Route(), &problem);
    // A route that cannot be put into CSV stops here, before the chosen file is touched.
    if (!csv) return Fault("Export", Q(problem));
    // The result converts to true when the write failed, not when it succeeded.
    if (ReplaceFileAtomically(path.toStdString(), *csv)) Fault("Export", path + " cannot be written");
}

void EditorWindow::RememberFolder(const QString& folder) {
    QSettings settings("tenlio", "q58-editor");
    QStringList recent = settings.value("recentFolders").toStringList();
    // Removing the folder before putting it in front keeps it in the list once, newest first:
    // remembering C in A, B, C gives C, A, B. A ninth folder pushes out the oldest.
    recent.removeAll(folder);
    recent.prepend(folder);
    while (recent.size() > kRecentFolders)
        recent.removeLast();
    settings.setValue("recentFolders", recent);
    UpdateRecentMenu();
}

void EditorWindow::UpdateRecentMenu() {
    recentMenu_->clear();
    // Each action below captures its folder by value, since this list is gone when the menu is
    // used.
    const QStringList recent = QSettings("tenlio", "q58-editor").value("recentFolders").toStringList();
    for (const QString& folder : recent)
        recentMenu_->addAction(folder, this, [this, folder] { OpenFolder(folder); });
    recentMenu_->setEnabled(!recent.isEmpty());
}

// --- Editing ---

int EditorWindow::SelectedStop() const {
    // Falls back to stop 0 when the table has no current row, or one past the end of the route,
    // and gives -1 only for a route without stops. Callers must handle -1.
    const int row = stops_->currentIndex().row();
    return row >= 0 && row < document_.Route().Count() ? row : (document_.Route().Count() > 0 ? 0 : -1);
}

void EditorWindow::InsertStop(bool newTicket) {
    // The new stop goes after the selected one: with row 2 selected it becomes row 3. An empty
    // route gets it at row 0.
    const int at = document_.Route().Count() == 0 ? 0 : SelectedStop() + 1;
    document_.Change("Insert stop", EditorDocument::Stops | EditorDocument::Cells,
                     [&](RouteDocument& d) { d.Route.InsertStop(at, "", newTicket); });
    // The index can be made only after the change, when the model has the new row. The stop starts
    // with an empty name, so its editor is opened at once.
    const QModelIndex name = stopsModel_.index(at, StopsModel::Name);
    stops_->setFocus();
    stops_->setCurrentIndex(name);
    stops_->edit(name);
}

void EditorWindow::DeleteStop() {
    const int stop = SelectedStop();
    if (stop < 0) return;
    document_.Change("Delete stop", EditorDocument::Stops | EditorDocument::Cells,
                     [&](RouteDocument& d) { d.Route.RemoveStop(stop); });
    // Selects the stop that moved up into the gap, or the new last one. Deleting row 4 of 5 leaves
    // 4 stops, and min(4, 3) selects row 3. Deleting the only stop gives -1, an invalid index that
    // leaves no current row.
    stops_->setCurrentIndex(stopsModel_.index(std::min(stop, document_.Route().Count() - 1), 0));
}

void EditorWindow::DuplicateStop() {
    const int stop = SelectedStop();
    if (stop < 0) return;
    document_.Change("Duplicate stop", EditorDocument::Stops | EditorDocument::Cells,
                     [&](RouteDocument& d) { d.Route.DuplicateStop(stop); });
    stops_->setCurrentIndex(stopsModel_.index(stop + 1, 0));
}

void EditorWindow::MoveStop(int by) {
    const int stop = SelectedStop();
    const int to = stop + by;
    // stop needs its own test: in an empty route it is -1, and moving down would make `to` 0,
    // which is not negative.
    if (stop < 0 || to < 0 || to >= document_.Route().Count()) return;
    document_.Change("Move stop", EditorDocument::Stops | EditorDocument::Cells,
                     [&](RouteDocument& d) { d.Route.MoveStop(stop, to); });
    stops_->setCurrentIndex(stopsModel_.index(to, 0));
}

void EditorWindow::FillFromRule() {
    // A local copy of the document's rule, or a default one if it has none. The dialog's values go
    // into this copy, so the document keeps its rule until the chart has been worked out without
    // fault.
    FareRule rule = document_.Document().Rule.value_or(FareRule{});
    QDialog dialog(this);
    dialog.setObjectName("FareRuleDialog");
    dialog.setWindowTitle("Fill from a fare rule");
    auto* form = new QFormLayout(&dialog);
    auto* basis = new QComboBox(&dialog);
    // The order of these two items is relied on twice: index 0 is read and written as Zones, index
    // 1 as Kilometres.
    basis->addItems({"fare zones travelled", "kilometres travelled"});
    basis->setCurrentIndex(rule.Basis == FareBasis::Zones ? 0 : 1);
    auto* base = new QSpinBox(&dialog);
    base->setRange(0, 32767);
    base->setValue(rule.BaseFare);
    auto* bands = new QPlainTextEdit(&dialog);
    bands->setObjectName("Bands");
    bands->setTabChangesFocus(true);
    bands->setPlaceholderText("one band a line: from how far on, the fare (\"2 240\")");
    // One band a line, start and fare with a space between, the form in which the lines are read
    // back below. A band from 2 with fare 240 shows as "2 240".
    QString bandText;
    for (const FareBand& b : rule.Bands)
        bandText += QString("%1 %2\n").arg(b.From).arg(b.Fare);
    bands->setPlainText(bandText);
    bands->setFixedHeight(90);
    auto* stepAfter = new QDoubleSpinBox(&dialog);
    auto* stepSize = new QDoubleSpinBox(&dialog);
    auto* stepFare = new QSpinBox(&dialog);
    for (QDoubleSpinBox* box : {stepAfter, stepSize}) {
        box->setRange(0, 9999);
        box->setDecimals(2);
    }
    stepFare->setRange(0, 32767);
    stepAfter->setValue(rule.StepAfter);
    stepSize->setValue(rule.StepSize);
    stepFare->setValue(rule.StepFare);
    auto* steps = new QHBoxLayout;
    steps->addWidget(new QLabel("beyond"));
    steps->addWidget(stepAfter);
    steps->addWidget(new QLabel("each"));
    steps->addWidget(stepSize);
    steps->addWidget(new QLabel("started adds"));
    steps->addWidget(stepFare);
    auto* minimum = new QSpinBox(&dialog);
    minimum->setRange(0, 32767);
    minimum->setValue(rule.MinimumFare);
    auto* roundTo = new QSpinBox(&dialog);
    roundTo->setRange(1, 1000);
    roundTo->setValue(rule.RoundTo);
    auto* rounding = new QComboBox(&dialog);
    // The items must stand in the order of FareRounding's values, because the index is converted
    // straight to and from that type.
    rounding->addItems({"up", "to the nearest", "down"});
    rounding->setCurrentIndex(int(rule.Rounding));
    auto* round = new QHBoxLayout;
    round->addWidget(roundTo);
    round->addWidget(rounding);
    form->addRow("The fare goes by", basis);
    form->addRow("Fare (uniform fare, or for 0)", base);
    form->addRow("Bands", bands);
    form->addRow("Steps", steps);
    form->addRow("Minimum fare", minimum);
    form->addRow("Round to yen", round);
    form->addRow(
        new QLabel("Give each stop its zone or kilometres in the stops table (Zone / km).\n"
                   "The fare for ticket j at stop k is the fare for the distance between\n"
                   "the stop that issues ticket j and stop k."));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText("&Fill the chart");
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The widgets live outside the loop, so after a fault the same dialog opens again with what
    // was typed still in it. Cancel ends the loop without a change.
    while (dialog.exec() == QDialog::Accepted) {
        rule.Basis = basis->currentIndex() == 0 ? FareBasis::Zones : FareBasis::Kilometres;
        rule.BaseFare = base->value();
        rule.StepAfter = stepAfter->value();
        rule.StepSize = stepSize->value();
        rule.StepFare = stepFare->value();
        rule.MinimumFare = minimum->value();
        rule.RoundTo = roundTo->value();
        rule.Rounding = FareRounding(rounding->currentIndex());
        // The bands through the rule file's own reader, so the dialog and the file agree.
        std::string text;
        // Turns "2 240" into "band = 2 240". Empty lines are skipped, so the line number in a
        // fault counts only the lines that are left.
        for (const QString& line : bands->toPlainText().split('\n', Qt::SkipEmptyParts))
            text += "band = " + line.trimmed().toStdString() + "\n";
        const auto parsed = ParseFareRuleFile(text);
        if (auto* error = std::get_if<FareRuleError>(&parsed)) {
            Fault("Fare rule", QString("Band line %1: %2").arg(error->Line).arg(Q(error->Message)));
            continue;
        }
        // Only the bands are taken from the parsed text, which holds nothing else; the other
        // fields of that rule would overwrite the dialog's values.
        rule.Bands = std::get<FareRuleFile>(parsed).Rule.Bands;
        // The fares are worked out before Change is called, so a rule that cannot be applied
        // leaves no undo step.
        const auto chart = FaresFromRule(document_.Route(), rule);
        if (auto* why = std::get_if<std::string>(&chart)) {
            Fault("Fare rule", Q(*why));
            continue;
        }
        const auto& fares = std::get<0>(chart);
        // Rule and fares change in one step, so one undo takes back both. Tickets count from 1 in
        // the route and from 0 in the result: the fare for ticket 1 at stop k is fares[k][0].
        document_.Change("Fill from fare rule", EditorDocument::Cells | EditorDocument::Rule, [&](RouteDocument& d) {
            d.Rule = rule;
            for (int k = 0; k < d.Route.Count(); ++k)
                for (int j = 1; j <= kFareCells; ++j)
                    d.Route.SetColumn(k, j, fares[size_t(k)][size_t(j - 1)]);
        });
        break;
    }
}

void EditorWindow::AnnounceEveryStop() {
    const RouteModel& route = document_.Route();
    if (route.Count() < 2) return Message("A route needs at least 2 stops to announce them");
    if (!document_.Document().Tape.empty() &&
        question_("Announce every stop", "Replace the announcements with one for each stop?",
                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    std::vector<TapeEntry> tape;
    // The greeting names the last stop as the destination. The first stop gets no announcement of
    // its own, so the loop starts at 1. Stops A, B and C give three entries: the greeting with C,
    // "次は、Bです。" and "次は、終点、Cです。".
    tape.push_back(
        {"ご乗車ありがとうございます。このバスは、" + route.Stop(route.Count() - 1).Name + "行きです。", 0, 1});
    for (int k = 1; k < route.Count(); ++k) {
        const bool last = k + 1 == route.Count();
        tape.push_back({"次は、" + std::string(last ? "終点、" : "") + route.Stop(k).Name + "です。", 1, 1});
    }
    document_.Change("Announce every stop", EditorDocument::Tape, [&](RouteDocument& d) { d.Tape = tape; });
    tabs_->setCurrentIndex(3);
}

void EditorWindow::AddAnnouncement() {
    // Goes after the current announcement, or to the end when there is none.
    const int at = tape_->currentIndex().isValid() ? tape_->currentIndex().row() + 1 : tapeModel_.rowCount();
    document_.Change("Add announcement", EditorDocument::Tape, [at](RouteDocument& d) {
        d.Tape.insert(d.Tape.begin() + at, TapeEntry{"", 1, 1});
    });
    tape_->setCurrentIndex(tapeModel_.index(at, TapeModel::Text));
    tape_->edit(tape_->currentIndex());
}

void EditorWindow::RemoveAnnouncement() {
    const int row = tape_->currentIndex().row();
    if (row < 0) return;
    document_.Change("Remove announcement", EditorDocument::Tape,
                     [row](RouteDocument& d) { d.Tape.erase(d.Tape.begin() + row); });
}

void EditorWindow::AddReading() {
    bool ok = false;
    const QString written = QInputDialog::getText(this, "Add reading", "Written form:", QLineEdit::Normal, "", &ok);
    if (!ok || written.isEmpty()) return;
    // The prompt starts with the reading the voice already gives, so only what is wrong in it has
    // to be corrected.
    const QString reading = QInputDialog::getText(this, "Add reading", "Reading in katakana:", QLineEdit::Normal,
                                                  Q(document_.Reading(written.toStdString())), &ok);
    if (!ok) return;
    // The entry is tried on a copy first, because Set can refuse it. A refusal is then shown
    // without an undo step having been made.
    RouteDocument changed = document_.Document();
    if (auto problem = changed.Readings.Set(written.toStdString(), reading.toStdString()))
        return Fault("Add reading", Q(*problem));
    document_.Change("Add reading", EditorDocument::Readings, [&](RouteDocument& d) { d.Readings = changed.Readings; });
}

void EditorWindow::RemoveReading() {
    const int row = readings_->currentIndex().row();
    if (row < 0) return;
    // A row of the table is not a line of the dictionary, so the number is translated before
    // removing. GoToProblem makes the opposite translation with RowOf.
    const int line = readingsModel_.LineOf(row);
    document_.Change("Remove reading", EditorDocument::Readings,
                     [line](RouteDocument& d) { d.Readings.RemoveLine(line); });
}

// --- Speaking and the simulator ---

SpeechEngine* EditorWindow::Voice() {
    // The audio and speech engines are made on first use and kept. The speech engine works on
    // *audio_, so audio_ must exist first and last as long. If the voice cannot start, only
    // speech_ is dropped, and the next call tries again with the same audio engine.
    if (!speech_) {
        if (!audio_) audio_ = std::make_unique<AudioEngine>();
        speech_ = std::make_unique<SpeechEngine>(*audio_);
        if (!speech_->Create()) {
            speech_.reset();
            Fault("Speak", "The Japanese voice of espeak-ng cannot start");
            return nullptr;
        }
    }
    return speech_.get();
}

void EditorWindow::Speak(int entry) {
    if (entry < 0 || size_t(entry) >= document_.Document().Tape.size()) return;
    SpeechEngine* voice = Voice();
    if (!voice) return;
    // The dictionary is handed over before each announcement, so readings edited since the last
    // one are heard.
    voice->SetReadings(document_.Document().Readings.Entries());
    voice->Speak(document_.Document().Tape[size_t(entry)].Text);
}

void EditorWindow::ShowInSimulator() {
    if (document_.Route().Count() < 2) return Fault("Show in the simulator", "A route needs at least 2 stops");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kRemoteService))
        return Fault("Show in the simulator", "Q58 is not running (start it, then try again)");
    // The simulator is sent only a route and a section number, not the route's content, so unsaved
    // changes are written first. A save that fails or is cancelled ends the command.
    if (document_.Modified() && !Save()) return;
    // Compares the paths as text, with "." and ".." parts resolved and without looking at the
    // disk. A difference only brings a note; the reset goes ahead.
    if (settings_ && !settings_->FareFolder.empty() &&
        std::filesystem::path(settings_->FareFolder).lexically_normal() !=
            std::filesystem::path(folders_.Fares).lexically_normal())
        Message(QString("Note: Q58's fare-data folder is %1, not this folder").arg(Q(settings_->FareFolder)));
    const int route = document_.Files().Route();
    const int stop = std::max(SelectedStop(), 0);
    // A reset starts at a section; the last stop is reached from the one before it.
    const int section = std::min(stop + 1, document_.Route().Count() - 1);
    auto* panel = new QDBusInterface(kRemoteService, kRemotePath, kRemoteInterface, bus, this);
    // In milliseconds, so the reply may take two minutes. The call is asynchronous, and the editor
    // stays usable meanwhile.
    panel->setTimeout(120000);
    auto* watcher = new QDBusPendingCallWatcher(
        panel->asyncCall("Reset", QString::number(route), QString::number(std::min(section, kRouteSections))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, panel, watcher, stop, section] {
        const QDBusPendingReply<> reply = *watcher;
        if (reply.isError())
            Fault("Show in the simulator", "Q58 refused the reset:\n\n" + reply.error().message());
        else if (stop + 1 > section)
            panel->asyncCall("Next");
        // deleteLater, because this runs inside the watcher's own signal. The interface object
        // must live until here, as Next is sent through it.
        watcher->deleteLater();
        panel->deleteLater();
    });
    Message(QString("Q58 is reset to route %1 at stop %2").arg(route).arg(stop + 1));
}

// --- Keeping the views up to date ---

void EditorWindow::Refresh(int) {
    // Rows are added in the order of Problems(), and GoToProblem uses the row as an index into it.
    // Sorting or filtering the list would break that.
    problems_->clear();
    for (const RouteProblem& p : document_.Problems()) {
        auto* item = new QListWidgetItem(
            QString::fromUtf8(p.Level == RouteProblem::Severity::Error ? "✖ " : "⚠ ") + Q(p.Text), problems_);
        item->setForeground(p.Level == RouteProblem::Severity::Error ? QColor(0xB0, 0, 0) : QColor(0x90, 0x60, 0));
    }
}

void EditorWindow::GoToProblem(int row) {
    const auto& problems = document_.Problems();
    // The list is refreshed a moment after a change, so a clicked row may no longer exist among
    // the problems as they stand now.
    if (row < 0 || size_t(row) >= problems.size()) return;
    const RouteProblem& p = problems[size_t(row)];
    // What Row means depends on the place: a stop, an announcement, or a line of the reading
    // dictionary. A problem of the route as a whole has no cell to go to.
    switch (p.Where) {
        case RouteProblem::Place::Route: break;
        case RouteProblem::Place::Stop:
            stops_->setCurrentIndex(stopsModel_.index(p.Row, StopsModel::Name));
            stops_->setFocus();
            break;
        case RouteProblem::Place::Fare: {
            // Columns count from 1 over both charts, while each model starts at 0. Column 60 is
            // index 59 of the fares chart, and column 61 is index 0 of the other.
            FareChartView* view = p.Column <= kFareCells ? fares_ : columns_;
            const QModelIndex cell =
                view->model()->index(p.Row, p.Column - (p.Column <= kFareCells ? 1 : kFareCells + 1));
            // The tab is shown before the chart is given the focus, since a widget on a hidden tab
            // cannot take it.
            tabs_->setCurrentWidget(view);
            view->setCurrentIndex(cell);
            view->scrollTo(cell);
            view->setFocus();
            break;
        }
        case RouteProblem::Place::Announcement:
            tabs_->setCurrentIndex(3);
            tape_->setCurrentIndex(tapeModel_.index(p.Row, TapeModel::Text));
            tape_->setFocus();
            break;
        case RouteProblem::Place::Reading:
            tabs_->setCurrentIndex(4);
            readings_->setCurrentIndex(readingsModel_.index(readingsModel_.RowOf(p.Row), 0));
            readings_->setFocus();
            break;
    }
}

void EditorWindow::UpdatePreview() {
    // This is -1 for a route without stops and is passed on to the preview as it is.
    previewStop_ = SelectedStop();
    preview_->Show(document_.Route(), previewStop_);
}

void EditorWindow::UpdateTitle() {
    QString title = "路線エディタ q58-editor";
    // With files open the title reads like "Route 12 * — folder — 路線エディタ q58-editor", the star
    // standing for unsaved changes. Without files the program's name stands alone.
    if (document_.HasFiles())
        title = QString("Route %1%2 — %3 — %4")
                    .arg(document_.Files().Route())
                    .arg(document_.Modified() ? " *" : "")
                    .arg(Q(folders_.Fares))
                    .arg(title);
    setWindowTitle(title);
}

// Shown for 10 seconds, or until the next message replaces it.
void EditorWindow::Message(const QString& text) const { statusBar()->showMessage(text, 10000); }

// Ok as the only button makes question_ show a warning; the answer is of no interest.
void EditorWindow::Fault(const QString& title, const QString& text) { question_(title, text, QMessageBox::Ok); }

// Cancelling, or a save that does not succeed, keeps the window open.
void EditorWindow::closeEvent(QCloseEvent* event) {
    if (ConfirmDiscard())
        event->accept();
    else
        event->ignore();
}

}  // namespace tenlio
