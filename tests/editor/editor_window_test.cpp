// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/editor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "../temp_folder.h"
#include "drafts.h"
#include "support/file_io.h"

namespace tenlio {
namespace {

// The editor remembers its recent folders in a scratch folder, not the user's.
const TempFolder& SettingsFolder() {
    // Both statics are built once, on the first call and in this order, so the folder exists
    // before its path is used.
    static const TempFolder folder;
    static const bool set = [] {
        // The path applies only to QSettings objects made after this call, so it has to run before
        // any editor window is built.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.Path()));
        return true;
    }();
    (void)set;
    return folder;
}

// The window on a copy of the sample route 0, every question answered by `answer`.
struct SampleWindow {
    // Members are built in the order declared: the settings path is redirected before the window
    // is constructed, and the route folder outlives the window.
    const TempFolder& settings = SettingsFolder();
    TempFolder folder;
    EditorWindow window;
    std::vector<QString> asked;
    int answer = QMessageBox::Cancel;
    SampleWindow() {
        // The tests edit and save these copies, so the built sample stays the same for the next
        // test.
        for (const char* name : {"0.hy3", "0tp.csv", "yomi.csv"})
            folder.Write(name, *ReadWholeFile(std::string(TENLIO_SAMPLE_BUILT) + "/" + name, SIZE_MAX));
        // The callback reads `answer` when a question comes, so a test can change it between two
        // questions. It is set before the folder is opened, so opening is covered too.
        window.SetQuestion([this](const QString&, const QString& text, int) {
            asked.push_back(text);
            return answer;
        });
        EXPECT_TRUE(window.OpenFolder(QString::fromStdString(folder.Path()), 0));
        window.show();
        // Without an active window QApplication::focusWidget() is null, and the typing test sends
        // its keys there.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    const RouteModel& Route() { return window.Document().Route(); }
    // Stops count from 0 and tickets from 1, as in RouteStop's Column(): Cell(3, 2) is row 3,
    // model column 1.
    QModelIndex Cell(int stop, int ticket) { return window.FareChart().model()->index(stop, ticket - 1); }
    void Select(int top, int left, int bottom, int right) {
        FareChartView& chart = window.FareChart();
        // Moving the current index changes the selection by itself, so the rectangle is selected
        // afterwards. Both corners are included.
        chart.setCurrentIndex(Cell(top, left));
        chart.selectionModel()->select(QItemSelection(Cell(top, left), Cell(bottom, right)),
                                       QItemSelectionModel::ClearAndSelect);
    }
};

TEST(EditorWindow, TypingInTheChartIsUndone) {
    SampleWindow w;
    FareChartView& chart = w.window.FareChart();
    chart.setFocus();
    chart.setCurrentIndex(w.Cell(3, 2));
    QTest::keyClick(&chart, Qt::Key_9);  // opens the cell's editor with the key typed
    // The focus is now in the cell's editor, not the chart. The 9 that opened it and these two
    // make 999.
    QTest::keyClicks(QApplication::focusWidget(), "99");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The delegate commits from the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Route().Stop(3).Column(2) != 180; }, 5000));
    EXPECT_EQ(w.Route().Stop(3).Column(2), 999);
    EXPECT_TRUE(w.window.Document().Modified());
    // The typed fare is a single undo step, and undoing it brings the document back to its
    // unmodified state.
    w.window.Document().UndoStack().undo();
    EXPECT_EQ(w.Route().Stop(3).Column(2), 180);
    EXPECT_FALSE(w.window.Document().Modified());
    w.window.Document().UndoStack().redo();
    EXPECT_EQ(w.Route().Stop(3).Column(2), 999);
    // Text that is no fare is refused and changes nothing.
    EXPECT_FALSE(chart.model()->setData(w.Cell(3, 2), "40000", Qt::EditRole));
    EXPECT_EQ(w.Route().Stop(3).Column(2), 999);
}

