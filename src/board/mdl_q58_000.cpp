#include "board/mdl_q58_000.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "board/backlight.h"
#include "board/form1.h"
#include "board/seiriken_num.h"
#include "support/file_names.h"
#include "support/typeface/typeface.h"
#include "support/typeface/typeface_font.h"

namespace tenlio {
namespace {

// 9.75 pt and 12.75 pt at 96 dpi.
constexpr int kNumberPixels = 13;
constexpr int kZeroPixels = 17;

QFont Face(std::string_view windowsName, int pixels, bool bold) {
    QFont font = TypefaceFont(windowsName, bold);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

// The number faces come from outside the program; the Gothic face has the full-width digits.
QFont SeiriNumberFont() { return Face(kMsGothic, kNumberPixels, false); }
QFont SeiriWordFont() { return Face(kMsPGothic, kNumberPixels, false); }
QFont SeiriZeroFont() { return Face(kMsGothic, kZeroPixels, true); }

std::optional<Failure> LoadPanelPicture(const std::string& path, QPixmap& picture) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return MakeFailure(QFileInfo::exists(file.fileName()) ? kErrPathFileAccess : kErrFileNotFound);

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "gif" && format != "jpeg") return MakeFailure(kErrInvalidPicture);

    QImage image = reader.read();
    if (image.isNull())
        return MakeFailure(reader.error() == QImageReader::DeviceError ? kErrDeviceIo : kErrInvalidPicture);
    picture = QPixmap::fromImage(std::move(image));
    return std::nullopt;
}

void Option4_Click(Form1& board, int16_t index) {
    std::optional<Failure> failure;
    int32_t color = 0;
    if (index < kBacklightOff || index > kBacklightOn2) {
        failure = MakeFailure(kErrOutOfRange);
    } else {
        const PanelInfo& panel = board.Options().Panel;
        color = panel.Command5[index];
        const PanelChoice choice = ChoosePanel(panel, index);
        if (choice.BuiltIn >= 0) {
            board.SetPicture(board.imgRes(choice.BuiltIn));
        } else if (VisibleFileExists(choice.UserFile)) {
            QPixmap picture;
            failure = LoadPanelPicture(choice.UserFile, picture);
            if (!failure) board.SetPicture(picture);
        }
        // A user file that is gone leaves the board its picture, silently.
    }
    if (failure) board.ShowError(QStringLiteral("エラー"), QString::fromStdString(BacklightFailureText(failure->Code)));
    board.SetSeiriNumColor(color);
}

void SeirikenNumSet(Form1& board, int16_t mode, int16_t pad) { board.SetSeiriNumbers(SeirikenNumbers(mode, pad)); }

}  // namespace tenlio
