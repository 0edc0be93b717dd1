#include "board/mdl_q58_000.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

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

// The number faces come from outside the program: a condensed face stands in for "Vk_NumC2".
QFont SeiriNumberFont() { return Face(kVkNumC2, kNumberPixels, false); }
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

    // A sound picture larger than the reader will hold is too large, not damaged.
    const QSize size = reader.size();
    const auto tooLarge = [&size] {
        return Failure{kErrOutOfMemory, "　画像が大きすぎます（" + std::to_string(size.width()) + " × " +
                                            std::to_string(size.height()) + " ピクセル）。この部分では扱えません。"};
    };
    const int64_t limitBytes = int64_t(QImageReader::allocationLimit()) * 1024 * 1024;
    if (size.isValid() && limitBytes > 0 && int64_t(size.width()) * size.height() * 4 > limitBytes) return tooLarge();

    QImage image = reader.read();
    if (image.isNull()) {
        if (reader.error() == QImageReader::DeviceError) return MakeFailure(kErrDeviceIo);
        return MakeFailure(kErrInvalidPicture);
    }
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
    if (!failure) {
        if (index >= kBacklightOff && index <= kBacklightOn2) board.ReportedPanelFailure().clear();
    } else {
        const QFileInfo file(
            QString::fromStdString(board.Options().Panel.txtSelectPanel[std::clamp<int>(index, 0, 2)]));
        const std::string reported = std::to_string(failure->Code) + "|" + file.absoluteFilePath().toStdString() + "|" +
                                     std::to_string(file.size()) + "|" +
                                     std::to_string(file.lastModified().toMSecsSinceEpoch());
        if (reported != board.ReportedPanelFailure()) {
            board.ReportedPanelFailure() = reported;
            // The loader's out-of-memory failure is a picture too large, and says how large.
            const std::string detail = failure->Code == kErrOutOfMemory ? failure->Description : std::string();
            board.ShowError(QStringLiteral("エラー"),
                            QString::fromStdString(BacklightFailureText(failure->Code, detail)));
        }
    }
    board.SetSeiriNumColor(color);
}

void SeirikenNumSet(Form1& board, int16_t mode, int16_t pad) { board.SetSeiriNumbers(SeirikenNumbers(mode, pad)); }

}  // namespace tenlio
