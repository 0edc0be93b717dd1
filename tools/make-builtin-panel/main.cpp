// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// make-builtin-panel FILE: draws the board's built-in panel picture and writes it into FILE as
// C++ source, the picture as runs of like pixels (board/picture_runs.h), for the program to carry.
// Draws without a display. Fails where no Japanese Gothic face is installed to draw its texts.
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "board/builtin_panel.h"
#include "board/picture_runs.h"
#include "support/typeface/typeface.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-builtin-panel FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (tenlio::ResolveTypeface(tenlio::kMsPGothic).File.empty()) {
        std::fprintf(stderr,
                     "make-builtin-panel: no Japanese Gothic face is installed (fonts-ipafont-gothic), "
                     "so the picture's texts cannot be drawn\n");
        return 1;
    }
    const QImage picture = tenlio::DrawBuiltInPanel().convertToFormat(QImage::Format_RGB32);
    std::vector<uint32_t> pixels;
    pixels.reserve(std::size_t(picture.width()) * std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
        pixels.insert(pixels.end(), row, row + picture.width());
    }
    const std::vector<uint8_t> runs = tenlio::EncodeRuns(picture.width(), picture.height(), pixels);

    const std::filesystem::path file(argv[1]);
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << "// Written by make-builtin-panel: the built-in panel picture, " << picture.width() << " x "
            << picture.height() << " pixels, as runs (board/picture_runs.h).\n"
            << "#include <cstddef>\n\nnamespace tenlio {\n\nextern const unsigned char kBuiltInPanelRuns[] = {";
        for (std::size_t i = 0; i < runs.size(); ++i)
            out << (i % 24 == 0 ? "\n   " : "") << ' ' << unsigned(runs[i]) << ',';
        out << "\n};\nextern const std::size_t kBuiltInPanelRunsSize = sizeof(kBuiltInPanelRuns);\n\n}  // namespace "
               "tenlio\n";
        if (!out.flush()) {
            std::fprintf(stderr, "make-builtin-panel: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::fprintf(stderr, "make-builtin-panel: cannot write %s: %s\n", file.c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