TEST(EditorWindow, RangesPasteAsTabSeparatedTextAndUndoAsOne) {
    SampleWindow w;
    FareChartView& chart = w.window.FareChart();
    // Two stops by two tickets: tabs part the columns, and each row ends in a newline, the last
    // one too.
    w.Select(1, 1, 2, 2);
    EXPECT_EQ(chart.SelectionText(), "180\t180\n180\t180\n");
    // A copy, since Route() refers to the live model that the paste changes.
    const RouteModel before = w.Route();

    chart.setCurrentIndex(w.Cell(5, 3));
    // Paste returns the reason for a refusal, so a false result means success. The block starts at
    // the current cell: 1, 2, 3 go to tickets 3 to 5 of stop 5, and the next line to stop 6, where
    // the empty field becomes 0.
    EXPECT_FALSE(chart.Paste("1\t2\t3\r\n4\t\t-1\r\n"));
    EXPECT_EQ(w.Route().Stop(5).Column(3), 1);
    EXPECT_EQ(w.Route().Stop(5).Column(5), 3);
    EXPECT_EQ(w.Route().Stop(6).Column(4), 0);
    EXPECT_EQ(w.Route().Stop(6).Column(5), -1);
    // One undo takes back all six cells.
    w.window.Document().UndoStack().undo();
    EXPECT_EQ(w.Route(), before);

    // One value pasted over a selection fills it; a cell that is no number pastes nothing.
    w.Select(8, 1, 9, 3);
    EXPECT_FALSE(chart.Paste("500\n"));
    EXPECT_EQ(w.Route().Stop(9).Column(3), 500);
    // The message quotes the offending field and counts lines from 1.
    EXPECT_EQ(chart.Paste("1\tx"),
              QString("Nothing pasted: 「x」 on line 1 is not a whole number from -32768 to 32767"));
    EXPECT_EQ(w.Route().Stop(9).Column(1), 500);
}

TEST(EditorWindow, FillDownAndRightAndDelete) {
    SampleWindow w;
    FareChartView& chart = w.window.FareChart();
    // Nothing is selected again below, so the fills and the Delete key all work on these nine
    // cells.
    w.Select(10, 1, 12, 3);
    chart.FillDown();
    for (int k = 10; k <= 12; ++k)
        EXPECT_EQ(w.Route().Stop(k).Column(3), w.Route().Stop(10).Column(3)) << k;
    // The leftmost column is copied over the other two, row by row.
    chart.FillRight();
    EXPECT_EQ(w.Route().Stop(12).Column(3), w.Route().Stop(12).Column(1));
    QTest::keyClick(&chart, Qt::Key_Delete);
    EXPECT_EQ(w.Route().Stop(11).Column(2), 0);
    // Each of the three operations is one undo step, however many cells it wrote.
    EXPECT_EQ(w.window.Document().UndoStack().count(), 3);
}

TEST(EditorWindow, ANameWithoutCodePage932IsRefusedWithTheReason) {
    SampleWindow w;
    QAbstractItemModel& stops = *w.window.StopsTable().model();
    const QModelIndex name = stops.index(0, StopsModel::Name);
    // The model is held by its base type, so the cast is needed to reach the Refused signal.
    QSignalSpy refused(static_cast<DocumentTableModel*>(&stops), &DocumentTableModel::Refused);
    EXPECT_FALSE(stops.setData(name, QString("駅前🚌"), Qt::EditRole));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_TRUE(refused[0][0].toString().contains("has no code page 932 form"));
    EXPECT_EQ(w.Route().Stop(0).Name, "JR若葉台駅");
    EXPECT_TRUE(stops.setData(name, QString("若葉台駅"), Qt::EditRole));
    // Four characters of two bytes each in code page 932.
    EXPECT_EQ(stops.index(0, StopsModel::Bytes).data().toInt(), 8);
}

