// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/gtfs_import_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <filesystem>
#include <set>

namespace tenlio {
namespace {

// The top of the number field's range. The constructor uses the number above it, which cannot be
// chosen there, to read the folder's dictionary.
constexpr int kHighestRouteNumber = 99999;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The tables are for choosing and reading: cells cannot be edited, and a click selects one whole
// row, which is why PreviewPattern looks at the first selected row alone.
QTableWidget* Table(const QString& name, const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The row must exist already, so callers insert it or set the row count first. The table takes
// ownership of the items.
void SetRow(QTableWidget* table, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c)
        table->setItem(row, c, new QTableWidgetItem(cells[c]));
}

// The first route number from 1 on that the folder has no route file for.
int FreeRouteNumber(const RouteFolders& folders) {
    std::set<int> taken;
    for (const RouteListing& route : ListRoutes(folders.Fares))
        taken.insert(route.Route);
    // With 1, 2 and 4 taken this gives 3. If no number is free it ends at the highest one, which
    // is then taken, and accept asks before that route is replaced.
    int number = 1;
    while (taken.contains(number) && number < kHighestRouteNumber)
        ++number;
    return number;
}

}  // namespace

GtfsImportDialog::GtfsImportDialog(RouteFolders folders, QWidget* parent)
    : QDialog(parent), folders_(std::move(folders)) {
    setWindowTitle("Import from GTFS-JP");
    pool_.setMaxThreadCount(1);  // one job on a feed at a time: its files are read in turn
    // The answer is the pressed button as an int, which accept compares with Yes.
    question_ = [this](const QString& title, const QString& text, int buttons) {
        return int(QMessageBox::question(this, title, text, QMessageBox::StandardButtons(buttons)));
    };

    auto* layout = new QVBoxLayout(this);
    auto* feedRow = new QHBoxLayout;
    path_ = new QLineEdit(this);
    path_->setObjectName("FeedPath");
    path_->setPlaceholderText("A GTFS-JP feed: a .zip archive or a folder of its .txt files");
    auto* zip = new QPushButton("&Zip archive…", this);
    zip->setObjectName("ChooseZip");
    auto* folder = new QPushButton("&Folder…", this);
    folder->setObjectName("ChooseFeedFolder");
    auto* read = new QPushButton("&Read", this);
    read->setObjectName("ReadFeed");
    read->setAutoDefault(false);
    feedRow->addWidget(new QLabel("Feed:", this));
    feedRow->addWidget(path_, 1);
    feedRow->addWidget(zip);
    feedRow->addWidget(folder);
    feedRow->addWidget(read);
    layout->addLayout(feedRow);

    status_ = new QLabel("Choose a feed.", this);
    status_->setObjectName("Status");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);

    auto* routeRow = new QFormLayout;
    routes_ = new QComboBox(this);
    routes_->setObjectName("Routes");
    routeRow->addRow("&Route of the feed:", routes_);
    layout->addLayout(routeRow);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    patterns_ = Table("Patterns", {"Headsign", "Trips", "Stops", "First stop", "Last stop", "First trip"}, splitter);
    preview_ = Table("Preview", {"Stop", "Ticket", "Zone", "Reading", "Name in the feed"}, splitter);
    notes_ = new QPlainTextEdit(splitter);
    notes_->setObjectName("Notes");
    notes_->setReadOnly(true);
    notes_->setPlaceholderText("What the import makes of the pattern's names, readings and fares");
    splitter->addWidget(patterns_);
    splitter->addWidget(preview_);
    splitter->addWidget(notes_);
    layout->addWidget(splitter, 1);

    auto* bottom = new QFormLayout;
    number_ = new QSpinBox(this);
    number_->setObjectName("RouteNumber");
    number_->setRange(0, kHighestRouteNumber);
    number_->setValue(FreeRouteNumber(folders_));
    bottom->addRow("Import as route &number:", number_);
    layout->addLayout(bottom);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName("Buttons");
    buttons_->button(QDialogButtonBox::Ok)->setText("&Import");
    // Import stays disabled until TripRead has a trip to import. ReadFeed, ShowPatterns and
    // PreviewPattern disable it again as soon as the shown trip no longer holds.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    layout->addWidget(buttons_);
    resize(820, 640);

    // The folder's reading dictionary: the feed's readings join it. A route number without a
    // route file reads the dictionary alone.
    auto loaded = RouteFiles(folders_, kHighestRouteNumber + 1).Load();
    // A dictionary that cannot be read does not close the dialog: feeds and trips can still be
    // looked at, but readingsProblem_ keeps Import disabled and is shown in the notes.
    if (auto* document = std::get_if<RouteDocument>(&loaded))
        readings_ = std::move(document->Readings);
    else
        readingsProblem_ = Q(Describe(std::get<FileFault>(loaded)));

