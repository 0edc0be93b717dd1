// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/dialogs/pickers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "../../temp_folder.h"

namespace tenlio {
namespace {

// A literal with its NULs.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N counts the terminator the compiler adds, so N - 1 keeps the written characters. Building
    // from the pointer alone would stop at the first NUL.
    return std::string(literal, N - 1);
}

// The input is a run of description and pattern, each ended by a NUL. A description that already
// carries its pattern is kept as it is; otherwise the pattern is added, so "Text" and "*.txt" give
// "Text (*.txt)".
TEST(QtNameFilters, TurnThePairsIntoQtFilters) {
    struct Case {
        std::string Filter;
        QStringList Want;
    };
    const Case cases[] = {
        {Bytes("Waveサウンド(*.wav)\0*.wav\0MIDIサウンド(*.mid)\0*.mid\0\0"),
         {"Waveサウンド(*.wav)", "MIDIサウンド(*.mid)"}},
        {Bytes("Text\0*.txt\0\0"), {"Text (*.txt)"}},
        {Bytes("Pictures\0*.bmp;*.gif\0"), {"Pictures (*.bmp;*.gif)"}},  // no final NUL
        {Bytes("Lonely\0"), {}},                                         // a description without pattern
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilters(c.Filter), c.Want) << c.Filter;
}

// Runs `answer` on the modal dialog the next call opens.
template <typename Dialog>
void Answer(std::function<void(Dialog&)> answer) {
    // Must be called before the function that opens the dialog. That call blocks, and the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

// The names the file dialog lists, once its folder has been read.
QStringList Listed(QFileDialog& dialog, int count) {
    auto* view = dialog.findChild<QListView*>("listView");
    QStringList names;
    // The dialog's file model reads the folder in the background, so the rows are read again until
    // enough are there or ten seconds have passed.
    const bool listed = QTest::qWaitFor(
        [&] {
            names.clear();
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                names << view->model()->index(row, 0, root).data().toString();
            return names.size() >= count;
        },
        10000);
    EXPECT_TRUE(listed) << names.join(",").toStdString();
    // Sorted so that the comparison does not depend on the order of the view.
    names.sort();
    return names;
}

TEST(Kest3FileDlg, StartsInTheFolderOfTheTextAndMatchesPatternsWhateverTheCase) {
    TempFolder folder;
    folder.Write("KEY.WAV", "RIFF");
    folder.Write("step.wav", "RIFF");
    folder.Write("notes.txt", "");
    std::filesystem::create_directory(folder / "more");
    const std::string filter = Bytes("Waveサウンド(*.wav)\0*.wav\0MIDIサウンド(*.mid)\0*.mid\0\0");

    Answer<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "サウンドの選択");
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.Path());
        // notes.txt is filtered out, the folder stays listed, and KEY.WAV matches the lower-case
        // pattern.
        EXPECT_EQ(Listed(dialog, 3), QStringList({"KEY.WAV", "more", "step.wav"}));
        dialog.reject();
    });
    EXPECT_EQ(Kest3FileDlg(nullptr, 0, filter, folder / "step.wav", "サウンドの選択"), "") << "cancelled";

    Answer<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile("KEY.WAV");
        // QFileDialog makes accept() protected; through the QDialog base it is public, and the
        // virtual call still reaches the file dialog's version.
        static_cast<QDialog&>(dialog).accept();
    });
    // Here the starting text is a folder and is opened itself, while the path of step.wav above
    // opened the folder around it.
    EXPECT_EQ(Kest3FileDlg(nullptr, 0, filter, folder.Path(), "サウンドの選択"), folder / "KEY.WAV");
}

TEST(Kest3FolderDlg, ShowsThePromptAndGivesTheFolder) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "routes");
    Answer<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "フォルダーを選択してください");
        dialog.setDirectory(QString::fromStdString(folder / "routes"));
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(Kest3FolderDlg(nullptr, "フォルダーを選択してください"), folder / "routes");
    Answer<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(Kest3FolderDlg(nullptr, "フォルダーを選択してください"), "");
}

TEST(Kest3ChooseColor, ACancelGivesNothingBack) {
    int32_t colour = 0x123456;
    CustomColourTable custom{};
    custom[2] = 0x00FF00;
    Answer<QColorDialog>([](QColorDialog& dialog) {
        // Red is in the lowest byte, so 0x123456 is red 0x56, green 0x34 and blue 0x12.
        EXPECT_EQ(dialog.currentColor(), QColor(0x56, 0x34, 0x12));
        // Changes Qt's own custom colours while the dialog is open; after the cancel, the caller's
        // table must still hold its old entry.
        QColorDialog::setCustomColor(2, Qt::red);
        dialog.setCurrentColor(Qt::blue);
        dialog.reject();
    });
    EXPECT_EQ(Kest3ChooseColor(nullptr, colour, custom), 0);
    EXPECT_EQ(colour, 0x123456);
    EXPECT_EQ(custom[2], 0x00FF00);
}

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    // The desktop services call this slot by its name, which needs Q_OBJECT and the moc file
    // included at the end.
    void Open(const QUrl& url) { Urls << url; }
};

TEST(OpenFolder, HandsTheFolderToTheDesktopAsAFileUrl) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    OpenFolder("/home/driver/運賃 データ/#1");
    OpenFolder("");
    OpenFolder("/no/such/folder");
    // Done before the assertion that can leave the test early, since the handler is a local object
    // and must not stay registered after it is gone.
    QDesktopServices::unsetUrlHandler("file");
    // The folder that does not exist is still passed on, which makes two.
    ASSERT_EQ(catcher.Urls.size(), 2) << "nothing for an empty text";
    // The # and the space belong to the path; a URL built from plain text would take # as the
    // start of a fragment.
    EXPECT_EQ(catcher.Urls[0], QUrl::fromLocalFile("/home/driver/運賃 データ/#1"));
    EXPECT_EQ(catcher.Urls[0].toLocalFile(), "/home/driver/運賃 データ/#1");
}

}  // namespace
}  // namespace tenlio

#include "pickers_test.moc"