TEST(EditorWindow, ADraggedStopMovesAndTheChartFollows) {
    SampleWindow w;
    QAbstractItemModel& stops = *w.window.StopsTable().model();
    // mimeData() hands ownership to the caller.
    std::unique_ptr<QMimeData> dragged(stops.mimeData({stops.index(1, 0)}));
    // Dropped before the fifth row: it becomes the fourth stop.
    stops.dropMimeData(dragged.get(), Qt::MoveAction, 4, 0, {});
    // The drop row counts the dragged stop in its old place: taking it out of row 1 shifts the
    // later ones up, so row 4 becomes 3.
    EXPECT_EQ(w.Route().Stop(3).Name, "駅前通り");
    EXPECT_EQ(w.Route().Stop(1).Name, "本町");
    // Ticket numbers must still not fall along the route after the move.
    for (int k = 1; k < w.Route().Count(); ++k)
        EXPECT_GE(w.Route().Stop(k).TicketNo, w.Route().Stop(k - 1).TicketNo) << k;
    w.window.Document().UndoStack().undo();
    EXPECT_EQ(w.Route().Stop(1).Name, "駅前通り");
}

TEST(EditorWindow, AReadingTypedBecomesADictionaryEntry) {
    SampleWindow w;
    QAbstractItemModel& stops = *w.window.StopsTable().model();
    const size_t entries = w.window.Document().Document().Readings.Entries().size();
    EXPECT_TRUE(stops.setData(stops.index(2, StopsModel::Reading), QString("ほんちょう"), Qt::EditRole));
    const auto& readings = w.window.Document().Document().Readings;
    EXPECT_EQ(readings.Entries().size(), entries + 1);
    // The entry is keyed by the name of stop 2, appended last, and the hiragana typed is stored as
    // katakana.
    EXPECT_EQ(readings.Entries().back(), (ReadingEntry{"本町", "ホンチョウ"}));
    EXPECT_EQ(stops.index(2, StopsModel::Reading).data().toString(), "ホンチョウ");
}

TEST(EditorWindow, AProblemGoesToItsCell) {
    SampleWindow w;
    QListWidget& list = w.window.ProblemList();
    // The sample may have problems of its own, and the list is refreshed later from the event
    // loop, so the test waits for it to grow.
    const int before = list.count();
    // Stop 4, ticket 2. The value fits 16 bits, so it is stored and then reported as a problem
    // rather than refused.
    w.window.Document().SetCells("Edit fare", {{4, 2, 12345}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.count() > before; }, 5000));
    const auto found = list.findItems("12345 is over 9999", Qt::MatchContains);
    ASSERT_EQ(found.size(), 1);
    // Emitting the signal stands in for the user activating the entry.
    emit list.itemActivated(found[0]);
    EXPECT_EQ(w.window.FareChart().currentIndex(), w.Cell(4, 2));
}

TEST(EditorWindow, ThePreviewShowsTheSelectedStop) {
    SampleWindow w;
    w.window.StopsTable().setCurrentIndex(w.window.StopsTable().model()->index(5, 0));
    EXPECT_EQ(w.window.SelectedStop(), 5);
    // Preview cells are numbered from 1, like the ticket columns.
    for (int n : {1, 6})
        EXPECT_EQ(w.window.Preview().Cell(n).Value(), DegitValue(w.Route().Stop(5).Column(n))) << n;
    // An edit shows at once.
    w.window.Document().SetCells("Edit fare", {{5, 6, 230}});
    EXPECT_EQ(w.window.Preview().Cell(6).Value(), DegitValue(int16_t(230)));
}

TEST(EditorWindow, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
    SampleWindow w;
    w.window.Document().SetCells("Edit fare", {{4, 2, 200}});
    w.answer = QMessageBox::Cancel;
    // Cancel keeps the window open and the edit in place.
    EXPECT_FALSE(w.window.close());
    ASSERT_EQ(w.asked.size(), 1u);
    EXPECT_EQ(w.asked[0], "Route 0 has changes that are not saved. Save them?");
    EXPECT_EQ(w.Route().Stop(4).Column(2), 200);
    w.answer = QMessageBox::Save;
    EXPECT_TRUE(w.window.close());
    EXPECT_FALSE(w.window.Document().Modified());
    // Read back from the disk to show that the save reached the file. Cols counts from 0, so
    // Cols[1] is ticket 2.
    EXPECT_EQ(std::get<0>(ParseRouteFile(*ReadWholeFile(w.folder / "0.hy3", SIZE_MAX))).Records[4].Cols[1], 200);
}

}  // namespace
}  // namespace tenlio