    connect(zip, &QPushButton::clicked, this, &GtfsImportDialog::ChooseZip);
    connect(folder, &QPushButton::clicked, this, &GtfsImportDialog::ChooseFolder);
    connect(read, &QPushButton::clicked, this, [this] { ReadFeed(path_->text()); });
    connect(path_, &QLineEdit::returnPressed, this, [this] { ReadFeed(path_->text()); });
    connect(routes_, &QComboBox::currentIndexChanged, this, &GtfsImportDialog::ShowPatterns);
    connect(patterns_, &QTableWidget::itemSelectionChanged, this, &GtfsImportDialog::PreviewPattern);
    // Both watchers report to the dialog's own thread, so FeedRead and TripRead may touch the
    // widgets, which the jobs themselves must not do.
    connect(&feedWatcher_, &QFutureWatcher<FeedResult>::finished, this, &GtfsImportDialog::FeedRead);
    connect(&tripWatcher_, &QFutureWatcher<TripResult>::finished, this, &GtfsImportDialog::TripRead);
    connect(buttons_, &QDialogButtonBox::accepted, this, &GtfsImportDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &GtfsImportDialog::reject);
}

// A job cannot be stopped halfway, so destroying the dialog while a feed is being read takes until
// that job ends.
GtfsImportDialog::~GtfsImportDialog() { pool_.waitForDone(); }

int GtfsImportDialog::Route() const { return number_->value(); }

QString GtfsImportDialog::Notes() const { return notes_->toPlainText(); }

void GtfsImportDialog::ShowStatus(const QString& text, bool problem) {
    status_->setText(text);
    status_->setStyleSheet(problem ? "color: #b00020; font-weight: bold" : "");
}

// Starts in the folder of the path entered so far. A cancelled choice gives an empty path and
// leaves the current feed and preview as they are.
void GtfsImportDialog::ChooseZip() {
    const QString path = QFileDialog::getOpenFileName(this, "GTFS-JP feed", QFileInfo(path_->text()).path(),
                                                      "GTFS-JP feeds (*.zip);;All files (*)");
    if (path.isEmpty()) return;
    path_->setText(path);
    ReadFeed(path);
}

void GtfsImportDialog::ChooseFolder() {
    const QString path = QFileDialog::getExistingDirectory(this, "Folder of a GTFS-JP feed", path_->text());
    if (path.isEmpty()) return;
    path_->setText(path);
    ReadFeed(path);
}

// Drops what is shown of the feed before, then reads the new one on the worker; FeedRead takes up
// the result. The state is cleared first, so a feed that fails to read leaves no old routes or
// trip to import.
void GtfsImportDialog::ReadFeed(const QString& path) {
    if (path.isEmpty()) return;
    if (path_->text() != path) path_->setText(path);
    // Starting a new read does not stop an earlier one. Its result carries the older number, and
    // FeedRead drops it.
    const int generation = ++feedGeneration_;
    ++tripGeneration_;  // a pattern of the feed before is no longer shown
    feed_.reset();
    feedWarnings_.clear();
    stopPatterns_.clear();
    imported_.reset();
    previewImport_.reset();
    {
        // Clearing the list would otherwise signal a change of route and run ShowPatterns in the
        // middle of the reset.
        const QSignalBlocker blocker(routes_);
        routes_->clear();
    }
    patterns_->setRowCount(0);
    preview_->setRowCount(0);
    notes_->clear();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    ShowStatus(QString("Reading %1 and the stop patterns of its trips…").arg(path));
    const std::string feedPath = path.toStdString();
    // The job captures copies of the number and the path and not the dialog, so it shares no
    // members with the thread that shows the widgets.
    feedWatcher_.setFuture(QtConcurrent::run(&pool_, [generation, feedPath] {
        FeedResult result;
        result.Generation = generation;
        auto read = gtfs::Feed::Read(feedPath);
        if (auto* problem = std::get_if<gtfs::FeedProblem>(&read)) {
            result.Problem = Q(problem->Describe());
            return result;
        }
        // Shared, because a trip job may still be using the feed when the dialog lets go of it for
        // another one.
        result.Feed = std::make_shared<gtfs::Feed>(std::move(std::get<gtfs::Feed>(read)));
        auto patterns = result.Feed->Patterns();
        if (auto* problem = std::get_if<gtfs::FeedProblem>(&patterns)) {
            result.Problem = Q(problem->Describe());
            // FeedRead tells failure by the null feed, so a feed whose patterns cannot be read is
            // dropped as well.
            result.Feed.reset();
        } else {
            result.Patterns = std::move(std::get<std::vector<gtfs::StopPattern>>(patterns));
        }
        return result;
    }));
}

