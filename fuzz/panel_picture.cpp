// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The panel-picture loader: any file is a picture or fails as an invalid picture (481), a read
// error (57) or a picture too large to hold (7, saying so); a picture that loads is not empty.
#include <QGuiApplication>
#include <QPixmap>

#include "board/mdl_q58_000.h"
#include "fuzz_support.h"

using namespace tenlio;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::MemoryFile file(fuzz::Bytes(data, size));
    QPixmap picture;
    const auto failure = LoadPanelPicture(file.Path(), picture);
    if (failure)
        fuzz::Check(failure->Code == kErrInvalidPicture || failure->Code == kErrDeviceIo ||
                        (failure->Code == kErrOutOfMemory && !failure->Description.empty()),
                    "a file that opens is a picture, an invalid one, a read error or one too large");
    else
        fuzz::Check(!picture.isNull(), "a loaded picture has pixels");
    return 0;
}
