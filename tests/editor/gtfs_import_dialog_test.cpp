// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import dialog on the test feed, driven through its widgets as a user would, and File ▸
// Import from GTFS-JP in the window up to the saved route.

#include "editor/gtfs_import_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "../temp_folder.h"
#include "editor/editor_window.h"
#include "support/file_io.h"

namespace tenlio {
namespace {

// Finds the widgets by object name, operates them and reads the results back from them. A feed is
// read while the event loop runs, so a test starts a step and then waits, for up to kWait, until
// the widgets show its outcome. Questions go to a callback in place of a message box, which would
// block the test. In the last test the modal dialog runs an event loop of its own, so a timer
// performs the steps from inside it.
constexpr int kWait = 60000;  // reading the feed on a loaded machine

template <typename T>
T* Child(QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QPushButton* ImportButton(QDialog& dialog) {
    return Child<QDialogButtonBox>(dialog, "Buttons")->button(QDialogButtonBox::Ok);
}

// Chooses the feed's route and the pattern of the given row, and waits for its preview.
bool ChoosePattern(QDialog& dialog, const QString& route, int row) {
    auto* routes = Child<QComboBox>(dialog, "Routes");
    auto* patterns = Child<QTableWidget>(dialog, "Patterns");
    // The route comes first because it decides the rows of the pattern table. findData looks up
    // the feed's route id; an unknown id gives -1, which selects nothing.
    routes->setCurrentIndex(routes->findData(route));
    if (patterns->rowCount() <= row) return false;
    patterns->selectRow(row);
    // The import button is enabled when the preview is ready, so it serves as the signal; false
    // here means that the wait ran out.
    return QTest::qWaitFor([&] { return ImportButton(dialog)->isEnabled(); }, kWait);
}

// A cell without an item reads as "-", which keeps it apart from an item with empty text.
QString Cell(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString("-");
}

TEST(GtfsImportDialog, AFeedARouteAPatternAndItsPreview) {
    TempFolder folder;
    folder.Write("1.hy3", "");  // route 1 is taken
    GtfsImportDialog dialog(RouteFolders{folder.Path(), ""});
    std::vector<QString> asked;
    // Declines whatever is asked and keeps the text, so the test can count the questions and check
    // their wording.
    dialog.SetQuestion([&](const QString&, const QString& text, int) {
        asked.push_back(text);
        return int(QMessageBox::No);
    });
    dialog.show();
    auto* number = Child<QSpinBox>(dialog, "RouteNumber");
    EXPECT_EQ(number->value(), 2);  // the first free number

    Child<QLineEdit>(dialog, "FeedPath")->setText(TENLIO_TEST_FEED);
    QTest::mouseClick(Child<QPushButton>(dialog, "ReadFeed"), Qt::LeftButton);
    auto* routes = Child<QComboBox>(dialog, "Routes");
    ASSERT_TRUE(QTest::qWaitFor([&] { return routes->count() == 3; }, kWait))
        << Child<QLabel>(dialog, "Status")->text().toStdString();
    EXPECT_EQ(routes->itemText(1), "20 病院循環, 平日 (R20)");

    // R10's patterns: the trips that share one stop sequence are one row.
    auto* patterns = Child<QTableWidget>(dialog, "Patterns");
    routes->setCurrentIndex(routes->findData("R10"));
    ASSERT_EQ(patterns->rowCount(), 2);
    EXPECT_EQ(QStringList({Cell(patterns, 0, 1), Cell(patterns, 0, 2), Cell(patterns, 0, 3), Cell(patterns, 0, 4)}),
              QStringList({"3", "6", "JR若葉台駅（１番のりば）", "桜ヶ丘車庫"}));
    EXPECT_FALSE(ImportButton(dialog)->isEnabled());  // no pattern chosen yet

    ASSERT_TRUE(ChoosePattern(dialog, "R10", 0));
    auto* preview = Child<QTableWidget>(dialog, "Preview");
    ASSERT_EQ(preview->rowCount(), 6);
    EXPECT_EQ(QStringList({Cell(preview, 0, 0), Cell(preview, 0, 1), Cell(preview, 0, 2), Cell(preview, 0, 3),
                           Cell(preview, 0, 4)}),
              QStringList({"JR若葉台駅", "1", "Z1", "ジェイアールワカバダイエキ", "JR若葉台駅（１番のりば）"}));
    EXPECT_TRUE(dialog.Notes().contains("do not fit a fare rule of zones travelled")) << dialog.Notes().toStdString();
    EXPECT_TRUE(dialog.Notes().contains("𠮷 → 吉"));

    // Importing over route 1 asks first; "No" keeps the dialog open.
    number->setValue(1);
    QTest::mouseClick(ImportButton(dialog), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].startsWith("Route 1 exists"));
    EXPECT_TRUE(dialog.isVisible());

    // R30 fits a fare rule; it is imported as route 7, with nothing written yet.
    ASSERT_TRUE(ChoosePattern(dialog, "R30", 0));
    EXPECT_EQ(preview->rowCount(), 65);
    EXPECT_TRUE(dialog.Notes().contains("became the route's fare rule")) << dialog.Notes().toStdString();
    number->setValue(7);
    QTest::mouseClick(ImportButton(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.TakeFiles().Route(), 7);
    const RouteDocument document = dialog.TakeDocument();
    EXPECT_EQ(document.Route.Count(), 65);
    EXPECT_TRUE(document.Rule);
    EXPECT_EQ(document.Tape.size(), 65u);
    // The file made above is still the only one: accepting the dialog hands over the document and
    // leaves the saving to the caller.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"1.hy3"});
}

TEST(GtfsImportDialog, ADamagedFeedSaysWhichFileAndLine) {
    TempFolder feed;
    // Works on a copy, so the damage does not reach the feed that the other tests read.
    for (const auto& entry : std::filesystem::directory_iterator(TENLIO_TEST_FEED))
        std::filesystem::copy_file(entry.path(), feed / entry.path().filename().string());
    {
        // The enclosing block closes the stream, and so flushes the row, before the dialog reads
        // the file.
        std::ofstream stops(feed / "stops.txt", std::ios::app | std::ios::binary);
        stops << "S02,,again,35.0,139.0,Z1,0\n";
    }
    TempFolder folder;
    GtfsImportDialog dialog(RouteFolders{folder.Path(), ""});
    dialog.show();
    dialog.ReadFeed(QString::fromStdString(feed.Path()));
    auto* status = Child<QLabel>(dialog, "Status");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith("The feed cannot be read"); }, kWait))
        << status->text().toStdString();
    EXPECT_TRUE(status->text().contains(QRegularExpression("stops.txt: line \\d+: stop S02 is defined twice")))
        << status->text().toStdString();
    EXPECT_EQ(Child<QComboBox>(dialog, "Routes")->count(), 0);
    EXPECT_FALSE(ImportButton(dialog)->isEnabled());