void GtfsImportDialog::FeedRead() {
    FeedResult result = feedWatcher_.result();
    if (result.Generation != feedGeneration_) return;
    if (!result.Feed) {
        ShowStatus("The feed cannot be read: " + result.Problem, true);
        return;
    }
    feed_ = std::move(result.Feed);
    stopPatterns_ = std::move(result.Patterns);
    // As the feed was read: streaming a trip's stops adds to the feed's warnings on the worker.
    feedWarnings_ = feed_->Warnings;
    // Routes without a stop pattern are left out of the list, since choosing one would show an
    // empty table.
    std::set<std::string> withPatterns;
    for (const gtfs::StopPattern& pattern : stopPatterns_)
        withPatterns.insert(pattern.RouteId);
    {
        // The first item added becomes the current one and would signal that before the list is
        // complete. The signal is held back, and ShowPatterns is called once at the end instead.
        const QSignalBlocker blocker(routes_);
        for (const gtfs::Route& route : feed_->Routes) {
            if (!withPatterns.contains(route.Id)) continue;
            // The label is the names followed by the id in brackets, or the id twice when the
            // route has no name. The id also goes in as the item's data, by which ShowPatterns
            // finds the patterns.
            QString text = Q(route.ShortName);
            if (!route.LongName.empty()) text += (text.isEmpty() ? "" : " ") + Q(route.LongName);
            routes_->addItem(QString("%1 (%2)").arg(text.isEmpty() ? Q(route.Id) : text, Q(route.Id)), Q(route.Id));
        }
    }
    QString status = QString("%1 routes with trips, %2 stop patterns").arg(routes_->count()).arg(stopPatterns_.size());
    if (!feedWarnings_.empty()) status += QString("; %1 warnings of the feed in the notes").arg(feedWarnings_.size());
    ShowStatus(routes_->count() == 0 ? "The feed has no trips with stops." : status + ". Choose a stop pattern.");
    ShowPatterns();
}

// Gives an empty text when no feed is loaded or the index lies past its stops.
QString GtfsImportDialog::StopName(uint32_t index) const {
    return feed_ && index < feed_->Stops.size() ? Q(feed_->Stops[index].Name) : QString();
}

void GtfsImportDialog::ShowPatterns() {
    // A trip still being read belongs to a pattern of the route shown before, so its result must
    // not fill the preview.
    ++tripGeneration_;
    imported_.reset();
    previewImport_.reset();
    preview_->setRowCount(0);
    notes_->clear();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    // Held back until the table is filled, so that removing a selected row does not run
    // PreviewPattern on a half-built table.
    const QSignalBlocker blocker(patterns_);
    patterns_->setRowCount(0);
    const std::string route = routes_->currentData().toString().toStdString();
    for (size_t i = 0; i < stopPatterns_.size(); ++i) {
        const gtfs::StopPattern& pattern = stopPatterns_[i];
        // A pattern without stops has no first and last stop to show, and front() and back() below
        // need at least one.
        if (pattern.RouteId != route || pattern.Stops.empty()) continue;
        const int row = patterns_->rowCount();
        patterns_->insertRow(row);
        SetRow(patterns_, row,
               {Q(pattern.Headsign).replace('\n', ' '), QString::number(pattern.TripCount),
                QString::number(pattern.Stops.size()), StopName(pattern.Stops.front()), StopName(pattern.Stops.back()),
                Q(pattern.FirstTripId)});
        // The row number does not serve as an index, because patterns of other routes are skipped.
        // With patterns of routes A, B, A, the second row of A is pattern 2. PreviewPattern reads
        // this value back.
        patterns_->item(row, 0)->setData(Qt::UserRole, int(i));
    }
    patterns_->resizeColumnsToContents();
}

// Runs whenever the selection changes, also to nothing: the old preview goes first, and without a
// selected row or a feed it stays empty.
void GtfsImportDialog::PreviewPattern() {
    const int generation = ++tripGeneration_;
    imported_.reset();
    previewImport_.reset();
    preview_->setRowCount(0);
    notes_->clear();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    const auto selected = patterns_->selectionModel()->selectedRows();
    if (selected.isEmpty() || !feed_) return;
    const int index = patterns_->item(selected.front().row(), 0)->data(Qt::UserRole).toInt();
    // The pattern's first trip stands for the pattern: its stops and fares are what the import
    // takes.
    const std::string trip = stopPatterns_.at(size_t(index)).FirstTripId;
    ShowStatus(QString("Reading the stops of trip %1…").arg(Q(trip)));
    // The job holds its own reference to the feed, so a ReadFeed that resets feed_ meanwhile does
    // not destroy it under the job.
    tripWatcher_.setFuture(QtConcurrent::run(&pool_, [generation, feed = feed_, trip] {
        TripResult result;
        result.Generation = generation;
        auto imported = gtfs::ImportTrip(*feed, trip);
        if (auto* problem = std::get_if<gtfs::FeedProblem>(&imported))
            result.Problem = Q(problem->Describe());
        else
            result.Route = std::move(std::get<gtfs::ImportedRoute>(imported));
        return result;
    }));
}

