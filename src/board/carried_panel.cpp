// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/carried_panel.h"

#include <cstddef>

#include "board/builtin_panel.h"
#include "board/picture_runs.h"

namespace tenlio {

// Written by make-builtin-panel when the program is built.
extern const unsigned char kBuiltInPanelRuns[];
extern const std::size_t kBuiltInPanelRunsSize;

QImage CarriedBuiltInPanel() {
    const std::span<const uint8_t> runs(kBuiltInPanelRuns, kBuiltInPanelRunsSize);
    const RunsSize size = SizeOfRuns(runs);
    QImage picture(size.Width, size.Height, QImage::Format_RGB32);
    if (picture.isNull() ||
        !DecodeRuns(runs, reinterpret_cast<uint32_t*>(picture.bits()), std::size_t(picture.bytesPerLine()) / 4))
        return DrawBuiltInPanel();
    return picture;
}

}  // namespace tenlio
