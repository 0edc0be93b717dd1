// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/dialogs/pickers.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <string_view>

namespace tenlio {
namespace {

// Wraps Qt's colour and file dialogs so that callers deal only in packed colours, NUL-separated
// filters and plain path strings. The file and folder pickers share one path: Prepare sets the
// common options and captions, the picker adds its own, and Chosen runs the dialog and turns the
// result into a string. The colour picker passes its custom colours through Qt's application-wide
// list, loading it before the dialog and reading it back after acceptance.
constexpr int kCustomColours = 16;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Colours cross the interface as 0x00BBGGRR, red in the lowest byte.
QColor FromWindows(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The reverse of FromWindows, with alpha dropped and the top byte 0: red 255, green 128, blue 0
// gives 0x000080FF.
int32_t ToWindows(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Qt's own dialogs, the same on every desktop, so the filters match as the program expects.
void Prepare(QFileDialog& dialog) {
    // Qt wants this option set before other properties are changed, since it decides which dialog
    // they apply to.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Without QDir::CaseSensitive the name filters match whatever the letter case.
    dialog.setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("場所:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("開く"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
}

std::string Chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

}  // namespace

int32_t Kest3ChooseColor(QWidget* hWnd, int32_t& colour, CustomColourTable& custom) {
    for (int i = 0; i < kCustomColours; ++i)
        QColorDialog::setCustomColor(i, FromWindows(custom[i]));
    QColorDialog dialog(FromWindows(colour), hWnd);
    dialog.setObjectName("Kest3ChooseColor");
    dialog.setWindowTitle(QStringLiteral("色の設定"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return 0;
    colour = ToWindows(dialog.selectedColor());
    for (int i = 0; i < kCustomColours; ++i)
        custom[i] = ToWindows(QColorDialog::customColor(i));
    return 1;
}

QStringList QtNameFilters(const std::string& filter) {
    QStringList filters;
    std::string_view rest = filter;
    // Cuts the text up to the next NUL and moves `rest` past it; without a NUL it takes all that
    // remains, so the loop below still ends.
    const auto next = [&rest] {
        const size_t end = rest.find('\0');
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        return QString::fromUtf8(part.data(), qsizetype(part.size()));
    };
    while (!rest.empty() && rest.front() != '\0') {
        const QString description = next();
        const QString pattern = next();
        // A description without a pattern ends the list and is dropped.
        if (pattern.isEmpty()) break;
        const QString bracketed = "(" + pattern + ")";
        // "Text" with "*.txt" becomes "Text (*.txt)"; a description already ending in "(*.txt)" is
        // kept, so the pattern is not shown twice.
        filters << (description.endsWith(bracketed) ? description : description + " " + bracketed);
    }
    return filters;
}

std::string Kest3FileDlg(QWidget* hWnd, int32_t, const std::string& filter, const std::string& text,
                         const std::string& title) {
    QFileDialog dialog(hWnd, Text(title));
    dialog.setObjectName("Kest3FileDlg");
    Prepare(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(filter));
    const QFileInfo start(Text(text));
    if (!text.empty()) {
        if (start.isDir()) {
            dialog.setDirectory(start.absoluteFilePath());
        } else {
            // A file that does not exist still opens its parent folder, only with nothing
            // selected.
            dialog.setDirectory(start.absolutePath());
            if (start.exists()) dialog.selectFile(start.fileName());
        }
    }
    return Chosen(dialog);
}

std::string Kest3FolderDlg(QWidget* hWnd, const std::string& prompt) {
    QFileDialog dialog(hWnd, Text(prompt));
    dialog.setObjectName("Kest3FolderDlg");
    Prepare(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Replaces the caption that Prepare gave this button, so it has to come after that call.
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("選択"));
    return Chosen(dialog);
}

void OpenFolder(const std::string& folder) {
    if (folder.empty()) return;
    // Building the URL from a local path keeps characters such as "#" in the folder name instead
    // of starting a fragment.
    QDesktopServices::openUrl(QUrl::fromLocalFile(Text(folder)));
}

}  // namespace tenlio