void GtfsImportDialog::TripRead() {
    TripResult result = tripWatcher_.result();
    // Another pattern, route or feed has been chosen since this job began, so its trip is no
    // longer the one to show.
    if (result.Generation != tripGeneration_) return;
    if (!result.Route) {
        ShowStatus("The trip cannot be imported: " + result.Problem, true);
        return;
    }
    imported_ = std::move(result.Route);
    // Works on a copy of the dictionary read when the dialog opened, so previewing one trip after
    // another does not pile up readings. accept makes the document again from the dictionary as it
    // is then.
    previewImport_ = DocumentFromImport(*imported_, readings_);
    const RouteModel& route = previewImport_->Document.Route;
    preview_->setRowCount(int(imported_->Stops.size()));
    for (size_t k = 0; k < imported_->Stops.size(); ++k) {
        const gtfs::ImportedStop& stop = imported_->Stops[k];
        // Looked up in the merged dictionary, so the column shows the reading the route would get:
        // the folder's where it has one, otherwise the feed's. It is empty for a name without an
        // entry.
        const int line = previewImport_->Document.Readings.Find(stop.BoardName);
        const QString reading =
            line < 0 ? QString() : Q(previewImport_->Document.Readings.Lines()[size_t(line)].Entry->Reading);
        SetRow(preview_, int(k),
               {Q(route.Stop(int(k)).Name), QString::number(stop.TicketNo), Q(stop.ZoneId), reading,
                stop.FeedName == stop.BoardName ? QString() : Q(stop.FeedName)});
    }
    preview_->resizeColumnsToContents();

    // The import's own notes come first, then the trouble with the dictionary, then the feed's
    // warnings under their own heading.
    QStringList notes;
    for (const std::string& note : previewImport_->Notes)
        notes << "• " + Q(note);
    if (!readingsProblem_.isEmpty())
        notes << "• The reading dictionary cannot be read, so the route cannot be imported into this folder: " +
                     readingsProblem_;
    if (!feedWarnings_.empty()) {
        notes << ""
              << "The feed:";
        for (const std::string& warning : feedWarnings_)
            notes << "• " + Q(warning);
    }
    notes_->setPlainText(notes.join('\n'));
    ShowStatus(
        QString("Trip %1: %2 stops, %3 ticket numbers%4.")
            .arg(Q(imported_->TripId))
            .arg(route.Count())
            .arg(route.Count() > 0 ? route.IssuedUpTo(route.Count() - 1) : 0)
            .arg(previewImport_->Document.Rule ? ", fares as a fare rule of zones" : ", fares as the feed's chart"));
    // A trip alone is not enough: without a readable dictionary the import stays barred, though
    // the preview is shown.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(readingsProblem_.isEmpty());
}

// Settles the document and its files for the caller and closes the dialog. Each early return
// leaves it open, so another number can be tried. Nothing is written to the route's files here.
void GtfsImportDialog::accept() {
    if (!imported_) return;
    const int number = number_->value();
    RouteFiles files(folders_, number);
    // The question is asked only when the route file exists, and an answer other than Yes goes
    // back to the dialog.
    if (std::filesystem::exists(files.RoutePath()) &&
        question_("Import from GTFS-JP",
                  QString("Route %1 exists in %2. Replace it with the imported route when it is saved?")
                      .arg(number)
                      .arg(Q(folders_.Fares)),
                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Reads the files of the chosen number again, so the dictionary is the one of this moment and
    // not of when the dialog opened.
    auto loaded = files.Load();
    if (auto* fault = std::get_if<FileFault>(&loaded)) {
        QMessageBox::warning(this, "Import from GTFS-JP",
                             QString("Route %1 cannot be made here.\n\n%2").arg(number).arg(Q(Describe(*fault))));
        return;
    }
    // Of the loaded document just the readings are used; the stops, fares and announcements come
    // from the feed's trip.
    document_ = DocumentFromImport(*imported_, std::get<RouteDocument>(loaded).Readings).Document;
    files_.emplace(std::move(files));
    QDialog::accept();
}

}  // namespace tenlio
