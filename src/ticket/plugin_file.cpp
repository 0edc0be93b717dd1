// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticket/plugin_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tenlio {
namespace {

namespace fs = std::filesystem;

// The file's bytes, reading no more than one byte past the bound.
std::optional<std::string> ReadBounded(const std::string& path, std::string& error) {
    // Only an ordinary file is opened, so a folder or a device is refused before any read.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "no such plug-in file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return std::nullopt;
    }
    // The extra byte is how an oversized file shows itself: a file over the bound yields
    // kMaxPluginBytes + 1 bytes, which ParseTicketPlugin refuses by size.
    std::string bytes(kMaxPluginBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    // A file shorter than the buffer ends the read early, which sets eof and fail but not bad, so
    // the bytes are cut to what really arrived.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The picture is an ordinary file of bounded size whose real place is the plug-in's folder.
std::optional<std::string> PictureFault(const std::string& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path name = fs::path(file).filename();
    if (!fs::is_regular_file(file, ec)) return "the picture " + name.string() + " is not in the plug-in's folder";
    const fs::path real = fs::canonical(file, ec);
    // Both sides are resolved through their links, so a folder that is itself reached by a link
    // still matches, while a picture linked to another folder does not.
    if (ec || real.parent_path() != fs::canonical(folder, ec))
        return "the picture " + name.string() + " leads out of the plug-in's folder";
    // When the size cannot be read, file_size gives the largest value of its type, so the picture
    // is refused here too.
    if (fs::file_size(real, ec) > kMaxPictureBytes)
        return "the picture " + name.string() + " is larger than " + std::to_string(kMaxPictureBytes / 1024) + " KiB";
    return std::nullopt;
}

}  // namespace

ReadPlugin LoadTicketPlugin(const std::string& path) {
    std::string error;
    const auto bytes = ReadBounded(path, error);
    if (!bytes) return {std::nullopt, {0, error}};
    fs::path folder = fs::path(path).parent_path();
    // A bare file name has no parent path, and canonical in PictureFault needs a folder that
    // exists.
    if (folder.empty()) folder = ".";
    ReadPlugin read = ParseTicketPlugin(*bytes, folder.string());
    if (!read.Plugin) return read;
    for (const TicketItem& item : read.Plugin->Items) {
        if (const auto* picture = std::get_if<PictureItem>(&item)) {
            if (auto fault = PictureFault(picture->File, folder)) return {std::nullopt, {picture->Line, *fault}};
        }
    }
    return read;
}

}  // namespace tenlio