    // A path that is no feed says so too, and the feed read after it is shown.
    dialog.ReadFeed(QString::fromStdString(folder / "nothing.zip"));
    // The status still begins with the failure of the damaged feed, so waiting for that beginning
    // would succeed at once; the file name belongs to the new attempt.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains("nothing.zip"); }, kWait));
    dialog.ReadFeed(TENLIO_TEST_FEED);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Child<QComboBox>(dialog, "Routes")->count() == 3; }, kWait))
        << status->text().toStdString();
}

TEST(GtfsImportDialog, TheWindowImportsAnUnsavedRouteAndSavesIt) {
    // Static, because the path set below holds for the whole process and outlives this test.
    static const TempFolder settings;
    // Has to come before the window is made: setPath does not affect QSettings objects that
    // already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings.Path()));
    TempFolder folder;
    folder.Write("yomi.csv", "\xEF\xBB\xBF駅前通り,エキマエトオリ\r\n");  // UTF-8
    EditorWindow window;
    window.SetQuestion([](const QString&, const QString&, int) { return int(QMessageBox::Discard); });
    ASSERT_TRUE(window.OpenFolder(QString::fromStdString(folder.Path()), 1));
    window.show();

    QAction* import = nullptr;
    for (QAction* action : window.menuBar()->findChildren<QAction*>())
        if (action->text() == "Import from &GTFS-JP…") import = action;
    ASSERT_NE(import, nullptr);

    // The dialog is modal: a timer works it while it runs, and gives up after a while.
    int step = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = window.findChild<GtfsImportDialog*>();
        if (!dialog || !dialog->isVisible()) return;
        // Rejecting ends the dialog's event loop, so trigger() below returns and the test fails on
        // its checks instead of hanging.
        if (elapsed.elapsed() > kWait) return dialog->reject();
        auto* routes = dialog->findChild<QComboBox*>("Routes");
        if (step == 0) {
            dialog->ReadFeed(TENLIO_TEST_FEED);
            // Set at once, or the next tick would begin reading the feed again.
            step = 1;
        } else if (step == 1 && routes->count() == 3) {
            routes->setCurrentIndex(routes->findData("R10"));
            dialog->findChild<QTableWidget*>("Patterns")->selectRow(0);
            step = 2;
        } else if (step == 2 && ImportButton(*dialog)->isEnabled()) {
            ImportButton(*dialog)->click();
        }
    });
    driver.start(20);
    import->trigger();
    driver.stop();
    // Step 2 shows that a pattern was chosen; that the import itself went through shows in the
    // stop count below.
    ASSERT_EQ(step, 2);

    const RouteModel& route = window.Document().Route();
    ASSERT_EQ(route.Count(), 6);
    EXPECT_EQ(route.Stop(3).Name, "吉野町");
    EXPECT_EQ(route.Stop(4).Column(3), 220);
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_FALSE(std::filesystem::exists(folder / "1.hy3"));

    ASSERT_TRUE(window.Save());
    // R10's fares fit no rule, and the save makes no 1fare.txt.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"1.hy3", "1tp.csv", "yomi.csv"}));
    // The searches below are for UTF-8 bytes, so they also show that a dictionary read as UTF-8 is
    // saved as UTF-8.
    const std::string readings = *ReadWholeFile(folder / "yomi.csv", SIZE_MAX);
    EXPECT_NE(readings.find("エキマエトオリ"), std::string::npos);  // the folder's entry is kept
    // The feed's reading for the same stop name must not be added beside the folder's.
    EXPECT_EQ(readings.find("エキマエドオリ"), std::string::npos);
    EXPECT_FALSE(window.Document().Modified());
}

}  // namespace
}  // namespace tenlio
