// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/mdl_q58_000.h"

#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <unistd.h>

#include "support/file_io.h"

namespace tenlio {

std::optional<Failure> LoadPanelPicture(const std::string& path, QPixmap& picture) {
    // Only an ordinary file: a named pipe would hold the open, a device never end.
    int error = 0;
    const int fd = OpenOrdinaryFile(path, error);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        return MakeFailure(error == ENOENT || error == ENOTDIR ? kErrFileNotFound : kErrPathFileAccess);
    }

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

}  // namespace tenlio
