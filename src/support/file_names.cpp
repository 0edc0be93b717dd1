// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tenlio {
namespace fs = std::filesystem;

namespace {

// Answers questions about paths without throwing on file system errors, which count as a missing
// file or an empty result. ResolveFileName tries the exact name first and lists the folder only
// when that fails, comparing names here. Only A to Z are folded, so the bytes of Japanese names
// must match exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool VisibleFileExists(const std::string& path) {
    // Searching backwards from position 0 can only find a dot that is the first character.
    return FileExists(path) && fs::path(path).filename().string().rfind('.', 0) != 0;
}

std::string WithTrailingSlash(std::string folder) {
    // An empty folder stays empty, because a lone "/" would turn the current folder into the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string ResolveFileName(std::string_view folder, std::string_view name) {
    std::string exact = WithTrailingSlash(std::string(folder)) + std::string(name);
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    // Of several spellings the first in byte order, so the choice does not follow the listing order.
    std::string found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        // For "BELL.WAV", "Bell.wav" wins over "bell.wav", since "B" sorts before "b".
        if (EqualIgnoringCase(candidate, name) && (found.empty() || candidate < found)) found = std::move(candidate);
    }
    return found.empty() ? exact : WithTrailingSlash(std::string(folder)) + found;
}

std::string RunningProgramPath() {
    std::error_code ec;
    const fs::path path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

}  // namespace tenlio
